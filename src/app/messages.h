// Message boxes of the whole program, with a seam that lets tests answer them.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// A box with the string's text, the caption "Fennick" and an OK button.
int ShowMessage(int stringId, QWidget* owner = nullptr);
// The same box for a text that is not in the string table (file errors).
int ShowMessageText(const QString& text, QWidget* owner = nullptr);
// A question with Yes and No under the given caption.
QMessageBox::StandardButton AskYesNo(const QString& caption, const QString& text, QWidget* owner = nullptr);

// While answers are queued, boxes are not shown: each takes the next answer
// and its text is recorded, so tests can drive every path.
namespace MessageSeam {
void setNextAnswer(QMessageBox::StandardButton answer);
QStringList shownTexts();
void reset();
}  // namespace MessageSeam
