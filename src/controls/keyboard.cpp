// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/keyboard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

class CEnterMovesFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The window walks the tab order from the focused control, as for Tab;
        // a date or time picker's own Tab would only move between its fields.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(static_cast<QWidget*>(watched)->window(), &tab);
        return true;
    }
};

// A button's Alt letter gives an animated click, which lands a moment later;
// a second press meanwhile only restarts it. This clicks at once instead.
class CShortcutClicksAtOnce : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        if (button->isEnabled()) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
        }
        return true;
    }
};

}  // namespace

void ClickAtOnceOnShortcut(QAbstractButton* button)
{
    button->installEventFilter(new CShortcutClicksAtOnce(button));
}

void MoveFocusOnEnter(QWidget* box)
{
    auto* filter = new CEnterMovesFocus(box);
    box->installEventFilter(filter);
    for (QLineEdit* inner : box->findChildren<QLineEdit*>())
        inner->installEventFilter(filter);
}

void SetTabOrder(const QList<QWidget*>& controls)
{
    QWidget* before = nullptr;
    for (QWidget* control : controls) {
        if (before)
            QWidget::setTabOrder(before, control);
        before = control;
    }
}
