// SPDX-License-Identifier: GPL-3.0-or-later
// Data the size of real use, written once per benchmark run to a temporary
// folder: a food database of 8,000 foods and one user with ten years of days.
#pragma once

#include <memory>
#include <string>

struct CBenchData {
    static constexpr int kFoods = 8000;
    static constexpr int kServingsPerFood = 3;
    static constexpr int kCustomFoods = 60;
    static constexpr int kDays = 3650;
    static constexpr int kMealsPerDay = 4;
    static constexpr int kEntriesPerMeal = 5;
    static constexpr int kVariableValuesPerDay = 2;
    static constexpr int kSetsPerWorkout = 8;
    static constexpr int kJournalTextsPerDay = 2;
    static constexpr const char* kUserName = "Pat";

    std::string dir;  // holds foods.db, qbd.db and Pat.db
};

// The folder, made on first use and removed when the program ends.
const CBenchData& BenchData();

class CDataStore;
// A store with the folder's ten-year user loaded, or nullptr when it cannot
// be loaded whole.
std::unique_ptr<CDataStore> LoadTenYears();
