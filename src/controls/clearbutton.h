// SPDX-License-Identifier: GPL-3.0-or-later
// The clear button at the end of a line edit, drawn here rather than taken
// from the desktop's icon theme: looking an icon up in the theme takes
// several milliseconds the first time, before the first window is painted.
#pragma once

class QLineEdit;

// A button that shows while the edit holds text and empties it when clicked,
// as the edit's own clear button does.
void AddClearButton(QLineEdit* edit);
