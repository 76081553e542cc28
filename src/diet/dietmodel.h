// SPDX-License-Identifier: GPL-3.0-or-later
// The Diet page without its widgets: the food list and its three sources, the
// amount and serving unit of the food to add, and the working meal of the
// chosen meal name, date and time, which goes straight into the active
// user's days.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/choice.h"
#include "controls/rows.h"
#include "data/datetext.h"
#include "data/records.h"
#include "diet/foodsearch.h"

class CDataStore;

enum class FoodSource { Custom, Recent, All };

// Why "Add >>" added nothing. TooLarge: the entry would weigh more than
// 100 kg, or the number is too large for any amount.
enum class AddOutcome { Added, NoFood, NotANumber, NotPositive, TooLarge };

// Which controls the page offers after the last event.
struct CDietControls {
    bool remove = false;
    bool add = false;  // "Add >>", the amount box and the spin arrows
    bool servingUnits = false;
    bool search = false;  // the search box, "Search" and the group drop-down
    bool saveAsCustomFood = false;
    bool operator==(const CDietControls&) const = default;
};

class CDietModel {
public:
    // The page date and time start at `now`; neither changes at a reset.
    explicit CDietModel(CDataStore& store, Time now = CurrentTime());

    // The group that switches the group filter off.
    static constexpr int32_t kAllGroups = 1;

    // ---- what the controls show
    static CChoices MealNames();
    // The database's groups and " <All Groups>", sorted by text.
    CChoices FoodGroups() const;
    Time PageDate() const { return pageDate_; }
    Time PageTime() const { return pageTime_; }
    int MealKind() const { return mealKind_; }
    FoodSource Source() const { return source_; }
    const std::string& SearchText() const { return searchText_; }
    const std::string& AmountText() const { return amountText_; }
    // The weight of the chosen unit in 100 g, or 1.0 without one.
    double UnitFactor() const { return unitFactor_; }
    const CMeal& WorkingMeal() const { return workingMeal_; }
    CDietControls Controls() const;

    // ---- lifecycle
    // Back to "All Foods" and "Breakfast" with empty lists; the working meal
    // is dropped unstored, then the meal of the page date is loaded.
    void Reset();
    // Back on the page after another: the meal of the chosen name and date
    // is read again (another page may have changed the days), the food list
    // keeps its foods that still exist, the highlighted food keeps its unit
    // and amount, and the highlighted entry stays while the meal is the same.
    // The working meal was stored when the page was left.
    void ReturnToPage();
    // Stores the working meal, then shows the stored meal of the chosen name
    // on the page date (its time becomes the page time), or an empty one.
    void LoadMeal();
    // Writes the working meal into the days: under the date shown before when
    // a date change is under way, else under the page date.
    void StoreMeal();

    // ---- the meal shown
    void ChangeMealKind(int kind);
    // The working meal stays with the date shown before; the new date's meal
    // of the same name is loaded.
    void ChangeDate(Time date);
    // The new time of day becomes the stored meal's time.
    void ChangeTime(Time time);

    // Which display the page shows under the meal (0 the pies, 1 the
    // details list): the profile keeps it.
    int DisplayMode() const;
    void SetDisplayMode(int mode);

    // ---- the food list
    // What the person typed; read by the next search.
    void SetSearchText(std::string text) { searchText_ = std::move(text); }
    void SetGroup(int32_t groupId) { groupId_ = groupId; }
    void ShowCustomFoods();
    void ShowRecentFoods();
    // Searches when there is a search text; otherwise the list stays empty.
    // False when that search found nothing.
    bool ShowAllFoods();
    // The search text trimmed and upper-cased, then every custom food and
    // every database food of the group whose name holds it; the first row is
    // highlighted. False when nothing matched.
    bool Search();
    // Makes what a search needs before the first one (the name index), for
    // a moment when the program is idle; true once it is made.
    void PrepareSearch() { search_.Index(store_); }
    bool SearchPrepared() const { return search_.Indexed(store_); }
    // The food list's foods, sorted by name.
    const std::vector<int32_t>& FoodIds() const { return foodIds_; }
    // The same as rows: each row's key is its food id, its cell the name.
    CListRows FoodRows() const;

    // ---- the food to add
    // A food of the list, or 0 (or any food the list lacks) for none.
    void HighlightFood(int32_t foodId);
    int32_t HighlightedFood() const { return highlightedFood_; }
    // The highlighted food's servings sorted by text, each carrying its
    // 1-based position in the food's list.
    const CChoices& ServingUnits() const { return units_; }
    int32_t SelectedUnit() const { return selectedUnit_; }
    void SelectUnit(int32_t position);
    void SetAmountText(std::string text) { amountText_ = std::move(text); }
    // The amount box's number, or nothing when its text is not a number.
    std::optional<double> Amount() const;
    // The spin arrows: a quarter up (step > 0) or down, never below a quarter.
    void Spin(int step);
    // What "Add >>" would add, in entry units (100 g, or items).
    double AmountToAdd() const;
    // Adds the highlighted food into the working meal (merged with an entry of
    // the same food), records it among the recent foods and stores the meal.
    AddOutcome Add();

    // ---- the meal list
    // Newest entry first; each row's key is its entry's position.
    CListRows MealRows() const;
    // An entry's position in the working meal, or -1 for none.
    void HighlightEntry(int position);
    int HighlightedEntry() const { return highlightedEntry_; }
    // The highlighted entry, or nullptr.
    const CFoodEntry* HighlightedEntryRecord() const;
    // After the person confirmed; false when no entry is highlighted.
    bool RemoveHighlightedEntry();

    // ---- copying an earlier meal of the same name
    // Days before the page date whose first meal of the chosen name has
    // entries, newest first: key the day key; cells the long date, the energy
    // and the foods' names.
    CListRows EarlierMeals(const CDateTextStyle& style) const;
    // The entries of that meal, as the meal list shows them, in meal order.
    CListRows EarlierMealEntries(Time dayKey) const;
    // Adds that meal's entries as "Add >>" adds a food, then stores; the
    // number of entries added, or kCopyTooLarge (and nothing added) when an
    // entry would then weigh more than 100 kg.
    static constexpr int kCopyTooLarge = -1;
    int CopyEarlierMeal(Time dayKey);

private:
    // After most events: without a highlighted food the amount is 1 again.
    void UpdateControls();
    void ListFoods(std::vector<int32_t> ids);
    void ApplyUnit();
    void MealChanged();
    void AddToMeal(int32_t foodId, float amount);
    // What the working meal's entry of this food would hold with `amount` more.
    float MergedAmount(int32_t foodId, float amount) const;
    const CMeal* EarlierMeal(Time dayKey) const;

    CDataStore& store_;
    CFoodSearch search_;
    Time pageDate_;
    Time pageTime_;
    std::optional<Time> previousDate_;
    CMeal workingMeal_;
    bool hasWorkingMeal_ = false;
    int mealKind_ = 0;
    FoodSource source_ = FoodSource::All;
    std::string searchText_;
    int32_t groupId_ = kAllGroups;
    std::vector<int32_t> foodIds_;
    int32_t highlightedFood_ = 0;
    CChoices units_;
    int32_t selectedUnit_ = 0;
    std::string amountText_ = "1";
    double unitFactor_ = 1.0;
    int highlightedEntry_ = -1;
};

// "2 x 1 cup - Milk" for a database food, "1.50 x Lunch salad" for a custom
// food; empty for a food that no longer exists.
std::string MealEntryText(const CDataStore& store, const CFoodEntry& entry);
