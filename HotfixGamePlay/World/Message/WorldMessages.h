// The world scene's messages: pooled objects saying that a character died, a map or a place was
// entered or left, or a battle at a place ended. Disposing a message gives it back to the simple
// pools. CommissionBoard holds the place of a future quest board.
#pragma once

#include "HotfixGamePlay/Utils/Pool/PoolObject.h"

#include <cstdint>

namespace HotfixGamePlay::World {

class CharacterMessage : public Utils::PoolObject
{
public:
    int64_t characterID = 0;

protected:
    CharacterMessage() = default;
};

class CharacterDeath final : public CharacterMessage
{
};

class MapMessage : public Utils::PoolObject
{
public:
    int64_t mapID = 0;

protected:
    MapMessage() = default;
};

class EnterMap final : public MapMessage
{
};

class LeaveMap final : public MapMessage
{
};

class PlaceMessage : public Utils::PoolObject
{
public:
    int64_t mapID = 0;
    int64_t placeID = 0;

protected:
    PlaceMessage() = default;
};

class EnterPlace final : public PlaceMessage
{
};

class LeavePlace final : public PlaceMessage
{
};

class BattleComplete final : public PlaceMessage
{
};

class CommissionBoard
{
};

} // namespace HotfixGamePlay::World
