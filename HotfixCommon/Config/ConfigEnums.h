// The enumerations the table fields hold as plain ints (the files store the numbers).
#pragma once

#include <cstdint>

namespace cfg {

enum class ItemType : int32_t
{
    Commodity = 0,
    Money = 1,
    Equipment = 2,
    Book = 3,
    Material = 4,
    Medicine = 5,
    Special = 6,
    Asset = 7,
};

enum class SubItemType : int32_t
{
    Herb = 1,
    Ore = 2,
    Ingredient = 3,
};

// The gaps are part of the stored values.
enum class ForgeType : int32_t
{
    Weapon = 1,
    FangJu = 6,
    ZhiYao = 31,
    PengRen = 51,
};

enum class SkillType : int32_t
{
    Attack = 1,
    Buff = 2,
    Passive = 3,
    Recovery = 4,
};

enum class PlaceType : int32_t
{
    City = 0,
    Building = 1,
    Shop = 2,
    Water = 3,
    Host = 4,
    Room = 5,
};

enum class DartType : int32_t
{
    Money = 1,
    Item = 2,
    Letter = 3,
    People = 4,
    Secret = 5,
};

enum class ExploreType : int32_t
{
    Suppress = 1,
    Exchange = 2,
    Resources = 3,
    Assassination = 4,
    Rescue = 5,
    Entertainment = 6,
    Event = 7,
};

// The offer levels of escort commissions and explorations.
enum class ExploreLevel : int32_t
{
    Common = 1,
    Rare = 2,
    SuperRare = 3,
    SuperSuperRare = 4,
    SpecialRare = 5,
};

} // namespace cfg
