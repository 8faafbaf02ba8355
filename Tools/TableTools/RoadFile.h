// The road file: a JSON array of roads, each {"From": place id, "To": place id, "Length": world-map
// units}, encoded for the game as the table file "roads": the count, then each road's two ids and
// its length.
#pragma once

#include "HotfixCommon/Config/GamePlaceRoad.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace TableTools {

// Throws std::runtime_error naming the file and the road at fault.
std::vector<uint8_t> EncodeRoadFile(const std::filesystem::path& path);

} // namespace TableTools
