// SPDX-License-Identifier: GPL-3.0-or-later
// The lists of earlier entries on the Health and Journal pages: the days that
// hold something, each shown by its long date.
#pragma once

#include <algorithm>
#include <vector>

#include "controls/rows.h"
#include "data/datetext.h"
#include "data/records.h"

// The days for which `holds` is true, newest first (days of one date in
// stored order), whatever order the store keeps them in; a row's key is its
// day's key and its one cell the long date.
template <typename Holds>
CListRows DayRows(const std::vector<CDayRecord>& days, const CDateTextStyle& style, Holds holds)
{
    std::vector<const CDayRecord*> listed;
    for (const CDayRecord& day : days)
        if (holds(day))
            listed.push_back(&day);
    std::stable_sort(listed.begin(), listed.end(),
                     [](const CDayRecord* a, const CDayRecord* b) { return a->date > b->date; });
    CListRows rows;
    rows.reserve(listed.size());
    for (const CDayRecord* day : listed)
        rows.push_back({day->date, {FormatDate(style, day->date, false, true)}});
    return rows;
}

// The first row that shows the date of `t`, or -1.
int RowOfDate(const CListRows& rows, Time t, const CDateTextStyle& style);
