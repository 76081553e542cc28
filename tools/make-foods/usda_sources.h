// SPDX-License-Identifier: GPL-3.0-or-later
// Readers for the USDA files as tools/fetch-usda-sources unpacks them. They
// return the text and numbers as found; the choices about what goes into
// foods.db are made in food_tables.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct SourceMeasure {
    std::string amount;       // as written, such as "1.0" or "0.5"
    std::string description;  // such as "cup" or "fillet"
    float grams = 0;          // weight of the stated amount
};

struct SourceFood {
    int32_t ndb = 0;
    std::string name;
    std::vector<SourceMeasure> measures;                   // file order
    std::vector<std::pair<std::string, float>> nutrients;  // name, amount per 100 g, file order
};

// One reference-intake row of nutrients.xml; ages as written ("" when absent).
struct SourceIntake {
    std::string minAge;
    std::string maxAge;
    std::string gender;  // "all", "male" or "female"
    std::string status;  // "", "pregnant" or "lactating"
    std::optional<float> amount;
    std::optional<float> upperLimit;
};

struct SourceNutrient {
    std::string name;
    std::string unit;  // UTF-8
    std::string usda;  // one number or a comma-separated list; may be empty
    std::vector<SourceIntake> intakes;
};

class CSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The five-digit NDB numbers of foods.index, in file order.
std::vector<std::string> ReadFoodIndex(const std::string& path);
SourceFood ReadFoodFile(const std::string& path);
std::vector<SourceNutrient> ReadNutrientsFile(const std::string& path);
// NDB number -> four-digit food group code as an integer, from SR28 FOOD_DES.txt.
std::map<int32_t, int32_t> ReadFoodGroupCodes(const std::string& path);

// Decimal text to the nearest float, independent of the locale.
float ParseFloat(const std::string& text, const std::string& where);
