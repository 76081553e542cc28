/*
 * Sends each message or question through one function, which either runs a modal box or takes the
 * oldest queued answer and records the text, both kept in globals until reset.
 */
#include "app/messages.h"

#include <QQueue>

#include "data/strings.h"

namespace {
QQueue<QMessageBox::StandardButton> g_answers;
QStringList g_shown;

QMessageBox::StandardButton Run(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                QMessageBox::StandardButtons buttons, QWidget* owner)
{
    // With Yes and No queued, the first box returns Yes, the second No, and a third opens for real
    // and blocks. The text of that third box is not recorded.
    if (!g_answers.isEmpty()) {
        g_shown << text;
        return g_answers.dequeue();
    }
    QMessageBox box(icon, caption, text, buttons, owner);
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

QMessageBox::StandardButton AskYesNo(const QString& caption, const QString& text, QWidget* owner)
{
    return Run(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
}

namespace MessageSeam {
void setNextAnswer(QMessageBox::StandardButton answer)
{
    g_answers.enqueue(answer);
}

QStringList shownTexts()
{
    return g_shown;
}

void reset()
{
    // An answer left in the queue would be taken by the next box in place of the user's.
    g_answers.clear();
    g_shown.clear();
}
}  // namespace MessageSeam
