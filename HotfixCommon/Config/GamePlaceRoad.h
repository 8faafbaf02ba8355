// A road between two places; it joins them in both directions.
#pragma once

#include <cstdint>

namespace cfg {

// The road file shipped beside the table files ("roads" before the extension, as a table's file
// name): a count, then each road's two place ids (ints) and its length (float), in the table
// files' encoding. Written by tablegen from the road list under Content/, read when the game
// tables load.
inline constexpr const char* RoadFileName = "roads";

struct GamePlaceRoad
{
    int32_t fromId = 0;
    int32_t toId = 0;
    float length = 0.0f; // world-map units
};

} // namespace cfg
