// Labels and the names screen readers find controls by.
#pragma once

#include <QString>

class QLabel;
class QWidget;

// A label's or caption's text as a control's accessible name: without its
// "&", its trailing colon and the blanks around it ("&Weight:" gives "Weight").
QString AccessibleText(const QString& caption);
// Makes the label the control's buddy and gives the control the label's text
// as its accessible name.
void LabelControl(QLabel* label, QWidget* control);
