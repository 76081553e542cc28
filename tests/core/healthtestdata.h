// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the Health and Journal page models share: dates, variable
// definitions, and typing into a model's form.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/datetext.h"
#include "data/daykey.h"
#include "data/records.h"

namespace healthtest {

// Worked out when a test runs, in the zone the tests pin.
inline Time May(int day, int hour)
{
    return LocalDateTime(2024, 5, day, hour, 30, 0);
}

// A definition with all three modes the same: 0 fixed, 1 asked every time.
inline CVariableDef Variable(int32_t id, std::string name, int modes, float number = 0, std::string text = {})
{
    CVariableDef def;
    def.id = id;
    def.name = std::move(name);
    def.numberMode = def.textMode = def.timeMode = modes;
    def.number = number;
    def.text = std::move(text);
    def.time = LocalDateTime(2024, 1, 1, 8, 15, 0);
    return def;
}

// The long dates a page's "Previous Entries" list shows.
template <typename Model>
std::vector<std::string> Listed(const Model& model)
{
    std::vector<std::string> texts;
    for (const auto& row : model.PreviousEntries(CDateTextStyle{}))
        texts.push_back(row.cells.at(0));
    return texts;
}

// Types into a page's or dialog's controls as it does: the form its model
// holds, changed.
template <typename Model, typename Change>
void Type(Model& model, Change change)
{
    auto form = model.Form();
    change(form);
    model.SetForm(form);
}

}  // namespace healthtest
