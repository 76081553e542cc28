// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/dialogbase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QPalette>

#include "controls/listcolours.h"

namespace {
int32_t g_textColour = 0;
int32_t g_backColour = 0x00E3DDDA;

// Set on a button this code disabled, so that only those come back.
constexpr char kHeldProperty[] = "fennickHeldWhileBlocked";

// The hold sets only the effective disabled state, never the one the code
// asks for with setEnabled (Qt::WA_ForceDisabled): a page that changes a
// button's state behind the dialog (a change of user refreshes the pages)
// gets that state once the dialog has gone.
void HoldButtons(QWidget* window, bool hold)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() != window)
            continue;  // a button of a dialog this window owns
        if (hold && button->isEnabled()) {
            button->setProperty(kHeldProperty, true);
            button->setAttribute(Qt::WA_Disabled, true);
            button->update();
        } else if (!hold && button->property(kHeldProperty).toBool()) {
            button->setProperty(kHeldProperty, QVariant());
            const QWidget* parent = button->parentWidget();
            if (button->testAttribute(Qt::WA_ForceDisabled) || (parent && !parent->isEnabled()))
                continue;  // disabled as the code wants it
            button->setEnabled(true);
            button->update();
        }
    }
}

class CBlockedFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked)
            if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow())
                HoldButtons(window, event->type() == QEvent::WindowBlocked);
        return false;
    }
};
}  // namespace

bool HoldsModalChild(const QWidget* window)
{
    if (!window)
        return false;
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (top == window || !top->isVisible() || top->windowModality() == Qt::NonModal)
            continue;
        for (const QWidget* w = top->parentWidget(); w; w = w->parentWidget())
            if (w == window)
                return true;
    }
    return false;
}

void HoldButtonsWhileBlocked(QWidget* window)
{
    window->installEventFilter(new CBlockedFilter(window));
}

CDialogBase::CDialogBase(QWidget* parent) : QDialog(parent)
{
    ApplyListColours();
    HoldButtonsWhileBlocked(this);
}

void CDialogBase::done(int result)
{
    if (HoldsModalChild(this))
        return;
    QDialog::done(result);
}

void CDialogBase::closeEvent(QCloseEvent* event)
{
    if (HoldsModalChild(this)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CDialogBase::OpenChild(QDialog* child, std::function<void(int)> finished)
{
    child->setAttribute(Qt::WA_DeleteOnClose);
    if (finished)
        connect(child, &QDialog::finished, this, std::move(finished));
    child->open();
}

void CDialogBase::SetListColours(int32_t textColour, int32_t backColour)
{
    const CListColours shown = DisplayListColours(textColour, backColour);
    g_textColour = shown.text;
    g_backColour = shown.back;
}

QColor CDialogBase::FromColourRef(int32_t colourRef)
{
    return QColor(colourRef & 0xFF, (colourRef >> 8) & 0xFF, (colourRef >> 16) & 0xFF);
}

QColor CDialogBase::ListTextColour()
{
    return FromColourRef(g_textColour);
}

QColor CDialogBase::ListBackColour()
{
    return FromColourRef(g_backColour);
}

void CDialogBase::ApplyListColours()
{
    QPalette p = palette();
    // The disabled group keeps the style's colours, so that a disabled
    // control looks disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, ListBackColour());
        p.setColor(group, QPalette::Button, ListBackColour());
        p.setColor(group, QPalette::WindowText, ListTextColour());
        p.setColor(group, QPalette::ButtonText, ListTextColour());
    }
    setPalette(p);
    setAutoFillBackground(true);
}
