// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/dayrows.h"

// Matches by text, formatting `t` as DayRows formats its cells, so the time of day does not
// matter.
int RowOfDate(const CListRows& rows, Time t, const CDateTextStyle& style)
{
    const std::string shown = FormatDate(style, t, false, true);
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].cells.empty() && rows[i].cells[0] == shown)
            return static_cast<int>(i);
    return -1;
}
