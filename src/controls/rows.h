// SPDX-License-Identifier: GPL-3.0-or-later
// A row of a list as a model gives it: a key that tells which record it shows
// (an id, a day key or a position) and the text of each column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CListRow {
    int64_t key = 0;
    std::vector<std::string> cells;
    bool operator==(const CListRow&) const = default;
};

using CListRows = std::vector<CListRow>;
