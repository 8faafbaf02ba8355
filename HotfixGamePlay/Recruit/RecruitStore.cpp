// Renewing the offers, the store's saved form, its end-of-game clearing and the unpaid-salary
// handler.
#include "HotfixGamePlay/Recruit/RecruitStore.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Commands/RecoveryCommands.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Escort/OnGoingDartMgr.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Settlement/MoneySettlement.h"
#include "HotfixGamePlay/Utils/GameEventHelper.h"
#include "Platform/Core/Random.h"

#include <algorithm>
#include <unordered_map>

namespace HotfixGamePlay::Recruit {

// Runs the agency's people: the candidates on offer, the hired fighters and their teams. Refresh
// replaces the offers, while Update, on one tick in every CarePeriod, heals fighters, shifts
// loyalty, and lets teams meet events, rest or start a dart. Events are not run here but queued on
// the life's forecast list. Loading rebuilds the teams from the hired fighters and then fixes up
// each fighter. The constructors subscribe the store to unpaid-salary notices, and Clear or the
// destructor ends that subscription.
void RecruitStoreJson::DescribeSave(HotfixFramework::Runtime::Json::SaveFields<RecruitStoreJson>& f)
{
    // The strings are the save's keys and must stay stable for existing saves to be read. The
    // store's updateTick is written under autoRecoveryTick.
    f.Field("lastRefreshTime", &RecruitStoreJson::lastRefreshTime)
        .Field("characters", &RecruitStoreJson::characters)
        .Field("recruitedCharacters", &RecruitStoreJson::recruitedCharacters)
        .Field("teams", &RecruitStoreJson::teams)
        .Field("freedomCharacters", &RecruitStoreJson::freedomCharacters)
        .Field("refreshCount", &RecruitStoreJson::refreshCount)
        .Field("autoRecoveryTick", &RecruitStoreJson::autoRecoveryTick)
        .Field("manualRefreshCount", &RecruitStoreJson::manualRefreshCount);
}

RecruitStore::RecruitStore(int32_t count) : refreshCount(count)
{
    registerHandler();
}

// The json is taken by value, so its lists can be moved into the members without touching the
// caller's copy; only json.teams is left for the body to work through.
RecruitStore::RecruitStore(RecruitStoreJson json, const std::shared_ptr<cfg::GamePlace>& bornPlace)
    : lastRefreshTime(json.lastRefreshTime), refreshCount(json.refreshCount),
      manualRefreshCount(json.manualRefreshCount), characters(std::move(json.characters)),
      recruitedCharacters(std::move(json.recruitedCharacters)), freedomCharacters(std::move(json.freedomCharacters))
{
    // A null entry of a damaged save is no fighter.
    std::erase(characters, nullptr);
    // Has to come before the team rebuild and the loops below, which call each fighter without a
    // null check.
    std::erase(recruitedCharacters, nullptr);
    for (const auto& saved : json.teams) {
        teams.push_back(RecruitTeam::FromJson(saved, recruitedCharacters, bornPlace));
    }
    for (const auto& role : recruitedCharacters) {
        role->OnLoadFromJson();
    }
    for (const auto& role : characters) {
        role->OnLoadFromJson();
    }
    // Comes last because a fighter's OnLoadFromJson may throw. The destructor does not run for a
    // store whose constructor threw, so an earlier registration would leave a handler bound to a
    // dead object.
    registerHandler();
}

RecruitStore::~RecruitStore()
{
    unregisterHandler();
}

// The handler is bound to this raw object, so it has to be unregistered before the store goes
// away. Without a messenger the store still works but hears no salary notices.
void RecruitStore::registerHandler()
{
    const auto messenger = HotfixFramework::Runtime::GameEntry::Messenger();
    if (!messenger) {
        return;
    }
    m_SalaryHandler = Main::Runtime::RegistFunction::Bind(this, &RecruitStore::OnSalaryNotPay);
    messenger->RegisterEvent(EventName::GAME_SALARY_UNPAID, m_SalaryHandler);
    // Remembers the messenger used, so that unregistering goes to the same one; held weakly, it is
    // not kept alive by the store.
    m_Messenger = messenger;
}

// May be called repeatedly: Clear and then the destructor both do so, and the second call finds no
// messenger and only resets empty members.
void RecruitStore::unregisterHandler()
{
    if (const auto messenger = m_Messenger.lock(); messenger && m_SalaryHandler) {
        messenger->UnRegisterEvent(EventName::GAME_SALARY_UNPAID, m_SalaryHandler);
    }
    m_Messenger.reset();
    m_SalaryHandler = Main::Runtime::RegistFunction();
}

std::shared_ptr<cfg::GameCharacterGenRule>
RecruitStore::getRandomCharacterGenRule(const std::vector<std::shared_ptr<cfg::GameCharacterGenRule>>& rules)
{
    return cfg::TbCharacterGenRule::DrawRule(rules, Platform::Core::Random::Default());
}

// Returns true when the offers were replaced. An unforced call needs more than 5 time units, which
// RefreshDays counts as 30 days each: with a last renewal at 10, a call at 15 returns false and
// one at 16 renews.
bool RecruitStore::Refresh(const Life::LifeTime& at, bool forceRefresh, int32_t& characterCounter,
                           int32_t& forgeCounter)
{
    const int32_t elapsed = at.Time() - lastRefreshTime;
    if (elapsed <= 5 && !forceRefresh) {
        return false;
    }
    // Only a timed renewal resets the count, so it holds the manual renewals made since the last
    // timed one.
    if (!forceRefresh) {
        manualRefreshCount = 0;
    }
    std::vector<std::shared_ptr<cfg::GameCharacterGenRule>> candidates;
    const auto tables = Items::ItemConfig::Tables();
    if (tables && tables->TbCharacterGenRule) {
        for (const auto& rule : tables->TbCharacterGenRule->DataList()) {
            // Conditions are evaluated at each renewal, so the rules that qualify can differ from
            // one to the next.
            if (rule->Probability > 0.0f && Utils::GameEventHelper::IsConditionValid(rule->Condision, nullptr)) {
                candidates.push_back(rule);
            }
        }
    }
    // The old candidates go even when no rule qualifies.
    characters.clear();
    // Without a qualifying rule there is no one to offer until the next renewal.
    if (!candidates.empty()) {
        for (int32_t i = 0; i < refreshCount; ++i) {
            // The candidate rules are not used up, so one rule can supply several offers in the
            // same renewal.
            const auto rule = getRandomCharacterGenRule(candidates);
            characters.push_back(RecruitCharacter::Create(*rule, characterCounter, forgeCounter));
        }
    }
    // Set for forced renewals too, so a manual one also restarts the wait for the next timed one.
    lastRefreshTime = at.Time();
    return true;
}

void RecruitStore::RefreshManual(const Life::LifeTime& at, int32_t& characterCounter, int32_t& forgeCounter)
{
    ++manualRefreshCount;
    Refresh(at, true, characterCounter, forgeCounter);
}

// Whole intervals left times 30, less the full days already gone in the current one. With 2 left
// and 4320 minutes gone this is 60 - 3 = 57. The outer max keeps the result at 0 once the interval
// has run out and only the subtraction remains.
int32_t RecruitStore::RefreshDays(const Life::LifeTime& now) const
{
    const int32_t elapsed = now.Time() - lastRefreshTime;
    const int32_t days = std::max(0, refreshInterval - elapsed) * 30 - now.minutes / 1440;
    return std::max(0, days);
}

// Copies the lists of pointers, not the fighters. The result shares them with the running game, so
// a change made to a fighter before the json is written shows up in the save.
RecruitStoreJson RecruitStore::ToJson() const
{
    RecruitStoreJson json;
    json.lastRefreshTime = lastRefreshTime;
    json.characters = characters;
    json.recruitedCharacters = recruitedCharacters;
    for (const auto& team : teams) {
        if (team) {
            json.teams.push_back(team->ToJson());
        }
    }
    json.refreshCount = refreshCount;
    json.autoRecoveryTick = updateTick;
    json.manualRefreshCount = manualRefreshCount;
    return json;
}

void RecruitStore::Clear()
{
    characters.clear();
    teams.clear();
    recruitedCharacters.clear();
    if (freedomCharacters) {
        freedomCharacters->clear();
    }
    lastRefreshTime = Life::TimeSpan{0, -1};
    // A cleared store no longer reacts to salary notices, even while the object itself lives on.
    unregisterHandler();
}

// Finds the hired fighter whose character id equals the settlement's sourceId and lowers its
// loyalty. A sender that is no settlement, an unknown id or a missing loyalty property changes
// nothing.
Platform::Core::Object RecruitStore::OnSalaryNotPay(const Platform::Core::Object& sender)
{
    const auto settlement = sender.As<Settlement::MoneySettlement>();
    if (!settlement) {
        return {};
    }
    const auto it = std::find_if(recruitedCharacters.begin(), recruitedCharacters.end(), [&](const auto& role) {
        return role->Character && role->Character->Id == settlement->sourceId;
    });
    if (it == recruitedCharacters.end()) {
        return {};
    }
    Life::LifeProperty* properties = (*it)->GetLifeProperty();
    const auto loyalty = properties ? properties->GetProperty(Life::SubPropertyType::Loyalty) : nullptr;
    if (loyalty) {
        // The floor is 0: loyalty 700 drops to 500, and 150 drops to 0 rather than -50.
        loyalty->SetValue(std::max(0, loyalty->value() - 200));
    }
    return {};
}

namespace {

// Inclusive: a loyalty of exactly 500 already counts as low.
constexpr int32_t kLowLoyalty = 500;
constexpr int32_t kLowLoyaltyEvent = 10021;
constexpr int32_t kUnhappyEvent = 10020;
constexpr float kLowLoyaltyChance = 0.1f;
constexpr float kPlaceEventChance = 0.2f;
// The least money that lets a team go to the inn. It is only compared here, not deducted.
constexpr int32_t kInnCost = 500;
constexpr float kAutoDartSpeed = 30.0f;

// The environment for events about a single fighter. "characters" holds the character id, not the
// fighter, and "exploreTeam" is set to an empty value because no team is involved.
Platform::Core::EnvPtr fighterEnv(const RecruitCharacter& recruit)
{
    auto env = std::make_shared<Platform::Core::Env>();
    auto ids = std::make_shared<Platform::Core::ObjectList>();
    ids->push_back(Platform::Core::Object(recruit.Character ? recruit.Character->Id : 0));
    env->Set("characters", Platform::Core::Object(ids));
    env->Set("$characterNames", Platform::Core::Object(recruit.Character ? recruit.Character->Name : std::string()));
    env->Set("exploreTeam", Platform::Core::Object());
    return env;
}

// Without an engine or a life the event is silently dropped.
void queueForecast(int32_t eventId, Platform::Core::EnvPtr env)
{
    if (auto engine = Life::LifeEngine::GetInstance(); engine && engine->lifeData()) {
        engine->lifeData()->forecastedEvent().push_back(Life::GameForecastedEvent{eventId, std::move(env)});
    }
}

// Months of salary owed per fighter (character id): the first salary settlement of each fighter
// counts. Read once per care pass: the settlement list is handed out as a copy.
std::unordered_map<int32_t, int32_t> owedMonths()
{
    std::unordered_map<int32_t, int32_t> owed;
    auto engine = Life::LifeEngine::GetInstance();
    if (!engine || !engine->lifeSettlement()) {
        return owed;
    }
    for (const auto& settlement : engine->lifeSettlement()->Settlements()) {
        if (settlement && settlement->sourceType == static_cast<int32_t>(Settlement::SettlementSourceType::Recruit)) {
            // try_emplace keeps the first entry: settlements of 2 and then 5 unpaid times for one
            // fighter give 2.
            owed.try_emplace(settlement->sourceId, settlement->unpaidTimes);
        }
    }
    return owed;
}

} // namespace

void RecruitStore::Update()
{
    ++updateTick;
    // The remainder 1 makes the very first tick a care pass: with a period of 10, ticks 1, 11 and
    // 21 do the work.
    if (updateTick % CarePeriod != 1) {
        return;
    }
    using Life::SubPropertyType;
    const auto owedByFighter = owedMonths();
    for (const auto& recruit : recruitedCharacters) {
        if (!recruit || !recruit->LifeData || !recruit->LifeData->property) {
            continue;
        }
        const auto& property = *recruit->LifeData->property;
        if (auto hp = property.GetProperty(SubPropertyType::HitPoint); hp && hp->value() < hp->max()) {
            // Two percent of the maximum, cut to a whole number: a maximum of 240 gives 4.8, so 4
            // points per pass. The min below stops the healing at the maximum.
            const auto heal = static_cast<int32_t>(static_cast<float>(hp->max()) * 0.02f);
            hp->SetValue(std::min(hp->max(), hp->value() + heal));
        }
        // The player's own character is healed like the others but has no loyalty to track and
        // raises no loyalty events.
        if (recruit->isPlayer) {
            continue;
        }
        const auto owedIt = owedByFighter.find(recruit->Character ? recruit->Character->Id : 0);
        const int32_t owed = owedIt == owedByFighter.end() ? 0 : owedIt->second;
        const auto team = recruit->GetTeam();
        // A fighter without a team counts as resting, the same as one in an idle team.
        const bool atWork = team && team->curState != TeamState::Idle;
        auto loyalty = property.GetProperty(SubPropertyType::Loyalty);
        if (!loyalty) {
            continue;
        }
        // Work costs loyalty and debt makes it worse: working and owed -5, working and paid -1,
        // resting and owed -1. Only a fighter who rests and is owed nothing gains 1.
        const int32_t change = atWork ? (owed >= 1 ? -5 : -1) : (owed >= 1 ? -1 : 1);
        loyalty->SetValue(std::clamp(loyalty->value() + change, 0, loyalty->max()));
        if (loyalty->value() <= kLowLoyalty) {
            // At 0 both calls are made, low loyalty first. They only add to the forecast list, so
            // the fighters being looped over are not changed.
            onCharacterLoyaltyLow(recruit);
            if (loyalty->value() <= 0) {
                onCharacterUnHappy(recruit);
            }
        }
    }
    for (const auto& team : teams) {
        // An event queued for a team takes its turn: the team neither rests nor sets out in this
        // pass.
        if (team && !CheckForecastedEvent(team)) {
            UpdateTeam(team);
        }
    }
    if (!teams.empty() && teams.front() && !teams.front()->isInteractive) {
        teams.front()->isInteractive = true;
    }
}

void RecruitStore::onCharacterLoyaltyLow(const RecruitCharacterPtr& recruit)
{
    const auto tables = Items::ItemConfig::Tables();
    auto evt = tables && tables->TbEvent ? tables->TbEvent->GetOrDefault(kLowLoyaltyEvent) : nullptr;
    // Only a draw of 0.9 or more goes on, one pass in ten on average: 0.85 stops here, 0.95
    // continues.
    if (Platform::Core::Random::Default().Value() < 1.0f - kLowLoyaltyChance) {
        return;
    }
    if (!Utils::GameEventHelper::IsGameEventValid(evt)) {
        return;
    }
    queueForecast(kLowLoyaltyEvent, fighterEnv(*recruit));
}

// Unlike the low-loyalty event this one has no chance or validity check, so it is queued at each
// care pass that finds the loyalty at 0.
void RecruitStore::onCharacterUnHappy(const RecruitCharacterPtr& recruit)
{
    queueForecast(kUnhappyEvent, fighterEnv(*recruit));
}

// Returns true when at least one event was queued, which makes Update skip the team's own actions.
// Only an idle team at a known place qualifies, and then in about one pass out of five.
bool RecruitStore::CheckForecastedEvent(const RecruitTeamPtr& team)
{
    const float r = Platform::Core::Random::Default().Value();
    if (team->curState != TeamState::Idle || r >= kPlaceEventChance || !team->curPlace) {
        return false;
    }
    const auto tables = Items::ItemConfig::Tables();
    if (!tables || !tables->TbEventPlaceTrigger || !tables->TbEvent) {
        return false;
    }
    auto env = std::make_shared<Platform::Core::Env>();
    auto members = std::make_shared<Platform::Core::ObjectList>();
    for (const auto& role : team->roles) {
        // The list holds character records, not fighters. A null member leaves an empty value, so
        // positions still match the team's.
        members->push_back(role ? Platform::Core::Object(role->Character) : Platform::Core::Object());
    }
    env->Set("exploreRecruits", Platform::Core::Object(members));
    env->Set("exploreTeam", Platform::Core::Object(team));
    bool queued = false;
    for (const auto& trigger : tables->TbEventPlaceTrigger->GetByPlace(team->curPlace->Id)) {
        // Each trigger gets its own draw, so one visit can queue several events. They all share
        // the one environment, and a value set in it by one event is seen by the others.
        const float draw = Platform::Core::Random::Default().Value();
        auto evt = tables->TbEvent->GetOrDefault(trigger->Event);
        if (draw < trigger->Probability && Utils::GameEventHelper::IsGameEventValid(evt, env)) {
            queueForecast(trigger->Event, env);
            queued = true;
        }
    }
    return queued;
}

// Acts only for idle AI teams at a known place; the two methods it calls rely on that and read
// curPlace unchecked. Rest comes before work.
void RecruitStore::UpdateTeam(const RecruitTeamPtr& team)
{
    if (!team->isAI || team->curState != TeamState::Idle || !team->curPlace) {
        return;
    }
    if (!autoRecoveryTeam(team)) {
        autoStartDart(team);
    }
}

// Returns whether rest is needed, not whether it happened. A team below half health with 300 coins
// gets true without visiting the inn, which keeps UpdateTeam from sending it out wounded.
bool RecruitStore::autoRecoveryTeam(const RecruitTeamPtr& team)
{
    auto engine = Life::LifeEngine::GetInstance();
    if (!engine || !engine->lifeData()) {
        return false;
    }
    const int32_t money = engine->lifeData()->moneyInventory->DefaultMoneyCount();
    const bool need = NeedsRest(*team, money);
    if (need && money >= kInnCost) {
        auto args = std::make_shared<Platform::Core::ObjectList>();
        args->push_back(Platform::Core::Object(team->curPlace->Id));
        // The command takes a list of teams, so this one is wrapped in a list of its own.
        auto only = std::make_shared<Platform::Core::ObjectList>();
        only->push_back(Platform::Core::Object(team));
        args->push_back(Platform::Core::Object(only));
        args->push_back(Platform::Core::Object(1));
        // Told not to ask, the inn pays and restores within this call.
        Expression::ExpressionExecutor::Execute("RecoveryTeam", "", args, nullptr).Forget();
    }
    return need;
}

// With low loyalty alone, 499 coins give false and 500 give true; below half health the answer is
// true whatever the money.
bool RecruitStore::NeedsRest(const RecruitTeam& team, int32_t money)
{
    // Low loyalty sends a team to the inn only when the agency can pay; a wounded team that cannot
    // pay waits where it is.
    return Commands::HasTeamNeedRecovery::BelowHalfHealth(team) ||
           (money >= kInnCost && Commands::HasTeamNeedRecovery::LowOnLoyalty(team));
}

// Picks one random offer of the place's dart store and sends the team on it. Each failed check
// returns with the team still idle, so a later care pass can try again.
void RecruitStore::autoStartDart(const RecruitTeamPtr& team)
{
    auto engine = Life::LifeEngine::GetInstance();
    if (!engine || !engine->lifeTime() || !engine->onGoingDartMgr()) {
        return;
    }
    auto store = Escort::DartStoreMgr::Instance().GetDartStore(team->curPlace->Id);
    if (!store) {
        return;
    }
    store->Refresh(*engine->lifeTime(), false);
    // An empty list must stop here: the random index below is valid only when there is at least
    // one dart.
    if (store->darts.empty()) {
        return;
    }
    const auto pick = store->darts[static_cast<size_t>(
        Platform::Core::Random::Default().Range(0, static_cast<int32_t>(store->darts.size())))];
    if (!pick || !pick->To) {
        return;
    }
    // The roads may have changed since the offer was made (the world map rebuilds them as its
    // areas open): without a route the team starts nothing and stays idle.
    const auto roads = store->GetDartRoads(pick->To->Id);
    if (!roads || roads->empty()) {
        return;
    }
    auto task = Escort::OnGoingRouteTask::Create<Escort::OnGoingDartTask>(pick, team, *roads);
    // Set before addTask, so the manager receives the task with its speed in place.
    task->speed = kAutoDartSpeed;
    if (!engine->onGoingDartMgr()->addTask(task)) {
        return;
    }
    // Changed only after the manager accepted the task; a refused one would otherwise leave the
    // team moving with nothing to carry out. From here on UpdateTeam passes the team over, and its
    // members lose loyalty as working fighters.
    team->curState = TeamState::Moving;
    HotfixFramework::Runtime::UIExtension::ShowToast("镖队出发!", 3000);
}

} // namespace HotfixGamePlay::Recruit
