// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deleteconfirmdlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Builds a small question dialog whose Yes and No buttons end it through accept and reject, with a
// check box that DisableChecked reports on afterwards. The check box is created in every case and
// merely hidden when it is not offered, so the pointer DisableChecked reads is set either way.
CDeleteConfirmDlg::CDeleteConfirmDlg(const QString& message, bool offerDisable, QWidget* parent)
    : CDialogBase(parent),
      offerDisable_(offerDisable)
{
    setObjectName(QStringLiteral("deleteConfirmDialog"));
    setWindowTitle(tr("Delete Confirmation"));

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("messageText"));
    text->setWordWrap(true);
    disable_ = new QCheckBox(tr("Disable Delete Confirmations"), this);
    disable_->setObjectName(QStringLiteral("disableConfirmations"));
    disable_->setChecked(false);
    disable_->setVisible(offerDisable);

    auto* yes = new QPushButton(tr("Yes"), this);
    yes->setObjectName(QStringLiteral("yesButton"));
    // The default button is the one Enter presses, so Enter confirms.
    yes->setDefault(true);
    auto* no = new QPushButton(tr("No"), this);
    no->setObjectName(QStringLiteral("noButton"));
    connect(yes, &QPushButton::clicked, this, &CDeleteConfirmDlg::accept);
    connect(no, &QPushButton::clicked, this, &CDeleteConfirmDlg::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(disable_);
    // The stretch takes the spare width, which keeps the check box at the left and both buttons at
    // the right.
    buttons->addStretch(1);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setMinimumWidth(380);
}

bool CDeleteConfirmDlg::DisableChecked() const
{
    // A check box that was not offered counts as unchecked, whatever state the hidden widget has.
    return offerDisable_ && disable_->isChecked();
}
