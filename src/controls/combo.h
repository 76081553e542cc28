// SPDX-License-Identifier: GPL-3.0-or-later
// Drop-down helpers: each item keeps the id it stands for beside its text.
#pragma once

#include <QComboBox>

#include "controls/choice.h"

// Replaces the items with these, in their order, without signals; the item
// with `selectId` is selected afterwards (none when no item has it).
void FillCombo(QComboBox* combo, const CChoices& choices, int32_t selectId);
// The id of the selected item, or `none` when nothing is selected.
int32_t SelectedId(const QComboBox* combo, int32_t none = -1);
// Selects the item with this id without signals; false (nothing selected)
// when no item has it.
bool SelectId(QComboBox* combo, int32_t id);

// Rows a drop-down list shows before it scrolls.
constexpr int kPopupRows = 15;
// Makes the list open below the box with at most `rows` rows and a scroll
// bar, rather than as tall as the screen (the Fusion style ignores
// setMaxVisibleItems alone).
void BoundPopup(QComboBox* combo, int rows = kPopupRows);
