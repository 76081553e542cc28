// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "data/datastore.h"
#include "data/listorder.h"

namespace {

// The procedure as it has always been written, to compare with.
template <typename T, typename Greater>
void ReferenceExchangeSort(std::vector<T>& list, Greater greater)
{
    // Each out-of-order pair is swapped at once, so equal keys can trade places: (2,0) (2,1) (1,2)
    // becomes (1,2) (2,1) (2,0). That is the tie order the tests below demand, and a stable sort
    // would fail them.
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i; j < list.size(); ++j)
            if (greater(list[i], list[j]))
                std::swap(list[i], list[j]);
}

// Element: a key and where it started, so that the order of equal keys shows.
using Item = std::pair<int, int>;
// Strictly greater, so two equal keys are never exchanged with each other directly. The starting
// place must stay out of the comparison, or there would be no ties left to test.
bool KeyGreater(const Item& a, const Item& b)
{
    return a.first > b.first;
}

std::vector<Item> RandomItems(std::mt19937& rng, int size, int keys)
{
    // Both ends are inclusive, so keys must be at least 1; with 1 key the range is 0 to 0 and the
    // whole list is one tie.
    std::uniform_int_distribution<int> key(0, keys - 1);
    std::vector<Item> items;
    for (int i = 0; i < size; ++i)
        items.push_back({key(rng), i});
    return items;
}

TEST(ListOrder, EqualKeysEndAsTheExchangeSortLeavesThem)
{
    struct Case {
        int size, keys, lists;
    };
    // Few keys make long runs of equal ones; many keys make few ties.
    const Case cases[] = {{0, 1, 1},    {1, 1, 1},    {2, 2, 20},    {7, 2, 300},  {9, 3, 300},
                          {40, 4, 100}, {200, 7, 20}, {500, 500, 5}, {2000, 30, 2}};
    // The fixed seed gives the same lists on each run of one build, so a failure can be repeated.
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        for (int n = 0; n < c.lists; ++n) {
            std::vector<Item> items = RandomItems(rng, c.size, c.keys);
            std::vector<Item> expected = items;
            ReferenceExchangeSort(expected, KeyGreater);
            listorder::ExchangeSort(items, KeyGreater);
            ASSERT_EQ(items, expected) << c.size << " items of " << c.keys << " keys, list " << n;
        }
    }
}

TEST(ListOrder, ReversedAndDescendingListsToo)
{
    std::vector<Item> reversed;
    // Integer division makes descending runs of three: i = 0 gives 100, i = 1 to 3 give 99, and
    // the last two give 0.
    for (int i = 0; i < 300; ++i)
        reversed.push_back({(300 - i) / 3, i});
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and could not share one braced list.
    for (const auto& greater : {+[](const Item&a, const Item&b) { return a.first > b.first; },
                                +[](const Item&a, const Item&b) { return a.first < b.first; }}) {
        std::vector<Item> items = reversed, expected = reversed;
        ReferenceExchangeSort(expected, greater);
        listorder::ExchangeSort(items, greater);
        EXPECT_EQ(items, expected);
    }
}

TEST(ListOrder, ComparisonsGrowAsNLogN)
{
    // 20,000 names in reverse order: the exchange sort compares 200 million times.
    const int n = 20000;
    std::vector<Item> items;
    for (int i = 0; i < n; ++i)
        items.push_back({(n - i) / 2, i});
    long comparisons = 0;
    listorder::ExchangeSort(items, [&comparisons](const Item& a, const Item& b) {
        ++comparisons;
        return a.first > b.first;
    });
    // log2(20000) is about 14.3 and the cast cuts it to 14, so the limit is 4 * 20000 * 14 =
    // 1,120,000 comparisons.
    EXPECT_LT(comparisons, 4L * n * static_cast<long>(std::log2(n)));
    EXPECT_TRUE(
        std::is_sorted(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.first < b.first; }));
}

TEST(ListOrder, StoreListsAndDaysKeepTheirOrder)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> letter(0, 2);
    CDataStore store;
    // Six possible names and three possible dates over 60 records guarantee ties; the id and the
    // journal text tell tied records apart.
    for (int i = 0; i < 60; ++i) {
        const std::string name = std::string(1, static_cast<char>('a' + letter(rng))) + (i % 2 ? "x" : "");
        store.fields.push_back(CExerciseField{i, name, kFieldNumber});
        store.days.push_back(CDayRecord{100 * letter(rng), {}, {}, {}, {}});
        store.days.back().journal[0] = std::to_string(i);
    }
    std::vector<CExerciseField> fields = store.fields;
    ReferenceExchangeSort(fields, [](const CExerciseField& a, const CExerciseField& b) { return a.name > b.name; });
    store.SortLists();
    EXPECT_EQ(store.fields, fields);

    for (bool ascending : {true, false}) {
        // Copied anew on each pass, because the descending sort starts from the days as the
        // ascending one left them, and the order of ties depends on the starting order.
        std::vector<CDayRecord> days = store.days;
        ReferenceExchangeSort(days, [ascending](const CDayRecord& a, const CDayRecord& b) {
            return ascending ? a.date > b.date : a.date < b.date;
        });
        store.SortDays(ascending);
        EXPECT_EQ(store.days, days) << ascending;
    }
}

}  // namespace
