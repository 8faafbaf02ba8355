// Loading the configuration tables in their groups.
#include "HotfixCommon/Config/Tables.h"

#include "Platform/Tasks/TaskCompletionSource.h"

#include <stdexcept>
#include <vector>

namespace cfg {

namespace {

// One table: ask the loader for its file, build the table, put it in place.
template <typename T>
Platform::Tasks::Task<void> loadTable(std::shared_ptr<Tables> self, std::shared_ptr<T> Tables::*member,
                                      TableLoader loader, std::string file)
{
    std::shared_ptr<ConfigByteBuffer> buffer = co_await loader(file);
    // The table is built in full before the member is touched, so if the constructor throws, the
    // member keeps its earlier value. The local shared_ptr keeps the buffer alive while the
    // constructor reads it.
    auto table = std::make_shared<T>(buffer.get());
    (*self).*member = std::move(table);
}

// Completes when every load succeeded; fails as soon as the first failure is seen (the loads still
// running go on and put their tables in place when they finish).
Platform::Tasks::Task<void> allOrFirstFailure(std::vector<Platform::Tasks::Task<void>> loads)
{
    // Shared with the waiting coroutines below, which can outlive this one: after a first failure
    // this function ends while other loads still run and need the source and the count.
    struct State
    {
        Platform::Tasks::TaskCompletionSource<void> Source;
        // Loads not finished yet, counted down for failures as well as successes. It is a plain
        // number, so two loads must not finish on different threads at once.
        size_t Remaining = 0;
    };
    auto state = std::make_shared<State>();
    state->Remaining = loads.size();
    Platform::Tasks::Task<void> all = state->Source.GetTask();
    // With no loads the loop below never runs and nothing else would complete the source.
    if (loads.empty()) {
        state->Source.TrySetResult();
    }
    for (const auto& load : loads) {
        // The lambda captures nothing and takes the task and the state as by-value parameters.
        // These are kept in the coroutine frame, whereas captures would be lost with the temporary
        // lambda at the end of the statement.
        [](Platform::Tasks::Task<void> t, std::shared_ptr<State> s) -> Platform::Tasks::Task<void> {
            try {
                co_await t;
            } catch (...) {
                // The first outcome to reach the source decides. If the second of three loads to
                // finish fails, the exception is set with Remaining at 2, and the TrySetResult
                // made when it reaches 0 comes too late to matter.
                s->Source.TrySetException(std::current_exception());
            }
            if (--s->Remaining == 0) {
                s->Source.TrySetResult();
            }
        }(load, state)
            .Forget();
    }
    co_await all;
}

} // namespace

// Starts the loads of one group without awaiting each in turn, then waits for them together. All
// passes both kinds of test below, since it is neither Game nor Basic.
Platform::Tasks::Task<void> Tables::loadGroup(Group group, TableLoader loader)
{
    if (!loader) {
        throw std::invalid_argument("Tables: no table loader given");
    }
    // Handed to each load so that the container lives until its last table is stored.
    // shared_from_this throws unless a shared_ptr already owns the container.
    auto self = shared_from_this();
    std::vector<Platform::Tasks::Task<void>> loads;
    if (group != Group::Game) {
        // The class is written with ::cfg:: because inside Tables the plain name means the data
        // member.
        loads.push_back(loadTable<::cfg::TbSoundConfig>(self, &Tables::TbSoundConfig, loader, "tbsoundconfig"));
    }
    if (group != Group::Game) {
        loads.push_back(loadTable<::cfg::TbTexts>(self, &Tables::TbTexts, loader, "tbtexts"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbItem>(self, &Tables::TbItem, loader, "tbitem"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbEvent>(self, &Tables::TbEvent, loader, "tbevent"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbCharacter>(self, &Tables::TbCharacter, loader, "tbcharacter"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbQuest>(self, &Tables::TbQuest, loader, "tbquest"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbPlace>(self, &Tables::TbPlace, loader, "tbplace"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbCommand>(self, &Tables::TbCommand, loader, "tbcommand"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbItemGenRule>(self, &Tables::TbItemGenRule, loader, "tbitemgenrule"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbShopRule>(self, &Tables::TbShopRule, loader, "tbshoprule"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbTalkRule>(self, &Tables::TbTalkRule, loader, "tbtalkrule"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbCharacterGenRule>(self, &Tables::TbCharacterGenRule, loader, "tbcharactergenrule"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbCharacterSpecialProp>(self, &Tables::TbCharacterSpecialProp, loader, "tbcharacterspecialprop"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbPlacePurchaseRule>(self, &Tables::TbPlacePurchaseRule, loader, "tbplacepurchaserule"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbExploreRule>(self, &Tables::TbExploreRule, loader, "tbexplorerule"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbEventTimeTrigger>(self, &Tables::TbEventTimeTrigger, loader, "tbeventtimetrigger"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbGameSkill>(self, &Tables::TbGameSkill, loader, "tbgameskill"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbBattleRule>(self, &Tables::TbBattleRule, loader, "tbbattlerule"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbForgeRule>(self, &Tables::TbForgeRule, loader, "tbforgerule"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbDartRule>(self, &Tables::TbDartRule, loader, "tbdartrule"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbPlaceChallenge>(self, &Tables::TbPlaceChallenge, loader, "tbplacechallenge"));
    }
    if (group != Group::Basic) {
        loads.push_back(loadTable<::cfg::TbEventPlaceTrigger>(self, &Tables::TbEventPlaceTrigger, loader, "tbeventplacetrigger"));
    }
    co_await allOrFirstFailure(std::move(loads));
}

Platform::Tasks::Task<void> Tables::LoadBasicConfigAsync(TableLoader loader)
{
    co_await loadGroup(Group::Basic, std::move(loader));
}

Platform::Tasks::Task<void> Tables::LoadGameConfigAsync(TableLoader loader)
{
    // A coroutine holds this only as a raw pointer, so self keeps the container alive across the
    // wait.
    auto self = shared_from_this();
    co_await self->loadGroup(Group::Game, std::move(loader));
    // Needs both the places and the characters, so it runs after the whole group is in; a failed
    // load throws above and places nobody.
    self->TbPlace->PlaceInitialCharacters(*self->TbCharacter);
}

Platform::Tasks::Task<void> Tables::LoadRoadsAsync(TableLoader loader)
{
    if (!loader) {
        throw std::invalid_argument("Tables: no table loader given");
    }
    std::shared_ptr<ConfigByteBuffer> buffer = co_await loader(RoadFileName);
    // A task that succeeds with a null buffer also counts as a failure, since the buffer is
    // dereferenced below.
    if (!buffer) {
        throw ConfigError(std::string(RoadFileName) + ": the road file could not be read");
    }
    // Before :: only types and namespaces are looked up, so TbPlace is the class here and not the
    // member. AddRoads is called without an object and works while that member is still null.
    TbPlace::AddRoads(*buffer);
}

Platform::Tasks::Task<void> Tables::LoadAsync(TableLoader loader)
{
    auto self = shared_from_this();
    co_await self->loadGroup(Group::All, std::move(loader));
    // Runs after all the tables are stored, so each one can reach the others through the
    // container.
    self->ResolveRef();
}

// Passes the whole container to each loaded table and skips null members, so it can be called with
// just one group in place without dereferencing a missing table here.
void Tables::ResolveRef()
{
    if (TbSoundConfig) {
        TbSoundConfig->ResolveRef(*this);
    }
    if (TbTexts) {
        TbTexts->ResolveRef(*this);
    }
    if (TbItem) {
        TbItem->ResolveRef(*this);
    }
    if (TbEvent) {
        TbEvent->ResolveRef(*this);
    }
    if (TbCharacter) {
        TbCharacter->ResolveRef(*this);
    }
    if (TbQuest) {
        TbQuest->ResolveRef(*this);
    }
    if (TbPlace) {
        TbPlace->ResolveRef(*this);
    }
    if (TbCommand) {
        TbCommand->ResolveRef(*this);
    }
    if (TbItemGenRule) {
        TbItemGenRule->ResolveRef(*this);
    }
    if (TbShopRule) {
        TbShopRule->ResolveRef(*this);
    }
    if (TbTalkRule) {
        TbTalkRule->ResolveRef(*this);
    }
    if (TbCharacterGenRule) {
        TbCharacterGenRule->ResolveRef(*this);
    }
    if (TbCharacterSpecialProp) {
        TbCharacterSpecialProp->ResolveRef(*this);
    }
    if (TbPlacePurchaseRule) {
        TbPlacePurchaseRule->ResolveRef(*this);
    }
    if (TbExploreRule) {
        TbExploreRule->ResolveRef(*this);
    }
    if (TbEventTimeTrigger) {
        TbEventTimeTrigger->ResolveRef(*this);
    }
    if (TbGameSkill) {
        TbGameSkill->ResolveRef(*this);
    }
    if (TbBattleRule) {
        TbBattleRule->ResolveRef(*this);
    }
    if (TbForgeRule) {
        TbForgeRule->ResolveRef(*this);
    }
    if (TbDartRule) {
        TbDartRule->ResolveRef(*this);
    }
    if (TbPlaceChallenge) {
        TbPlaceChallenge->ResolveRef(*this);
    }
    if (TbEventPlaceTrigger) {
        TbEventPlaceTrigger->ResolveRef(*this);
    }
}

} // namespace cfg
