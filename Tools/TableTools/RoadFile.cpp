// Encodes the road file (see the header).
#include "Tools/TableTools/RoadFile.h"

#include "HotfixCommon/Config/ConfigByteWriter.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace TableTools {

std::vector<uint8_t> EncodeRoadFile(const std::filesystem::path& path)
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
    cfg::ConfigByteWriter writer;
    writer.WriteSize(static_cast<int32_t>(roads.size()));
    for (size_t i = 0; i < roads.size(); ++i) {
        const auto& road = roads[i];
        if (!road.is_object() || !road.contains("From") || !road["From"].is_number_integer() || !road.contains("To") ||
            !road["To"].is_number_integer() || !road.contains("Length") || !road["Length"].is_number()) {
            throw std::runtime_error(name + ": road #" + std::to_string(i) +
                                     ": a road is an object with whole numbers From and To and a number Length");
        }
        writer.WriteInt(road["From"].get<int32_t>());
        writer.WriteInt(road["To"].get<int32_t>());
        writer.WriteFloat(road["Length"].get<float>());
    }
    return writer.TakeBytes();
}

} // namespace TableTools
