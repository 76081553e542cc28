// SPDX-License-Identifier: GPL-3.0-or-later
// The Food Finder without its widgets: every database food ranked by two
// nutrients at once, each wanted high or low.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/choice.h"
#include "controls/rows.h"

class CDataStore;

struct CFinderCriterion {
    int32_t number = 0;  // a stored or derived nutrient
    bool high = true;
};

struct CRankedFood {
    int32_t position = 0;  // in the store's database-food list
    float first = 0;       // the food's value of each criterion
    float second = 0;
    double score = 0;
};

class CFoodFinderModel {
public:
    explicit CFoodFinderModel(const CDataStore& store) : store_(store) {}

    // The items of both nutrient drop-downs: every definition, derived ones
    // included, sorted by name, each carrying its number.
    CChoices NutrientChoices() const;
    // What the dialog opens with: the first item High, the second Low.
    CFinderCriterion DefaultCriterion(int criterion) const;

    // Ranks every database food, the best first: each criterion's value as a
    // share of its largest value over all foods (never below 0), counted up
    // for High and down for Low, the two shares added. A criterion whose
    // largest value is 0 ranks nothing: the other decides alone. Equal
    // scores go by name, then by position.
    void Find(CFinderCriterion first, CFinderCriterion second);
    const std::vector<CRankedFood>& Ranking() const { return ranking_; }

    // "Name" and the two nutrients' names.
    std::vector<std::string> Headers() const;
    // One row a ranked food, keyed by its id: the name and the two values "%.2f".
    CListRows Rows() const;

private:
    const CDataStore& store_;
    CFinderCriterion first_;
    CFinderCriterion second_;
    std::vector<CRankedFood> ranking_;  // made on the first Find, reused after
};
