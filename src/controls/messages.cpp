// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/messages.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QQueue>
#include <QUrl>
#include <memory>
#include <utility>

#include "data/strings.h"

namespace {
// Shows the program's message boxes, unless a queued answer or an installed handler takes the
// box's place. The blocking questions follow one order: take a queued answer, else offer the text
// to the handler, else build the box and wait in exec. Answers, recorded texts and the handler are
// globals shared by all callers, so what one test leaves queued would answer the next test's box
// until reset is called.
QQueue<MessageSeam::Answer> g_answers;
QQueue<MessageSeam::Answer> g_confirmations;
QStringList g_shown;
// Grows only with confirmations, while g_shown grows with both kinds of question, so their indexes
// need not match: a message followed by a confirmation leaves two texts but one entry here.
QList<bool> g_offeredDisable;
MessageSeam::UnansweredHandler g_unanswered = nullptr;

QMessageBox::StandardButton Run(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                QMessageBox::StandardButtons buttons, QWidget* owner)
{
    // The queue is asked before the handler, so the handler hears only of boxes that found it
    // empty. The queued button is returned as it is, without a check against the buttons offered.
    if (MessageSeam::Answer answer; MessageSeam::takeAnswer(text, answer))
        return answer.button;
    // NoButton is none of the offered buttons, so a caller must not take "not No" to mean Yes.
    if (MessageSeam::reportUnanswered(text))
        return QMessageBox::NoButton;
    QMessageBox box(icon, caption, text, buttons, owner);
    // What a box says can be copied: an address, a file's path, an error.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString ProductName()
{
    return QString::fromStdString(StringResource(str::kProductName));
}
}  // namespace

int ShowMessage(int stringId, QWidget* owner)
{
    return ShowMessageText(QString::fromStdString(StringResource(stringId)), owner);
}

int ShowMessageText(const QString& text, QWidget* owner)
{
    return Run(QMessageBox::Information, ProductName(), text, QMessageBox::Ok, owner);
}

bool OpenWebPage(const QUrl& url, QWidget* owner)
{
    if (QDesktopServices::openUrl(url))
        return true;
    ShowMessageText(QString::fromStdString(StringResource(str::kNoBrowser, {url.toString().toStdString()})), owner);
    return false;
}

QMessageBox::StandardButton AskYesNo(const QString& caption, const QString& text, QWidget* owner)
{
    return Run(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
}

// The owner, as Qt parent, deletes the box with itself; with a null owner the caller has to delete
// it.
QMessageBox* NewYesNoOrLaterBox(const QString& caption, const QString& text, QWidget* owner)
{
    auto* box = new QMessageBox(QMessageBox::Question, caption, text,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    // Only the wording changes: the button still reports Cancel, which is what callers compare
    // with.
    box->button(QMessageBox::Cancel)->setText(QString::fromStdString(StringResource(str::kAskAgainLater)));
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::Cancel);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return box;
}

QMessageBox::StandardButton AskYesNoOrLater(const QString& caption, const QString& text, QWidget* owner)
{
    if (MessageSeam::Answer answer; MessageSeam::takeAnswer(text, answer))
        return answer.button;
    // Counts as closed unanswered, so it gives the same result as Escape: neither yes nor no.
    if (MessageSeam::reportUnanswered(text))
        return QMessageBox::Cancel;
    // Deletes the box on return instead of leaving it with the owner until that goes. A deleted
    // child leaves its parent's list, so it is not deleted twice.
    const std::unique_ptr<QMessageBox> box(NewYesNoOrLaterBox(caption, text, owner));
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

QMessageBox::StandardButton AskAfterFailedSave(const QString& text, QWidget* owner)
{
    if (MessageSeam::Answer answer; MessageSeam::takeAnswer(text, answer))
        return answer.button;
    // Cancel is the answer that neither tries the save again nor gives up the changes.
    if (MessageSeam::reportUnanswered(text))
        return QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Warning, ProductName(), text,
                    QMessageBox::Retry | QMessageBox::Discard | QMessageBox::Cancel, owner);
    box.button(QMessageBox::Retry)->setText(QString::fromStdString(StringResource(str::kTryAgain)));
    box.button(QMessageBox::Discard)->setText(QString::fromStdString(StringResource(str::kQuitWithoutSaving)));
    box.button(QMessageBox::Cancel)->setText(QString::fromStdString(StringResource(str::kBackToFennick)));
    // Enter tries again and Escape goes back, so quitting without saving takes a deliberate choice
    // of that button.
    box.setDefaultButton(QMessageBox::Retry);
    box.setEscapeButton(QMessageBox::Cancel);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton AskReadOnlyOrQuit(const QString& text, QWidget* owner)
{
    if (MessageSeam::Answer answer; MessageSeam::takeAnswer(text, answer))
        return answer.button;
    if (MessageSeam::reportUnanswered(text))
        return QMessageBox::Close;
    QMessageBox box(QMessageBox::Warning, ProductName(), text, QMessageBox::Open | QMessageBox::Close, owner);
    box.button(QMessageBox::Open)->setText(QString::fromStdString(StringResource(str::kOpenReadOnly)));
    box.button(QMessageBox::Close)->setText(QString::fromStdString(StringResource(str::kQuit)));
    // Enter and Escape both quit here; opening read-only has to be chosen.
    box.setDefaultButton(QMessageBox::Close);
    box.setEscapeButton(QMessageBox::Close);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

namespace MessageSeam {
void setNextAnswer(QMessageBox::StandardButton answer)
{
    // The check box state is false because takeAnswer serves boxes that have none.
    g_answers.enqueue(Answer{answer, false});
}

void setNextConfirmation(bool yes, bool disableChecked)
{
    g_confirmations.enqueue(Answer{yes ? QMessageBox::Yes : QMessageBox::No, disableChecked});
}

QStringList shownTexts()
{
    return g_shown;
}

QList<bool> offeredDisable()
{
    return g_offeredDisable;
}

void reset()
{
    // The handler is not cleared, so one installed at the start of a test program stays in force
    // across resets.
    g_answers.clear();
    g_confirmations.clear();
    g_shown.clear();
    g_offeredDisable.clear();
}

bool takeAnswer(const QString& text, Answer& answer)
{
    // With nothing queued, the text is not recorded and answer is left untouched, so the caller
    // can go on to reportUnanswered.
    if (g_answers.isEmpty())
        return false;
    g_shown << text;
    answer = g_answers.dequeue();
    return true;
}

bool takeConfirmation(const QString& text, bool offerDisable, Answer& answer)
{
    // Looks only at its own queue: an answer set with setNextAnswer is never used up by a
    // confirmation.
    if (g_confirmations.isEmpty())
        return false;
    g_shown << text;
    g_offeredDisable << offerDisable;
    answer = g_confirmations.dequeue();
    return true;
}

UnansweredHandler setUnansweredHandler(UnansweredHandler handler)
{
    // Handing back the old handler lets a caller restore it later; passing null turns reporting
    // off.
    return std::exchange(g_unanswered, handler);
}

bool reportUnanswered(const QString& text)
{
    if (!g_unanswered)
        return false;
    g_unanswered(text);
    return true;
}
}  // namespace MessageSeam
