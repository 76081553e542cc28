// SPDX-License-Identifier: GPL-3.0-or-later
// The history list without its widgets: the days with meals, each opening to
// its meals and their food entries, with the nutrient columns the person
// chose.
#pragma once

#include <string>
#include <vector>

#include "controls/treerows.h"
#include "data/datetext.h"
#include "health/daylists.h"

class CDataStore;

class CHistoryModel {
public:
    CHistoryModel(CDataStore& store, CDaySort& sort);

    // The nutrient numbers shown, in order; "Date" comes before them.
    std::vector<int32_t> Columns() const;
    std::vector<std::string> Headers() const;

    // The days listed at `now`, in the shared date order (the store's days
    // are put in it first); a day's meals and entries come with Children.
    CTreeRows Rows(Time now);
    CTreeRows Children(const CTreeKey& key) const;

    enum class RowKind { None, Day, Meal, Entry };
    // What a row's key points at now; None when that is gone.
    RowKind KindOf(const CTreeKey& key) const;
    // "Delete..." is offered on meals and entries.
    bool CanDelete(const CTreeKey& key) const;
    // The confirmation "Delete..." asks; 0 where it does nothing.
    int DeleteQuestion(const CTreeKey& key) const;
    // After the person said yes: the entry or meal goes, then the
    // consistency pass (a meal left without entries goes with it). The day
    // stays. False when the row points at nothing.
    bool Delete(const CTreeKey& key);
    // The food of an entry row, or -1.
    int32_t FoodOf(const CTreeKey& key) const;
    // The status bar's text for a row: the food's name on an entry row.
    std::string StatusText(const CTreeKey& key) const;

    // A click on "Date".
    void SortByDate();
    // "OK" in Choose Columns.
    void SetColumns(const std::array<int32_t, kLayoutColumns>& columns);
    CColumnLayout& Layout();

private:
    const CDayRecord* DayOfKey(const CTreeKey& key) const;
    const CMeal* MealOf(const CTreeKey& key) const;
    const CFoodEntry* EntryOf(const CTreeKey& key) const;
    std::vector<std::string> Cells(std::string first, const auto& record, const std::vector<int32_t>& columns) const;

    CDataStore& store_;
    CDaySort& sort_;
};
