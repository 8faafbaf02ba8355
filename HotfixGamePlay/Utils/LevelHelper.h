// Levels from a cumulative value with linearly growing steps: step k costs k × step × factor.
#pragma once

#include <cstdint>

namespace HotfixGamePlay::Utils {

class LevelHelper
{
public:
    // 0 for a negative value; otherwise the number of steps taken until the value is used up,
    // the overshooting step included (so 0 is level 1). A step costing less than 1 counts as 1,
    // so the count always ends.
    static int32_t GetLevel(int32_t value, int32_t step, float stepFactor);
};

} // namespace HotfixGamePlay::Utils
