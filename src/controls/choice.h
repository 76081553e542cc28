// SPDX-License-Identifier: GPL-3.0-or-later
// One item of a drop-down or list as a model gives it: the id it stands for
// and the text it shows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct CChoice {
    int32_t id = 0;
    std::string text;
    bool operator==(const CChoice&) const = default;
};

using CChoices = std::vector<CChoice>;

// Sorted by text, byte by byte (the program's name order); equal texts keep
// their order.
inline void SortByText(CChoices& choices)
{
    std::stable_sort(choices.begin(), choices.end(),
                     [](const CChoice& a, const CChoice& b) { return a.text < b.text; });
}
