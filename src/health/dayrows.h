// The lists of earlier entries on the Health and Journal pages: the days that
// hold something, each shown by its long date.
#pragma once

#include <vector>

#include "controls/rows.h"
#include "data/datetext.h"
#include "data/records.h"

// The days, in stored order, for which `holds` is true; a row's key is its
// day's key and its one cell the long date.
template <typename Holds>
CListRows DayRows(const std::vector<CDayRecord>& days, const CDateTextStyle& style, Holds holds)
{
    CListRows rows;
    for (const CDayRecord& day : days)
        if (holds(day))
            rows.push_back({day.date, {FormatDate(style, day.date, false, true)}});
    return rows;
}

// The first row that shows the date of `t`, or -1.
int RowOfDate(const CListRows& rows, Time t, const CDateTextStyle& style);
