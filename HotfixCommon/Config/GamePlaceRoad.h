// A road between two places; it joins them in both directions.
#pragma once

#include <cstdint>

namespace cfg {

struct GamePlaceRoad
{
    int32_t fromId = 0;
    int32_t toId = 0;
    float length = 0.0f; // world-map units
};

} // namespace cfg
