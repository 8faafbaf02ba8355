// Building a battle's set-up, fighting it out of sight or in the battle view, and the
// registration of the battle and martial-hall commands.
#include "HotfixGamePlay/Battle/ConsoleBattle.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixGamePlay/Battle/BattleManager.h"
#include "HotfixGamePlay/Battle/ConsoleBattleViewQueue.h"
#include "HotfixGamePlay/Battle/MartialChallengeCommands.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Expression/CommandRegistration.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Log.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <fmt/format.h>

#include <stdexcept>

namespace HotfixGamePlay::Battle {

using Platform::Core::Env;
using Platform::Core::EnvPtr;
using Platform::Core::Object;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::CancellationTokenSource;
using Platform::Tasks::Task;
using Recruit::RecruitTeamPtr;
using Recruit::TeamState;

namespace {

constexpr int32_t kOwnTeam = 0;
constexpr int32_t kEnemyTeam = 1;

std::shared_ptr<cfg::Tables> battleTables()
{
    auto tables = Items::ItemConfig::Tables();
    if (!tables || !tables->TbBattleRule || !tables->TbCharacterGenRule) {
        throw std::runtime_error("ConsoleBattle: the battle tables are not loaded");
    }
    return tables;
}

// "exploreRecruits": the character records of the list; anything else is an empty own side.
std::vector<std::shared_ptr<cfg::GameCharacter>> ownCharacters(const EnvPtr& env)
{
    std::vector<std::shared_ptr<cfg::GameCharacter>> characters;
    if (!env) {
        return characters;
    }
    const Object value = env->Get("exploreRecruits");
    if (value.Kind() != Platform::Core::ObjectKind::List || !value.ListPtr()) {
        return characters;
    }
    for (const auto& entry : *value.ListPtr()) {
        if (auto character = entry.As<cfg::GameCharacter>()) {
            characters.push_back(std::move(character));
        }
    }
    return characters;
}

// A battle's result as callers read it: a decided battle is 0 or 1, anything else counts as
// canceled (the view reports 3 until its battle ends).
BattleState asResult(int32_t value)
{
    if (value == static_cast<int32_t>(BattleState::Win) || value == static_cast<int32_t>(BattleState::Lose)) {
        return static_cast<BattleState>(value);
    }
    return BattleState::Canceled;
}

// Cancels `stop` once `seconds` of scaled time have passed, unless `timerToken` is canceled first.
Task<void> stopAfter(double seconds, std::shared_ptr<CancellationTokenSource> stop, CancellationToken timerToken)
{
    try {
        co_await Platform::Tasks::DelaySeconds(seconds, Platform::Tasks::DelayType::Scaled, timerToken);
    } catch (const Platform::Tasks::OperationCanceledException&) {
        co_return;
    }
    if (!stop->IsCancellationRequested()) {
        Platform::Core::Log::Warning(
            fmt::format("background battle stopped after {} s of game time", ConsoleBattle::kBackgroundTimeLimit));
        stop->Cancel();
    }
}

} // namespace

Task<Object> ConsoleBattle::Resolve(std::string /*arg*/, ObjectListPtr args, EnvPtr env)
{
    const int32_t ruleId =
        Platform::Core::Convert::ToInt32(Expression::CommandHelper::Argument(args, 0, "ConsoleBattle"));
    // Expression lists never carry booleans: only direct callers (the martial hall) set it.
    const bool autoRecovery = args && args->size() >= 2 && (*args)[1].Is<bool>() && (*args)[1].Get<bool>();
    const auto selfRecruits = ownCharacters(env);
    const auto team = env ? env->Get("exploreTeam").As<Recruit::RecruitTeam>() : nullptr;
    const auto rule = battleTables()->TbBattleRule->Get(ruleId);
    auto config = CreateConfig(rule, selfRecruits, autoRecovery, team);
    BattleState result;
    if (team && !team->isInteractive) {
        result = co_await FightInBackground(config, env, team);
    } else {
        result = co_await FightInView(config);
    }
    co_return Object(static_cast<int32_t>(result));
}

std::vector<BattleCharacterPtr>
ConsoleBattle::getBattleCharacters(const std::vector<std::shared_ptr<cfg::GameCharacter>>& selfRecruits,
                                   const cfg::GameBattleRule& rule)
{
    const auto tables = battleTables();
    // Every generation rule is looked up before anything is generated: generating spends the
    // agency's counters (and may forge starting items), which a failing battle must not do.
    std::vector<std::shared_ptr<cfg::GameCharacterGenRule>> genRules;
    genRules.reserve(rule.EnemyGenRule.size());
    for (const int32_t id : rule.EnemyGenRule) {
        genRules.push_back(tables->TbCharacterGenRule->Get(id));
    }

    std::vector<BattleCharacterPtr> roles;
    const auto engine = Life::LifeEngine::GetInstance();
    const auto store = engine ? engine->lifeRecruit() : nullptr;
    if (store) {
        for (const auto& record : selfRecruits) {
            for (const auto& hired : store->RecruitedCharacters()) {
                if (record && hired && hired->Character && hired->Character->Id == record->Id) {
                    roles.push_back(std::make_shared<BattleCharacter>(record, hired->LifeData, kOwnTeam, true));
                    break;
                }
            }
        }
        const auto freeCharacters = store->FreedomCharacters();
        for (const int32_t id : rule.Enemies) {
            for (const auto& candidate : freeCharacters) {
                if (candidate && candidate->Character && candidate->Character->Id == id) {
                    roles.push_back(
                        std::make_shared<BattleCharacter>(candidate->Character, candidate->LifeData, kEnemyTeam, true));
                    break;
                }
            }
        }
    }
    // Without a running game the counters are this battle's own.
    int32_t characterCounter = 0;
    int32_t forgeCounter = 0;
    const auto agency = engine ? engine->dartBaseConfig() : nullptr;
    int32_t& characters = agency ? agency->characterCounter : characterCounter;
    int32_t& forged = agency ? agency->forgeCounter : forgeCounter;
    for (const auto& genRule : genRules) {
        const auto enemy = Recruit::RecruitCharacter::Create(*genRule, characters, forged);
        roles.push_back(std::make_shared<BattleCharacter>(enemy->Character, enemy->LifeData, kEnemyTeam, true));
    }
    return roles;
}

std::shared_ptr<BattleStartConfig>
ConsoleBattle::CreateConfig(std::shared_ptr<cfg::GameBattleRule> rule,
                            const std::vector<std::shared_ptr<cfg::GameCharacter>>& selfRecruits, bool autoRecovery,
                            const RecruitTeamPtr& team)
{
    if (!rule) {
        throw std::invalid_argument("ConsoleBattle: no battle rule");
    }
    auto config = std::make_shared<BattleStartConfig>();
    config->Roles = getBattleCharacters(selfRecruits, *rule);
    config->Rule = std::move(rule);
    config->autoRecovery = autoRecovery;
    config->closeTimeoutOnEnd = team && team->isAI ? kAITeamCloseTimeout : 0;
    return config;
}

Task<BattleState> ConsoleBattle::FightInBackground(std::shared_ptr<BattleStartConfig> config, EnvPtr env,
                                                   RecruitTeamPtr team, CancellationToken token)
{
    const TeamState previous = team ? team->curState : TeamState::Idle;
    if (team) {
        team->curState = TeamState::Attack;
    }
    BattleState result = BattleState::Canceled;
    if (config && !token.IsCancellationRequested()) {
        config->loopInterval = kBackgroundLoopInterval;
        config->aiActionInterval = kBackgroundAiActionInterval;
        // One source stops the battle, whether the time runs out or the caller gives up; the
        // timer itself ends when the battle does.
        auto stop = std::make_shared<CancellationTokenSource>();
        auto battleOver = std::make_shared<CancellationTokenSource>();
        const auto stopOnCallerCancel = [stop] { stop->Cancel(); };
        auto link = token.Register(stopOnCallerCancel);
        stopAfter(kBackgroundTimeLimit, stop, battleOver->Token()).Forget();
        try {
            result = co_await doBattleInBackground(config, env, stop->Token(), battleOver);
        } catch (const std::exception& e) {
            Platform::Core::Log::Error(std::string("background battle failed: ") + e.what());
            result = BattleState::Canceled;
        }
        battleOver->Cancel();
        link.Dispose();
    }
    if (team) {
        team->curState = previous;
    }
    co_return result;
}

Task<BattleState> ConsoleBattle::doBattleInBackground(std::shared_ptr<BattleStartConfig> config, EnvPtr env,
                                                      CancellationToken stop,
                                                      std::shared_ptr<CancellationTokenSource> battleOver)
{
    // A manager per battle: a manager's running state is read from its last battle's fighters, so
    // two battles on one manager would take each other's state.
    auto manager = std::make_shared<BattleManager>();
    BattleState state = co_await BattleManager::DoBattle(manager, config, nullptr, nullptr, nullptr, stop);
    battleOver->Cancel();
    // A battle stopped at the limit stays stopped: whatever it would still have won or lost, it
    // pays nothing, now or later.
    if (stop.IsCancellationRequested()) {
        co_return BattleState::Canceled;
    }
    if ((state == BattleState::Win || state == BattleState::Lose) && config->Rule) {
        auto after = env ? std::make_shared<Env>(*env) : std::make_shared<Env>();
        after->Set("battleConfig", Object(config));
        const std::string expression = state == BattleState::Win ? config->Rule->Reward : config->Rule->Punishment;
        co_await Expression::ExpressionHelper::ExecuteExpressionAsync(expression, after);
    }
    co_return state;
}

Task<BattleState> ConsoleBattle::FightInView(std::shared_ptr<BattleStartConfig> config, CancellationToken token)
{
    if (!config) {
        co_return BattleState::Canceled;
    }
    const int32_t answer = co_await ConsoleBattleViewQueue::Show(config, token);
    co_return asResult(answer);
}

Task<Object> RealTimeBattle::Resolve(std::string /*arg*/, ObjectListPtr /*args*/, EnvPtr /*env*/)
{
    return Expression::CommandHelper::Done(this);
}

void RegisterBattleCommands(Platform::Core::Assembly& assembly)
{
    using Expression::AddCommand;
    AddCommand<RealTimeBattle>(assembly, "HotfixGamePlay.Battle.RealTimeBattle", "RealTimeBattle");
    AddCommand<ConsoleBattle>(assembly, "HotfixGamePlay.Battle.ConsoleBattle", "ConsoleBattle");
    AddCommand<HasMartialChallenge>(assembly, "HotfixGamePlay.Battle.HasMartialChallenge", "HasMartialChallenge");
    AddCommand<DoMartialChallenge>(assembly, "HotfixGamePlay.Battle.DoMartialChallenge", "DoMartialChallenge");
    AddCommand<OpenMartialMenu>(assembly, "HotfixGamePlay.Battle.OpenMartialMenu", "OpenMartialMenu");
}

} // namespace HotfixGamePlay::Battle
