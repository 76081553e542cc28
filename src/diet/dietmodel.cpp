// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/dietmodel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "controls/numbertext.h"
#include "data/datastore.h"
#include "data/daykey.h"
#include "data/strings.h"
#include "data/usernames.h"
#include "diet/nutrients.h"
#include "diet/valuebounds.h"

namespace {
// Keeps the state of the Diet page in two halves: a food list with one highlighted food, its unit
// and amount, and a working meal copied from the store's days. Adding, removing and copying change
// the working meal first, then call MealChanged and StoreMeal to write it back. Changing the meal
// kind or date goes through LoadMeal, which stores the old working meal before it reads the next
// one. Highlights are checked when they are set and dropped when their list is replaced, because
// an entry is known only by its position.
constexpr double kSpinStep = 0.25;

// The first meal of a kind in a day, as the stored days hold one meal a kind.
template <typename Day>
auto FirstMealOfKind(Day& day, int kind) -> decltype(&day.meals[0])
{
    // Serves const and non-const days alike, the pointer's constness following the day's. It
    // points into day.meals, so adding or erasing a meal there makes it invalid.
    for (auto& meal : day.meals)
        if (meal.kind == kind)
            return &meal;
    return nullptr;
}
}  // namespace

std::string MealEntryText(const CDataStore& store, const CFoodEntry& entry)
{
    const CFood* food = store.FindFood(entry.food);
    if (!food)
        return {};
    std::string text = EntryServingText(store, entry);
    // A custom food's serving text already holds its name, as in "1.50 x Lunch salad"; a database
    // food's, such as "2 x 1 cup", does not.
    if (!food->IsCustom())
        text += " - " + food->name;
    return text;
}

// No meal is read here. Until the first LoadMeal hasWorkingMeal_ is false, and StoreMeal writes
// nothing.
CDietModel::CDietModel(CDataStore& store, Time now) : store_(store), pageDate_(now), pageTime_(now) {}

CChoices CDietModel::MealNames()
{
    CChoices names;
    for (int kind = 0; kind < kMealKinds; ++kind)
        names.push_back({kind, StringResource(str::kFirstMealKind + kind)});
    return names;
}

CChoices CDietModel::FoodGroups() const
{
    CChoices groups;
    groups.reserve(store_.foodGroups.size() + 1);
    for (const CFoodGroup& group : store_.foodGroups)
        groups.push_back({group.id, group.name});
    // Not one of the store's groups: Search passes the same id on as the value that switches the
    // filter off.
    groups.push_back({kAllGroups, " <All Groups>"});
    SortByText(groups);
    return groups;
}

CDietControls CDietModel::Controls() const
{
    CDietControls controls;
    controls.remove = highlightedEntry_ >= 0;
    controls.add = highlightedFood_ != 0;
    controls.servingUnits = controls.add && !units_.empty();
    controls.search = source_ == FoodSource::All;
    // Entries whose food no longer exists do not count, so a meal made up only of those cannot be
    // saved.
    controls.saveAsCustomFood = std::any_of(workingMeal_.entries.begin(), workingMeal_.entries.end(),
                                            [this](const CFoodEntry& e) { return store_.FindFood(e.food); });
    return controls;
}

// ---- lifecycle

void CDietModel::Reset()
{
    source_ = FoodSource::All;
    ListFoods({});
    hasWorkingMeal_ = false;  // dropped, not stored
    mealKind_ = 0;
    LoadMeal();
}

void CDietModel::ReturnToPage()
{
    // Copied first, because LoadMeal and HighlightFood below reset the amount, the unit and the
    // entry highlight.
    const int32_t food = highlightedFood_;
    const int32_t unit = selectedUnit_;
    const std::string amount = amountText_;
    const std::vector<CFoodEntry> entries = workingMeal_.entries;
    const int entry = highlightedEntry_;
    std::vector<int32_t> ids;
    ids.reserve(foodIds_.size());
    for (int32_t id : foodIds_)
        if (store_.FindFood(id))
            ids.push_back(id);
    foodIds_ = std::move(ids);
    hasWorkingMeal_ = false;  // stored when the page was left: read it again
    LoadMeal();
    HighlightFood(food);
    if (highlightedFood_) {
        // HighlightFood has just chosen the first unit, so the earlier unit and amount can only be
        // put back after it. If the food has left the list, the defaults stay.
        SelectUnit(unit);
        amountText_ = amount;
    }
    // A position means the same entry only while the entries are equal; otherwise the highlight
    // stays off.
    if (workingMeal_.entries == entries)
        HighlightEntry(entry);
}

void CDietModel::LoadMeal()
{
    // Must come before the working meal is cleared, or changes not yet stored would be lost.
    StoreMeal();
    workingMeal_ = CMeal{};
    workingMeal_.kind = static_cast<uint8_t>(mealKind_);
    hasWorkingMeal_ = true;
    if (const CDayRecord* day = store_.FindDay(pageDate_)) {
        if (const CMeal* stored = FirstMealOfKind(*day, mealKind_)) {
            workingMeal_.entries = stored->entries;
            workingMeal_.time = stored->time;
            // Without a stored meal the page time stays as it was and becomes the time of the meal
            // once something is added.
            pageTime_ = stored->time;
        }
    }
    MealChanged();
}

void CDietModel::StoreMeal()
{
    if (!hasWorkingMeal_)
        return;
    // Used for one store only: reset at once, so that later stores go under the page date again.
    const Time date = previousDate_.value_or(pageDate_);
    previousDate_.reset();
    // The meal's time is the page time on the day it is stored under.
    const Time time = CombineDateTime(date, pageTime_);
    const bool empty = workingMeal_.entries.empty();
    // With no entries and no such day there is nothing to write or remove, so the day is not asked
    // for.
    if (empty && !store_.FindDay(date))
        return;
    CDayRecord& day = store_.DayOf(date);
    // Looked up by the working meal's own kind, not mealKind_, which ChangeMealKind has already
    // moved on to the next meal.
    CMeal* stored = FirstMealOfKind(day, workingMeal_.kind);
    // Only looked at: left as it is, even a time off its day (a file written
    // in another zone), so that a look never rewrites the file.
    if (stored && stored->entries == workingMeal_.entries && stored->time == pageTime_)
        return;
    if (stored && !empty) {
        *stored = workingMeal_;
        // Assigning the working meal brought along the time it was loaded with; the page time on
        // the storing date replaces it.
        stored->time = time;
    } else if (stored) {
        // A meal that has lost its last entry is taken out of the day. The pointer's distance from
        // the start of the vector is its index.
        day.meals.erase(day.meals.begin() + (stored - day.meals.data()));
    } else if (!empty) {
        day.meals.push_back(workingMeal_);
        day.meals.back().time = time;
    }
}

int CDietModel::DisplayMode() const
{
    return store_.profile.dietDisplay;
}

void CDietModel::SetDisplayMode(int mode)
{
    store_.profile.dietDisplay = mode == 1 ? 1 : 0;
}

// ---- the meal shown

void CDietModel::ChangeMealKind(int kind)
{
    if (kind < 0 || kind >= kMealKinds)
        return;
    mealKind_ = kind;
    LoadMeal();
}

void CDietModel::ChangeDate(Time date)
{
    // Remembered so that the StoreMeal inside LoadMeal files the old meal under the old date. The
    // page time is still the old one then, as LoadMeal changes it only after storing.
    previousDate_ = pageDate_;
    pageDate_ = date;
    LoadMeal();
}

void CDietModel::ChangeTime(Time time)
{
    // Only the time of day reaches the store: StoreMeal combines it with the date the meal belongs
    // to.
    pageTime_ = time;
    StoreMeal();
}

// ---- the food list

void CDietModel::ListFoods(std::vector<int32_t> ids)
{
    // Every id names a food: the sources list only foods that exist.
    foodIds_ = std::move(ids);
    // The old highlight may be missing from the new list. Clearing it also empties the units and
    // puts the amount back to 1.
    HighlightFood(0);
}

CListRows CDietModel::FoodRows() const
{
    CListRows rows;
    rows.reserve(foodIds_.size());
    for (int32_t id : foodIds_)
        if (const CFood* food = store_.FindFood(id))
            rows.push_back({id, {food->name}});
    return rows;
}

void CDietModel::ShowCustomFoods()
{
    source_ = FoodSource::Custom;
    searchText_.clear();
    std::vector<int32_t> ids;
    for (const CFood& food : store_.customFoods)
        ids.push_back(food.id);
    search_.SortByName(store_, ids);
    ListFoods(ids);
}

void CDietModel::ShowRecentFoods()
{
    source_ = FoodSource::Recent;
    searchText_.clear();
    // A count outside the slots is brought into range, and 0 or less lists nothing. The limit
    // applies in slot order, before sorting: with limit 2 and slots 7, 0, 7, 9, 4, all naming
    // existing foods, 7 and 9 are listed.
    const int limit = std::clamp(store_.profile.recentCount, 0, kRecentFoodSlots);
    std::vector<int32_t> ids;
    for (int32_t id : store_.profile.recentFoods) {
        if (static_cast<int>(ids.size()) >= limit)
            break;
        // Free slots hold 0; a food that is gone is passed over uncounted.
        if (id == 0 || !store_.FindFood(id) || std::find(ids.begin(), ids.end(), id) != ids.end())
            continue;
        ids.push_back(id);
    }
    search_.SortByName(store_, ids);
    ListFoods(ids);
}

bool CDietModel::ShowAllFoods()
{
    source_ = FoodSource::All;
    ListFoods({});
    // The other two sources clear the search text, so coming back from them leaves the list empty
    // unless something was typed since.
    return searchText_.empty() || Search();
}

bool CDietModel::Search()
{
    // The cleaned text is kept, so SearchText() gives what was really searched for.
    searchText_ = UpperCaseName(TrimmedName(searchText_));
    ListFoods(search_.Find(store_, searchText_, groupId_, kAllGroups));
    if (foodIds_.empty())
        return false;
    HighlightFood(foodIds_.front());
    return true;
}

// ---- the food to add

void CDietModel::HighlightFood(int32_t foodId)
{
    const bool listed = foodId != 0 && std::find(foodIds_.begin(), foodIds_.end(), foodId) != foodIds_.end();
    highlightedFood_ = listed ? foodId : 0;
    // Puts the amount back to 1 only when nothing is highlighted; moving from one listed food to
    // another keeps the typed amount.
    UpdateControls();
    units_.clear();
    if (const CFood* food = highlightedFood_ ? store_.FindFood(highlightedFood_) : nullptr) {
        // The id is the position in the food's own list plus one, so it still finds the serving
        // after the sort, and 0 is left to mean no unit.
        for (size_t i = 0; i < food->servings.size(); ++i)
            units_.push_back({static_cast<int32_t>(i + 1), food->servings[i].name});
        SortByText(units_);
    }
    selectedUnit_ = units_.empty() ? 0 : units_.front().id;
    ApplyUnit();  // the unit factor starts again at 1.0
}

void CDietModel::SelectUnit(int32_t position)
{
    selectedUnit_ = position;
    ApplyUnit();
}

void CDietModel::ApplyUnit()
{
    unitFactor_ = 1.0;
    const CFood* food = highlightedFood_ ? store_.FindFood(highlightedFood_) : nullptr;
    // Entry amounts count in 100 g, so a serving of 240 g gives the factor 2.4. A position outside
    // the servings, 0 included, leaves 1.0.
    if (food && selectedUnit_ >= 1 && static_cast<size_t>(selectedUnit_) <= food->servings.size())
        unitFactor_ = static_cast<double>(food->servings[static_cast<size_t>(selectedUnit_) - 1].grams) * 0.01;
}

std::optional<double> CDietModel::Amount() const
{
    return ParseNumberText(amountText_);
}

void CDietModel::Spin(int step)
{
    // A text that is no number spins from its leading number.
    const double typed = Amount().value_or(LeadingNumber(amountText_));
    // From 1 a step up gives 1.25. From 0.3 a step down would give 0.05 and is raised to 0.25.
    const auto amount = static_cast<float>(std::max(typed + (step > 0 ? kSpinStep : -kSpinStep), kSpinStep));
    amountText_ = FormatNumber(amount);
}

double CDietModel::AmountToAdd() const
{
    // Rounded to float before the unit is applied. 2 servings of 240 g give 4.8, and a text that
    // is no number gives 0.
    return static_cast<double>(static_cast<float>(Amount().value_or(0.0))) * unitFactor_;
}

AddOutcome CDietModel::Add()
{
    // The food is looked up again, since it may have been deleted after it was highlighted.
    if (highlightedFood_ == 0 || !store_.FindFood(highlightedFood_))
        return AddOutcome::NoFood;
    const std::optional<double> typed = Amount();
    if (!typed)
        return IsTooLargeNumberText(amountText_) ? AddOutcome::TooLarge : AddOutcome::NotANumber;
    const auto amount = static_cast<float>(AmountToAdd());
    // Written as a negation so that a NaN is refused too, as is an amount so small that it becomes
    // 0 as a float.
    if (!(amount > 0))
        return AddOutcome::NotPositive;
    // The limit applies to the whole entry after merging, not to the part being added. Nothing has
    // been changed up to here, so each refusal leaves the meal and the recent foods as they were.
    if (!IsSaneAmount(store_, highlightedFood_, MergedAmount(highlightedFood_, amount)))
        return AddOutcome::TooLarge;
    AddToMeal(highlightedFood_, amount);
    store_.AddRecentFood(highlightedFood_);
    MealChanged();
    StoreMeal();
    return AddOutcome::Added;
}

float CDietModel::MergedAmount(int32_t foodId, float amount) const
{
    // Takes the first entry of the food, as AddToMeal does, so the sum checked is the sum that
    // will be stored.
    for (const CFoodEntry& entry : workingMeal_.entries)
        if (entry.food == foodId)
            return entry.amount + amount;
    return amount;
}

void CDietModel::AddToMeal(int32_t foodId, float amount)
{
    for (CFoodEntry& entry : workingMeal_.entries) {
        if (entry.food == foodId) {
            entry.amount += amount;
            return;
        }
    }
    workingMeal_.entries.push_back({foodId, amount});
}

// ---- the meal list

CListRows CDietModel::MealRows() const
{
    CListRows rows;
    // Counts down with an unsigned index: the test comes before the decrement, so three entries
    // give 2, 1, 0. The key stays the position in the meal even when a row is left out because its
    // food is gone.
    for (size_t i = workingMeal_.entries.size(); i-- > 0;)
        if (std::string text = MealEntryText(store_, workingMeal_.entries[i]); !text.empty())
            rows.push_back({static_cast<int64_t>(i), {std::move(text)}});
    return rows;
}

void CDietModel::HighlightEntry(int position)
{
    // The negative case is ruled out before the cast to size_t, which would turn -1 into a huge
    // index.
    const bool valid = position >= 0 && static_cast<size_t>(position) < workingMeal_.entries.size() &&
                       store_.FindFood(workingMeal_.entries[static_cast<size_t>(position)].food);
    highlightedEntry_ = valid ? position : -1;
    UpdateControls();
}

const CFoodEntry* CDietModel::HighlightedEntryRecord() const
{
    return highlightedEntry_ >= 0 ? &workingMeal_.entries[static_cast<size_t>(highlightedEntry_)] : nullptr;
}

bool CDietModel::RemoveHighlightedEntry()
{
    if (highlightedEntry_ < 0)
        return false;
    // The position still fits, because MealChanged drops the highlight whenever the entries
    // change.
    workingMeal_.entries.erase(workingMeal_.entries.begin() + highlightedEntry_);
    MealChanged();
    StoreMeal();
    return true;
}

void CDietModel::MealChanged()
{
    // The meal list is filled anew: no row of it is highlighted.
    highlightedEntry_ = -1;
    UpdateControls();
}

void CDietModel::UpdateControls()
{
    if (highlightedFood_ == 0) {
        amountText_.clear();
        amountText_.push_back('1');
    }
}

// ---- copying an earlier meal

const CMeal* CDietModel::EarlierMeal(Time dayKey) const
{
    const CDayRecord* day = store_.FindDay(dayKey);
    // The comparison is strict, so the page date's own meal cannot be copied onto itself.
    return day && day->date < DayKey(pageDate_) ? FirstMealOfKind(*day, mealKind_) : nullptr;
}

CListRows CDietModel::EarlierMeals(const CDateTextStyle& style) const
{
    const Time today = DayKey(pageDate_);
    std::vector<const CDayRecord*> days;
    for (const CDayRecord& day : store_.days) {
        if (day.date >= today)
            continue;
        const CMeal* meal = FirstMealOfKind(day, mealKind_);
        // A meal counts only if at least one of its foods still exists; otherwise its row would
        // have no foods to name.
        if (meal && std::any_of(meal->entries.begin(), meal->entries.end(),
                                [this](const CFoodEntry& e) { return store_.FindFood(e.food); }))
            days.push_back(&day);
    }
    // The days are sorted here through pointers, without relying on the store's order and without
    // copying the records.
    std::stable_sort(days.begin(), days.end(),
                     [](const CDayRecord* a, const CDayRecord* b) { return a->date > b->date; });
    CListRows rows;
    rows.reserve(days.size());
    for (const CDayRecord* day : days) {
        // Not null: only days with a meal of this kind were kept above.
        const CMeal& meal = *FirstMealOfKind(*day, mealKind_);
        std::string foods;
        for (const CFoodEntry& entry : meal.entries) {
            if (const CFood* food = store_.FindFood(entry.food)) {
                if (!foods.empty())
                    foods += ", ";
                foods += food->name;
            }
        }
        char energy[64];
        std::snprintf(energy, sizeof energy, "%.0f", NutrientValue(store_, meal, nutrient::kEnergy));
        rows.push_back({day->date, {FormatDate(style, day->date, false, true), energy, std::move(foods)}});
    }
    return rows;
}

CListRows CDietModel::EarlierMealEntries(Time dayKey) const
{
    CListRows rows;
    if (const CMeal* meal = EarlierMeal(dayKey))
        for (size_t i = 0; i < meal->entries.size(); ++i)
            if (std::string text = MealEntryText(store_, meal->entries[i]); !text.empty())
                rows.push_back({static_cast<int64_t>(i), {std::move(text)}});
    return rows;
}

int CDietModel::CopyEarlierMeal(Time dayKey)
{
    const CMeal* meal = EarlierMeal(dayKey);
    if (!meal)
        return 0;
    // A copy: storing the working meal below may append to the days.
    const std::vector<CFoodEntry> entries = meal->entries;
    // All or nothing: the merged amounts are checked before any is added.
    CMeal merged = workingMeal_;
    // A trial run on a copy, which also adds up a food that occurs twice. For a food counted in
    // 100 g, 600 in the working meal and 500 copied make 1100, or 110 kg, so the whole copy is
    // refused.
    for (const CFoodEntry& entry : entries) {
        if (!store_.FindFood(entry.food) || !(entry.amount > 0))
            continue;
        auto same = std::find_if(merged.entries.begin(), merged.entries.end(),
                                 [&entry](const CFoodEntry& e) { return e.food == entry.food; });
        const float total = same != merged.entries.end() ? same->amount + entry.amount : entry.amount;
        if (!IsSaneAmount(store_, entry.food, total))
            return kCopyTooLarge;
        if (same != merged.entries.end())
            same->amount = total;
        else
            merged.entries.push_back({entry.food, total});
    }
    int added = 0;
    for (const CFoodEntry& entry : entries) {
        // Skips by the same test as the trial run; an entry passed over only there would be added
        // unchecked.
        if (!store_.FindFood(entry.food) || !(entry.amount > 0))
            continue;
        AddToMeal(entry.food, entry.amount);
        store_.AddRecentFood(entry.food);
        ++added;
    }
    // When every entry was skipped the meal is unchanged, so the highlight stays and nothing is
    // stored.
    if (added) {
        MealChanged();
        StoreMeal();
    }
    return added;
}
