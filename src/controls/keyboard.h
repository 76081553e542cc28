// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard helpers for forms: the tab order, and Enter in a one-line box
// moving the focus on as Tab does.
#pragma once

#include <QList>

class QAbstractButton;
class QWidget;

// Tab goes through these controls in this order.
void SetTabOrder(const QList<QWidget*>& controls);

// Enter (also the keypad's) in this box, or in the line edit inside a
// drop-down or a date or time picker, moves the focus to the next control in
// the tab order.
void MoveFocusOnEnter(QWidget* box);

// For a button pressed again and again (another set, a move up): its Alt
// letter clicks it at once, so that every press counts, however quick.
void ClickAtOnceOnShortcut(QAbstractButton* button);
