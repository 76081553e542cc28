// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of a tree of days as a model gives them: each row says where it
// points by its day's key and positions inside that day, never by the day's
// position in the store (sorting moves days; keys stay).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CTreeKey {
    int64_t top = 0;      // the day's key
    int32_t first = -1;   // position inside the day (a meal, a workout); -1 on the day's row
    int32_t second = -1;  // position inside that (an entry, a set); -1 above
    int Level() const { return first < 0 ? 0 : second < 0 ? 1 : 2; }
    bool operator==(const CTreeKey&) const = default;
};

struct CTreeRow {
    CTreeKey key;
    std::vector<std::string> cells;
    std::vector<CTreeRow> children;
    // When `children` is empty: how many children the model makes for this
    // row once it is first opened or read (none are made before).
    int32_t laterChildren = 0;
};

using CTreeRows = std::vector<CTreeRow>;
