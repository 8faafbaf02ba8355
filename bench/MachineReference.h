// A fixed piece of plain work (an ordered map of 20,000 numbers built, searched and freed), timed
// in the same run as a benchmark's measure: on a machine that other work loads, both slow down
// alike, so the measure's ratio to it compares runs whose absolute times cannot be compared.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>

namespace Bench {

// Seconds, the mean of three rounds.
inline double MachineReferenceSeconds()
{
    constexpr int kRounds = 3;
    constexpr uint32_t kCount = 20000;
    double total = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        std::map<uint32_t, uint32_t> numbers;
        uint32_t x = 12345;
        for (uint32_t i = 0; i < kCount; ++i) {
            x = x * 1664525u + 1013904223u;
            numbers[x] = i;
        }
        uint64_t sum = 0;
        for (uint32_t i = 0; i < kCount; ++i) {
            x = x * 1664525u + 1013904223u;
            if (auto it = numbers.lower_bound(x); it != numbers.end()) {
                sum += it->second;
            }
        }
        benchmark::DoNotOptimize(sum);
        numbers.clear();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    return total / kRounds;
}

} // namespace Bench
