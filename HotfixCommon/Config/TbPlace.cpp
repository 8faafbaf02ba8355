// The hand-written parts of TbPlace: place lookups, the road list and the fixed characters.
#include "HotfixCommon/Config/TbPlace.h"

#include <cmath>
#include <string>

namespace cfg {

// Searches places by type or parent, keeps the road list and puts characters at their starting
// places. Roads live in one static list shared by all tables, so they can be added before any
// table is loaded and outlast it. AddRoads checks a buffer in full, then registers its new roads
// through HasRoad and AddRoad.
TbPlace::RecordPtr TbPlace::FirstPlaceOfType(PlaceType type) const
{
    const auto wanted = static_cast<int32_t>(type);
    for (const auto& place : m_DataList) {
        if (place->PlaceType == wanted) {
            return place;
        }
    }
    return nullptr;
}

std::vector<TbPlace::RecordPtr> TbPlace::FinsSubPlaces(int32_t placeID) const
{
    std::vector<RecordPtr> places;
    for (const auto& place : m_DataList) {
        if (place->Parent == placeID) {
            places.push_back(place);
        }
    }
    return places;
}

std::vector<GamePlaceRoad>& TbPlace::Roads()
{
    static std::vector<GamePlaceRoad> roads;
    return roads;
}

void TbPlace::AddRoad(const GamePlaceRoad& road)
{
    Roads().push_back(road);
}

bool TbPlace::HasRoad(int32_t a, int32_t b)
{
    for (const auto& road : Roads()) {
        // Either direction matches, so a road stored as 3-7 is also found as 7-3.
        if ((road.fromId == a && road.toId == b) || (road.fromId == b && road.toId == a)) {
            return true;
        }
    }
    return false;
}

int32_t TbPlace::AddRoads(ConfigByteBuffer& buffer)
{
    const auto fail = [&buffer](const std::string& what) { throw ConfigError(buffer.SourceName() + ": " + what); };
    const int32_t count = buffer.ReadSize();
    if (count < 0) {
        fail("the road count " + std::to_string(count) + " is negative");
    }
    // Read and check the whole file first: a damaged file registers nothing.
    std::vector<GamePlaceRoad> roads;
    for (int32_t i = 0; i < count; ++i) {
        GamePlaceRoad road;
        road.fromId = buffer.ReadInt();
        road.toId = buffer.ReadInt();
        road.length = buffer.ReadFloat();
        const std::string name =
            "road #" + std::to_string(i) + " (" + std::to_string(road.fromId) + "-" + std::to_string(road.toId) + ")";
        if (road.fromId == road.toId) {
            fail(name + " joins a place to itself");
        }
        // Written as a negated test so that NaN, which is never greater than zero, is rejected
        // too; isfinite rejects infinity.
        if (!(road.length > 0.0f) || !std::isfinite(road.length)) {
            fail(name + " has no positive length");
        }
        roads.push_back(road);
    }
    if (buffer.Remaining() != 0) {
        fail(std::to_string(buffer.Remaining()) + " bytes follow the last road");
    }
    int32_t added = 0;
    for (const auto& road : roads) {
        // Roads added earlier in this loop count as well, so 3-7 followed by 7-3 in one file adds
        // one road.
        if (!HasRoad(road.fromId, road.toId)) {
            AddRoad(road);
            ++added;
        }
    }
    return added;
}

void TbPlace::PlaceInitialCharacters(const TbCharacter& characters)
{
    for (const auto& character : characters.DataList()) {
        // A character whose InitialPlace finds no place is left out. Calling this again adds
        // nobody twice, since AddCharacter skips characters already there.
        if (const auto place = GetOrDefault(character->InitialPlace)) {
            place->AddCharacter(character);
        }
    }
}

} // namespace cfg
