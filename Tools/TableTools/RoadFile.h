// The road file: a JSON array of roads, each {"From": place id, "To": place id, "Length": world-map
// units}, encoded for the game as the table file "roads": the count, then each road's two ids and
// its length. Reading is shared by the encoder and the content check.
#pragma once

#include "HotfixCommon/Config/GamePlaceRoad.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace TableTools {

// The file's JSON array of roads; throws std::runtime_error naming the file when it cannot be read,
// is no JSON or holds no array.
nlohmann::json ReadRoadList(const std::filesystem::path& path);

// One entry of the array as a road, or none when it is not an object with whole numbers From and
// To and a number Length (the values themselves are not judged here).
std::optional<cfg::GamePlaceRoad> ParseRoad(const nlohmann::json& entry);

// Throws std::runtime_error naming the file and the road at fault.
std::vector<uint8_t> EncodeRoadFile(const std::filesystem::path& path);

} // namespace TableTools
