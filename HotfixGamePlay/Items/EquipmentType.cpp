// Equipment slot look-ups and names.
#include "HotfixGamePlay/Items/EquipmentType.h"

namespace HotfixGamePlay::Items {

// The cast is reached only for the listed sub-types, so the result is a named enumerator or none:
// 4 gives Gloves, while 5 and 6 give none. A new slot needs its case here as well as in the enum.
std::optional<EquipmentType> ToEquipmentType(int32_t itemSubType)
{
    switch (itemSubType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
        return static_cast<EquipmentType>(itemSubType);
    default:
        return std::nullopt;
    }
}

std::string EquipmentTypeName::GetEquipmentName(EquipmentType equipmentType)
{
    switch (equipmentType) {
    case EquipmentType::Helmet:
        return "头盔";
    case EquipmentType::Armor:
        return "护甲";
    case EquipmentType::Boots:
        return "鞋子";
    case EquipmentType::Gloves:
        return "腰带";
    case EquipmentType::MainHand:
        return "武器";
    }
    // Reached only by a value that matches no enumerator, which a cast from an integer can
    // produce.
    return "";
}

} // namespace HotfixGamePlay::Items
