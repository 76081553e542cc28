// SPDX-License-Identifier: GPL-3.0-or-later
// Labels and the names screen readers find controls by.
#pragma once

#include <QString>
#include <string>

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// A label's or caption's text as a control's accessible name: without its
// "&", its trailing colon and the blanks around it ("&Weight:" gives "Weight").
QString AccessibleText(const QString& caption);
// A text the person chose (a variable's, routine's, exercise's or field's
// name) as the caption of a menu item, button or tab: each "&" doubled, so it
// shows as typed and marks no shortcut letter. Every user text put in a menu,
// on a button or on a tab goes through this.
QString CaptionText(const QString& userText);
QString CaptionText(const std::string& userText);
// Makes the label the control's buddy and gives the control the label's text
// as its accessible name.
void LabelControl(QLabel* label, QWidget* control);
// A new label of this text for the control, as LabelControl makes it.
QLabel* NewLabel(QWidget* parent, const QString& text, QWidget* control);

// A push button or radio button named for tests (its object name) and for
// screen readers (its caption). A push button that is autoDefault is pressed
// by Enter once it has the focus; others never act as a default button.
QPushButton* NamedButton(QWidget* parent, const QString& caption, const QString& name, bool autoDefault = false);
QRadioButton* NamedRadio(QWidget* parent, const QString& caption, const QString& name);
