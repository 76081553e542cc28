// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/configuredisplays.h"

#include <utility>

#include "data/datastore.h"
#include "diet/macrodisplaysmodel.h"

// Edits a working copy of the two pie sources and the detail nutrient numbers, taken from the
// profile at the start; Apply alone writes it back, so dropping the model drops the changes. Rows
// are addressed by position, and each edit of the list returns the row to highlight, which the
// caller hands to the next one. The store is kept by reference for the names and must outlive the
// model.
CConfigureDisplaysModel::CConfigureDisplaysModel(const CDataStore& store)
    : store_(store),
      sources_{store.profile.pie1Source, store.profile.pie2Source},
      numbers_(store.profile.detailNutrients)
{
}

void CConfigureDisplaysModel::SetSource(int slot, int source)
{
    // A source out of range is ignored and the earlier one stays.
    if (source >= 0 && source < pie::kSourceCount)
        sources_[slot == 0 ? 0 : 1] = source;
}

CListRows CConfigureDisplaysModel::Rows() const
{
    CListRows rows;
    rows.reserve(numbers_.size());
    for (size_t i = 0; i < numbers_.size(); ++i)
        rows.push_back(
            CListRow{static_cast<int64_t>(i), {store_.NutrientName(CDataStore::NutrientOrder::Stored, numbers_[i])}});
    return rows;
}

CChoices CConfigureDisplaysModel::MenuChoices() const
{
    CChoices choices;
    choices.reserve(store_.nutrientList.size());
    for (size_t i = 0; i < store_.nutrientList.size(); ++i) {
        const CNutrientDef& def = store_.ListedNutrient(static_cast<int>(i));
        // The id is the nutrient's number, not its place in the list, as Add stores it.
        choices.push_back(CChoice{def.number, def.name});
    }
    return choices;
}

int CConfigureDisplaysModel::Add(int32_t number)
{
    numbers_.push_back(number);
    return static_cast<int>(numbers_.size()) - 1;
}

int CConfigureDisplaysModel::Remove(int row)
{
    if (!IsRow(row))
        return -1;
    numbers_.erase(numbers_.begin() + row);
    // Tested against the shortened list: removing row 2 of three gives 1, removing the sole row
    // gives -1.
    return IsRow(row) ? row : row - 1;
}

int CConfigureDisplaysModel::MoveUp(int row)
{
    if (!IsRow(row) || row == 0)
        return row;
    std::swap(numbers_[row], numbers_[row - 1]);
    return row - 1;
}

int CConfigureDisplaysModel::MoveDown(int row)
{
    if (!IsRow(row) || row + 1 == static_cast<int>(numbers_.size()))
        return row;
    std::swap(numbers_[row], numbers_[row + 1]);
    return row + 1;
}

CDetailButtons CConfigureDisplaysModel::Buttons(int row) const
{
    if (!IsRow(row))
        return {};
    return CDetailButtons{true, row > 0, row + 1 < static_cast<int>(numbers_.size())};
}

void CConfigureDisplaysModel::Apply(CUserProfile& profile) const
{
    profile.detailNutrients = numbers_;
    profile.pie1Source = sources_[0];
    profile.pie2Source = sources_[1];
}
