// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every Qt test program: a message box or delete confirmation
// that no test answered ends the program at once with the box's text, rather
// than waiting, unseen, for the test's time limit.
#include <QtGlobal>

#include "controls/messages.h"

namespace {
void FailUnanswered(const QString& text)
{
    qFatal("A message box no test answered: %s", qPrintable(text));
}

const bool kInstalled = [] {
    MessageSeam::setUnansweredHandler(&FailUnanswered);
    return true;
}();
}  // namespace
