// SPDX-License-Identifier: GPL-3.0-or-later
// The one look of the whole program: a Qt style and a palette made from the
// active user's list colours.
#pragma once

#include <cstdint>

class QAbstractItemView;

// Sets the style (once) and the application palette, and hands the colours to
// the dialog base. Called at start-up and whenever the active user changes.
void ApplyLook(int32_t listTextColour, int32_t listBackColour);

// Gives a list or tree the active user's list colours (text and background),
// in the active and inactive colour groups only: the disabled look stays the
// style's. ApplyLook gives such lists the new colours when the user changes.
void ApplyListColours(QAbstractItemView* view);
