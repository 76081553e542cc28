// SPDX-License-Identifier: GPL-3.0-or-later
// Custom foods without their dialogs: saving a meal as one, and the Custom
// Foods dialog's name list, grid and commits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/choice.h"
#include "controls/rows.h"
#include "data/records.h"

class CDataStore;

// The longest name of a custom food, in characters: it fits the lists.
constexpr size_t kMaxCustomFoodName = 200;
// A typed name as custom foods keep it: control characters blanks, trimmed
// at both ends, at most 200 characters, its first character in upper case.
std::string CustomFoodName(const std::string& typed);

// Makes a custom food of the meal's totals (its weight the meal's weight) and
// appends it; names already in use are not looked at. The new food's id, or
// 0 when the name is empty or a total is too large to store (then
// `tooLarge`, when given, names it), or when no id is left for another
// custom food (then `noIdLeft`, when given, says so).
int32_t SaveMealAsCustomFood(CDataStore& store, const CMeal& meal, const std::string& typedName,
                             std::string* tooLarge = nullptr, std::string* noIdLeft = nullptr);

class CCustomFoodsModel {
public:
    explicit CCustomFoodsModel(CDataStore& store);

    // The names of all custom foods sorted by text, each carrying its food's
    // id (two foods may share a name).
    CChoices Names() const;
    // The food the grid shows, or 0.
    int32_t ShownFood() const { return shownFood_; }
    // Whether the name box takes typing: only while no food is shown, and not
    // before "New" when there are no custom foods at all.
    bool NameEditable() const { return nameEditable_; }
    // What the name box shows after the last step.
    const std::string& NameText() const { return nameText_; }
    // Row 0 the weight, then one row per stored nutrient: the label and the
    // value as shown ("%.1f", empty without a food). Keys are row numbers.
    const CListRows& Rows() const { return rows_; }

    // Opening: the first name is shown.
    void Open();
    // Writes the name box and the value cells (row by row) into the shown
    // food, or into the food of that exact name, or into a new one. A cell
    // left as it was shown keeps its value exactly. Nothing happens for an
    // empty name. kCommitted, or the first row whose value is too large to
    // store (then nothing is stored).
    static constexpr int kCommitted = -1;
    int Commit(const std::string& nameText, const std::vector<std::string>& values);
    // Another name chosen in the drop-down (0 for none): commit, then show
    // it; a refused commit (its row returned) shows nothing else.
    int Choose(int32_t foodId, const std::string& nameText, const std::vector<std::string>& values);
    // "New": commit, then an empty grid under an empty, editable name box.
    int New(const std::string& nameText, const std::vector<std::string>& values);
    // "Delete", after the person confirmed: the shown food, or with none shown
    // the first food whose name is the box's text exactly; then the first name
    // is shown. False when nothing was deleted.
    bool Delete(const std::string& nameText);
    // The confirmation "Delete" asks: the food's name, how many entries on
    // how many of the active user's dates go with it, that other users'
    // entries go too, and that each day's backup is kept. Empty when nothing
    // would be deleted.
    std::string DeleteQuestion(const std::string& nameText) const;

private:
    const CFood* DeleteTarget(const std::string& nameText) const;
    void Show(int32_t foodId);

    CDataStore& store_;
    int32_t shownFood_ = 0;
    bool nameEditable_ = true;
    std::string nameText_;
    CListRows rows_;
    std::vector<int> slots_;  // the nutrient slot of rows 1 to N
};
