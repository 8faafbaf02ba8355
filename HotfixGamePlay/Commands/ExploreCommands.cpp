// The exploration commands and the registration of the journeys' commands.
#include "HotfixGamePlay/Commands/ExploreCommands.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Commands/ExploreTeamSelect.h"
#include "HotfixGamePlay/Commands/RecoveryCommands.h"
#include "HotfixGamePlay/Escort/ExploreTaskMgr.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Expression/CommandRegistration.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/EventTriggerHelper.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Platform/Core/Convert.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <algorithm>

namespace HotfixGamePlay::Commands {

using Expression::CommandHelper;
using Platform::Core::Object;
using Platform::Tasks::Task;

namespace {

// A non-null result promises life data, exploration store and clock, so callers use these three
// without further checks. The pointer does not own the engine; DoExplore therefore uses it only
// before its wait.
Life::LifeEngine* runningGame()
{
    auto engine = Life::LifeEngine::GetInstance();
    return engine && engine->lifeData() && engine->lifeExplore() && engine->lifeTime() ? engine.get() : nullptr;
}

// The chosen event runs to its end before the command finishes; its failure is the command's.
Task<void> runExploreEvent(std::shared_ptr<cfg::GameEvent> gameEvent,
                           Platform::Tasks::TaskCompletionSource<void> finished)
{
    // DoExplore starts this coroutine with Forget and waits on the completion source instead. An
    // exception has to be passed on through that source, because otherwise it would not reach the
    // command and the wait would not end.
    try {
        auto run = Life::EventTriggerHelper::Trigger(std::move(gameEvent));
        co_await run;
        finished.TrySetResult();
    } catch (...) {
        finished.TrySetException(std::current_exception());
    }
}

} // namespace

Task<Object> ExploreNearby::Resolve(std::string, Platform::Core::ObjectListPtr, Platform::Core::EnvPtr)
{
    // Without a running game only the refresh is skipped; the team choice still runs and does its
    // own checks. The command finishes without waiting for the player to choose.
    if (auto* game = runningGame()) {
        game->lifeExplore()->Refresh(*game->lifeTime(), false);
    }
    // The exploration form takes a team with its offers and closes on anything else, so the
    // player first chooses the team, as the post station's commission entry lets them.
    ExploreTeamSelect::selectExploreTeam();
    return CommandHelper::Done(this);
}

Task<Object> RefreshExplore::Resolve(std::string, Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr)
{
    // A missing list or an empty one means not forced.
    const bool force = args && !args->empty() && Platform::Core::Convert::ToBoolean((*args)[0]);
    auto* game = runningGame();
    if (!game) {
        return Task<Object>::FromResult(Object(false));
    }
    auto& store = *game->lifeExplore();
    // Paying for a roll that does not happen would take the money for nothing.
    if (!force && !store.RefreshDue(*game->lifeTime())) {
        return Task<Object>::FromResult(Object(false));
    }
    auto& wallet = *game->lifeData()->moneyInventory;
    // The tests run from left to right, and DiscardItem comes last because it is the one that
    // takes money. With 499 coins the count test stops before it and the toast appears; with
    // exactly 500 the payment is tried. A failed payment also ends here, with the offers left as
    // they were.
    if (!wallet.DefaultMoneyItem() || wallet.DefaultMoneyCount() < Cost ||
        !wallet.DiscardItem(wallet.DefaultMoneyItem(), Cost)) {
        HotfixFramework::Runtime::UIExtension::ShowToast("银两不足", 3000);
        return Task<Object>::FromResult(Object(false));
    }
    // Rolls only after the payment succeeded. Passing force on matters, since a forced call may
    // arrive here while no refresh is due.
    store.Refresh(*game->lifeTime(), force);
    return Task<Object>::FromResult(Object(true));
}

Task<Object> DoExplore::Resolve(std::string, Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr env)
{
    const int32_t ruleId = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 0, "DoExplore"));
    auto* game = runningGame();
    if (!game) {
        co_return Object();
    }
    // A reference to the store's own list, so the erase below really takes the offer away.
    auto& offers = game->lifeExplore()->Explores();
    const auto it =
        std::find_if(offers.begin(), offers.end(), [ruleId](const auto& rule) { return rule && rule->Id == ruleId; });
    // Asking for the same id again ends here, unless a refresh has put it back on offer.
    if (it == offers.end()) {
        co_return Object();
    }
    // Copied before the erase, which invalidates the iterator; the message and the event lookup
    // below still need the rule.
    const auto rule = *it;
    // Hands the caller's recruits to the current node before its event can run. Without an
    // environment a null value is written, which replaces whatever an earlier exploration left
    // under this key.
    if (const auto& node = game->lifeData()->current) {
        node->Environment()->Set("exploreRecruits", env ? env->Get("exploreRecruits") : Object());
    }
    offers.erase(it);
    // Sent before the dialogue appears, so listeners hear of the start even if the player then
    // closes the dialogue. The offer is used up in that case too.
    if (const auto messenger = HotfixFramework::Runtime::GameEntry::Messenger()) {
        messenger->SendEvent(EventName::GAME_EXPLORE_START, Object(rule));
    }
    const auto tables = Items::ItemConfig::Tables();
    // Null when the tables or the event table are missing or the id is unknown; the dialogue then
    // has an empty text.
    auto gameEvent = tables && tables->TbEvent ? tables->TbEvent->GetOrDefault(rule->EventId) : nullptr;

    // Shared by the two ways out of the dialogue: the choice completes it when the event's run
    // ends, the cancel action at once.
    Platform::Tasks::TaskCompletionSource<void> finished;
    auto line = std::make_shared<UI::DialogueLine>();
    line->title = "探索";
    line->text = gameEvent ? gameEvent->Description : std::string();
    line->choices.push_back(
        UI::DialogueChoice{"确定", [gameEvent, finished] { runExploreEvent(gameEvent, finished).Forget(); }});
    line->onCancel = [finished]() mutable { finished.TrySetResult(); };
    // When the dialogue is not shown, no action may ever complete the source, so the command
    // returns instead of waiting.
    if (!UI::DialogueHelper::Show(line)) {
        co_return Object();
    }
    auto done = finished.GetTask();
    co_await done;
    co_return Object();
}

Task<Object> CompleteExplore::Resolve(std::string, Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr env)
{
    const int32_t success = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 0, "CompleteExplore"));
    if (env) {
        // Yields null when the key is missing or holds something other than a team; the command
        // then changes nothing and still finishes normally.
        if (auto team = env->Get("exploreTeam").As<Recruit::RecruitTeam>()) {
            Escort::ExploreTaskMgr::Instance().CompleteTeamExplore(team, success);
        }
    }
    return CommandHelper::Done(this);
}

// Each line ties a class to its full type name and to its command name. Both are plain text the
// compiler does not compare with the class, so a renamed class needs its strings checked by hand.
void RegisterJourneyCommands(Platform::Core::Assembly& assembly)
{
    using Expression::AddCommand;
    AddCommand<ExploreNearby>(assembly, "HotfixGamePlay.Commands.ExploreNearby", "ExploreNearby");
    AddCommand<CompleteExplore>(assembly, "HotfixGamePlay.Commands.CompleteExplore", "CompleteExplore");
    AddCommand<DoExplore>(assembly, "HotfixGamePlay.Commands.DoExplore", "DoExplore");
    AddCommand<RefreshExplore>(assembly, "HotfixGamePlay.Commands.RefreshExplore", "RefreshExplore");
    AddCommand<HasTeamNeedRecovery>(assembly, "HotfixGamePlay.Commands.HasTeamNeedRecovery", "HasTeamNeedRecovery");
    AddCommand<TRecoveryTeam>(assembly, "HotfixGamePlay.Commands.TRecoveryTeam", "TRecoveryTeam");
    AddCommand<RecoveryTeam>(assembly, "HotfixGamePlay.Commands.RecoveryTeam", "RecoveryTeam");
}

} // namespace HotfixGamePlay::Commands
