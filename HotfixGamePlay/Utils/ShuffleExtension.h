// In-place shuffles of lists (item generation rules, shop stocks) and a swap of two positions.
#pragma once

#include "Platform/Core/Random.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace HotfixGamePlay::Utils::Shuffle {

class ShuffleExtension
{
public:
    // Fisher–Yates from the end: the last position is settled first, each draw bounded by the
    // count still open (for 4 elements: 4, 3, 2). Lists of 0 or 1 elements draw nothing.
    template <typename T> static std::vector<T>& Shuffle(std::vector<T>& list, Platform::Core::IRandom& random)
    {
        int32_t n = static_cast<int32_t>(list.size());
        while (n > 1) {
            int32_t k = random.Range(0, n);
            --n;
            if (k != n) {
                std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
            }
        }
        return list;
    }

    // With a generator of its own, seeded from the process's random source.
    template <typename T> static std::vector<T>& Shuffle(std::vector<T>& list)
    {
        Platform::Core::Random random(Platform::Core::Random::NextSeed());
        return Shuffle(list, random);
    }

    // Throws std::out_of_range for a position outside the list.
    template <typename T> static void Swap(std::vector<T>& list, size_t i, size_t j)
    {
        std::swap(list.at(i), list.at(j));
    }
};

} // namespace HotfixGamePlay::Utils::Shuffle
