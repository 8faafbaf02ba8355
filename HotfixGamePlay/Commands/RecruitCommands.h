// The commands that hire, pay and dismiss the agency's fighters and open the recruit, team and
// commission forms. A fighter is found by its character id, the first match in list order. The
// player's own character is never dismissed, and no salary goes below 0.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"

#include <cstdint>

namespace HotfixGamePlay::Life {
class LifeEngine;
}

namespace HotfixGamePlay::Commands {

// Renews the offers when they are due (more than 5 months old), then opens the recruit form with
// the offers. Null.
class OpenRecruitUI : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// Opens the team form with the agency's teams. Null.
class OpenTeamUI : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// The first idle team, when it stands at a place, gets the commission form of that city. Null.
class OpenDartStore : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// [0] the offered fighter's id. Hired for its first salary up front, or without it from the
// month's second half (minute 21600 on); "银两不足" when the wallet cannot pay, RoomsFull when
// the agency's rooms are full. Null.
class RecruitNPC : public Expression::CommandResolver
{
public:
    // From this minute of the 30-day month on, a fighter joins without an up-front salary.
    static constexpr int32_t FreeHireMinute = 21600;
    static constexpr const char* RoomsFull = "厢房等级不够，无法雇佣新的镖师";
    // Whether the rooms hold one more hired fighter: roomLevel x 2 + 2 of them, the player's own
    // character among them.
    static bool HasRoom(const Life::LifeEngine& engine);
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// [0] the salary change; environment "characters", the fighters' ids. Each hired fighter gains
// 500 loyalty and the change (the salary stays at 0 or above), and its salary is paid last from
// now on. Boxed false without the list, else true.
class RecruitChangeSalary : public Expression::CommandResolver
{
public:
    static constexpr int32_t LoyaltyGain = 500;
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// Environment "characters": those hired fighters leave (not the player). GAME_RECRUITED_CHANGE.
// Boxed false without the list, else true.
class RecruitSelfDismiss : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// [0] a hired fighter's id: asks the player, and on "确定" dismisses the fighter (boxed true).
// Any other answer, an unknown id or the player's own character: GAME_RECRUITED_CHANGE and null.
class DismissRecruit : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// Renews the offers now for 500 (boxed true), or "银两不足" (boxed false).
class RefreshRecruit : public Expression::CommandResolver
{
public:
    static constexpr int32_t Cost = 500;
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

class RecruitRoster
{
public:
    // The first hired fighter with that character id, or null.
    static Recruit::RecruitCharacterPtr FindHired(int32_t id);
    // Takes the fighter off the hired list and out of its team (a team left without members and
    // cargo is dropped) and removes its salary. The player is refused. True when it was hired.
    static bool Dismiss(const Recruit::RecruitCharacterPtr& fighter);
};

} // namespace HotfixGamePlay::Commands
