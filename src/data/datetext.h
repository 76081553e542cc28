// SPDX-License-Identifier: GPL-3.0-or-later
// The date and time texts of every page, in the active user's style.
#pragma once

#include <string>

#include "data/daykey.h"
#include "data/records.h"

struct CDateTextStyle {
    bool metric = false;    // day first and 24-hour clock
    bool showYear = false;  // short dates always carry the year
};
CDateTextStyle DateTextStyle(const CUserProfile& profile);

// "Tuesday, March 02, 2004" when longForm; else "2/3" (metric) or "3/2",
// with "/2004" appended when withYear or the style's showYear is set.
std::string FormatDate(const CDateTextStyle& style, Time t, bool withYear, bool longForm);
// "0:05", "13:45" (metric) or "12:05 AM", "1:30 PM".
std::string FormatTime(const CDateTextStyle& style, Time t);
