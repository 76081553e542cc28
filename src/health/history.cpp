// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/history.h"

#include "controls/numbertext.h"
#include "data/datastore.h"
#include "data/strings.h"
#include "diet/nutrients.h"

// Presents the stored days as a tree of days, meals and food entries, with one nutrient amount per
// chosen column. Rows sorts and lists the days, and Children supplies the meals and entries of one
// day when asked. Each row's key holds the day's date, the meal index and the entry index, with -1
// for unused levels; the lookups, Delete and the status text find the record again through it.
// Indexes shift when something is deleted, so keys taken before a Delete must not be used after
// it.
CHistoryModel::CHistoryModel(CDataStore& store, CDaySort& sort) : store_(store), sort_(sort) {}

std::vector<int32_t> CHistoryModel::Columns() const
{
    return LayoutColumns(store_.profile.historyColumns);
}

std::vector<std::string> CHistoryModel::Headers() const
{
    // The date heading stands over the first cell, then one name per column in the order of
    // Columns(), which has to match the order in Cells.
    std::vector<std::string> headers = {StringResource(str::kDateHeading)};
    for (int32_t number : Columns())
        headers.push_back(store_.NutrientName(CDataStore::NutrientOrder::Stored, number));
    return headers;
}

// Works for a day, a meal or an entry, whichever NutrientValue accepts. The result has one cell
// more than `columns`, as the row's caption goes first.
std::vector<std::string> CHistoryModel::Cells(std::string first, const auto& record,
                                              const std::vector<int32_t>& columns) const
{
    std::vector<std::string> cells;
    cells.reserve(columns.size() + 1);
    cells.push_back(std::move(first));
    for (int32_t number : columns)
        cells.push_back(FormatFixed(NutrientValue(store_, record, number), 1));
    return cells;
}

CTreeRows CHistoryModel::Rows(Time now)
{
    // The loop below lists the days in the order the store holds them, so sorting has to come
    // first.
    SortDaysAsShown(store_, sort_);
    const std::vector<int32_t> columns = Columns();
    const CDateTextStyle style = DateTextStyle(store_.profile);
    CTreeRows rows;
    for (const CDayRecord& day : store_.days) {
        if (day.meals.empty() || !DayListed(day.date, now, store_.profile.daysToShow))
            continue;
        CTreeRow row;
        row.key = {day.date, -1, -1};
        row.cells = Cells(FormatDate(style, day.date, true, false), day, columns);
        // Only the number of meals is given here; their rows come from Children. A day with three
        // meals has laterChildren 3 and no child rows yet.
        row.laterChildren = static_cast<int32_t>(day.meals.size());
        rows.push_back(std::move(row));
    }
    return rows;
}

CTreeRows CHistoryModel::Children(const CTreeKey& key) const
{
    CTreeRows rows;
    // Only day rows load children later, as meal rows are delivered with their entries. Other
    // keys, and days no longer stored, give an empty list.
    const CDayRecord* day = key.Level() == 0 ? DayOfKey(key) : nullptr;
    if (!day)
        return rows;
    const std::vector<int32_t> columns = Columns();
    for (size_t m = 0; m < day->meals.size(); ++m) {
        const CMeal& meal = day->meals[m];
        CTreeRow mealRow;
        mealRow.key = {key.top, static_cast<int32_t>(m), -1};
        mealRow.cells = Cells(StringResource(str::kFirstMealKind + meal.kind), meal, columns);
        for (size_t e = 0; e < meal.entries.size(); ++e) {
            const CFoodEntry& entry = meal.entries[e];
            const CFood* food = store_.FindFood(entry.food);
            if (!food)  // the consistency pass removes it
                continue;
            // The key keeps the entry's stored index even when an entry before it was skipped: if
            // entry 0 has no food, the first child has index 1, and Delete still hits the right
            // one.
            mealRow.children.push_back({{key.top, static_cast<int32_t>(m), static_cast<int32_t>(e)},
                                        Cells(food->name, entry, columns),
                                        {},
                                        0});
        }
        rows.push_back(std::move(mealRow));
    }
    return rows;
}

const CDayRecord* CHistoryModel::DayOfKey(const CTreeKey& key) const
{
    const CDayRecord* day = store_.FindDay(static_cast<Time>(key.top));
    // The date must equal the key exactly; a day found with a different date counts as not found.
    return day && day->date == key.top ? day : nullptr;
}

const CMeal* CHistoryModel::MealOf(const CTreeKey& key) const
{
    // Entry keys are accepted too and give the meal that contains the entry, which EntryOf relies
    // on.
    const CDayRecord* day = key.Level() >= 1 ? DayOfKey(key) : nullptr;
    if (!day || key.first >= static_cast<int32_t>(day->meals.size()))
        return nullptr;
    return &day->meals[key.first];
}

const CFoodEntry* CHistoryModel::EntryOf(const CTreeKey& key) const
{
    const CMeal* meal = key.Level() == 2 ? MealOf(key) : nullptr;
    if (!meal || key.second >= static_cast<int32_t>(meal->entries.size()))
        return nullptr;
    return &meal->entries[key.second];
}

CHistoryModel::RowKind CHistoryModel::KindOf(const CTreeKey& key) const
{
    switch (key.Level()) {
    case 0: return DayOfKey(key) ? RowKind::Day : RowKind::None;
    case 1: return MealOf(key) ? RowKind::Meal : RowKind::None;
    default: return EntryOf(key) ? RowKind::Entry : RowKind::None;
    }
}

bool CHistoryModel::CanDelete(const CTreeKey& key) const
{
    const RowKind kind = KindOf(key);
    return kind == RowKind::Meal || kind == RowKind::Entry;
}

int CHistoryModel::DeleteQuestion(const CTreeKey& key) const
{
    switch (KindOf(key)) {
    case RowKind::Entry: return str::kConfirmDeleteFoodItem;
    case RowKind::Meal: return str::kConfirmDeleteMeal;
    default: return 0;
    }
}

bool CHistoryModel::Delete(const CTreeKey& key)
{
    // KindOf has looked up the day, the meal and, for an entry key, the entry, so the pointer and
    // indexes below can be used without further tests.
    const RowKind kind = KindOf(key);
    if (kind != RowKind::Meal && kind != RowKind::Entry)
        return false;
    CDayRecord* day = store_.FindDay(static_cast<Time>(key.top));
    CMeal& meal = day->meals[key.first];
    if (kind == RowKind::Entry)
        meal.entries.erase(meal.entries.begin() + key.second);
    else
        day->meals.erase(day->meals.begin() + key.first);
    store_.ValidateAll();
    return true;
}

int32_t CHistoryModel::FoodOf(const CTreeKey& key) const
{
    const CFoodEntry* entry = EntryOf(key);
    // Gives -1 for day and meal rows, for stale keys, and for an entry whose food is not in the
    // store.
    return entry && store_.FindFood(entry->food) ? entry->food : -1;
}

std::string CHistoryModel::StatusText(const CTreeKey& key) const
{
    const CFoodEntry* entry = EntryOf(key);
    const CFood* food = entry ? store_.FindFood(entry->food) : nullptr;
    return food ? food->name : std::string();
}

void CHistoryModel::SortByDate()
{
    TurnDateSort(store_, sort_);
}

void CHistoryModel::SetColumns(const std::array<int32_t, kLayoutColumns>& columns)
{
    SetLayoutColumns(store_.profile.historyColumns, columns);
}

CColumnLayout& CHistoryModel::Layout()
{
    // This is the profile's own layout, not a copy, so changes made through it take effect in the
    // profile directly.
    return store_.profile.historyColumns;
}
