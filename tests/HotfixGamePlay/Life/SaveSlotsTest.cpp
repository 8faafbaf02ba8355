// The save slots: the slot list as stored (five at least, more kept, an unreadable one kept aside
// and its games found again), the header's title, description and stored form, entry keys, the
// three keys written together, emptying a slot, a save -> load round trip of a filled game
// compared as JSON, and a process killed while saving leaving every slot readable.
#include "SavedGameTestSupport.h"

#include "HotfixGamePlay/Escort/ExploreTask.h"
#include "HotfixGamePlay/Escort/OnGoingRouteTask.h"
#include "HotfixGamePlay/Items/DoForge.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Framework/Setting/SettingStore.h"
#include "Platform/Framework/Setting/SettingsDatabase.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this variable for the program to declare. The crash test copies it so that its
// child runs with the parent's environment plus one variable of its own.
extern char** environ;

using namespace LifeEngineTests;
using HotfixFramework::Runtime::Json::JsonValue;
using HotfixFramework::Runtime::Json::SaveJson;
using HotfixGamePlay::Life::GameSave;
using HotfixGamePlay::Life::GameSaveEntry;
using HotfixGamePlay::Life::GameSavePtr;
using HotfixGamePlay::Life::SaveKeys;
using HotfixGamePlay::Life::TimeSpan;
using HotfixGamePlay::Recruit::RecruitTeam;

namespace {

// Gives the stored text of a slot list of `count` headers. The one at `firstFull` holds a game and
// the rest are empty: StoredSlots(3, 0) gives one full slot and two empty ones. The default -1
// matches no index, so each slot is empty.
std::string StoredSlots(int count, int firstFull = -1)
{
    std::vector<GameSavePtr> slots;
    for (int i = 0; i < count; ++i) {
        auto slot = std::make_shared<GameSave>();
        slot->IsEmpty = i != firstFull;
        slot->Title = "存档" + std::to_string(i);
        slots.push_back(slot);
    }
    return SaveJson::WriteWrapped(slots);
}

class SaveSlotsTest : public LifeEngineTest
{
protected:
    // Writes a setting past the engine, which is how the tests plant damaged text, text with a
    // wrong value, or the form of an older save.
    void PutSetting(const std::string& key, const std::string& value)
    {
        auto batch = Store().BeginBatch();
        batch.SetString(key, value);
        batch.Commit();
    }
    static JsonValue Parse(const std::string& text) { return JsonValue::parse(text); }
    // A key that isn't stored gives a null value, not an attempt to parse nothing, so a comparison
    // against it fails like any other.
    JsonValue StoredJson(const std::string& key) const
    {
        auto text = Store().GetObjectJson(key);
        return text ? Parse(*text) : JsonValue();
    }

    // A game with something in every part of the save.
    std::shared_ptr<LifeEngine> FilledGame()
    {
        auto engine = NewGame(1);
        FillGame(*engine, *Tables);
        return engine;
    }
};

// The cases share one store and run in order. Each stored text replaces the last, and the case
// without text has to come first, while nothing is stored yet.
TEST_F(SaveSlotsTest, TheSlotListIsPaddedToFiveAndLongerListsStayWhole)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> stored;
        size_t slots;
        size_t empty;
    };
    // Padding adds empty slots: three stored with one full are two empty plus two added, so four
    // of five. Seven stored get none added, so six of seven are empty. A wrapper that holds a
    // string and no list counts like a first run.
    const std::vector<Case> cases = {
        {"first run", std::nullopt, 5, 5},
        {"three stored", StoredSlots(3, 0), 5, 4},
        {"seven stored", StoredSlots(7, 6), 7, 6},
        {"no list inside", R"({"<>RealType":"String","<>Object":"x"})", 5, 5},
    };
    for (const auto& c : cases) {
        if (c.stored) {
            PutSetting(SaveKeys::GameSave, *c.stored);
        }
        auto engine = Engine();
        engine->LoadSaves();
        EXPECT_EQ(engine->saves.size(), c.slots) << c.name;
        // The count is a signed number and the expected one a size_t, hence the cast: EXPECT_EQ
        // would otherwise compare signed with unsigned.
        EXPECT_EQ(std::count_if(engine->saves.begin(), engine->saves.end(), [](auto& s) { return s->IsEmpty; }),
                  static_cast<long>(c.empty))
            << c.name;
    }
}

TEST_F(SaveSlotsTest, AnUnreadableSlotListIsKeptAsideAndItsGamesAreFoundAgain)
{
    // Two games saved, then the list damaged.
    auto engine = NewGame(0);
    ASSERT_TRUE(engine->SaveGameAndWait());
    // The first game has to end before another can be started in slot 3. Leaving slots 1 and 2
    // empty means the saved games aren't next to each other.
    engine->GameEnd();
    ASSERT_TRUE(engine->CreateNewGame(engine->saves[3]).IsSucceeded());
    ASSERT_TRUE(engine->SaveGameAndWait());
    const std::string firstKey = engine->saves[0]->EntryKey;
    const std::string secondKey = engine->saves[3]->EntryKey;
    engine->GameEnd();
    // It begins like a proper list but breaks off inside the first header. No entry key is left in
    // it, so the games found below have to come from elsewhere in the store.
    const std::string damaged = "{\"<>RealType\": \"List<HotfixGamePlay.Life.GameSave>\", \"<>Object\": [{";
    PutSetting(SaveKeys::GameSave, damaged);

    engine->LoadSaves();
    EXPECT_TRUE(engine->savesUnreadable());
    EXPECT_EQ(Store().GetString(SaveKeys::GameSaveBackup), damaged) << "the damaged text is kept as it was";
    ASSERT_EQ(engine->saves.size(), 5u);
    // The keys go into a set because the test doesn't fix which slot a found game lands in, just
    // that both come back and nothing else does.
    std::set<std::string> keys;
    for (const auto& slot : engine->saves) {
        if (!slot->IsEmpty) {
            keys.insert(slot->EntryKey);
        }
    }
    EXPECT_EQ(keys, (std::set<std::string>{firstKey, secondKey}));
    // A second unreadable list does not overwrite the first backup.
    PutSetting(SaveKeys::GameSave, "not json");
    engine->LoadSaves();
    EXPECT_EQ(Store().GetString(SaveKeys::GameSaveBackup), damaged);
    EXPECT_EQ(Store().GetString(std::string(SaveKeys::GameSaveBackup) + ".1"), "not json");
}

TEST_F(SaveSlotsTest, TheHeaderNamesTheSlotAndTheAgency)
{
    auto engine = NewGame(1);
    // The title drops the first character of the name and adds the agency's word to the rest. It
    // has to cut by character, not by byte, as each of these takes three bytes in UTF-8. A name of
    // one character leaves nothing, so the word stands alone.
    engine->lifeData()->name = "欧阳峰";
    EXPECT_EQ(engine->SaveTitle(1), "存档二 阳峰镖局");
    engine->lifeData()->name = "张";
    EXPECT_EQ(engine->SaveTitle(0), "存档一 镖局");

    auto rule = Tables->TbCharacterGenRule->DataList().front();
    auto& base = *engine->dartBaseConfig();
    for (int i = 0; i < 2; ++i) {
        engine->lifeRecruit()->RecruitedCharacters().push_back(
            HotfixGamePlay::Recruit::RecruitCharacter::Create(*rule, base.characterCounter, base.forgeCounter));
    }
    for (int i = 0; i < 2; ++i) {
        engine->lifeRecruit()->Teams().push_back(std::make_shared<RecruitTeam>());
    }
    // Three fighters are the one a new game starts with plus the two added. The two teams against
    // one show that the count is written as it is, not cut down to the number after the slash.
    EXPECT_EQ(engine->SaveDesc(), "镖队 2/1   镖师 3/4 金钱  3000");
}

TEST_F(SaveSlotsTest, ASaveWritesTheThreeKeysInTheirStoredForm)
{
    auto engine = NewGame(1);
    engine->lifeData()->name = "欧阳峰";
    ASSERT_TRUE(engine->SaveGameAndWait());
    const auto& slot = *engine->saves[1];
    EXPECT_FALSE(slot.IsEmpty);
    ASSERT_TRUE(slot.EntryKey.starts_with("Save_"));
    // The last key is stored bare. The entry itself lies under EntryPrefix followed by that key,
    // as the read further down shows.
    EXPECT_EQ(Store().GetString(SaveKeys::LastSaveKey), slot.EntryKey);

    const JsonValue list = StoredJson(SaveKeys::GameSave);
    ASSERT_TRUE(list.contains("<>RealType"));
    EXPECT_EQ(list["<>RealType"], "List<HotfixGamePlay.Life.GameSave>");
    ASSERT_EQ(list["<>Object"].size(), 5u);
    const JsonValue& header = list["<>Object"][1];
    EXPECT_EQ(header["Title"], "存档二 阳峰镖局");
    // Members at their zero or false value are left out of the stored form, and a struct made up
    // of such members shrinks to an empty object. Code that reads the JSON has to take a missing
    // member as its default.
    EXPECT_EQ(header["LifeTime"], JsonValue::object()) << "month (0, 0) is an empty object";
    EXPECT_FALSE(header.contains("TimeMinutes")) << "0 minutes are left out";
    EXPECT_FALSE(header.contains("IsPaused")) << "a running clock is left out";
    EXPECT_FALSE(header.contains("IsEmpty"));
    EXPECT_EQ(header["EntryKey"], slot.EntryKey);
    EXPECT_TRUE(header["UpdateAt"].is_string());
    // The flag shows up just where it is true: the full slot above lacks it, the empty one has it.
    EXPECT_EQ(list["<>Object"][0]["IsEmpty"], true);

    const JsonValue entry = StoredJson(SaveKeys::EntryPrefix + slot.EntryKey);
    EXPECT_EQ(entry["<>RealType"], "HotfixGamePlay.Life.GameSaveEntry");
    // Compared as a list, not a set, so the order in which the members are stored is checked too.
    // A member added to the entry, or moved within it, has to be changed here as well.
    std::vector<std::string> members;
    for (const auto& [key, value] : entry["<>Object"].items()) {
        members.push_back(key);
    }
    // Empty lists are written; the zero version is left out.
    EXPECT_EQ(members, (std::vector<std::string>{"bref", "Recruit", "OnGoingTasks", "OnGoingExplores",
                                                 "DartBaseConfig", "BornPlace", "AreaStates", "CityStates",
                                                 "Settlements"}));
    // The entry carries a full copy of its slot's header, so it can be matched to its slot without
    // the list.
    EXPECT_EQ(entry["<>Object"]["bref"], header);

    // The text is the one the save conventions write for the list.
    EXPECT_EQ(*Store().GetObjectJson(SaveKeys::GameSave), SaveJson::WriteWrapped(engine->saves));

    // Read back, the header has the same values.
    auto read = SaveJson::ReadWrapped<std::vector<GameSavePtr>>(*Store().GetObjectJson(SaveKeys::GameSave), "list");
    // These three were left out of the text, so this checks that reading restores the defaults.
    // The inner parentheses keep the macro from splitting its arguments at the comma between the
    // braces.
    EXPECT_EQ(read[1]->LifeTime, (TimeSpan{0, 0}));
    EXPECT_EQ(read[1]->TimeMinutes, 0);
    EXPECT_FALSE(read[1]->IsPaused);

    // A paused clock in a later month is stored as such.
    engine->lifeTime()->Reset({2, 0}, 90);
    engine->lifeTime()->SetStopped(true);
    ASSERT_TRUE(engine->SaveGameAndWait());
    const JsonValue later = StoredJson(SaveKeys::GameSave)["<>Object"][1];
    // The month is 0 and so left out: {2, 0} is stored as the year alone.
    EXPECT_EQ(later["LifeTime"], (JsonValue{{"Year", 2}}));
    EXPECT_EQ(later["TimeMinutes"], 90);
    EXPECT_EQ(later["IsPaused"], true);
    EXPECT_EQ(later["EntryKey"], slot.EntryKey) << "the key stays";
}

TEST_F(SaveSlotsTest, NoSaveWithoutARunningGame)
{
    auto engine = Engine();
    // With no game running the two calls answer differently: the task counts as succeeded with
    // nothing to do, while the waiting form returns false. Neither may leave a slot list in the
    // store.
    auto task = engine->SaveGame();
    EXPECT_TRUE(task.IsSucceeded());
    EXPECT_FALSE(engine->SaveGameAndWait());
    EXPECT_FALSE(Store().HasSetting(SaveKeys::GameSave));
}

TEST_F(SaveSlotsTest, ANewKeyNeverRepeatsAnotherSlotsKey)
{
    auto engine = NewGame(0);
    // The id counter restarts with each process: the key it would give next is already taken.
    for (size_t i = 1; i < engine->saves.size(); ++i) {
        engine->saves[i]->IsEmpty = false;
    }
    std::set<std::string> keys;
    for (size_t i = 0; i < 5; ++i) {
        // PrepareSave has to hand out a key for a slot without one, so clearing them makes each of
        // the five calls below produce a new key.
        engine->saves[i]->EntryKey.clear();
    }
    for (size_t i = 0; i < 5; ++i) {
        // Pointing currentSave at another slot is enough to save the running game there; no load
        // is needed.
        engine->currentSave = engine->saves[i];
        ASSERT_TRUE(engine->PrepareSave());
        keys.insert(engine->saves[i]->EntryKey);
    }
    // A repeated key would be merged in the set and leave fewer than five.
    EXPECT_EQ(keys.size(), 5u);
}

TEST_F(SaveSlotsTest, EmptyingTheLastSavedSlotDropsTheLastKey)
{
    auto engine = NewGame(0);
    ASSERT_TRUE(engine->SaveGameAndWait());
    engine->GameEnd();
    ASSERT_TRUE(engine->CreateNewGame(engine->saves[1]).IsSucceeded());
    ASSERT_TRUE(engine->SaveGameAndWait());
    const std::string last = engine->saves[1]->EntryKey;

    engine->saves[0]->IsEmpty = true;
    // The slot is emptied in memory first and this call stores the change. SettleSaves then lets
    // the write finish, as the store is read right after it.
    engine->SaveGameEntry();
    SettleSaves();
    EXPECT_EQ(Store().GetString(SaveKeys::LastSaveKey), last) << "another slot was emptied";
    engine->saves[1]->IsEmpty = true;
    engine->SaveGameEntry();
    SettleSaves();
    EXPECT_FALSE(Store().HasSetting(SaveKeys::LastSaveKey));
    EXPECT_TRUE(Store().HasSetting(SaveKeys::EntryPrefix + last)) << "the entry stays for the slot's next game";
    EXPECT_EQ(StoredJson(SaveKeys::GameSave)["<>Object"][1]["IsEmpty"], true);
}

TEST_F(SaveSlotsTest, AFilledGameComesBackAsItWasSaved)
{
    auto engine = FilledGame();
    ASSERT_TRUE(engine->SaveGameAndWait());
    // The pointer is held on to because the slot is still needed after GameEnd, both to read the
    // entry and to load it.
    const auto slot = engine->currentSave;
    const std::string key = SaveKeys::EntryPrefix + slot->EntryKey;
    JsonValue saved = StoredJson(key);
    engine->GameEnd();
    // The exploration manager is a singleton that outlives the game. If GameEnd left its task in
    // place, the count after the load could be right even though the load had restored nothing.
    EXPECT_TRUE(HotfixGamePlay::Escort::ExploreTaskMgr::Instance().AllExplore().empty());

    auto entry = LifeEngine::ReadSaveEntry(*slot);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(engine->LoadGameEntry(slot, entry).IsSucceeded());
    EXPECT_TRUE(engine->isReady);
    // The streamed texts are the ones the JSON values give.
    auto recruits = engine->lifeRecruit()->ToJson();
    // Text can be written in two ways, streamed or by way of JSON values. Both have to give the
    // same result, for recruits, journeys and slots alike.
    EXPECT_EQ(SaveJson::WriteWrapped(recruits), SaveJson::WriteWrappedThroughValues(recruits));
    auto journeys = engine->onGoingDartMgr()->AllTasks();
    EXPECT_EQ(SaveJson::Write(journeys), SaveJson::WriteThroughValues(journeys));
    EXPECT_EQ(SaveJson::WriteWrapped(engine->saves), SaveJson::WriteWrappedThroughValues(engine->saves));
    EXPECT_EQ(engine->lifeTime()->Time(), (TimeSpan{1, 4}));
    EXPECT_EQ(engine->lifeTime()->minutes, 2400);
    // This compares pointers: the player's life has to be the same object as the first fighter's.
    // With two equal copies, a change to one would not reach the other.
    EXPECT_EQ(engine->lifeData(), engine->lifeRecruit()->RecruitedCharacters().front()->LifeData);
    ASSERT_TRUE(engine->lifeData()->current);
    EXPECT_EQ(engine->lifeData()->current->Place, engine->bornPlace()) << "the life starts again at home";
    EXPECT_TRUE(engine->lifeData()->current->Next);
    EXPECT_EQ(engine->onGoingDartMgr()->AllTasks().size(), 1u);
    EXPECT_EQ(HotfixGamePlay::Escort::ExploreTaskMgr::Instance().AllExplore().size(), 1u);
    EXPECT_EQ(engine->mapAreaStates.size(), 2u);
    // The level 3 is the one FillGame set. Unlike the index operator, at() doesn't add a missing
    // city, so a lost one fails here.
    EXPECT_EQ(engine->mapCityStates.at(10002).challengeLevel, 3);

    ASSERT_TRUE(engine->SaveGameAndWait());
    JsonValue again = StoredJson(key);
    // The time of saving differs between the two saves by nature, so it is taken out of both
    // before they are compared.
    saved["<>Object"]["bref"].erase("UpdateAt");
    again["<>Object"]["bref"].erase("UpdateAt");
    // Member by member, so a difference names its place.
    for (const auto& [member, value] : saved["<>Object"].items()) {
        if (member == "Recruit") {
            for (const auto& [part, inner] : value.items()) {
                // A part missing from the second save is read as null here, so it shows up as a
                // difference under its own name.
                EXPECT_EQ(again["<>Object"][member][part].dump(1), inner.dump(1)) << "Recruit." << part;
            }
        } else {
            EXPECT_EQ(again["<>Object"][member].dump(1), value.dump(1)) << member;
        }
    }
    // The loop walks the members of the first save, so one found just in the second would slip
    // past it. Comparing the whole text catches that, and a changed order too.
    EXPECT_EQ(again.dump(1), saved.dump(1));
}

// A save taken while the month's statement is up: the statement's pause is not stored, the
// month's end is; the load shows the statement again and its answer closes the month without
// charging it twice. A save of an older build held the same half-done month end with the
// statement's pause and no record of it: it is finished the same way and comes up paused.
TEST_F(SaveSlotsTest, ASaveDuringTheMonthsStatementIsFinishedAtLoadWithoutChargingTwice)
{
    for (const bool olderSave : {false, true}) {
        SCOPED_TRACE(olderSave ? "a save of an older build" : "a save as written now");
        auto engine = NewGame();
        auto wallet = engine->lifeData()->moneyInventory;
        auto salary = std::make_shared<HotfixGamePlay::Settlement::MoneySettlement>(
            -100, HotfixGamePlay::Settlement::SettlementSourceType::Recruit, 1, 0);
        engine->lifeSettlement()->Add(salary);
        const int64_t money = wallet->DefaultMoneyCount();
        // A month has 43200 minutes (30 days of 1440) and a frame moves the clock by 12, so at
        // 43188 the next step ends the month.
        engine->lifeTime()->Reset(engine->lifeTime()->Time(), 43188);
        Frames(2);
        ASSERT_TRUE(Dialog() && Dialog()->Line);
        ASSERT_EQ(Dialog()->Line->title, "月底结算");
        // Copied, because this dialogue is gone by the time the statement shown after the load is
        // compared with it.
        const std::string statement = Dialog()->Line->text;
        EXPECT_EQ(wallet->DefaultMoneyCount(), money - 100);
        ASSERT_TRUE(engine->lifeTime()->Stopped());

        ASSERT_TRUE(engine->SaveGameAndWait());
        const auto slot = engine->currentSave;
        const std::string key = SaveKeys::EntryPrefix + slot->EntryKey;
        JsonValue list = StoredJson(SaveKeys::GameSave);
        JsonValue entry = StoredJson(key);
        EXPECT_FALSE(list["<>Object"][0].contains("IsPaused")) << "the statement's pause is not the player's";
        EXPECT_EQ(entry["<>Object"]["monthEndPending"], true);
        if (olderSave) {
            // The header is stored twice, in the list and in the entry, so the pause has to be set
            // in both. Removing monthEndPending completes the older form.
            list["<>Object"][0]["IsPaused"] = true;
            entry["<>Object"]["bref"]["IsPaused"] = true;
            entry["<>Object"].erase("monthEndPending");
            PutSetting(SaveKeys::GameSave, list.dump());
            PutSetting(key, entry.dump());
        }
        // The game is left with the statement unanswered.
        Dialog()->Close();
        Frames(2);
        engine->GameEnd();
        Frames(2);
        // The slots are read again from the store, so that the texts planted above count and not
        // the headers still in memory.
        engine->LoadSaves();
        const auto stored = engine->saves.at(0);
        ASSERT_TRUE(engine->LoadGameEntry(stored, LifeEngine::ReadSaveEntry(*stored)).IsSucceeded());
        EXPECT_TRUE(engine->MonthEndPending());
        Frames(2);
        ASSERT_TRUE(Dialog() && Dialog()->Line && Dialog()->dialogue());
        EXPECT_EQ(Dialog()->Line->title, "月底结算");
        EXPECT_EQ(Dialog()->Line->text, statement);
        EXPECT_TRUE(engine->lifeTime()->Stopped());
        // An older save can't tell the statement's pause from the player's, so its pause is taken
        // as the player's and outlasts the answer.
        EXPECT_EQ(engine->lifeTime()->PausedByPlayer(), olderSave);
        // The loaded game has its own wallet. The pointer from before still belongs to the game
        // that ended and would show its money.
        wallet = engine->lifeData()->moneyInventory;
        EXPECT_EQ(wallet->DefaultMoneyCount(), money - 100) << "nothing charged again at load";

        Dialog()->Choose(0);
        Frames(2);
        EXPECT_EQ(engine->lifeTime()->Time(), (TimeSpan{0, 1})) << "no month skipped";
        EXPECT_FALSE(engine->MonthEndPending());
        EXPECT_EQ(engine->lifeTime()->Stopped(), olderSave) << "the stored pause stands";
        EXPECT_EQ(wallet->DefaultMoneyCount(), money - 100);
        ASSERT_EQ(engine->lifeSettlement()->Settlements().size(), 1u);
        EXPECT_EQ(engine->lifeSettlement()->Settlements()[0]->curPaidTimes, 0);

        // The next month's end charges the next month, once.
        engine->lifeTime()->SetStopped(false);
        engine->lifeTime()->Reset(engine->lifeTime()->Time(), 43188);
        Frames(2);
        // Two month ends at 100 each: one before the save and this one, with none added by the
        // load.
        EXPECT_EQ(wallet->DefaultMoneyCount(), money - 200);
        ASSERT_TRUE(Dialog() && Dialog()->Line);
        Dialog()->Choose(0);
        Frames(2);
        EXPECT_EQ(engine->lifeTime()->Time(), (TimeSpan{0, 2}));
        // Saves still under way are finished before the game ends and the next round starts
        // another one over the same store.
        SettleSaves();
        engine->GameEnd();
        Frames(2);
    }
}

TEST_F(SaveSlotsTest, AJourneyWhoseTeamIsGoneIsDroppedOnLoad)
{
    auto engine = FilledGame();
    ASSERT_TRUE(engine->SaveGameAndWait());
    const auto slot = engine->currentSave;
    engine->GameEnd();
    auto entry = LifeEngine::ReadSaveEntry(*slot);
    ASSERT_TRUE(entry && entry->Recruit);
    // FillGame adds the travelling team first and the exploring one second, so index 1 takes away
    // the exploration's team. The escort has to survive the load. The change is made to the entry
    // in memory; the stored text stays whole.
    entry->Recruit->teams.erase(entry->Recruit->teams.begin() + 1); // the exploring team
    ASSERT_TRUE(engine->LoadGameEntry(slot, entry).IsSucceeded());
    EXPECT_EQ(engine->onGoingDartMgr()->AllTasks().size(), 1u);
    EXPECT_TRUE(HotfixGamePlay::Escort::ExploreTaskMgr::Instance().AllExplore().empty());
}

TEST_F(SaveSlotsTest, AnUnreadableEntryGivesNoEntryAndNoForgedItemsOfIt)
{
    auto engine = FilledGame();
    ASSERT_TRUE(engine->SaveGameAndWait());
    const auto slot = engine->currentSave;
    engine->GameEnd();
    // Taken after the game has ended, so it is the size of the item table without the game's
    // forged sword. A failed read has to bring the table back to this size.
    const auto items = HotfixGamePlay::Items::ItemConfig::TbItem().DataList().size();
    const std::string key = SaveKeys::EntryPrefix + slot->EntryKey;
    JsonValue stored = StoredJson(key);
    // A journey's destination that is no place id: the knapsack's forged items were already
    // restored by the time the read fails.
    stored["<>Object"]["OnGoingTasks"][0]["<>Object"]["routeTask"]["<>Object"]["toID"] = "far away";
    PutSetting(key, stored.dump());
    EXPECT_FALSE(LifeEngine::ReadSaveEntry(*slot));
    EXPECT_EQ(HotfixGamePlay::Items::ItemConfig::TbItem().DataList().size(), items);
    // The other two ways to fail: text that isn't JSON, and below it a key with no entry stored.
    // Each has to give a null entry.
    PutSetting(key, "{");
    EXPECT_FALSE(LifeEngine::ReadSaveEntry(*slot));
    auto missing = std::make_shared<GameSave>();
    missing->EntryKey = "Save_0";
    EXPECT_FALSE(LifeEngine::ReadSaveEntry(*missing));
}

// The child of the crash test: saves a growing game again and again until it is killed.
TEST_F(SaveSlotsTest, DISABLED_CrashChild)
{
    // The variable is set by the parent test. Without it, as when disabled tests are run by hand,
    // the endless loop below must not start.
    const char* status = std::getenv("QUORVALE_SAVE_CRASH_STATUS");
    if (status == nullptr) {
        GTEST_SKIP() << "run by AProcessKilledWhileSavingLeavesEverySlotReadable";
    }
    auto engine = FilledGame();
    for (int round = 0;; ++round) {
        // Rounds go through the slots in turn: 0 to 4 fill them, and round 5 is back at slot 0,
        // overwriting an earlier save.
        engine->currentSave = engine->saves[static_cast<size_t>(round % 5)];
        // One more coin each round, so that no save repeats the one before it.
        engine->lifeData()->moneyInventory->StoreItem(engine->lifeData()->moneyInventory->DefaultMoneyItem(), 1);
        ASSERT_TRUE(engine->SaveGameAndWait());
        // Written after the save has finished, so a round number in this file proves that many
        // saves plus one. The temporary stream is closed at the end of the statement, which puts
        // the text where the parent can read it.
        std::ofstream(status) << Platform::Core::AppPaths::ReadWriteDataDir().string() << "\n" << round << "\n";
    }
}

TEST_F(SaveSlotsTest, AProcessKilledWhileSavingLeavesEverySlotReadable)
{
    const std::string status = (Dir() / "crash-status").string();
    // The child is this same test program, found through Linux's /proc and narrowed by the filter
    // to the one disabled test.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A file left from the attempt before would pass for progress of the new child.
        std::filesystem::remove(status);
        std::vector<std::string> args = {self, "--gtest_filter=SaveSlotsTest.DISABLED_CrashChild",
                                         "--gtest_also_run_disabled_tests"};
        std::vector<char*> argv;
        for (auto& a : args) {
            // The pointers lead into the strings of `args`, which therefore has to stay unchanged
            // until the child is started. posix_spawn expects both arrays to end with a null
            // pointer.
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> env = {"QUORVALE_SAVE_CRASH_STATUS=" + status};
        for (char** e = environ; *e != nullptr; ++e) {
            env.emplace_back(*e);
        }
        std::vector<char*> envp;
        // Pointers are gathered after `env` is complete, since a vector that grows moves its
        // strings and would leave earlier pointers dangling.
        for (auto& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        pid_t child = 0;
        // posix_spawn returns the error number itself, so 0 means that the child was started.
        ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
        // Let it save a few times, then kill it in the middle of whatever it is doing.
        std::string dataDir;
        int rounds = -1;
        // Waits for round 3, 7 or 11, depending on the attempt, so the kill falls while slots are
        // first being filled or when they are being overwritten. 3000 waits of 5 ms bound it to
        // about 15 seconds of sleep.
        for (int wait = 0; wait < 3000 && rounds < 3 + attempt * 4; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::ifstream in(status);
            std::string line;
            // The child may be rewriting the file at this moment. An empty or half-written one
            // leaves `rounds` as it was, and the next pass tries again.
            if (std::getline(in, dataDir) && std::getline(in, line) && !line.empty()) {
                rounds = std::stoi(line);
            }
        }
        // 0, 700 or 1400 microseconds more, so that the attempts hit different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(700 * attempt));
        // SIGKILL can't be caught: no destructor runs and nothing is flushed, so what is on disk
        // has to hold by itself.
        kill(child, SIGKILL);
        int wstatus = 0;
        // Waits until the child is really gone before its database is opened, and clears away its
        // process entry. The check on `rounds` comes after this so that a failure leaves no child
        // running.
        waitpid(child, &wstatus, 0);
        ASSERT_GE(rounds, 0) << "the child never saved";

        // Every slot the stored list names, and the last key's, reads back.
        {
            // Opens the child's own database, at the path it reported, without an engine. The
            // block around it closes the database before the directory is removed.
            auto database = std::make_shared<Platform::Framework::SettingsDatabase>(
                std::filesystem::path(dataDir) / "settings.db");
            Platform::Framework::SettingStore store(database);
            auto list = store.GetObjectJson(SaveKeys::GameSave);
            ASSERT_TRUE(list);
            auto slots = SaveJson::ReadWrapped<std::vector<GameSavePtr>>(*list, "list");
            int full = 0;
            for (const auto& slot : slots) {
                if (slot->IsEmpty) {
                    continue;
                }
                ++full;
                auto text = store.GetObjectJson(SaveKeys::EntryPrefix + slot->EntryKey);
                // A full slot in the list has to have its entry in the store. A list written ahead
                // of its entry would fail here if the kill came between the two.
                ASSERT_TRUE(text) << slot->EntryKey;
                auto entry = SaveJson::ReadWrapped<GameSaveEntry>(*text, slot->EntryKey);
                EXPECT_EQ(entry.bref->EntryKey, slot->EntryKey);
            }
            // The child reported at least one finished save, so a list without a full slot would
            // mean that save was lost.
            EXPECT_GE(full, 1);
            const std::string last = store.GetString(SaveKeys::LastSaveKey);
            // The last key has to name a full slot of the same list, which ties the third key to
            // the other two.
            EXPECT_TRUE(std::any_of(slots.begin(), slots.end(),
                                    [&](const GameSavePtr& s) { return !s->IsEmpty && s->EntryKey == last; }));
        }
        std::error_code ec;
        // The killed child couldn't clean up after itself, so the parent removes the directory
        // above its data. With an error code passed in, a failed removal doesn't throw and so
        // doesn't fail the test.
        std::filesystem::remove_all(std::filesystem::path(dataDir).parent_path(), ec);
    }
}

} // namespace
