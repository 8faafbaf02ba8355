// Reads and encodes the road file (see the header).
#include "Tools/TableTools/RoadFile.h"

#include "HotfixCommon/Config/ConfigByteWriter.h"

#include <fstream>
#include <stdexcept>

namespace TableTools {

nlohmann::json ReadRoadList(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(name + ": cannot read " + path.string());
    }
    nlohmann::json roads;
    try {
        roads = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(name + ": not valid JSON: " + e.what());
    }
    if (!roads.is_array()) {
        throw std::runtime_error(name + ": the file holds no JSON array of roads");
    }
    return roads;
}

std::optional<cfg::GamePlaceRoad> ParseRoad(const nlohmann::json& entry)
{
    const auto whole = [&entry](const char* key) {
        return entry.contains(key) && (entry[key].is_number_integer() || entry[key].is_number_unsigned());
    };
    if (!entry.is_object() || !whole("From") || !whole("To") || !entry.contains("Length") ||
        !entry["Length"].is_number()) {
        return std::nullopt;
    }
    cfg::GamePlaceRoad road;
    road.fromId = entry["From"].get<int32_t>();
    road.toId = entry["To"].get<int32_t>();
    road.length = entry["Length"].get<float>();
    return road;
}

std::vector<uint8_t> EncodeRoadFile(const std::filesystem::path& path)
{
    const auto roads = ReadRoadList(path);
    cfg::ConfigByteWriter writer;
    writer.WriteSize(static_cast<int32_t>(roads.size()));
    for (size_t i = 0; i < roads.size(); ++i) {
        const auto road = ParseRoad(roads[i]);
        if (!road) {
            throw std::runtime_error(path.filename().string() + ": road #" + std::to_string(i) +
                                     ": a road is an object with whole numbers From and To and a number Length");
        }
        writer.WriteInt(road->fromId);
        writer.WriteInt(road->toId);
        writer.WriteFloat(road->length);
    }
    return writer.TakeBytes();
}

} // namespace TableTools
