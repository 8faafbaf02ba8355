// The hand-written parts of TbPlace: place lookups, the road list and the fixed characters.
#include "HotfixCommon/Config/TbPlace.h"

namespace cfg {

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

void TbPlace::PlaceInitialCharacters(const TbCharacter& characters)
{
    for (const auto& character : characters.DataList()) {
        if (const auto place = GetOrDefault(character->InitialPlace)) {
            place->AddCharacter(character);
        }
    }
}

} // namespace cfg
