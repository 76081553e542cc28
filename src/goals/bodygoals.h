// SPDX-License-Identifier: GPL-3.0-or-later
// Set Body Goals without its widgets, and the reading of the goal dialogs'
// number fields.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/records.h"

// A goal dialog's number field read: blanks around it allowed, empty is 0;
// nothing for a text that is not a number, or for a value no body, weight or
// goal can have (negative, or beyond what a stored number holds sensibly).
std::optional<double> ReadGoalNumber(std::string_view text);
// The largest value ReadGoalNumber takes.
constexpr double kLargestGoalNumber = 1e7;

// The ten fields in the order of CUserProfile::bodyGoals; the first six
// stand in the left column.
extern const std::array<const char*, kBodyGoalCount> kBodyGoalLabels;
constexpr int kBodyGoalsInLeftColumn = 6;

using CBodyGoalTexts = std::array<std::string, kBodyGoalCount>;
// What the fields show: a goal of 0 (no goal) shows empty.
CBodyGoalTexts BodyGoalTexts(const CUserProfile& profile);
// "OK": every field read and stored, or, when one is not a number, nothing
// stored and its position returned.
std::optional<int> StoreBodyGoals(CUserProfile& profile, const CBodyGoalTexts& texts);
