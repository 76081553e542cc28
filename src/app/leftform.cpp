// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/leftform.h"

#include <QLinearGradient>
#include <QPainter>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "app/shellimages.h"
#include "controls/imagebutton.h"

namespace {
// Builds a column of checkable image buttons from a table and paints the shaded pane behind them.
// Pressing a button does not by itself move the highlight: the toggled handler takes the change
// back and emits pageChosen, and the host answers through SetPressed. Both set check states under
// settingPressed_, which keeps the handler from reacting to changes made in code.
struct NavButton {
    PageId page;
    ShellImage image;
    const char* caption;
    const char* objectName;
};

// Rows run from top to bottom of the pane. Each page needs its row, since SetPressed uses every
// slot of buttons_; the slot comes from the page's value, so the row order is free.
constexpr NavButton kNavButtons[kPageCount] = {
    {PageId::History, ShellImage::History, "History", "historyButton"},
    {PageId::Health, ShellImage::Health, "Health", "healthButton"},
    {PageId::Fitness, ShellImage::Fitness, "Fitness", "fitnessButton"},
    {PageId::Diet, ShellImage::Diet, "Diet", "dietButton"},
    {PageId::Journal, ShellImage::Journal, "Journal", "journalButton"},
    {PageId::Graphs, ShellImage::Graphs, "Graphs", "graphsButton"},
};

constexpr int kImageSize = 36;
constexpr int kPaneWidth = 83;
}  // namespace

CLeftForm::CLeftForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("leftForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->setSpacing(4);
    for (const NavButton& nav : kNavButtons) {
        auto* button = new CImageButton(ShellPixmap(nav.image, kImageSize, devicePixelRatioF()),
                                        QString::fromLatin1(nav.caption), this);
        button->setObjectName(QString::fromLatin1(nav.objectName));
        // Checked only through SetPressed, so the host decides what is shown.
        // A click, the keyboard and a screen reader's Toggle all change the
        // check state first: that change is undone and asks for the page.
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        const PageId page = nav.page;
        connect(button, &QAbstractButton::toggled, this, [this, page, button](bool checked) {
            if (settingPressed_)
                return;
            {
                // setChecked emits toggled again before it returns, and the flag ends that nested
                // call early. A click on the pressed button arrives as checked = false, is set
                // back to true and still asks for its page.
                const QScopedValueRollback<bool> setting(settingPressed_, true);
                button->setChecked(!checked);
            }
            emit pageChosen(page);
        });
        buttons_[static_cast<int>(page)] = button;
        layout->addWidget(button);
    }
    layout->addStretch(1);
}

void CLeftForm::SetPressed(PageId page)
{
    // Without the guard, each button that changes here would be undone and would emit pageChosen.
    const QScopedValueRollback<bool> setting(settingPressed_, true);
    for (int i = 0; i < kPageCount; ++i)
        buttons_[i]->setChecked(i == static_cast<int>(page));
}

QSize CLeftForm::sizeHint() const
{
    return {kPaneWidth, QWidget::sizeHint().height()};
}

void CLeftForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor base = palette().color(QPalette::Window);
    QLinearGradient shade(0, 0, width(), 0);
    shade.setColorAt(0, base.lighter(108));
    shade.setColorAt(1, base.darker(108));
    p.fillRect(rect(), shade);
    p.setPen(base.darker(140));
    // The last pixel column: x = 82 at a width of 83.
    p.drawLine(width() - 1, 0, width() - 1, height());
}
