// SPDX-License-Identifier: GPL-3.0-or-later
// The order the program has always given its lists: an exchange sort ("for
// each i, for each j from i, swap when the element at i is greater"), whose
// order among equal elements is part of what files and people see. Reached
// here in O(n log n) instead of the exchange sort's O(n^2).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace listorder {

// Counts over positions 0..n-1, with the k-th set position found by descent.
class CCountTree {
public:
    explicit CCountTree(size_t n) : tree_(n + 1, 0) {}
    void Add(size_t position, int32_t delta)
    {
        for (size_t i = position + 1; i < tree_.size(); i += i & (~i + 1))
            tree_[i] += delta;
    }
    // How many counted positions lie below end.
    int32_t CountBelow(size_t end) const
    {
        int32_t sum = 0;
        for (size_t i = end; i > 0; i -= i & (~i + 1))
            sum += tree_[i];
        return sum;
    }
    // The position of the k-th counted one (0-based); every count must be 0 or 1.
    size_t FindKth(int32_t k) const
    {
        size_t at = 0;
        size_t step = 1;
        while (step * 2 < tree_.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            if (at + step < tree_.size() && tree_[at + step] <= k) {
                at += step;
                k -= tree_[at];
            }
        }
        return at;
    }

private:
    std::vector<int32_t> tree_;
};

// Where each element of the list goes, as positions of the original list in
// their new order. less(a, b) must be a strict weak order.
//
// In the exchange sort elements greater than a key never change the order of
// the elements of that key, and the elements of one key end in the order of
// a queue that takes each of them, in list order, at its back, and moves its
// front to its back at every smaller element met after the first of them.
template <typename T, typename Less>
std::vector<size_t> ExchangeOrder(const std::vector<T>& list, Less less)
{
    const size_t n = list.size();
    std::vector<size_t> byKey(n);
    for (size_t i = 0; i < n; ++i)
        byKey[i] = i;
    std::stable_sort(byKey.begin(), byKey.end(), [&](size_t a, size_t b) { return less(list[a], list[b]); });

    std::vector<size_t> result;
    result.reserve(n);
    CCountTree smaller(n);  // positions of the elements of the keys done so far
    for (size_t first = 0; first < n;) {
        size_t end = first + 1;
        while (end < n && !less(list[byKey[first]], list[byKey[end]]))
            ++end;
        const size_t count = end - first;
        if (count == 1) {
            result.push_back(byKey[first]);
        } else {
            // The queue as a ring: each element goes in before the front, at
            // index front of the ring as it was; the front then turns.
            std::vector<int32_t> insertedAt(count);
            size_t front = 0;
            for (size_t j = 0; j < count; ++j) {
                const size_t position = byKey[first + j];
                const size_t next = j + 1 < count ? byKey[first + j + 1] : n;
                const size_t turns = static_cast<size_t>(smaller.CountBelow(next) - smaller.CountBelow(position + 1));
                insertedAt[j] = static_cast<int32_t>(front);
                front = (front + 1 + turns) % (j + 1);
            }
            // The ring's final layout: the last element inserted keeps its
            // index, earlier ones take the free slots in order.
            CCountTree free(count);
            for (size_t s = 0; s < count; ++s)
                free.Add(s, 1);
            std::vector<size_t> ring(count);
            for (size_t j = count; j-- > 0;) {
                const size_t slot = free.FindKth(insertedAt[j]);
                free.Add(slot, -1);
                ring[slot] = byKey[first + j];
            }
            for (size_t s = 0; s < count; ++s)
                result.push_back(ring[(front + s) % count]);
        }
        for (size_t j = first; j < end; ++j)
            smaller.Add(byKey[j], 1);
        first = end;
    }
    return result;
}

// Sorts list into the exchange sort's order, where greater(a, b) is the test
// that sort swaps on. A list already in order stays as it is, as it would.
template <typename T, typename Greater>
void ExchangeSort(std::vector<T>& list, Greater greater)
{
    bool ordered = true;
    for (size_t i = 1; i < list.size() && ordered; ++i)
        ordered = !greater(list[i - 1], list[i]);
    if (ordered)
        return;
    const std::vector<size_t> order = ExchangeOrder(list, [&](const T& a, const T& b) { return greater(b, a); });
    std::vector<T> sorted;
    sorted.reserve(list.size());
    for (size_t position : order)
        sorted.push_back(std::move(list[position]));
    list = std::move(sorted);
}

}  // namespace listorder
