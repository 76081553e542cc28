// SPDX-License-Identifier: GPL-3.0-or-later
// The goal dialogs' number fields: read as a goal, weight or body number, or
// asked for again.
#pragma once

#include <optional>

class CNumberEdit;
class QLineEdit;

// The field as ReadGoalNumber reads it; when it holds no such number, the
// request for a number is shown and the field gets the focus with its text
// selected.
std::optional<double> ReadFieldOrAsk(CNumberEdit* edit);
// Shows the message and gives the field the focus with its text selected.
void AskAgain(QLineEdit* edit, int messageId);
