// The equipment slots, equal to the ItemSubType of equipment items, and their display names.
#pragma once

#include "HotfixFramework.Runtime/Json/SaveJson.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace HotfixGamePlay::Items {

enum class EquipmentType : int32_t
{
    Helmet = 1,
    Armor = 2,
    Boots = 3,
    Gloves = 4,
    MainHand = 7,
};

// The slot of an item sub-type, or none for a sub-type that has no slot.
std::optional<EquipmentType> ToEquipmentType(int32_t itemSubType);

class EquipmentTypeName
{
public:
    // "头盔", "护甲", "鞋子", "腰带", "武器"; the empty text for any other value.
    static std::string GetEquipmentName(EquipmentType equipmentType);
};

} // namespace HotfixGamePlay::Items

template <> struct HotfixFramework::Runtime::Json::SaveEnum<HotfixGamePlay::Items::EquipmentType>
{
    using E = HotfixGamePlay::Items::EquipmentType;
    static constexpr const char* TypeName = "HotfixGamePlay.Items.EquipmentType";
    static constexpr std::array<std::pair<E, const char*>, 5> Names = {{
        {E::Helmet, "Helmet"},
        {E::Armor, "Armor"},
        {E::Boots, "Boots"},
        {E::Gloves, "Gloves"},
        {E::MainHand, "MainHand"},
    }};
};
