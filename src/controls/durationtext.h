// SPDX-License-Identifier: GPL-3.0-or-later
// How a typed duration reads, without the widgets: the rule of the time
// cells of the grids.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A duration as it is stored, "hh:mm:ss", from what a person typed:
// "1:02:03" is hours, minutes and seconds; "1:30" hours and minutes (one
// digit before a separator is that number); one or two digits alone are
// minutes ("90" is 01:30:00). Blanks around it are allowed; empty text is no
// value (""). None for anything else: minutes or seconds above 59, hours
// above 99, three or more digits without a separator (is "130" 1:30 or 130
// minutes?), other characters.
std::optional<std::string> StoredDuration(std::string_view typed);
