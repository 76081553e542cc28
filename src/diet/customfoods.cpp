// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/customfoods.h"

#include <algorithm>
#include <cstdio>

#include "controls/numbertext.h"
#include "data/datastore.h"
#include "data/idcounters.h"
#include "data/strings.h"
#include "data/usernames.h"
#include "diet/foodsearch.h"
#include "diet/nutrients.h"
#include "diet/valuebounds.h"

namespace {
// Keeps the custom foods of the store: makes one from a meal, and backs a form that shows, edits,
// adds and deletes them. The form's model remembers the food shown (0 for a new one) and the row
// texts as displayed, against which Commit tells edited cells from untouched ones. Choose and New
// commit first and move on only when no value was refused. A food's values lie in slots that
// follow store.nutrientDefs, up to kNutrientSlots; derived nutrients are not filled in.
size_t StoredSlots(const CDataStore& store)
{
    return std::min<size_t>(store.nutrientDefs.size(), kNutrientSlots);
}

// The pointer goes into the vector: adding or erasing a custom food makes it invalid.
CFood* FindCustomFood(CDataStore& store, int32_t id)
{
    for (CFood& food : store.customFoods)
        if (food.id == id)
            return &food;
    return nullptr;
}
std::string AmountRowLabel(const CDataStore& store)
{
    std::string name = store.NutrientName(CDataStore::NutrientOrder::Stored, nutrient::kAmountGrams);
    // Without a name in the store, the text comes from the string resources, which must follow the
    // order of the derived nutrient numbers.
    if (name.empty())
        name = StringResource(str::kFirstDerivedNutrient + (nutrient::kAmountGrams - nutrient::kFirstDerived));
    return name;
}
}  // namespace

std::string CustomFoodName(const std::string& typed)
{
    // Control characters turn into blanks first, so that the trim removes them at the ends, and
    // the cut counts only what is left: a tab, "soup" and a line break give "Soup".
    return CapitalizeFirst(LimitedName(TrimmedName(BlankControlCharacters(typed)), kMaxCustomFoodName));
}

// Returns the new food's id, or 0 with nothing stored. Each text is written only for its own
// failure and an empty name writes neither, so the caller should pass them in empty.
int32_t SaveMealAsCustomFood(CDataStore& store, const CMeal& meal, const std::string& typedName, std::string* tooLarge,
                             std::string* noIdLeft)
{
    CFood food;
    food.name = CustomFoodName(typedName);
    if (food.name.empty())
        return 0;
    food.grams = static_cast<float>(NutrientValue(store, meal, nutrient::kAmountGrams));
    for (size_t i = 0; i < StoredSlots(store); ++i)
        if (!nutrient::IsDerived(store.nutrientDefs[i].number))
            food.nutrients[i] = static_cast<float>(NutrientValue(store, meal, store.nutrientDefs[i].number));
    if (const int bad = FirstInsaneValue(store, food); bad != kNoInsaneValue) {
        if (tooLarge)
            *tooLarge = bad == kWeightValue ? AmountRowLabel(store) : store.nutrientDefs[static_cast<size_t>(bad)].name;
        return 0;
    }
    std::string refusal;
    // The id is taken last, so a meal refused for its name or values uses none up.
    if (!TakeNextId(store, IdKind::CustomFood, food.id, &refusal)) {
        if (noIdLeft)
            *noIdLeft = refusal;
        return 0;
    }
    store.customFoods.push_back(std::move(food));
    return store.customFoods.back().id;
}

// The slots are worked out once, so the nutrient definitions must not change while the model
// lives. Row 0 of the form is the weight and row r + 1 belongs to slots_[r].
CCustomFoodsModel::CCustomFoodsModel(CDataStore& store) : store_(store)
{
    for (size_t i = 0; i < StoredSlots(store_); ++i)
        if (!nutrient::IsDerived(store_.nutrientDefs[i].number))
            slots_.push_back(static_cast<int>(i));
}

CChoices CCustomFoodsModel::Names() const
{
    CChoices names;
    for (const CFood& food : store_.customFoods)
        names.push_back({food.id, food.name});
    SortByText(names);
    return names;
}

void CCustomFoodsModel::Open()
{
    const CChoices names = Names();
    Show(names.empty() ? 0 : names.front().id);
    // Must follow Show, which makes the name editable whenever no food is shown.
    if (names.empty())
        nameEditable_ = false;  // "New" comes first
}

// An id that is not found gives the blank form of a new food, as 0 does. The texts put into rows_
// are what Commit later compares with.
void CCustomFoodsModel::Show(int32_t foodId)
{
    const CFood* food = foodId ? FindCustomFood(store_, foodId) : nullptr;
    shownFood_ = food ? food->id : 0;
    nameEditable_ = !food;
    nameText_ = food ? food->name : std::string();
    rows_.clear();
    rows_.push_back({0, {AmountRowLabel(store_), food ? FormatFixed(food->grams, 1) : std::string()}});
    for (size_t r = 0; r < slots_.size(); ++r) {
        const int slot = slots_[r];
        rows_.push_back({static_cast<int64_t>(r + 1),
                         {store_.nutrientDefs[static_cast<size_t>(slot)].name,
                          food ? FormatFixed(food->nutrients[static_cast<size_t>(slot)], 1) : std::string()}});
    }
}

// Returns the row of the first value refused, else kCommitted, which also covers an empty name and
// a lack of ids, where nothing is stored. A food already shown keeps its name whatever the text
// says.
int CCustomFoodsModel::Commit(const std::string& nameText, const std::vector<std::string>& values)
{
    const std::string name = CustomFoodName(nameText);
    if (name.empty())
        return kCommitted;
    CFood* food = shownFood_ ? FindCustomFood(store_, shownFood_) : nullptr;
    const bool shown = food != nullptr;
    if (!food) {
        // A new food with the exact name of a stored one overwrites that food's values instead of
        // adding a second.
        const auto same = std::find_if(store_.customFoods.begin(), store_.customFoods.end(),
                                       [&name](const CFood& f) { return f.name == name; });
        food = same != store_.customFoods.end() ? &*same : nullptr;
    }
    CFood changed;
    if (food) {
        changed = *food;
    } else {
        if (!IdLeft(store_, IdKind::CustomFood)) {
            store_.notices.push_back(StringResource(str::kNoIdLeft, {StringResource(str::kKindCustomFood)}));
            return kCommitted;  // nothing is stored
        }
        changed.name = name;
    }
    // A shown value is rounded to one decimal: reading it back would round
    // the food's values at every commit, so a cell left alone keeps its value.
    int tooLarge = kCommitted;
    // A food with 0.26 shows "0.3": left alone it keeps 0.26, while any other text is read anew.
    // Untouched values skip the range check, so an old one cannot block a commit. Only the first
    // refused row is kept.
    const auto value = [&](size_t row, int slot, float old) {
        const std::string typed = row < values.size() ? values[row] : std::string();
        if (shown && row < rows_.size() && typed == rows_[row].cells[1])
            return old;
        const double number = LeadingNumber(typed);
        const auto stored = static_cast<float>(number);
        if (tooLarge == kCommitted && (IsTooLargeNumberText(typed) || !IsSaneFoodValue(store_, slot, stored)))
            tooLarge = static_cast<int>(row);
        return stored;
    };
    changed.grams = value(0, kWeightValue, changed.grams);
    // Starts at zero, so slots without a row in the form, such as derived nutrients, are stored as
    // zero.
    std::array<float, kNutrientSlots> nutrients{};
    for (size_t r = 0; r < slots_.size(); ++r) {
        const auto slot = static_cast<size_t>(slots_[r]);
        nutrients[slot] = value(r + 1, slots_[r], changed.nutrients[slot]);
    }
    // Up to here only the copy was changed, so the stored food is intact on refusal.
    if (tooLarge != kCommitted)
        return tooLarge;  // nothing is stored
    changed.nutrients = nutrients;
    if (food) {
        *food = std::move(changed);
    } else {
        // The check with IdLeft above came first, and no id has been taken since.
        TakeNextId(store_, IdKind::CustomFood, changed.id);
        store_.customFoods.push_back(std::move(changed));
    }
    return kCommitted;
}

// Takes an id, not a pointer, because the commit may add a food and move the others in memory.
// After a refusal the form stays on the same food, so the value can be corrected.
int CCustomFoodsModel::Choose(int32_t foodId, const std::string& nameText, const std::vector<std::string>& values)
{
    const int refused = Commit(nameText, values);
    if (refused == kCommitted)
        Show(foodId);
    return refused;
}

int CCustomFoodsModel::New(const std::string& nameText, const std::vector<std::string>& values)
{
    const int refused = Commit(nameText, values);
    if (refused == kCommitted)
        Show(0);
    return refused;
}

// With a food shown its id decides and the text must only not be empty; otherwise the text must
// equal a stored name exactly.
const CFood* CCustomFoodsModel::DeleteTarget(const std::string& nameText) const
{
    if (nameText.empty())
        return nullptr;
    const auto& foods = store_.customFoods;
    const auto it = std::find_if(foods.begin(), foods.end(),
                                 [&](const CFood& f) { return shownFood_ ? f.id == shownFood_ : f.name == nameText; });
    return it != foods.end() ? &*it : nullptr;
}

std::string CCustomFoodsModel::DeleteQuestion(const std::string& nameText) const
{
    const CFood* food = DeleteTarget(nameText);
    if (!food)
        return {};
    // Two entries on one day and one on another count as 3 entries on 2 dates.
    size_t entries = 0, dates = 0;
    for (const CDayRecord& day : store_.days) {
        size_t ofDay = 0;
        for (const CMeal& meal : day.meals)
            ofDay += static_cast<size_t>(std::count_if(meal.entries.begin(), meal.entries.end(),
                                                       [food](const CFoodEntry& e) { return e.food == food->id; }));
        entries += ofDay;
        dates += ofDay > 0 ? 1 : 0;
    }
    const auto count = [](size_t n, int one, int many) {
        return n == 1 ? StringResource(one) : StringResource(many, {std::to_string(n)});
    };
    std::string question = entries == 0 ? StringResource(str::kConfirmDeleteUnusedCustomFood, {food->name})
                                        : StringResource(str::kConfirmDeleteCustomFoodEntries,
                                                         {food->name, count(entries, str::kOneEntry, str::kEntries),
                                                          count(dates, str::kOneDate, str::kDates)});
    // The counts cover only the days held in this store, so other users' entries get a sentence
    // without a number.
    if (store_.userNames.size() > 1)
        question += " " + StringResource(str::kOtherUsersEntriesGoToo);
    return question + "\n\n" + StringResource(str::kDailyBackupsKept);
}

bool CCustomFoodsModel::Delete(const std::string& nameText)
{
    const CFood* food = DeleteTarget(nameText);
    if (!food)
        return false;
    // The pointer's distance from the start of the vector is the index to erase; `food` must not
    // be used afterwards.
    store_.customFoods.erase(store_.customFoods.begin() + (food - store_.customFoods.data()));
    const CChoices names = Names();
    // When the last food is gone the form turns blank with the name editable, unlike after Open.
    Show(names.empty() ? 0 : names.front().id);
    return true;
}
