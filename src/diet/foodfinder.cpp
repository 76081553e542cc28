// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/foodfinder.h"

#include <algorithm>
#include <cstdio>

#include "controls/numbertext.h"
#include "data/datastore.h"
#include "data/strings.h"
#include "diet/nutrients.h"

namespace {

// A value's share of the largest value, counted up for High, down for Low;
// nothing when the largest value is 0.
double Term(float value, double largest, bool high)
{
    // Find starts its maxima at 0, so this is the case where no food has a value above 0. Dividing
    // 0 by 0 would give NaN, and NaN scores would break the order that std::sort relies on.
    if (largest <= 0)
        return 0;
    // A value of 5 with a largest of 20 counts 0.25 for High and -0.25 for Low.
    const double share = value / largest;
    return high ? share : -share;
}

}  // namespace

CChoices CFoodFinderModel::NutrientChoices() const
{
    CChoices choices;
    choices.reserve(store_.nutrientDefs.size());
    for (const CNutrientDef& def : store_.nutrientDefs)
        choices.push_back(CChoice{def.number, def.name});
    SortByText(choices);
    return choices;
}

CFinderCriterion CFoodFinderModel::DefaultCriterion(int criterion) const
{
    const CChoices choices = NutrientChoices();
    // The positions refer to the choices sorted by name. With too few definitions the criterion
    // gets number 0.
    const size_t item = criterion == 0 ? 0 : 1;
    return CFinderCriterion{item < choices.size() ? choices[item].id : 0, criterion == 0};
}

void CFoodFinderModel::Find(CFinderCriterion first, CFinderCriterion second)
{
    // Kept for Headers, so that the headings name the nutrients of this ranking even after other
    // criteria are picked.
    first_ = first;
    second_ = second;
    const std::vector<CFood>& foods = store_.foods;
    // After an earlier Find the records are still in ranked order; the loops below overwrite every
    // field.
    ranking_.resize(foods.size());
    double max1 = 0;
    double max2 = 0;
    for (size_t i = 0; i < foods.size(); ++i) {
        CRankedFood& record = ranking_[i];
        record.position = static_cast<int32_t>(i);
        // The maxima are taken from these same floats, so the food with the largest value gets a
        // share of exactly 1.
        record.first = static_cast<float>(NutrientValue(store_, foods[i], first.number));
        record.second = static_cast<float>(NutrientValue(store_, foods[i], second.number));
        max1 = std::max<double>(max1, record.first);
        max2 = std::max<double>(max2, record.second);
    }
    // Needs a second pass, as the maxima are known only after all foods were read. High with 10 of
    // 40 and Low with 3 of 4 give 0.25 - 0.75 = -0.5.
    for (CRankedFood& record : ranking_)
        record.score = Term(record.first, max1, first.high) + Term(record.second, max2, second.high);
    std::sort(ranking_.begin(), ranking_.end(), [&](const CRankedFood& a, const CRankedFood& b) {
        if (a.score != b.score)
            return a.score > b.score;
        const std::string& nameA = foods[a.position].name;
        const std::string& nameB = foods[b.position].name;
        if (nameA != nameB)
            return nameA < nameB;
        // Positions are unique, so no two records tie and the unstable std::sort gives the same
        // list each time.
        return a.position < b.position;
    });
}

std::vector<std::string> CFoodFinderModel::Headers() const
{
    return {StringResource(str::kNameHeading), store_.NutrientName(CDataStore::NutrientOrder::Stored, first_.number),
            store_.NutrientName(CDataStore::NutrientOrder::Stored, second_.number)};
}

// The records hold positions, not ids, so the store's foods must not have been added, removed or
// moved since Find.
CListRows CFoodFinderModel::Rows() const
{
    CListRows rows;
    rows.reserve(ranking_.size());
    for (const CRankedFood& record : ranking_) {
        const CFood& food = store_.foods[record.position];
        rows.push_back(CListRow{food.id, {food.name, FormatFixed(record.first, 2), FormatFixed(record.second, 2)}});
    }
    return rows;
}
