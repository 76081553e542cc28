// SPDX-License-Identifier: GPL-3.0-or-later
// What the history list and the Fitness page share: the date order of the
// days, which days are listed, the column layouts, and the column chooser's
// rules.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "controls/choice.h"
#include "data/records.h"

class CDataStore;

// The direction of the last "Date" sort, shared by both lists and not saved:
// the day list keeps to it at every rebuild, so a day made since the last
// sort shows in its place.
struct CDaySort {
    bool ascending = false;  // newest first until the first click
};
// The days in the shared direction.
void SortDaysAsShown(CDataStore& store, const CDaySort& sort);
// A click on "Date": the direction turns, and the days follow.
void TurnDateSort(CDataStore& store, CDaySort& sort);

// Whether a day of this key is listed at `now`: the whole days between them,
// counted down to a whole number, are at most `daysToShow`; days ahead of
// `now` always are.
bool DayListed(Time dayKey, Time now, int daysToShow);

// The identifiers a layout shows, in order, up to the first -1.
std::vector<int32_t> LayoutColumns(const CColumnLayout& layout);
// The width a column shows at: the stored one, or for -1 150 pixels for the
// "Date" column and the header's text width plus 15 for the others.
int ColumnWidth(const CColumnLayout& layout, int column, int headerTextWidth);
// The widths of the columns shown, "Date" first, as the person left them.
void StoreColumnWidths(CColumnLayout& layout, const std::vector<int>& widths);
// The chooser's ten identifiers become the layout's columns; a column that
// went gets back the default width.
void SetLayoutColumns(CColumnLayout& layout, const std::array<int32_t, kLayoutColumns>& columns);

// The Choose Columns dialog without its widgets: ten drop-downs of the same
// choices, each enabled while the one before holds a column.
class CColumnChooser {
public:
    enum class Kind { Nutrients, Fields };
    // What a drop-down that shows no entry holds.
    static constexpr int32_t kNothingChosen = std::numeric_limits<int32_t>::min();

    CColumnChooser(const CDataStore& store, Kind kind, const std::array<int32_t, kLayoutColumns>& columns);

    // " <No Column>" first, then the variant's choices sorted by text.
    const CChoices& Choices() const { return choices_; }
    // What " <No Column>" carries: 1 for nutrients, -1 for fields.
    int32_t NoColumn() const { return kind_ == Kind::Nutrients ? 1 : -1; }
    bool IsColumn(int32_t id) const;
    // What each drop-down shows at first: its column's entry, found by id
    // (two fields of one name stay apart), " <No Column>" for -1, and
    // kNothingChosen for an identifier that no entry carries.
    const std::array<int32_t, kLayoutColumns>& Chosen() const { return chosen_; }
    void Choose(int dropDown, int32_t id) { chosen_[dropDown] = id; }
    // The first drop-down always; each later one while every one before it
    // holds a column.
    bool Enabled(int dropDown) const;
    // "OK": the columns up to the first drop-down that holds none, -1 after.
    std::array<int32_t, kLayoutColumns> Result() const;

private:
    Kind kind_;
    CChoices choices_;
    std::array<int32_t, kLayoutColumns> chosen_{};
};
