// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/daylists.h"

#include <algorithm>

#include "data/datastore.h"
#include "data/strings.h"

// Keeps the days in the shared date order, turns a stored layout into columns and widths, and
// holds the rules of the column chooser. SortDaysAsShown leaves days alone that are already in
// order, while TurnDateSort sorts at each call. In a layout, widths[0] belongs to the date and
// widths[i + 1] to columns[i]; -1 ends the columns and, as a width, asks for the default.
void SortDaysAsShown(CDataStore& store, const CDaySort& sort)
{
    const bool ascending = sort.ascending;
    if (!std::is_sorted(store.days.begin(), store.days.end(), [ascending](const CDayRecord& a, const CDayRecord& b) {
            return ascending ? a.date < b.date : a.date > b.date;
        }))
        store.SortDays(ascending);
}

void TurnDateSort(CDataStore& store, CDaySort& sort)
{
    sort.ascending = !sort.ascending;
    store.SortDays(sort.ascending);
}

bool DayListed(Time dayKey, Time now, int daysToShow)
{
    // In 64 bits: the difference of two times can pass the 32-bit range.
    const int64_t wholeDays = (static_cast<int64_t>(now) - dayKey) / 86400;
    // The division cuts toward zero: 7 days and 23 hours count as 7, and a day 23 hours ahead as
    // 0.
    return wholeDays <= daysToShow;
}

std::vector<int32_t> LayoutColumns(const CColumnLayout& layout)
{
    std::vector<int32_t> columns;
    for (int32_t id : layout.columns) {
        if (id == -1)
            break;
        columns.push_back(id);
    }
    return columns;
}

int ColumnWidth(const CColumnLayout& layout, int column, int headerTextWidth)
{
    // A column equal to kLayoutColumns is valid, because the date takes place 0. An index outside
    // the range falls through to the default.
    const int32_t stored = column >= 0 && column <= kLayoutColumns ? layout.widths[column] : -1;
    if (stored >= 0)
        return stored;
    return column == 0 ? 150 : headerTextWidth + 15;
}

void StoreColumnWidths(CColumnLayout& layout, const std::vector<int>& widths)
{
    for (size_t i = 0; i < widths.size() && i < layout.widths.size(); ++i)
        layout.widths[i] = widths[i];
}

void SetLayoutColumns(CColumnLayout& layout, const std::array<int32_t, kLayoutColumns>& columns)
{
    layout.columns = columns;
    // An empty columns[3] resets widths[4]. The date's width is not touched.
    for (int i = 0; i < kLayoutColumns; ++i)
        if (columns[i] == -1)
            layout.widths[i + 1] = -1;
}

CColumnChooser::CColumnChooser(const CDataStore& store, Kind kind, const std::array<int32_t, kLayoutColumns>& columns)
    : kind_(kind)
{
    if (kind_ == Kind::Nutrients) {
        for (const CNutrientDef& def : store.nutrientDefs)
            choices_.push_back({def.number, def.name});
    } else {
        for (const CExerciseField& field : store.fields)
            choices_.push_back({field.id, field.name});
    }
    SortByText(choices_);
    // Put in after the sort, so that it stays first whatever its text.
    choices_.insert(choices_.begin(), {NoColumn(), StringResource(str::kNoColumn)});
    for (int i = 0; i < kLayoutColumns; ++i) {
        const int32_t id = columns[i] == -1 ? NoColumn() : columns[i];
        const bool offered =
            std::any_of(choices_.begin(), choices_.end(), [id](const CChoice& c) { return c.id == id; });
        // An identifier without an entry counts as no column, so the drop-downs after it are
        // disabled.
        chosen_[i] = offered ? id : kNothingChosen;
    }
}

bool CColumnChooser::IsColumn(int32_t id) const
{
    if (id == kNothingChosen)
        return false;
    // Both tests leave out the value of NoColumn(): 1 is below 100, and -1 is below 0.
    return kind_ == Kind::Nutrients ? id >= 100 : id >= 0;
}

// Looks only at the drop-downs before this one; its own choice plays no part.
bool CColumnChooser::Enabled(int dropDown) const
{
    for (int i = 0; i < dropDown && i < kLayoutColumns; ++i)
        if (!IsColumn(chosen_[i]))
            return false;
    return dropDown >= 0 && dropDown < kLayoutColumns;
}

std::array<int32_t, kLayoutColumns> CColumnChooser::Result() const
{
    std::array<int32_t, kLayoutColumns> result;
    result.fill(-1);
    // Stops at the first gap: 101, none, 103 gives 101 and then only -1.
    for (int i = 0; i < kLayoutColumns && IsColumn(chosen_[i]); ++i)
        result[i] = chosen_[i];
    return result;
}
