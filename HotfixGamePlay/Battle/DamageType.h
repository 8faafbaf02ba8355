// The kinds of damage a weapon or a skill deals; a weapon's and a skill's DamageType hold these
// values, so they are stored integers.
#pragma once

#include <cstdint>

namespace HotfixGamePlay::Battle {

enum DamageType : int32_t
{
    Normal = 0,
    Sword = 1,
    Ax = 2,
    Bow = 3,
    Knife = 4,
    Spear = 5,
    Poison = 6,
    Blood = 7,
};

} // namespace HotfixGamePlay::Battle
