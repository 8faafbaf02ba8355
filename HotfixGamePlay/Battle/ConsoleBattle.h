// "ConsoleBattle", the one way the game starts a battle: it builds the set-up from the hired
// fighters and the battle rule's fixed and generated enemies, then fights it out of sight for a
// team the player does not watch, or shows it in the battle view; and "RealTimeBattle", which does
// nothing. The static entry points are what other game code (escort robberies, challenge runs)
// calls to fight without going through the command registry.
#pragma once

#include "HotfixCommon/Config/GameBattleRule.h"
#include "HotfixCommon/Config/GameCharacter.h"
#include "HotfixGamePlay/Battle/BattleStartConfig.h"
#include "HotfixGamePlay/Battle/BattleState.h"
#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Tasks/Cancellation.h"

#include <memory>
#include <vector>

namespace HotfixGamePlay::Battle {

class ConsoleBattle : public Expression::CommandResolver
{
public:
    // Pacing of a battle nobody watches: frames after every action, and milliseconds of scaled
    // time after every AI action (a watched battle takes the battle's defaults, 12 and 50).
    static constexpr int32_t kBackgroundLoopInterval = 4;
    static constexpr int32_t kBackgroundAiActionInterval = 16;
    // Seconds of scaled time a background battle may take; it is stopped then and counts as 3.
    static constexpr double kBackgroundTimeLimit = 40.0;
    // Milliseconds the view stays up after the end of a battle of a team the AI runs.
    static constexpr int32_t kAITeamCloseTimeout = 3000;

    // Argument 0: the battle rule id (integer conversion). Argument 1, read only when it is a
    // boolean value: autoRecovery. Environment: "exploreRecruits" (character records fighting for
    // the player; anything else is an empty own side) and "exploreTeam" (their team, or none).
    // Yields the boxed BattleState value: 0 win, 1 lose, 3 canceled. An unknown rule or enemy
    // generation rule fails the command before anything is shown or changed.
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;

    // The fighters of a battle, all AI-driven: team 0 the hired fighters named by `selfRecruits`
    // (in that order, a character who is not hired left out), then team 1 the rule's fixed enemies
    // found among the free characters (others left out), then one generated fighter per enemy
    // generation rule (throws cfg::MissingKeyError for an unknown rule id). Fighters act on the
    // characters' live lives: hit points and Energy lost stay lost.
    static std::vector<BattleCharacterPtr>
    getBattleCharacters(const std::vector<std::shared_ptr<cfg::GameCharacter>>& selfRecruits,
                        const cfg::GameBattleRule& rule);

    // A set-up as the command builds it for `team` (may be null): fighters, rule, autoRecovery and
    // the close time-out of an AI team. The pacing and onBattleEnd are left to the fight.
    static std::shared_ptr<BattleStartConfig>
    CreateConfig(std::shared_ptr<cfg::GameBattleRule> rule,
                 const std::vector<std::shared_ptr<cfg::GameCharacter>>& selfRecruits, bool autoRecovery,
                 const Recruit::RecruitTeamPtr& team);

    // Fights `config` out of sight on a battle manager of its own, at the background pace, and
    // then runs the rule's Reward (win) or Punishment (lose) against a copy of `env` taken then,
    // plus "battleConfig". The team (may be null) is in state Attack meanwhile and back in its
    // earlier state when the task ends. The battle is stopped after kBackgroundTimeLimit seconds
    // of scaled time, or when `token` is canceled: the result is then Canceled and neither the
    // reward nor the punishment runs, then or later. Never fails: an error is logged and gives
    // Canceled.
    static Platform::Tasks::Task<BattleState> FightInBackground(std::shared_ptr<BattleStartConfig> config,
                                                                Platform::Core::EnvPtr env,
                                                                Recruit::RecruitTeamPtr team,
                                                                Platform::Tasks::CancellationToken token = {});

    // Shows `config` in the battle view, after the battles asked for before it, and yields what
    // the view reports when it closes (the view runs the reward or punishment itself). Canceled
    // when the view cannot be opened or goes away without an answer, or when `token` is canceled
    // (a waiting battle is dropped, a shown one is closed). config->onBattleEnd is replaced.
    static Platform::Tasks::Task<BattleState> FightInView(std::shared_ptr<BattleStartConfig> config,
                                                          Platform::Tasks::CancellationToken token = {});

private:
    // The battle on a new manager and its reward or punishment. `battleOver` is canceled as soon
    // as the battle itself has ended, before the reward runs; `stop` ends the battle as Canceled.
    static Platform::Tasks::Task<BattleState>
    doBattleInBackground(std::shared_ptr<BattleStartConfig> config, Platform::Core::EnvPtr env,
                         Platform::Tasks::CancellationToken stop,
                         std::shared_ptr<Platform::Tasks::CancellationTokenSource> battleOver);
};

// "RealTimeBattle": reads nothing, changes nothing, yields null at once.
class RealTimeBattle : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// Lists the battle commands and the martial-hall commands in the module's registration list.
void RegisterBattleCommands(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::Battle
