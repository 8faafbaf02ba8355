// Hiring, pay changes, dismissals and the recruit, team and commission forms.
#include "HotfixGamePlay/Commands/RecruitCommands.h"

#include "HotfixGamePlay/Commands/CommandMenu.h"
#include "HotfixGamePlay/Escort/DartBaseConfig.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/Settlement/SettlementStore.h"
#include "HotfixGamePlay/UI/OpenDartStoreParam.h"
#include "Platform/Core/Convert.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace HotfixGamePlay::Commands {

using Expression::CommandHelper;
using HotfixCommon::EUIFormId;
using Platform::Core::EnvPtr;
using Platform::Core::Object;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;
using Recruit::RecruitCharacterPtr;
using Settlement::MoneySettlement;
using Settlement::SettlementSourceType;

namespace {

// Gives the engine only when its recruit store, life data and clock are all there, so callers may
// dereference those three. The base config and the settlement store are not covered and need their
// own test.
std::shared_ptr<Life::LifeEngine> runningGame()
{
    auto engine = Life::LifeEngine::GetInstance();
    return engine && engine->lifeRecruit() && engine->lifeData() && engine->lifeTime() ? engine : nullptr;
}

// Takes `amount` of the wallet's main coin; nothing when it holds less.
bool pay(Life::LifeEngine& engine, int32_t amount)
{
    auto& wallet = *engine.lifeData()->moneyInventory;
    return wallet.DefaultMoneyItem() && wallet.DiscardItem(wallet.DefaultMoneyItem(), amount);
}

// The salary is an expense, so its sign is turned: a Salary of 300 gives -300. Adding and removing
// both build the entry here, so source type and character id agree. The fighter must have a
// Character.
MoneySettlement salaryOf(const Recruit::RecruitCharacter& fighter)
{
    return MoneySettlement(-fighter.Salary, SettlementSourceType::Recruit, fighter.Character->Id);
}

// The ids of the environment's "characters" list; none when it is missing or holds anything but
// ints.
std::optional<std::vector<int32_t>> characterIds(const EnvPtr& env)
{
    if (!env) {
        return std::nullopt;
    }
    const Object characters = env->Get("characters");
    if (!characters.Is<Platform::Core::ObjectList>()) {
        return std::nullopt;
    }
    std::vector<int32_t> ids;
    for (const auto& entry : characters.Get<Platform::Core::ObjectList>()) {
        // One entry of another kind voids the whole list instead of being skipped, so the callers
        // change nobody on a malformed list. An empty list is valid and gives an empty vector, for
        // which they answer true.
        if (entry.Kind() != Platform::Core::ObjectKind::Int32) {
            return std::nullopt;
        }
        ids.push_back(entry.Get<int32_t>());
    }
    return ids;
}

// Builds a separate list, so hiring or dismissing later does not change the length of what a form
// was given.
Platform::Core::ObjectListPtr listOf(const auto& items)
{
    auto list = std::make_shared<Platform::Core::ObjectList>();
    for (const auto& item : items) {
        list->push_back(Object(item));
    }
    return list;
}

} // namespace

// A match has a non-null Character, and callers rely on that when they read its name or id without
// a test. Without a running game the answer is null, the same as for an unknown id.
RecruitCharacterPtr RecruitRoster::FindHired(int32_t id)
{
    const auto engine = runningGame();
    if (!engine) {
        return nullptr;
    }
    for (const auto& fighter : engine->lifeRecruit()->RecruitedCharacters()) {
        if (fighter && fighter->Character && fighter->Character->Id == id) {
            return fighter;
        }
    }
    return nullptr;
}

bool RecruitRoster::Dismiss(const RecruitCharacterPtr& fighter)
{
    const auto engine = runningGame();
    // The agency's own character is its first fighter and its life: it never leaves.
    if (!engine || !fighter || fighter->isPlayer) {
        return false;
    }
    // The fighter is matched by pointer, not by id. The team and salary steps below run even when
    // it is not on the hired list; only the result tells the two cases apart.
    auto& hired = engine->lifeRecruit()->RecruitedCharacters();
    const auto at = std::find(hired.begin(), hired.end(), fighter);
    const bool removed = at != hired.end();
    if (removed) {
        hired.erase(at);
    }
    if (auto team = fighter->GetTeam()) {
        std::erase(team->roles, fighter);
        // A team that still carries goods stays, even without members.
        if (team->roles.empty() && (!team->inventory || team->inventory->Empty())) {
            std::erase(engine->lifeRecruit()->Teams(), team);
        }
        // Cleared after the team's own list has lost the fighter, so both directions of the link
        // are gone; otherwise the fighter would still name a team it no longer belongs to.
        fighter->Team.reset();
    }
    // The salary entry is built from the character's id, so a fighter without a Character has none
    // to remove.
    if (engine->lifeSettlement() && fighter->Character) {
        engine->lifeSettlement()->Remove(salaryOf(*fighter));
    }
    return removed;
}

Task<Object> OpenRecruitUI::Resolve(std::string /*arg*/, ObjectListPtr /*args*/, EnvPtr /*env*/)
{
    // The base config is required as well, because its counters go into the refresh. Refreshing
    // comes before the offers are copied, so the form opens with the renewed ones.
    if (const auto engine = runningGame(); engine && engine->dartBaseConfig()) {
        auto& config = *engine->dartBaseConfig();
        engine->lifeRecruit()->Refresh(*engine->lifeTime(), false, config.characterCounter, config.forgeCounter);
        // A copy of the offers: the form reads the store again after each hire.
        Items::ItemNotices::OpenOrRefocus(EUIFormId::UIRecruitPanel, Object(listOf(engine->lifeRecruit()->Recruits())));
    }
    return CommandHelper::Done(this);
}

Task<Object> OpenTeamUI::Resolve(std::string /*arg*/, ObjectListPtr /*args*/, EnvPtr /*env*/)
{
    if (const auto engine = runningGame()) {
        Items::ItemNotices::OpenOrRefocus(EUIFormId::UIRecruitedTeam, Object(listOf(engine->lifeRecruit()->Teams())));
    }
    return CommandHelper::Done(this);
}

Task<Object> OpenDartStore::Resolve(std::string /*arg*/, ObjectListPtr /*args*/, EnvPtr /*env*/)
{
    const auto engine = runningGame();
    if (!engine) {
        return CommandHelper::Done(this);
    }
    const auto& teams = engine->lifeRecruit()->Teams();
    const auto idle = std::find_if(teams.begin(), teams.end(),
                                   [](const auto& team) { return team && team->curState == Recruit::TeamState::Idle; });
    // Only the first idle team is considered: if it stands at no place, no form opens, even when a
    // later idle team does stand at one.
    if (idle != teams.end() && (*idle)->curPlace) {
        auto param = std::make_shared<UI::OpenDartStoreParam>();
        // The place's id selects the store, and the parameter carries store and team together so
        // that the form works on the same pair.
        param->Store = Escort::DartStoreMgr::Instance().GetDartStore((*idle)->curPlace->Id);
        param->Team = *idle;
        Items::ItemNotices::OpenOrRefocus(EUIFormId::UIDartStore, Object(param));
    }
    return CommandHelper::Done(this);
}

bool RecruitNPC::HasRoom(const Life::LifeEngine& engine)
{
    const auto& base = engine.dartBaseConfig();
    // The size is widened to a signed 64-bit number, which avoids comparing signed with unsigned.
    // At room level 1 the limit is 1 x 2 + 2 = 4: with 3 hired there is room, with 4 there is
    // none.
    const auto hired =
        engine.lifeRecruit() ? static_cast<int64_t>(engine.lifeRecruit()->RecruitedCharacters().size()) : 0;
    // Without a base config there is no limit to apply, so the answer is true.
    return !base || hired < base->MaxRecruitCount();
}

Task<Object> RecruitNPC::Resolve(std::string /*arg*/, ObjectListPtr args, EnvPtr /*env*/)
{
    // Read before the game is looked up, so a missing id fails the command even when no game is
    // running.
    const int32_t id = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 0, "RecruitNPC"));
    const auto engine = runningGame();
    if (!engine) {
        return CommandHelper::Done(this);
    }
    auto& store = *engine->lifeRecruit();
    auto& offers = store.Recruits();
    const auto at = std::find_if(offers.begin(), offers.end(), [id](const RecruitCharacterPtr& fighter) {
        return fighter && fighter->Character && fighter->Character->Id == id;
    });
    if (at == offers.end()) {
        return CommandHelper::Done(this);
    }
    // A copy of the pointer, not a reference into the list: the erase below invalidates `at`, and
    // the fighter is still needed afterwards for its salary entry.
    const RecruitCharacterPtr fighter = *at;
    // The recruit card refuses a full house before it asks; a table row or a script running the
    // command by name meets the same refusal here.
    if (!HasRoom(*engine)) {
        CommandMenu::Toast(RoomsFull);
        return CommandHelper::Done(this);
    }
    // In the month's second half the fighter is paid at the month's end only.
    if (engine->lifeTime()->minutes < FreeHireMinute && !pay(*engine, fighter->Salary)) {
        // Reached only when a salary was due and the wallet refused it. The minute is tested
        // first, so from 21600 on (15 days of 1440 minutes) the wallet is not touched: a hire at
        // minute 21599 pays, one at 21600 does not.
        CommandMenu::Toast("银两不足");
        return CommandHelper::Done(this);
    }
    // The lists change only after the room and payment checks have passed, so a refused fighter
    // stays among the offers and can be hired later.
    store.RecruitedCharacters().push_back(fighter);
    offers.erase(at);
    // The salary entry is made whether or not a first salary was paid above.
    if (engine->lifeSettlement()) {
        engine->lifeSettlement()->ForceAdd(std::make_shared<MoneySettlement>(salaryOf(*fighter)));
    }
    return CommandHelper::Done(this);
}

Task<Object> RecruitChangeSalary::Resolve(std::string /*arg*/, ObjectListPtr args, EnvPtr env)
{
    // Read first: a missing change fails the command even without fighters.
    const int32_t change = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 0, "ChangeSalary"));
    const auto ids = characterIds(env);
    if (!ids) {
        return Task<Object>::FromResult(Object(false));
    }
    // May be null, but FindHired then finds nobody, so the loop changes nothing and the answer is
    // still true.
    const auto engine = runningGame();
    for (const int32_t id : *ids) {
        const auto fighter = RecruitRoster::FindHired(id);
        if (!fighter) {
            continue;
        }
        // The 64-bit sum cannot overflow before it is capped: with a maximum of 1000, loyalty 300
        // becomes 800 and 700 becomes 1000. A fighter without properties or without Loyalty still
        // gets the salary change.
        if (auto* property = fighter->GetLifeProperty()) {
            if (auto loyalty = property->GetProperty(Life::SubPropertyType::Loyalty)) {
                // The value is capped at its maximum.
                loyalty->SetValue(static_cast<int32_t>(
                    std::min<int64_t>(static_cast<int64_t>(loyalty->value()) + LoyaltyGain, loyalty->max())));
            }
        }
        // A cut never turns a salary into an income.
        fighter->Salary = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(fighter->Salary) + change, 0,
                                                                   std::numeric_limits<int32_t>::max()));
        // Salary already holds the new amount here: 300 with a change of -500 comes to -200, is
        // held at 0, and the entry added below carries that 0.
        if (engine && engine->lifeSettlement()) {
            // Removed and added again: the new salary is paid last in the month's order.
            engine->lifeSettlement()->Remove(salaryOf(*fighter));
            engine->lifeSettlement()->Add(std::make_shared<MoneySettlement>(salaryOf(*fighter)));
        }
        CommandMenu::Toast(fighter->Character->Name + " 俸禄变更");
    }
    return Task<Object>::FromResult(Object(true));
}

Task<Object> RecruitSelfDismiss::Resolve(std::string /*arg*/, ObjectListPtr /*args*/, EnvPtr env)
{
    const auto ids = characterIds(env);
    if (!ids) {
        return Task<Object>::FromResult(Object(false));
    }
    // Each id is looked up anew because Dismiss shortens the hired list, so no iterator into it
    // may be kept across rounds. Unknown ids are passed over, and the player's character is
    // refused inside Dismiss.
    for (const int32_t id : *ids) {
        if (const auto fighter = RecruitRoster::FindHired(id)) {
            RecruitRoster::Dismiss(fighter);
        }
    }
    // Sent once after the loop, not per fighter, and also when nobody left.
    CommandMenu::SendRecruitedChange();
    return Task<Object>::FromResult(Object(true));
}

Task<Object> DismissRecruit::Resolve(std::string /*arg*/, ObjectListPtr args, EnvPtr /*env*/)
{
    const int32_t id = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 0, "DismissRecruit"));
    const auto fighter = RecruitRoster::FindHired(id);
    if (fighter && !fighter->isPlayer) {
        // The coroutine can be suspended here while the game goes on. The local pointer keeps the
        // fighter alive meanwhile, but not its place on the hired list, which is why Dismiss
        // searches that list again.
        const Object answer =
            co_await Expression::ExpressionExecutor::Execute("Confirm", "确定取消雇佣" + fighter->Character->Name + "?",
                                                             std::make_shared<Platform::Core::ObjectList>(), nullptr);
        // The kind is tested before the value is read, so a null or other answer counts as a
        // refusal. Choice 0 is the confirmation, and it returns from here without reaching the
        // notice below.
        if (answer.Kind() == Platform::Core::ObjectKind::Int32 && answer.Get<int32_t>() == 0) {
            // False when the fighter left while the question was open.
            co_return Object(RecruitRoster::Dismiss(fighter));
        }
    }
    CommandMenu::SendRecruitedChange();
    co_return Object();
}

Task<Object> RefreshRecruit::Resolve(std::string /*arg*/, ObjectListPtr /*args*/, EnvPtr /*env*/)
{
    const auto engine = runningGame();
    // The payment must stay last in this condition: a missing game or base config then ends the
    // command before any money is taken. All three cases show the same toast and answer false.
    if (!engine || !engine->dartBaseConfig() || !pay(*engine, Cost)) {
        CommandMenu::Toast("银两不足");
        return Task<Object>::FromResult(Object(false));
    }
    auto& config = *engine->dartBaseConfig();
    engine->lifeRecruit()->RefreshManual(*engine->lifeTime(), config.characterCounter, config.forgeCounter);
    return Task<Object>::FromResult(Object(true));
}

} // namespace HotfixGamePlay::Commands
