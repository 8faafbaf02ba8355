// Damaged saves continued through the main menu, one table over a store of two saved games: each
// damage is refused with the key and field named (back at the main menu, every stored text as it
// was), or the game goes on with a stated fallback or a drop the player is told of. The other
// slot is never touched, and no damage crashes the game or keeps it from the main menu.
#include "GameProceduresTestSupport.h"
#include "SavedGameTestSupport.h"

#include "HotfixGamePlay/Escort/ExploreTaskMgr.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Framework/Setting/SettingsDatabase.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

using namespace ProcedureTests;
using HotfixFramework::Runtime::Json::JsonValue;

namespace {

using Texts = std::map<std::string, std::string>;

// SaveTwoGames fills the members once; a test then damages a copy of Pristine and writes that to
// the store. The helpers find their way through the JSON of the filled game, so a change to the
// save layout has to be followed here.
class SaveDamageTest : public GameProceduresTest
{
protected:
    // A new game saved in the first slot, then a filled one (with a herb in its knapsack besides
    // the forged sword) saved last in the second; the store's texts, and what the filled game held.
    void SaveTwoGames()
    {
        auto engine = Engine();
        ASSERT_TRUE(engine->CreateNewGame(engine->saves[0]).IsSucceeded());
        ASSERT_TRUE(engine->SaveGameAndWait());
        // The key is taken while the game is still the current one, before GameEnd.
        Plain = SaveKeys::EntryPrefix + engine->currentSave->EntryKey;
        engine->GameEnd();
        ASSERT_TRUE(engine->CreateNewGame(engine->saves[1]).IsSucceeded());
        FillGame(*engine, *Tables);
        ASSERT_TRUE(engine->lifeData()->knapsackInventory->StoreItem(Tables->TbItem->Get(kHerb), 7));
        // Remembered so that a later load can be compared with what the wallet held at the time of
        // saving.
        Money = engine->lifeData()->moneyInventory->DefaultMoneyCount();
        ASSERT_TRUE(engine->SaveGameAndWait());
        FilledKey = engine->currentSave->EntryKey;
        Filled = SaveKeys::EntryPrefix + FilledKey;
        engine->GameEnd();
        SettleSaves();
        for (const auto& name : Store().GetAllSettingNames()) {
            Pristine[name] = Store().GetString(name);
        }
        // The continue button follows LastSaveKey, so the filled game has to be the one saved
        // last; swapping the two games would make the cases load the plain one.
        ASSERT_EQ(Pristine.at(SaveKeys::LastSaveKey), FilledKey);
    }

    // The filled game's entry (inside its wrapper) changed by `change`.
    void EditFilled(Texts& texts, const std::function<void(JsonValue&)>& change) const
    {
        // The subscript operator adds a missing key to an object instead of failing, so a mistyped
        // path in `change` would add a field and leave the intended one undamaged.
        JsonValue json = JsonValue::parse(texts.at(Filled));
        change(json["<>Object"]);
        texts[Filled] = json.dump(1, '\t');
    }
    // The player is the first hired fighter; the load refuses a save where that does not hold.
    static JsonValue& Player(JsonValue& body) { return body["Recruit"]["recruitedCharacters"][0]; }
    static JsonValue& Journey(JsonValue& body) { return body["OnGoingTasks"][0]["<>Object"]; }
    // The body of the first stack of `inventory` that `which` picks.
    static JsonValue& Stack(JsonValue& inventory, const std::function<bool(const JsonValue&)>& which)
    {
        for (auto& stack : inventory["Stacks"]) {
            // A stack may be stored bare or inside a wrapper with its body under "<>Object". The
            // reference returned points into the parsed tree, so writing through it changes the
            // save.
            JsonValue& body = stack.contains("<>Object") ? stack["<>Object"] : stack;
            if (which(body)) {
                return body;
            }
        }
        // Throwing fails the test when the filled game no longer holds the stack a case wants to
        // damage, instead of letting the case run on an undamaged save.
        throw std::runtime_error("no such stack in " + inventory.dump());
    }
    static bool IsHerb(const JsonValue& stack) { return stack.value("itemId", 0) == kHerb; }
    static bool IsForged(const JsonValue& stack) { return stack.contains("itemForge"); }
    // Picks the first stack with a positive count; the money case expects it to be Stacks[0], the
    // index its message names.
    static bool IsMoney(const JsonValue& stack) { return stack.value("Count", 0) > 0; }

    static int32_t Count(const HotfixGamePlay::Items::ItemInventory& inventory, int32_t item)
    {
        // One item may lie in several stacks, so their counts are added up; a stack without an
        // item is passed over.
        int32_t count = 0;
        for (const auto& stack : inventory.Stacks()) {
            if (stack->item() && stack->item()->Id == item) {
                count += stack->Count();
            }
        }
        return count;
    }
    static bool HasForged(const HotfixGamePlay::Items::ItemInventory& inventory)
    {
        return std::any_of(inventory.Stacks().begin(), inventory.Stacks().end(),
                           [](const auto& stack) { return stack->item() && stack->item()->ForgeJson; });
    }

    static constexpr int32_t kHerb = 3001;
    // These members belong to the fixture object, so they outlast the TearDown and SetUp that the
    // loop calls between cases.
    Texts Pristine;
    std::string Plain;
    // The full store key, prefix included, which failures and notices begin with; FilledKey is the
    // same key without the prefix, as LastSaveKey and the slot list hold it.
    std::string Filled;
    std::string FilledKey;
    int32_t Money = 0;
};

TEST_F(SaveDamageTest, EachDamageIsRefusedByNameOrGoesOnWithAFallbackThePlayerIsToldOf)
{
    SaveTwoGames();
    // The brackets are balanced, so the text is well formed and its depth is the one thing to
    // refuse.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case
    {
        const char* name;
        // Changes the copied texts before they are written to the store, so a case can also remove
        // a whole row.
        std::function<void(Texts&)> damage;
        // Refused: what the failure names, after the entry's key when `inEntry`. Empty: it loads.
        std::string refused;
        // False for failures that begin with LastSaveKey instead of the entry's key. It has no
        // effect on a case that loads, where it is given just to reach the fields after it.
        bool inEntry = true;
        // Loaded: the field the notice names ("" for none) and what the loaded game holds.
        std::string notice = {};
        // Extra checks on the running game, called once it is ready; left empty where the notice
        // check is enough.
        std::function<void(LifeEngine&)> loaded = {};
    };
    const auto edit = [this](std::function<void(JsonValue&)> change) {
        // `change` is captured by value because the returned function is stored in the table and
        // runs long after `edit` has returned.
        return [this, change](Texts& texts) { EditFilled(texts, change); };
    };
    const std::vector<Case> cases = {
        // The text itself.
        {"truncated", [this](Texts& t) { t[Filled].resize(t[Filled].size() / 2); }, ": not a JSON text"},
        {"junk",
         [this](Texts& t) {
             // The literal is split after \x7f because E is a hex digit and would otherwise be
             // read as part of the escape. The 14 counts every character: 1 + 3 + 2 + 8.
             t[Filled] = std::string("\x7f"
                                     "ELF\x01\x02 garbage",
                                     14);
         },
         ": not a JSON text"},
        {"nested 100000 levels in Settlements",
         [this, &deep](Texts& t) {
             // The searched text is 16 characters long, so at + 16 is just inside the list's
             // opening bracket and the deep value becomes its first element. A failed ASSERT_NE
             // leaves this lambda alone; the case itself would go on.
             const auto at = t[Filled].find("\"Settlements\": [");
             ASSERT_NE(at, std::string::npos);
             t[Filled].insert(at + 16, deep + ",");
         },
         ": not a JSON text: [json.exception.parse_error.101] parse error at byte"},
        {"a wrong type", edit([](JsonValue& b) { b["bref"]["TimeMinutes"] = "soon"; }),
         ".bref.TimeMinutes: expected an integer, found string \"soon\""},
        // Values no save can hold.
        {"month 13", edit([](JsonValue& b) { b["bref"]["LifeTime"]["Month"] = 13; }),
         ".bref.LifeTime.Month: 13 is outside 0 to 11"},
        {"minutes -5", edit([](JsonValue& b) { b["bref"]["TimeMinutes"] = -5; }),
         ".bref.TimeMinutes: -5 is outside the minutes of a month"},
        {"a year past the calendar", edit([](JsonValue& b) { b["bref"]["LifeTime"]["Year"] = 2147483647; }),
         ".bref.LifeTime.Year: 2147483647 is outside 0 to 99999"},
        {"money -5000",
         edit([](JsonValue& b) { Stack(Player(b)["LifeData"]["moneyInventory"], IsMoney)["Count"] = -5000; }),
         ".Recruit.recruitedCharacters[0].LifeData.moneyInventory.Stacks[0].Count: -5000 is negative"},
        {"the wallet missing", edit([](JsonValue& b) { Player(b)["LifeData"].erase("moneyInventory"); }),
         ".Recruit.recruitedCharacters[0].LifeData.moneyInventory: missing"},
        {"the player character missing", edit([](JsonValue& b) { b["Recruit"]["recruitedCharacters"].erase(0); }),
         ".Recruit.recruitedCharacters[0].isPlayer: the first hired fighter is not the player"},
        {"a road index past its road", edit([](JsonValue& b) { Journey(b)["curRoadIdx"] = 9999; }),
         ".OnGoingTasks[0].curRoadIdx: 9999 is no road of the journey's 1 roads"},
        {"a road length of -1e308", edit([](JsonValue& b) { Journey(b)["roads"][0]["length"] = -1e308; }),
         ".OnGoingTasks[0].roads[0].length: -1e+308 is not a length"},
        {"a position that is no number", edit([](JsonValue& b) { Journey(b)["curPos"] = "NaN"; }),
         ".OnGoingTasks[0].curPos: \"NaN\" is not a length"},
        {"three teams with one id", edit([](JsonValue& b) {
             // The second team takes the first one's id and a copy of the first is added as a
             // further team; the refusal names teams[1], where the id is first repeated.
             auto& teams = b["Recruit"]["teams"];
             teams[1]["id"] = teams[0]["id"];
             teams.push_back(teams[0]);
         }),
         ".Recruit.teams[1].id: "},
        // Keys and rows.
        {"the entry row missing", [this](Texts& t) { t.erase(Filled); }, " is missing: the slot list names", true},
        {"LastSaveKey naming no game", [](Texts& t) { t[SaveKeys::LastSaveKey] = "Save_nowhere"; },
         "LastSaveKey names the game Save_nowhere, which no slot of the slot list GameSave holds", false},
        {"the slot list naming another key",
         [](Texts& t) {
             // The list stays readable but its second slot now points elsewhere, so LastSaveKey
             // matches no slot and the load is refused. A list that is gone or unreadable is
             // treated differently: the cases below rebuild it and load without a notice.
             JsonValue list = JsonValue::parse(t.at(SaveKeys::GameSave));
             list["<>Object"][1]["EntryKey"] = "Save_elsewhere";
             t[SaveKeys::GameSave] = list.dump(1, '\t');
         },
         "LastSaveKey names the game " + FilledKey + ", which no slot of the slot list GameSave holds", false},
        // Nothing damaged, and lost lists found again from their games: no notice.
        {"undamaged", [](Texts&) {}, ""},
        {"the slot list row deleted", [](Texts& t) { t.erase(SaveKeys::GameSave); }, ""},
        {"the slot list nested 100000 levels",
         [&deep](Texts& t) { t[SaveKeys::GameSave] = R"({"<>RealType": "x", "<>Object": )" + deep + "}"; }, ""},
        // What the tables or the save lost.
        {"the money stack's item unknown",
         edit([](JsonValue& b) { Stack(Player(b)["LifeData"]["moneyInventory"], IsMoney)["itemId"] = 999999; }), "",
         true, ".Recruit.recruitedCharacters[0].LifeData.moneyInventory.Stacks[0].itemId",
         [this](LifeEngine& e) { EXPECT_EQ(e.lifeData()->moneyInventory->DefaultMoneyCount(), Money); }},
        {"the home city unknown", edit([](JsonValue& b) { b["BornPlace"]["Id"] = 99999; }), "", true, ".BornPlace.Id",
         [this](LifeEngine& e) {
             // The fallback is the first city in the place table, and the player has to stand in
             // that same city, not just be born there.
             EXPECT_EQ(e.bornPlace()->Id, Tables->TbPlace->FirstPlaceOfType(cfg::PlaceType::City)->Id);
             EXPECT_EQ(e.lifeData()->current->Place, e.bornPlace());
         }},
        {"a knapsack item unknown",
         edit([](JsonValue& b) { Stack(Player(b)["LifeData"]["knapsackInventory"], IsHerb)["itemId"] = 999999; }), "",
         true, ".Recruit.recruitedCharacters[0].LifeData.knapsackInventory.Stacks[",
         [](LifeEngine& e) {
             // The whole herb stack goes, so the count is 0 and not 7, while the forged sword
             // beside it is kept.
             EXPECT_EQ(Count(*e.lifeData()->knapsackInventory, kHerb), 0);
             EXPECT_TRUE(HasForged(*e.lifeData()->knapsackInventory)) << "the other items stay";
         }},
        {"a forged item's template unknown", edit([](JsonValue& b) {
             Stack(Player(b)["LifeData"]["knapsackInventory"], IsForged)["itemForge"]["TemplateId"] = 999999;
         }),
         "", true, ".Recruit.recruitedCharacters[0].LifeData.knapsackInventory.Stacks[",
         [](LifeEngine& e) {
             // The reverse of the herb case: the forged item is dropped and the 7 herbs stay.
             EXPECT_FALSE(HasForged(*e.lifeData()->knapsackInventory));
             EXPECT_EQ(Count(*e.lifeData()->knapsackInventory, kHerb), 7);
         }},
        {"a skill unknown", edit([](JsonValue& b) { Player(b)["Character"]["SkillIds"].push_back(99999); }), "", true,
         ".Recruit.recruitedCharacters[0].Character.SkillIds[",
         [](LifeEngine& e) {
             // Skills is optional, and a character without any gives an empty list here. The
             // unknown id must not leave a null entry behind among the loaded skills.
             const auto& skills = e.lifeRecruit()->RecruitedCharacters()[0]->Character->Skills;
             for (const auto& skill : skills.value_or(std::vector<std::shared_ptr<cfg::GameSkill>>())) {
                 EXPECT_TRUE(skill);
             }
         }},
        {"a team member the save lacks",
         edit([](JsonValue& b) { b["Recruit"]["teams"][0]["roleIds"].push_back(999999999); }), "", true,
         ".Recruit.teams[0].roleIds[1]",
         [](LifeEngine& e) { EXPECT_EQ(e.lifeRecruit()->Teams()[0]->roles.size(), 1u); }},
        {"an escort's team the save lacks", edit([](JsonValue& b) { Journey(b)["teamId"] = 4242; }), "", true,
         ".OnGoingTasks[0].teamId",
         [](LifeEngine& e) {
             // The escort is dropped because no team can carry it out, while the exploration in
             // the same save goes on.
             EXPECT_TRUE(e.onGoingDartMgr()->AllTasks().empty());
             EXPECT_EQ(HotfixGamePlay::Escort::ExploreTaskMgr::Instance().AllExplore().size(), 1u);
         }},
        {"an escort's destination unknown",
         edit([](JsonValue& b) { Journey(b)["routeTask"]["<>Object"]["toID"] = 99999; }), "", true, ".OnGoingTasks[0]",
         [](LifeEngine& e) {
             // Dropping a journey must also release its team: it becomes idle and gets a place, or
             // it would stay bound to a task that no longer exists.
             EXPECT_TRUE(e.onGoingDartMgr()->AllTasks().empty());
             const auto& team = e.lifeRecruit()->Teams()[0];
             EXPECT_EQ(team->curState, HotfixGamePlay::Recruit::TeamState::Idle);
             EXPECT_TRUE(team->curPlace) << "the team waits at a place";
         }},
        {"an exploration's rule unknown",
         edit([](JsonValue& b) { b["OnGoingExplores"][0]["exploreTask"]["ruleId"] = 99999; }), "", true,
         ".OnGoingExplores[0]",
         [](LifeEngine& e) {
             // The mirror of the escort cases: the exploration goes and its team, the second one,
             // is idle again, while the one escort continues.
             EXPECT_TRUE(HotfixGamePlay::Escort::ExploreTaskMgr::Instance().AllExplore().empty());
             EXPECT_EQ(e.lifeRecruit()->Teams()[1]->curState, HotfixGamePlay::Recruit::TeamState::Idle);
             EXPECT_EQ(e.onGoingDartMgr()->AllTasks().size(), 1u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand to give each case a fresh environment. The pairs still match, since the
        // framework calls SetUp before the test body and TearDown after it.
        TearDown();
        SetUp();
        Texts texts = Pristine;
        c.damage(texts);
        // A key the damage erased is simply not written, so it is missing because the fresh store
        // never had it.
        for (const auto& [key, value] : texts) {
            Store().SetString(key, value);
        }
        auto menu = StartAtMainMenu();
        ASSERT_TRUE(menu) << "the main menu is reached";
        // This succeeds for the refused cases too: it only starts the load, whose outcome shows in
        // the frames that follow.
        ASSERT_TRUE(menu->ContinueGame());
        Frames(3);
        auto engine = Engine();
        if (!c.refused.empty()) {
            EXPECT_TRUE(Current<ProcedureMainMenu>());
            EXPECT_FALSE(engine->isReady);
            // The whole list is compared, so a refusal shows exactly one message and no notice
            // beside it.
            EXPECT_EQ(ToastStandIn::Texts, std::vector<std::string>{"读取存档失败"});
            // For "minutes -5" this is the entry's key followed by ".bref.TimeMinutes: -5 is
            // outside the minutes of a month". It is searched for inside the failure, so the text
            // around it may change.
            const std::string named = (c.inEntry ? Filled : std::string()) + c.refused;
            EXPECT_NE(engine->loadFailure().find(named), std::string::npos)
                << "expected: " << named << "\nfailure: " << engine->loadFailure();
        } else {
            ASSERT_TRUE(engine->isReady) << engine->loadFailure();
            // A continued game runs in the same procedure as a new one.
            EXPECT_TRUE(Current<ProcedureNewGame>());
            EXPECT_EQ(engine->currentSave->EntryKey, FilledKey);
            EXPECT_EQ(engine->loadFailure(), "");
            if (c.notice.empty()) {
                EXPECT_TRUE(engine->loadNotices().empty());
            } else {
                // One damage gives one notice; a second would mean that mending one field had
                // disturbed another.
                ASSERT_EQ(engine->loadNotices().size(), 1u);
                const auto& notice = engine->loadNotices()[0];
                // rfind with position 0 tests for a prefix. That lets a case stop at "Stacks["
                // where the index depends on the order in the knapsack.
                EXPECT_EQ(notice.Field.rfind(Filled + c.notice, 0), 0u) << notice.Field;
                ASSERT_FALSE(ToastStandIn::Texts.empty());
                // Field carries the stored path, while Player is the wording meant for the screen;
                // the last toast has to contain the latter.
                EXPECT_NE(ToastStandIn::Texts.back().find(notice.Player), std::string::npos)
                    << "the player is told: " << ToastStandIn::Texts.back();
            }
            if (c.loaded) {
                c.loaded(*engine);
            }
        }
        // Nothing stored changed: not the damaged text, not the other game.
        for (const auto& [key, value] : texts) {
            // A load must not write its fallbacks back: the damaged text stays as it was until the
            // game is saved again.
            EXPECT_EQ(Store().GetString(key), value) << key;
        }
        EXPECT_EQ(Store().GetString(Plain), Pristine.at(Plain));
        // A refused load leaves no game running, so there is nothing to end.
        if (engine->isReady) {
            engine->GameEnd();
        }
        GameSave other;
        // ReadSaveEntry takes the bare key from the slot and finds the row under the prefix, so
        // the prefix is cut off again.
        other.EntryKey = Plain.substr(std::string(SaveKeys::EntryPrefix).size());
        auto entry = LifeEngine::ReadSaveEntry(other);
        ASSERT_TRUE(entry) << "the other game reads";
        // Reading it without a notice shows that the other game is still whole, beyond its text
        // being unchanged.
        EXPECT_TRUE(entry->LoadNotices.empty());
    }
}

// A settings store that is no store at start-up is moved aside, and the first main menu tells the
// player where it went.
class MovedStoreTest : public GameProceduresTest
{
protected:
    // The junk has to be in place before the settings store is opened, so it is written in this
    // step of the setup.
    void WriteTemplates() override
    {
        GameProceduresTest::WriteTemplates();
        const auto file = Platform::Core::AppPaths::ReadWriteDataDir() / "settings.db";
        // An ofstream does not create missing folders, so without this the write would fail and no
        // file would be there to move.
        std::filesystem::create_directories(file.parent_path());
        // 4096 bytes of 'x' are no database. The unnamed stream closes at the end of the
        // statement, so the bytes are on disk when setup goes on.
        std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
    }
};

TEST_F(MovedStoreTest, TheMainMenuNamesTheFileTheStoreWasMovedTo)
{
    const auto aside = Platform::Framework::FrameworkComponents::Get<Platform::Framework::SettingComponent>()
                           ->Database()
                           ->MovedAsideTo();
    // An empty path would mean that nothing was moved, and searching a toast for empty text would
    // succeed whatever it said.
    ASSERT_FALSE(aside.empty());
    ASSERT_TRUE(StartAtMainMenu());
    Frames(2);
    ASSERT_EQ(ToastStandIn::Texts.size(), 1u);
    // The path comes from the database itself, so the test does not depend on how the moved file
    // is named.
    EXPECT_NE(ToastStandIn::Texts[0].find(aside.string()), std::string::npos) << ToastStandIn::Texts[0];
    // Told once: the main menu again after a game says nothing more.
    ASSERT_TRUE(Current<ProcedureMainMenu>()->NewGame());
    Frames(3);
    ASSERT_TRUE(Engine()->isReady);
    Engine()->GameEnd();
    Frames(2);
    EXPECT_TRUE(Current<ProcedureMainMenu>());
    // The count is still 1 after a new game and the return to the menu, so neither repeated the
    // message nor added one.
    EXPECT_EQ(ToastStandIn::Texts.size(), 1u);
}

} // namespace
