// What the running game offers to the life core and the expression fields: the player's life, the
// clock and the stores the life engine owns. The life engine implements IGameState and installs
// itself while a game runs; with nothing installed (or a member left at its default) every reader
// sees "no game": no life, no clock, no stores. Tests install a state of their own.
#pragma once

#include "HotfixCommon/Config/GameCharacter.h"
#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "HotfixGamePlay/Life/MapCityState.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace HotfixGamePlay::Life {

class LifeData;

class IGameState
{
public:
    virtual ~IGameState() = default;

    // The player's life (the first hired fighter's), or null before a game.
    virtual std::shared_ptr<LifeData> GetLifeData() const { return nullptr; }
    // The game clock, or null without one.
    virtual std::shared_ptr<LifeTime> GetLifeTime() const { return nullptr; }
    // The cities' states by place id, or null without a game.
    virtual const std::map<int32_t, MapCityState>* GetMapCityStates() const { return nullptr; }
    // The number of hired recruits and of teams in the recruit store; none without that store.
    virtual std::optional<int32_t> GetRecruitedCharacterCount() const { return std::nullopt; }
    virtual std::optional<int32_t> GetTeamCount() const { return std::nullopt; }
    // The explorations completed (the offer store of explorations); none without that store.
    virtual std::optional<int32_t> GetCompletedExploreCount() const { return std::nullopt; }
    // The place selected in the game screen and the character selected in the nearby list.
    virtual std::shared_ptr<cfg::GamePlace> GetSelectedPlace() const { return nullptr; }
    virtual std::shared_ptr<cfg::GameCharacter> GetSelectedCharacter() const { return nullptr; }
};

class GameState
{
public:
    // The installed state, or null while no game runs.
    static std::shared_ptr<IGameState> Current();
    static void SetCurrent(std::shared_ptr<IGameState> state);

    // Shorthands over Current(): null when no state is installed.
    static std::shared_ptr<LifeData> PlayerLife();
    static std::shared_ptr<LifeTime> Clock();
};

} // namespace HotfixGamePlay::Life
