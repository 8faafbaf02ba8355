// The collection helpers: the null-or-empty test of a list, the eager helpers (ForEach, AddRange,
// Populate, Sort), and the index and removal helpers of plain arrays. (Prepending, appending,
// converting and filtering sequences is done with std::ranges where it is needed.)
#pragma once

#include <algorithm>
#include <concepts>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <vector>

namespace HotfixFramework::Runtime {

namespace detail {
template <typename L> inline constexpr bool IsVector = false;
template <typename T, typename A> inline constexpr bool IsVector<std::vector<T, A>> = true;
} // namespace detail

class LinqExtensions
{
public:
    // True for an absent list and for an empty one.
    template <typename T> static bool IsNullOrEmpty(const std::vector<T>* list) { return !list || list->empty(); }
    template <typename T> static bool IsNullOrEmpty(const std::shared_ptr<std::vector<T>>& list)
    {
        return !list || list->empty();
    }
    template <typename T> static bool IsNullOrEmpty(const std::vector<T>& list) { return list.empty(); }

    // Runs `action` on every element in order and returns `source` itself.
    template <typename Range, typename Action>
    requires std::invocable<Action&, std::ranges::range_reference_t<Range&>>
    static Range& ForEach(Range& source, Action action)
    {
        for (auto&& element : source) {
            action(element);
        }
        return source;
    }
    // The same, passing each element's position counted from 0.
    template <typename Range, typename Action>
    requires std::invocable < Action&, std::ranges::range_reference_t<Range&>,
    int > static Range& ForEach(Range& source, Action action)
    {
        int index = 0;
        for (auto&& element : source) {
            action(element, index++);
        }
        return source;
    }

    // Adds every element of `range` to the set; the set ignores duplicates.
    template <typename Set, typename Range>
    requires requires(Set& set, std::ranges::range_reference_t<const Range&> e) { set.insert(e); }
    static void AddRange(Set& hashSet, const Range& range)
    {
        for (const auto& element : range) {
            hashSet.insert(element);
        }
    }
    // Appends every element of `collection` in order: one bulk insert for a vector, one append per
    // element for any other list.
    template <typename T, typename Range> static void AddRange(std::vector<T>& list, const Range& collection)
    {
        list.insert(list.end(), std::ranges::begin(collection), std::ranges::end(collection));
    }
    template <typename List, typename Range>
    requires requires(List& list, std::ranges::range_reference_t<const Range&> e) { list.push_back(e); }
    static void AddRange(List& list, const Range& collection)
    {
        for (const auto& element : collection) {
            list.push_back(element);
        }
    }

    // Writes `item` into every position; the count does not change.
    template <typename List, typename T> static void Populate(List& list, const T& item)
    {
        for (auto& element : list) {
            element = item;
        }
    }

    // Sorts in place by `comparison` (negative, zero or positive, as a three-way compare); not
    // stable. A vector sorts itself; any other list is sorted through a copy written back.
    template <typename List, typename Comparison>
    requires std::invocable<Comparison&, const typename List::value_type&, const typename List::value_type&>
    static void Sort(List& list, Comparison comparison)
    {
        auto less = [&comparison](const auto& a, const auto& b) { return comparison(a, b) < 0; };
        if constexpr (detail::IsVector<List>) {
            std::sort(list.begin(), list.end(), less);
        } else {
            std::vector<typename List::value_type> copy(list.begin(), list.end());
            std::sort(copy.begin(), copy.end(), less);
            auto it = copy.begin();
            for (auto& element : list) {
                element = std::move(*it++);
            }
        }
    }
    // The same with the elements' own ordering.
    template <typename List> static void Sort(List& list)
    {
        Sort(list, [](const auto& a, const auto& b) { return a < b ? -1 : (b < a ? 1 : 0); });
    }
};

class ArrayUtils
{
public:
    // The first position holding `value`, or -1.
    template <typename T> static int IndexOf(const std::vector<T>& arr, const T& value)
    {
        auto it = std::find(arr.begin(), arr.end(), value);
        return it == arr.end() ? -1 : static_cast<int>(it - arr.begin());
    }
    // Later elements move down one place and the array is one shorter; std::out_of_range for a
    // position outside it.
    template <typename T> static void RemoveAt(std::vector<T>& arr, size_t idx)
    {
        if (idx >= arr.size()) {
            throw std::out_of_range("ArrayUtils::RemoveAt: position " + std::to_string(idx) + " of " +
                                    std::to_string(arr.size()));
        }
        arr.erase(arr.begin() + static_cast<std::ptrdiff_t>(idx));
    }
};

} // namespace HotfixFramework::Runtime
