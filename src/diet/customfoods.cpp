#include "diet/customfoods.h"

#include <algorithm>
#include <cstdio>

#include "controls/numbertext.h"
#include "data/datastore.h"
#include "data/strings.h"
#include "data/usernames.h"
#include "diet/foodsearch.h"
#include "diet/nutrients.h"

namespace {
size_t StoredSlots(const CDataStore& store)
{
    return std::min<size_t>(store.nutrientDefs.size(), kNutrientSlots);
}

CFood* FindCustomFood(CDataStore& store, int32_t id)
{
    for (CFood& food : store.customFoods)
        if (food.id == id)
            return &food;
    return nullptr;
}
}  // namespace

std::string CustomFoodName(const std::string& typed)
{
    return CapitalizeFirst(TrimmedName(typed));
}

int32_t SaveMealAsCustomFood(CDataStore& store, const CMeal& meal, const std::string& typedName)
{
    CFood food;
    food.name = CustomFoodName(typedName);
    if (food.name.empty())
        return 0;
    food.id = store.nextCustomFoodId++;
    food.grams = static_cast<float>(NutrientValue(store, meal, nutrient::kAmountGrams));
    for (size_t i = 0; i < StoredSlots(store); ++i)
        if (!nutrient::IsDerived(store.nutrientDefs[i].number))
            food.nutrients[i] = static_cast<float>(NutrientValue(store, meal, store.nutrientDefs[i].number));
    store.customFoods.push_back(std::move(food));
    return store.customFoods.back().id;
}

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
    if (names.empty())
        nameEditable_ = false;  // "New" comes first
}

void CCustomFoodsModel::Show(int32_t foodId)
{
    const CFood* food = foodId ? FindCustomFood(store_, foodId) : nullptr;
    shownFood_ = food ? food->id : 0;
    nameEditable_ = !food;
    nameText_ = food ? food->name : std::string();
    std::string amountName = store_.NutrientName(CDataStore::NutrientOrder::Stored, nutrient::kAmountGrams);
    if (amountName.empty())
        amountName = StringResource(str::kFirstDerivedNutrient + (nutrient::kAmountGrams - nutrient::kFirstDerived));
    rows_.clear();
    rows_.push_back({0, {amountName, food ? FormatFixed(food->grams, 1) : std::string()}});
    for (size_t r = 0; r < slots_.size(); ++r) {
        const int slot = slots_[r];
        rows_.push_back({static_cast<int64_t>(r + 1),
                         {store_.nutrientDefs[static_cast<size_t>(slot)].name,
                          food ? FormatFixed(food->nutrients[static_cast<size_t>(slot)], 1) : std::string()}});
    }
}

void CCustomFoodsModel::Commit(const std::string& nameText, const std::vector<std::string>& values)
{
    const std::string name = CustomFoodName(nameText);
    if (name.empty())
        return;
    CFood* food = shownFood_ ? FindCustomFood(store_, shownFood_) : nullptr;
    const bool shown = food != nullptr;
    if (!food) {
        const auto same = std::find_if(store_.customFoods.begin(), store_.customFoods.end(),
                                       [&name](const CFood& f) { return f.name == name; });
        food = same != store_.customFoods.end() ? &*same : nullptr;
    }
    CFood created;
    const bool isNew = !food;
    if (isNew) {
        created.id = store_.nextCustomFoodId++;
        created.name = name;
        food = &created;
    }
    // A shown value is rounded to one decimal: reading it back would round
    // the food's values at every commit, so a cell left alone keeps its value.
    const auto value = [&](size_t row, float old) {
        const std::string typed = row < values.size() ? values[row] : std::string();
        if (shown && row < rows_.size() && typed == rows_[row].cells[1])
            return old;
        return static_cast<float>(LeadingNumber(typed));
    };
    food->grams = value(0, food->grams);
    std::array<float, kNutrientSlots> nutrients{};
    for (size_t r = 0; r < slots_.size(); ++r) {
        const auto slot = static_cast<size_t>(slots_[r]);
        nutrients[slot] = value(r + 1, food->nutrients[slot]);
    }
    food->nutrients = nutrients;
    if (isNew)
        store_.customFoods.push_back(std::move(created));
}

void CCustomFoodsModel::Choose(int32_t foodId, const std::string& nameText, const std::vector<std::string>& values)
{
    Commit(nameText, values);
    Show(foodId);
}

void CCustomFoodsModel::New(const std::string& nameText, const std::vector<std::string>& values)
{
    Commit(nameText, values);
    Show(0);
}

bool CCustomFoodsModel::Delete(const std::string& nameText)
{
    if (nameText.empty())
        return false;
    auto& foods = store_.customFoods;
    auto it = foods.end();
    if (shownFood_)
        it = std::find_if(foods.begin(), foods.end(), [this](const CFood& f) { return f.id == shownFood_; });
    else
        it = std::find_if(foods.begin(), foods.end(), [&nameText](const CFood& f) { return f.name == nameText; });
    if (it == foods.end())
        return false;
    foods.erase(it);
    const CChoices names = Names();
    Show(names.empty() ? 0 : names.front().id);
    return true;
}
