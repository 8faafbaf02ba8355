// Level computation.
#include "HotfixGamePlay/Utils/LevelHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace HotfixGamePlay::Utils {

int32_t LevelHelper::GetLevel(int32_t value, int32_t step, float stepFactor)
{
    if (value < 0) {
        return 0;
    }
    if (!(static_cast<double>(step) * stepFactor > 0.0)) {
        // Every step costs the minimum of 1: one level per unit of value, capped to the result.
        return static_cast<int32_t>(std::min<int64_t>(int64_t{value} + 1, INT32_MAX));
    }
    int64_t left = value;
    int32_t level = 0;
    for (int64_t k = 1; left >= 0; ++k) {
        // Single precision, truncated toward zero, as the levels have always been counted.
        float product = static_cast<float>(k * step) * stepFactor;
        int64_t cost = std::isfinite(product) && product < 9.0e18f ? static_cast<int64_t>(product) : INT64_MAX;
        left -= std::max<int64_t>(cost, 1);
        ++level;
    }
    return level;
}

} // namespace HotfixGamePlay::Utils
