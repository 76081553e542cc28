// SPDX-License-Identifier: GPL-3.0-or-later
// Finding foods by name: an upper-case copy of the database's names in name
// order, made once per food database, so a search is one scan of one buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CDataStore;
struct CFood;

// ASCII letters and the two-byte Latin letters of UTF-8 (U+00E0 to U+00FE)
// in upper case; every other byte as it is.
std::string UpperCaseName(std::string_view name);

class CFoodSearch {
public:
    // Ids of the custom foods and the database foods whose upper-case name
    // holds `upperText` (an empty text holds in every name), sorted by name.
    // Database foods count only when their group is `group` or `group` is
    // `anyGroup`; custom foods whatever their group.
    std::vector<int32_t> Find(const CDataStore& store, std::string_view upperText, int32_t group, int32_t anyGroup);
    // Puts food ids in the food list's order: by upper-case name, then by
    // name, then by id. Ids of foods that do not exist go last.
    void SortByName(const CDataStore& store, std::vector<int32_t>& ids);

    // Makes the name index of the store's food database now, unless it is
    // made already; otherwise the first search makes it.
    void Index(const CDataStore& store);
    bool Indexed(const CDataStore& store) const;

private:
    struct Key {
        std::string_view upper;
        std::string_view name;
        int32_t id = 0;
    };
    static bool Before(const Key& a, const Key& b);
    Key DatabaseKey(const CDataStore& store, size_t rank) const;

    const CFood* indexedData_ = nullptr;
    size_t indexedCount_ = static_cast<size_t>(-1);
    std::string names_;             // the upper-case names in name order, each ended by '\n'
    std::vector<uint32_t> starts_;  // where each name starts in names_, and one past the end
    std::vector<uint32_t> byName_;  // positions in store.foods, in name order
};
