// The collection helpers the game calls: the null-or-empty test of a list, and the index and
// removal helpers of plain arrays. (Prepending, appending, converting and filtering sequences is
// done with std::ranges where it is needed.)
#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace HotfixFramework::Runtime {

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
