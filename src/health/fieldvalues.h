// SPDX-License-Identifier: GPL-3.0-or-later
// What a set's value cell may hold, by the type of its field: a Number field
// a number or nothing, a Time field a duration or nothing, a Text field any
// text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "controls/durationtext.h"

// The text a field of this type stores for what was typed: a duration as
// StoredDuration gives it, a number as typed without the blanks around it, a text as typed.
// None when the field cannot hold it.
std::optional<std::string> StoredFieldValue(int32_t type, std::string_view typed);

// Why a field cannot hold what was typed: "…" is no time for "Duration" …
std::string FieldValueProblem(int32_t type, const std::string& fieldName, const std::string& typed);
