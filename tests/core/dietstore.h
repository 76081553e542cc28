// SPDX-License-Identifier: GPL-3.0-or-later
// A small store for the diet displays' tests: the nutrients the arithmetic
// relies on, named, in an order that is not sorted by number, then the
// derived ones; foods are added with the values a test needs.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "data/datastore.h"
#include "diet/nutrients.h"

namespace diettest {

using Values = std::initializer_list<std::pair<int, float>>;

class DietStore {
public:
    DietStore()
    {
        using namespace nutrient;
        const std::pair<int, const char*> defs[] = {
            {kEnergy, "Energy"},       {kProtein, "Protein"},       {kFat, "Fat"},
            {kCarbohydrate, "Carbs"},  {kFibre, "Fiber"},           {kTryptophan, "Tryptophan"},
            {kThreonine, "Threonine"}, {kIsoleucine, "Isoleucine"}, {kLeucine, "Leucine"},
            {kLysine, "Lysine"},       {kMethionine, "Methionine"}, {kPhenylalanine, "Phenylalanine"},
            {kValine, "Valine"},       {kHistidine, "Histidine"},   {kSodium, "Sodium"},
        };
        for (auto [number, name] : defs)
            store.nutrientDefs.push_back(CNutrientDef{number, "g", name});
        store.BuildNutrientList();
    }

    void Set(CFood& food, Values values)
    {
        for (auto [number, value] : values)
            food.nutrients[store.NutrientSlot(number)] = value;
    }

    // A database food, values per 100 g.
    CFood& AddFood(int32_t id, std::string name, Values values)
    {
        CFood food;
        food.id = id;
        food.group = 100;
        food.name = std::move(name);
        Set(food, values);
        store.foods.push_back(std::move(food));
        store.IndexFoods();
        return store.foods.back();
    }

    // A custom food, values per item.
    CFood& AddCustomFood(int32_t id, std::string name, float grams, Values values)
    {
        CFood food;
        food.id = id;
        food.name = std::move(name);
        food.grams = grams;
        Set(food, values);
        store.customFoods.push_back(std::move(food));
        return store.customFoods.back();
    }

    // The goal of a nutrient, stored where GetGoal looks for it.
    void SetGoal(int number, float value)
    {
        const int position = store.NutrientIndex(CDataStore::NutrientOrder::ByName, number);
        if (store.profile.goals.size() <= static_cast<size_t>(position))
            store.profile.goals.resize(position + 1);
        store.profile.goals[position] = value;
    }

    CDataStore store;
};

}  // namespace diettest
