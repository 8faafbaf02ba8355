// The journeys' per-frame travel, encounters, robberies, failure and arrival, clearing and
// restoring after a load.
#include "HotfixGamePlay/Escort/OnGoingDartMgr.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Battle/ConsoleBattle.h"
#include "HotfixGamePlay/Commands/ItemReceiveCommands.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Items/InfiniteItemStack.h"
#include "HotfixGamePlay/Items/ItemCommandResult.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/EventTriggerHelper.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Time.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace HotfixGamePlay::Escort {

using Platform::Core::Object;
using Recruit::TeamState;

namespace {

// Below this draw an interactive team's encounter is a road event (while the store has one).
constexpr float kRoadEventChance = 0.6f;
// An encounter lies between these fractions of its road's length.
constexpr float kEncounterFrom = 0.1f;
constexpr float kEncounterTo = 0.9f;
// An AI team's automatic answer to the robbers and to the loss, in milliseconds.
constexpr int32_t kRobberyAutoMs = 3000;
constexpr int32_t kLossAutoMs = 6000;
// Frames between two looks at the battle form after a shown battle.
constexpr int32_t kBattleFormPollFrames = 2;

Life::LifeEngine* runningGame()
{
    auto engine = Life::LifeEngine::GetInstance();
    return engine && engine->lifeData() ? engine.get() : nullptr;
}

// Runs `action` once, whichever of the dialogue's answers (choice, close, countdown) comes first.
UI::DialogueAction once(std::function<void()> action)
{
    auto done = std::make_shared<bool>(false);
    return [done, action = std::move(action)] {
        if (*done) {
            return;
        }
        *done = true;
        action();
    };
}

} // namespace

OnGoingDartMgr::OnGoingDartMgr() = default;

Platform::Core::EnvPtr OnGoingDartMgr::TeamEnvironment(const Recruit::RecruitTeamPtr& team)
{
    auto members = std::make_shared<Platform::Core::ObjectList>();
    if (team) {
        for (const auto& role : team->roles) {
            members->push_back(role ? Object(role->Character) : Object());
        }
    }
    auto env = std::make_shared<Platform::Core::Env>();
    env->Set("exploreRecruits", Object(members));
    env->Set("exploreTeam", Object(team));
    return env;
}

Platform::Tasks::Task<Object> OnGoingDartMgr::RunConsoleBattle(int32_t battleRuleId, Platform::Core::EnvPtr env,
                                                               Platform::Tasks::CancellationToken cancel)
{
    // What "ConsoleBattle" does, with the game's end able to stop the battle: out of sight for a
    // team the player does not watch (its 40 s cut-off counting as 3), in the battle view else.
    const auto tables = Items::ItemConfig::Tables();
    if (!tables || !tables->TbBattleRule) {
        throw std::runtime_error("escort: the battle rules are not loaded");
    }
    const auto rule = tables->TbBattleRule->Get(battleRuleId);
    std::vector<std::shared_ptr<cfg::GameCharacter>> fighters;
    const Object recruits = env ? env->Get("exploreRecruits") : Object();
    if (recruits.Is<Platform::Core::ObjectList>()) {
        for (const auto& entry : recruits.Get<Platform::Core::ObjectList>()) {
            if (auto character = entry.As<cfg::GameCharacter>()) {
                fighters.push_back(std::move(character));
            }
        }
    }
    const auto team = env ? env->Get("exploreTeam").As<Recruit::RecruitTeam>() : nullptr;
    auto config = Battle::ConsoleBattle::CreateConfig(rule, fighters, false, team);
    Battle::BattleState result;
    if (team && !team->isInteractive) {
        auto battle = Battle::ConsoleBattle::FightInBackground(config, env, team, cancel);
        result = co_await battle;
    } else {
        auto battle = Battle::ConsoleBattle::FightInView(config, cancel);
        result = co_await battle;
    }
    co_return Object(static_cast<int32_t>(result));
}

OnGoingDartMgr::~OnGoingDartMgr()
{
    m_Cancel.Cancel();
}

bool OnGoingDartMgr::addTask(const OnGoingRouteTaskPtr& task)
{
    if (!task || !task->team || !task->routeTask || task->roads.empty()) {
        return false;
    }
    if (!taskMap.try_emplace(task->team, task).second) {
        return false;
    }
    if (task->IsDart()) {
        genDartBattle(*task);
    }
    tasks.push_back(task);
    task->team->curState = TeamState::Moving;
    placeTeam(*task);
    return true;
}

void OnGoingDartMgr::Update(bool& eventTriggered)
{
    Update(Platform::Engine::Time::deltaTime(), eventTriggered);
}

void OnGoingDartMgr::Update(float deltaSeconds, bool& eventTriggered)
{
    // An encounter's event may start or end journeys while the pass runs; the pass goes on with
    // the journeys that are still registered.
    forEachRunningTask([&](const OnGoingRouteTaskPtr& task, Recruit::RecruitTeam& team) {
        const float step = task->speed * deltaSeconds;
        task->curRoadPos += step;
        task->curPos += step;
        team.curState = TeamState::Moving;
        if (task->IsDart()) {
            // Before any change of road, so an encounter passed in the same step as the road's
            // end is still met.
            updateBattles(*task, eventTriggered);
        }
        if (const auto* road = task->CurrentRoadRecord(); road && task->curRoadPos >= road->length) {
            // At most one road is left per frame; the rest carries over to the next one.
            task->curRoadCompleted = false;
            task->curRoadPos -= road->length;
            ++task->curRoadIdx;
        }
        placeTeam(*task);
    });
    dropCompleted([this](const OnGoingRouteTaskPtr& task) { OnTaskCompleted(task); });
}

void OnGoingDartMgr::genDartBattle(OnGoingRouteTask& task)
{
    task.battles.clear();
    const auto tables = Items::ItemConfig::Tables();
    const auto* commission = dynamic_cast<const DartTask*>(task.routeTask.get());
    if (!tables || !commission || !commission->Rule) {
        return;
    }
    if (auto* game = runningGame(); game && game->lifeDartExplore() && game->lifeTime()) {
        game->lifeDartExplore()->Refresh(*game->lifeTime(), true);
    }
    std::vector<std::shared_ptr<cfg::GameBattleRule>> rules;
    if (tables->TbBattleRule) {
        for (const auto& rule : tables->TbBattleRule->DataList()) {
            if (rule->ChallengeLevel == commission->Rule->PreciousLevel) {
                rules.push_back(rule);
            }
        }
    }
    auto& random = Platform::Core::Random::Default();
    const bool interactive = task.team && task.team->isInteractive;
    for (size_t i = 0; i < task.roads.size(); ++i) {
        const auto idx = static_cast<int32_t>(i);
        if (idx < task.curRoadIdx || (idx == task.curRoadIdx && task.curRoadCompleted)) {
            continue;
        }
        auto battle = std::make_shared<DartBattle>();
        battle->road = task.roads[i];
        const float r = random.Value();
        if (r < kRoadEventChance && interactive) {
            battle->battleEvent = genDartBattleEvent();
        }
        if (!rules.empty()) {
            battle->battleRule = rules[static_cast<size_t>(random.Range(0, static_cast<int32_t>(rules.size())))];
        } else if (!battle->battleEvent) {
            // Robbers need a battle of the commission's level; without one the road stays quiet
            // rather than meeting a fight that cannot be started.
            Platform::Core::Log::Warning("escort: no battle rule of level " +
                                         std::to_string(commission->Rule->PreciousLevel) + " for the robbers");
            continue;
        }
        const float length = battle->road ? battle->road->length : 0.0f;
        battle->battlePos = random.Range(kEncounterFrom * length, kEncounterTo * length);
        task.battles.push_back(std::move(battle));
    }
}

std::shared_ptr<cfg::GameEvent> OnGoingDartMgr::genDartBattleEvent()
{
    auto* game = runningGame();
    if (!game || !game->lifeDartExplore()) {
        return nullptr;
    }
    auto& offers = game->lifeDartExplore()->Explores();
    if (offers.empty()) {
        return nullptr;
    }
    const auto pick =
        static_cast<size_t>(Platform::Core::Random::Default().Range(0, static_cast<int32_t>(offers.size())));
    const auto rule = offers[pick];
    offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(pick));
    const auto tables = Items::ItemConfig::Tables();
    return rule && tables && tables->TbEvent ? tables->TbEvent->GetOrDefault(rule->EventId) : nullptr;
}

void OnGoingDartMgr::updateBattles(OnGoingRouteTask& task, bool& eventTriggered)
{
    if (eventTriggered) {
        return;
    }
    const auto* road = task.CurrentRoadRecord();
    if (!road) {
        return;
    }
    DartBattlePtr met;
    for (const auto& battle : task.battles) {
        if (!battle->completed && battle->road.get() == road && battle->battlePos < task.curRoadPos) {
            met = battle;
            break;
        }
    }
    if (!met) {
        return;
    }
    eventTriggered = true;
    met->completed = true;
    task.curRoadCompleted = std::all_of(task.battles.begin(), task.battles.end(), [road](const DartBattlePtr& b) {
        return b->road.get() != road || b->completed;
    });
    const auto self = std::static_pointer_cast<OnGoingRouteTask>(task.shared_from_this());
    if (met->battleEvent) {
        // Without waiting: the event's own effects decide what happens, and the commands they run
        // find the team under "exploreTeam" and its characters under "exploreRecruits".
        // These entries land in the current life node's environment, which the node's events
        // share: an event of another team triggered before this one's effect runs would replace
        // them.
        Life::EventTriggerHelper::Trigger(met->battleEvent, TeamEnvironment(task.team)).Forget();
        return;
    }
    OnTaskBattle(self, met);
}

void OnGoingDartMgr::OnTaskBattle(const OnGoingRouteTaskPtr& task, const DartBattlePtr& battle)
{
    if (!task->team->isInteractive) {
        fight(m_Alive, this, task, battle, true).Forget();
        return;
    }
    battle->completed = true;
    auto line = std::make_shared<UI::DialogueLine>();
    line->title = "遭遇劫匪";
    line->text = "一群劫匪盯上了货物，看了只有杀光他们才能安全通过了";
    std::weak_ptr<char> alive = m_Alive;
    auto start = once([alive, self = this, task, battle] {
        if (alive.lock()) {
            fight(alive, self, task, battle, false).Forget();
        }
    });
    line->choices.push_back(UI::DialogueChoice{"迎战", start});
    line->onCancel = start;
    if (task->team->isAI) {
        line->autoSelection = std::make_shared<UI::DialogueAutoSelection>(0, kRobberyAutoMs);
    }
    // Queued behind a dialogue already on screen (the month's end), whose answer must not be lost.
    UI::DialogueHelper::Show(line);
}

Platform::Tasks::Task<void> OnGoingDartMgr::fight(std::weak_ptr<char> alive, OnGoingDartMgr* self,
                                                  OnGoingRouteTaskPtr task, DartBattlePtr battle, bool background)
{
    auto& team = *task->team;
    const TeamState before = team.curState;
    team.curState = TeamState::Attack;
    const int32_t ruleId = battle->battleRule ? battle->battleRule->Id : 0;
    auto env = TeamEnvironment(task->team);
    bool won = false;
    try {
        auto runner = self->m_BattleRunner ? self->m_BattleRunner : BattleRunner(&OnGoingDartMgr::RunConsoleBattle);
        auto battleTask = runner(ruleId, env, self->m_Cancel.Token());
        const Object result = co_await battleTask;
        // No result counts as a win, as the battle command's convention has it.
        won = result.IsNull() || Platform::Core::Convert::ToInt32(result) == 0;
    } catch (const std::exception& e) {
        // A battle that cannot be fought or reported is no win; the team must not stay frozen.
        Platform::Core::Log::Error(std::string("escort: the robbers' battle failed: ") + e.what());
        won = false;
    }
    if (!alive.lock()) {
        co_return;
    }
    if (background) {
        team.curState = TeamState::Moving;
    } else {
        team.curState = before;
        while (true) {
            const auto ui = HotfixFramework::Runtime::GameEntry::UI();
            if (!ui || !HotfixFramework::Runtime::UIExtension::HasUIForm(
                           *ui, HotfixCommon::ConstantUI::EUIFormId::UIBattlePanel)) {
                break;
            }
            co_await Platform::Tasks::DelayFrame(kBattleFormPollFrames);
            if (!alive.lock()) {
                co_return;
            }
        }
    }
    if (!won) {
        self->OnTaskFailed(task);
    }
}

void OnGoingDartMgr::OnTaskFailed(const OnGoingRouteTaskPtr& task)
{
    const auto* commission = dynamic_cast<const DartTask*>(task->routeTask.get());
    auto* game = runningGame();
    // Only the journey its team still travels can fail (not one already failed, arrived or cleared).
    if (!commission || !game || !isLive(task)) {
        return;
    }
    const int32_t paid = std::min(commission->DartValue, game->lifeData()->moneyInventory->DefaultMoneyCount());
    const auto& team = *task->team;
    if (!team.isInteractive) {
        settleFailure(task);
        Items::ItemNotices::Tips(fmt::format("劫匪抢走了{0}的镖物, 赔付银两{1}", team.name, paid));
        return;
    }
    auto line = std::make_shared<UI::DialogueLine>();
    line->title = "镖物丢失";
    line->text = "劫匪抢走了" + team.name + "的镖物，只有赔付雇主对应的价值的银两了。";
    std::weak_ptr<char> alive = m_Alive;
    auto settle = once([alive, self = this, task] {
        if (alive.lock()) {
            self->settleFailure(task);
        }
    });
    line->choices.push_back(UI::DialogueChoice{"确定", settle});
    line->onCancel = settle;
    if (team.isAI) {
        line->autoSelection = std::make_shared<UI::DialogueAutoSelection>(0, kLossAutoMs);
    }
    UI::DialogueHelper::Show(line);
}

void OnGoingDartMgr::settleFailure(const OnGoingRouteTaskPtr& task)
{
    const auto* commission = dynamic_cast<const DartTask*>(task->routeTask.get());
    auto* game = runningGame();
    if (!commission || !game || !isLive(task)) {
        return;
    }
    removeTask(task);
    const auto& wallet = *game->lifeData()->moneyInventory;
    auto args = std::make_shared<Platform::Core::ObjectList>();
    args->push_back(Object(wallet.DefaultMoneyItemId()));
    args->push_back(Object(std::min(commission->DartValue, wallet.DefaultMoneyCount())));
    auto env = std::make_shared<Platform::Core::Env>();
    env->Set("exploreTeam", Object(task->team));
    Expression::ExpressionExecutor::Execute("LostItem", "", std::move(args), std::move(env)).Forget();

    const auto road = task->CurrentRoad();
    const auto tables = Items::ItemConfig::Tables();
    if (!road || !tables || !tables->TbPlace) {
        // The escort had already reached its destination when its fight was lost: paid, and
        // nothing is left to travel.
        return;
    }
    auto trip = std::make_shared<RouteTask>();
    trip->From = tables->TbPlace->GetOrDefault(road->fromId);
    trip->To = tables->TbPlace->GetOrDefault(road->toId);
    trip->fromID = road->fromId;
    trip->toID = road->toId;
    auto rest = std::make_shared<OnGoingRouteTask>();
    rest->routeTask = std::move(trip);
    rest->team = task->team;
    rest->roads = {road};
    rest->speed = task->speed;
    rest->curRoadPos = task->curRoadPos;
    rest->totalLength = road->length - task->curRoadPos;
    addTask(rest);
}

void OnGoingDartMgr::OnTaskCompleted(const OnGoingRouteTaskPtr& task)
{
    task->team->curState = TeamState::Idle;
    if (const auto messenger = HotfixFramework::Runtime::GameEntry::Messenger()) {
        messenger->SendEvent(EventName::GAME_RECRUITED_CHANGE, Platform::Core::Object());
    }
    if (task->IsDart()) {
        onDartArrived(*task);
    }
}

void OnGoingDartMgr::onDartArrived(OnGoingRouteTask& task)
{
    const auto* commission = dynamic_cast<const DartTask*>(task.routeTask.get());
    auto* game = runningGame();
    const auto tables = Items::ItemConfig::Tables();
    if (!commission || !commission->Rule || !game || !tables) {
        return;
    }
    const auto& rule = *commission->Rule;
    auto& life = *game->lifeData();
    auto received = std::make_shared<Items::ItemCommandResult>();
    bool refused = false;
    for (size_t i = 0; i < rule.RewardItem.size(); ++i) {
        auto item = tables->TbItem ? tables->TbItem->GetOrDefault(rule.RewardItem[i]) : nullptr;
        if (!item) {
            continue;
        }
        const int32_t amount = i < rule.RewardCount.size() ? rule.RewardCount[i] : 0;
        const bool money = item->Id == life.moneyInventory->DefaultMoneyItemId();
        const bool stored =
            money ? life.moneyInventory->StoreItem(item, amount) : life.knapsackInventory->StoreItem(item, amount);
        if (stored && amount > 0) {
            // A display stack, part of no inventory: the tip lists it, nothing stores it again.
            auto shown = std::make_shared<Items::InfiniteItemStack>();
            shown->StoreItem(item, amount);
            received->Items.push_back(std::move(shown));
        } else if (!stored && amount > 0) {
            refused = true;
        }
    }
    if (refused) {
        // The reward would otherwise vanish without a word.
        HotfixFramework::Runtime::UIExtension::ShowToast("仓库已满", 3000);
    }
    const int32_t prestige = 5 * rule.PreciousLevel;
    if (life.property) {
        if (auto value = life.property->GetProperty(Life::SubPropertyType::Prestige)) {
            value->Change(value->value() + prestige);
        }
    }
    Items::ItemNotices::Tips(fmt::format("镖局威望+{0}", prestige));
    if (!received->Items.empty()) {
        Commands::ReceiveItemCommand::ReceiveItemInSilence(*received);
    }
}

void OnGoingDartMgr::placeTeam(OnGoingRouteTask& task)
{
    auto& team = *task.team;
    if (task.completed()) {
        team.curPlace = task.routeTask->To;
        team.curRoad = nullptr;
        return;
    }
    if (task.curRoadIdx < 0) {
        return;
    }
    const auto& road = task.roads[static_cast<size_t>(task.curRoadIdx)];
    if (task.curRoadPos != 0.0f) {
        // Most frames change nothing here: no reference counts are touched then.
        if (team.curRoad != road) {
            team.curRoad = road;
        }
        if (team.curPlace) {
            team.curPlace = nullptr;
        }
        return;
    }
    team.curRoad = nullptr;
    const auto tables = Items::ItemConfig::Tables();
    team.curPlace = tables && tables->TbPlace ? tables->TbPlace->GetOrDefault(road->fromId) : nullptr;
}

void OnGoingDartMgr::Clear()
{
    clearTasks();
    m_Cancel.Cancel();
    m_Cancel = Platform::Tasks::CancellationTokenSource();
}

void OnGoingDartMgr::OnLoadFromJson(const std::vector<OnGoingRouteTaskPtr>& savedTasks,
                                    const std::vector<Recruit::RecruitTeamPtr>& teams)
{
    // A team that travels already keeps its journey; the saved one is dropped unbound.
    bindSavedTasks(savedTasks, teams, [this](const OnGoingRouteTaskPtr& task) { addTask(task); });
}

int32_t OnGoingDartMgr::EstimateDays(float length, int32_t timeSpeed)
{
    const float hours = length / OnGoingRouteTask::DefaultSpeed * static_cast<float>(timeSpeed);
    if (!(hours >= 0.0f)) {
        return 0;
    }
    const float limit = static_cast<float>(std::numeric_limits<int32_t>::max());
    const int32_t whole = hours >= limit ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(hours);
    return whole / 24;
}

std::string OnGoingDartMgr::EstimateDaysText(float length, int32_t timeSpeed)
{
    return fmt::format("预计 {0}天", EstimateDays(length, timeSpeed));
}

} // namespace HotfixGamePlay::Escort
