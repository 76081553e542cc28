// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/foodsearch.h"

#include <algorithm>
#include <numeric>

#include "data/datastore.h"

// Answers name searches from an index of the database foods, kept in three members that share one
// numbering: rank r is the same food in names_, starts_ and byName_. Find has Index rebuild them
// when the store's food database has changed, scans for the text, then merges in the custom foods,
// which are never indexed. Before is the one order used by the index, the merge and SortByName, so
// a searched list and a sorted list agree. The search text must already be in upper case by the
// rule of UpperCaseName, as the comparison is byte for byte.
std::string UpperCaseName(std::string_view name)
{
    std::string upper(name);
    for (size_t i = 0; i < upper.size(); ++i) {
        const auto byte = static_cast<unsigned char>(upper[i]);
        if (byte >= 'a' && byte <= 'z') {
            upper[i] = static_cast<char>(byte - 'a' + 'A');
        } else if (byte == 0xC3 && i + 1 < upper.size()) {
            // For example "é" (C3 A9) becomes "É" (C3 89). B7 is the division sign, no letter, and
            // BF (ÿ) has its capital outside this block, so both stay.
            const auto next = static_cast<unsigned char>(upper[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
                upper[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        }
    }
    return upper;
}

// A strict order with the id as last resort, so foods of the same name still get a fixed place.
// "Apple" and "apple" tie on "APPLE"; then "Apple" goes first, as 'A' is the smaller byte.
bool CFoodSearch::Before(const Key& a, const Key& b)
{
    if (a.upper != b.upper)
        return a.upper < b.upper;
    if (a.name != b.name)
        return a.name < b.name;
    return a.id < b.id;
}

// The starting count of -1 matches no store, so even an empty one is indexed once.
bool CFoodSearch::Indexed(const CDataStore& store) const
{
    // Made again whenever the store holds another food database.
    return indexedData_ == store.foods.data() && indexedCount_ == store.foods.size();
}

void CFoodSearch::Index(const CDataStore& store)
{
    if (Indexed(store))
        return;
    const size_t count = store.foods.size();
    std::vector<std::string> upper;
    upper.reserve(count);
    for (const CFood& food : store.foods)
        upper.push_back(UpperCaseName(food.name));
    byName_.resize(count);
    std::iota(byName_.begin(), byName_.end(), 0u);
    // Only the positions are sorted. The keys are views into `upper` and the store's names, so
    // neither may change during the sort.
    std::sort(byName_.begin(), byName_.end(), [&](uint32_t a, uint32_t b) {
        return Before({upper[a], store.foods[a].name, store.foods[a].id},
                      {upper[b], store.foods[b].name, store.foods[b].id});
    });
    names_.clear();
    starts_.clear();
    starts_.reserve(count + 1);
    for (size_t rank = 0; rank < count; ++rank) {
        // "APPLE" and "FIG" give the buffer "APPLE\nFIG\n" and the starts 0, 6 and, from the push
        // after the loop, 10.
        starts_.push_back(static_cast<uint32_t>(names_.size()));
        names_ += upper[byName_[rank]];
        names_ += '\n';
    }
    starts_.push_back(static_cast<uint32_t>(names_.size()));
    indexedData_ = store.foods.data();
    indexedCount_ = count;
}

CFoodSearch::Key CFoodSearch::DatabaseKey(const CDataStore& store, size_t rank) const
{
    const CFood& food = store.foods[byName_[rank]];
    // The last 1 taken off is the '\n': for "APPLE", 6 - 0 - 1 = 5 bytes. The view holds only
    // until the index is made again.
    const std::string_view upper(names_.data() + starts_[rank], starts_[rank + 1] - starts_[rank] - 1);
    return {upper, food.name, food.id};
}

std::vector<int32_t> CFoodSearch::Find(const CDataStore& store, std::string_view upperText, int32_t group,
                                       int32_t anyGroup)
{
    Index(store);
    // Custom foods are few: their names are upper-cased on each search.
    std::vector<std::string> customUpper;
    std::vector<size_t> custom;
    customUpper.reserve(store.customFoods.size());
    for (size_t i = 0; i < store.customFoods.size(); ++i) {
        customUpper.push_back(UpperCaseName(store.customFoods[i].name));
        if (customUpper.back().find(upperText) != std::string::npos)
            custom.push_back(i);
    }
    const auto customKey = [&](size_t i) -> Key {
        return {customUpper[i], store.customFoods[i].name, store.customFoods[i].id};
    };
    std::sort(custom.begin(), custom.end(), [&](size_t a, size_t b) { return Before(customKey(a), customKey(b)); });

    std::vector<uint32_t> ranks;
    const bool anyFood = group == anyGroup;
    const auto take = [&](size_t rank) {
        if (anyFood || store.foods[byName_[rank]].group == group)
            ranks.push_back(static_cast<uint32_t>(rank));
    };
    const size_t count = byName_.size();
    // An empty text would match at every position, so all ranks are taken directly. A text with
    // '\n' could match across the end of a name, so it finds no database food.
    if (upperText.empty()) {
        ranks.reserve(count);
        for (size_t rank = 0; rank < count; ++rank)
            take(rank);
    } else if (upperText.find('\n') == std::string_view::npos) {
        // One scan of the buffer; a hit belongs to the name it starts in, and
        // the scan goes on at the start of the next name.
        const std::string_view all(names_);
        size_t rank = 0;
        for (size_t at = all.find(upperText); at != std::string_view::npos; at = all.find(upperText, at)) {
            // In "APPLE\nFIG\n" the text "I" is found at 7: the start 6 is passed, 10 is not, so
            // the rank is 1. The last start equals the buffer's size, which stops this loop.
            while (starts_[rank + 1] <= at)
                ++rank;
            take(rank);
            // Going on at the next name lists a food once, however often its name holds the text.
            at = starts_[++rank];
        }
    }

    std::vector<int32_t> ids;
    ids.reserve(ranks.size() + custom.size());
    size_t c = 0;
    for (uint32_t rank : ranks) {
        if (c < custom.size()) {
            const Key key = DatabaseKey(store, rank);
            // Merges two lists that are both in Before's order: custom foods that sort ahead of
            // this database food go in first.
            while (c < custom.size() && Before(customKey(custom[c]), key))
                ids.push_back(store.customFoods[custom[c++]].id);
        }
        ids.push_back(store.foods[byName_[rank]].id);
    }
    for (; c < custom.size(); ++c)
        ids.push_back(store.customFoods[custom[c]].id);
    return ids;
}

void CFoodSearch::SortByName(const CDataStore& store, std::vector<int32_t>& ids)
{
    struct Item {
        std::string upper;
        const CFood* food;
        int32_t id;
    };
    std::vector<Item> items;
    items.reserve(ids.size());
    for (int32_t id : ids) {
        const CFood* food = store.FindFood(id);
        items.push_back({food ? UpperCaseName(food->name) : std::string(), food, id});
    }
    // Missing foods compare equal to each other, so the stable sort leaves them in the order they
    // came in.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (!a.food || !b.food)
            return a.food && !b.food;
        return Before({a.upper, a.food->name, a.id}, {b.upper, b.food->name, b.id});
    });
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = items[i].id;
}
