// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/page.h"

#include <QLabel>
#include <QVBoxLayout>

CPage::CPage(CQBDesktopApp& app, const QString& title, QWidget* parent) : QWidget(parent), app_(app), title_(title)
{
    auto* layout = new QVBoxLayout(this);
    titleLabel_ = new QLabel(title, this);
    titleLabel_->setObjectName(QStringLiteral("pageTitle"));
    QFont font = titleLabel_->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    titleLabel_->setFont(font);
    layout->addWidget(titleLabel_);
    // Not a stop of Tab: a stop there would show no focus, and Shift+Tab
    // from the first control would come back to it.
    setFocusPolicy(Qt::NoFocus);
}

void CPage::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    focusNextChild();
}

void CPage::Reset()
{
    LoadPage();
    emit wasReset();
}

void CPage::Store()
{
    StorePage();
    emit wasStored();
}

QVBoxLayout* CPage::PageLayout() const
{
    return static_cast<QVBoxLayout*>(layout());
}
