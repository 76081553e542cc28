// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/goalfields.h"

#include "controls/messages.h"
#include "controls/numberedit.h"
#include "data/strings.h"
#include "goals/bodygoals.h"

// Reads a dialog's number field through ReadGoalNumber and, when that finds no number, has
// AskAgain show the message first and then select the text for retyping.
std::optional<double> ReadFieldOrAsk(CNumberEdit* edit)
{
    const std::optional<double> value = ReadGoalNumber(edit->text().toStdString());
    if (!value)
        AskAgain(edit, str::kEnterANumber);
    return value;
}

void AskAgain(QLineEdit* edit, int messageId)
{
    ShowMessage(messageId, edit->window());
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}
