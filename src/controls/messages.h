// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes of the whole program, with a seam that lets tests answer them.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QUrl;
class QWidget;

// A box with the string's text, the caption "Fennick" and an OK button.
int ShowMessage(int stringId, QWidget* owner = nullptr);
// The same box for a text that is not in the string table (file errors).
int ShowMessageText(const QString& text, QWidget* owner = nullptr);
// Opens a web page in the desktop's browser; when none can be started, says
// so in a box that shows the address for copying. False in that case.
bool OpenWebPage(const QUrl& url, QWidget* owner = nullptr);
// A question with Yes and No under the given caption.
QMessageBox::StandardButton AskYesNo(const QString& caption, const QString& text, QWidget* owner = nullptr);
// A question with Yes, No and "Ask Again Later" (Cancel). Escape and the
// title bar's close give Cancel, so that only a "No" pressed says no.
QMessageBox::StandardButton AskYesNoOrLater(const QString& caption, const QString& text, QWidget* owner = nullptr);
// The box that question shows, made but not shown.
QMessageBox* NewYesNoOrLaterBox(const QString& caption, const QString& text, QWidget* owner);
// What to do when a save failed at exit: Retry ("Try Again"), Discard
// ("Quit Without Saving") or Cancel ("Back to Fennick").
QMessageBox::StandardButton AskAfterFailedSave(const QString& text, QWidget* owner = nullptr);
// When the data folder cannot be locked: Open ("Open Read-Only") or Close
// ("Quit").
QMessageBox::StandardButton AskReadOnlyOrQuit(const QString& text, QWidget* owner = nullptr);

// While answers are queued, boxes are not shown: each takes the next answer
// and its text is recorded, so tests can drive every path. Delete
// confirmations have a queue of their own. Set the answers first, then act.
namespace MessageSeam {
void setNextAnswer(QMessageBox::StandardButton answer);
// The next delete confirmation: Yes or No, with "Disable Delete
// Confirmations" checked or not (it counts only where the box is offered).
void setNextConfirmation(bool yes, bool disableChecked = false);
QStringList shownTexts();
// Whether each confirmation asked offered the check box, in order.
QList<bool> offeredDisable();
void reset();

struct Answer {
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    bool disableChecked = false;
};
// For the program's own dialogs: takes the next queued answer of its kind and
// records the question, or returns false when nothing is queued.
bool takeAnswer(const QString& text, Answer& answer);
bool takeConfirmation(const QString& text, bool offerDisable, Answer& answer);

// Test programs install this: a box or confirmation that finds no answer
// queued calls it with its text instead of waiting for a person, so the test
// fails at once and says which box it was. Never set in the program.
// Returns the handler it replaces.
using UnansweredHandler = void (*)(const QString& text);
UnansweredHandler setUnansweredHandler(UnansweredHandler handler);
// What a box calls when nothing answered it: true when a handler took the
// text, and the box is then not shown (it counts as closed unanswered).
bool reportUnanswered(const QString& text);
}  // namespace MessageSeam
