// The game procedures on the procedure machine the game builds: a new game in the first empty
// slot or, with every slot full, in the slot the player overwrites; continuing the last saved
// game and its failures; a slot picked on the save-slot form; a failed load going back to the
// save slots or the main menu; the game's end; and a second build of the machine.
#include "GameProceduresTestSupport.h"

using namespace ProcedureTests;

namespace {

// Every case rebuilds the fixture, fills the listed slots and starts from the main menu. NewGame
// must then take the lowest free index without asking: the talk dialogue stays unshown and the
// full slots keep their titles.
TEST_F(GameProceduresTest, ANewGameTakesTheFirstEmptySlotAndOpensTheGameViews)
{
    // `full` lists the slots filled before the start; `used` is the index the new game must land
    // in.
    struct Case
    {
        std::vector<size_t> full;
        size_t used;
    };
    // The last case tells "first empty" from "after the last full one": with 1 and 3 full, the
    // game goes into 0, not 2 or 4. With 0 to 3 full, only the final slot, 4, is left.
    const std::vector<Case> cases = {{{0, 1}, 2}, {{0, 1, 2, 3}, 4}, {{}, 0}, {{1, 3}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("case with slot " + std::to_string(c.used) + " used");
        // GoogleTest calls SetUp and TearDown once per test, not per loop pass. Tearing down first
        // keeps the calls paired: it undoes the framework's SetUp or the previous pass, and the
        // last SetUp is undone by the framework.
        TearDown();
        SetUp();
        for (size_t i : c.full) {
            Fill(i, "存档" + std::to_string(i));
        }
        auto menu = StartAtMainMenu();
        ASSERT_TRUE(menu);
        ASSERT_TRUE(menu->NewGame());
        Frames(3);
        auto engine = Engine();
        ASSERT_TRUE(Current<ProcedureNewGame>());
        EXPECT_TRUE(engine->isReady);
        EXPECT_EQ(engine->currentSave, engine->saves[c.used]);
        for (size_t i : c.full) {
            EXPECT_EQ(engine->saves[i]->Title, "存档" + std::to_string(i)) << "a full slot is left alone";
        }
        EXPECT_TRUE(TalkDialogRecorder::Shown.empty());
        ExpectGameViews("new game");
        // The parameter of the latest map opening. A new game hands over no team and no area
        // states; the continued game further down hands over both, so these checks keep the two
        // routes apart.
        auto map = MapPanel::Opened.back().As<OpenMapPanelParam>();
        EXPECT_FALSE(map->dartTeam);
        EXPECT_TRUE(map->areaStates.empty());
        EXPECT_TRUE(ToastStandIn::Texts.empty());
    }
}

TEST_F(GameProceduresTest, WithEverySlotFullTheDialogueOffersTheSlotsAndStartsInTheChosenOne)
{
    // Expected texts use a twelve-hour clock without a morning or afternoon mark. 14:07:09 becomes
    // 02:07:09 and 23:01:02 becomes 11:01:02, while both half past midnight and noon show 12 as
    // the hour. At takes month, day, hour, minute, second.
    const std::vector<std::pair<HotfixFramework::Runtime::Json::DateTime, std::string>> times = {
        {At(3, 5, 14, 7, 9), "03/05 02:07:09"},
        {At(12, 31, 0, 30, 5), "12/31 12:30:05"},
        {At(1, 1, 12, 0, 0), "01/01 12:00:00"},
        {At(7, 9, 9, 59, 59), "07/09 09:59:59"},
        {At(10, 20, 23, 1, 2), "10/20 11:01:02"}};
    // Titles count from one and slots from zero, so slot 0 is titled 第1年 and slot 4 第5年. The
    // choice texts below are built with the same shift.
    for (size_t i = 0; i < times.size(); ++i) {
        Fill(i, "第" + std::to_string(i + 1) + "年", times[i].first);
    }
    auto menu = StartAtMainMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->NewGame());
    Frames(3);
    auto engine = Engine();
    EXPECT_FALSE(engine->isReady) << "nothing is created before a slot is chosen";
    ASSERT_EQ(TalkDialogRecorder::Shown.size(), 1u);
    const auto& line = *TalkDialogRecorder::Shown.front();
    EXPECT_EQ(line.title, "提示");
    EXPECT_EQ(line.text,
              "游戏存档数已达上限，请选择一个存档开始新游戏。\n<b><color=red>原存档数据将会被覆盖</color></b>");
    EXPECT_TRUE(line.speakerName.empty());
    EXPECT_TRUE(line.spritePath.empty());
    EXPECT_FALSE(line.autoSelection);
    // The line carries a cancel handler besides its 取消 choice, because the dialogue can also be
    // left without choosing. The next test takes both ways out.
    EXPECT_TRUE(line.onCancel);
    // One choice per slot in slot order, then 取消 at index 5. Choice index and slot index therefore
    // agree, and Choose(1) below must start the game in saves[1].
    ASSERT_EQ(line.choices.size(), 6u);
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_EQ(line.choices[i].text, "第" + std::to_string(i + 1) + "年       " + times[i].second);
    }
    EXPECT_EQ(line.choices[5].text, "取消");
    EXPECT_TRUE(MapPanel::Opened.empty());

    auto dialog = Dialog();
    ASSERT_TRUE(dialog);
    dialog->Choose(1);
    Frames(3);
    ASSERT_TRUE(Current<ProcedureNewGame>());
    EXPECT_TRUE(engine->isReady);
    EXPECT_EQ(engine->currentSave, engine->saves[1]);
    ExpectGameViews("overwritten slot");
}

TEST_F(GameProceduresTest, TheFullSlotsDialogueCancelledOrClosedGoesBackToTheMainMenu)
{
    // Two ways out of the same dialogue: its cancel call and its last choice. Both must end in the
    // same state, so the checks after the branch are shared.
    for (const bool closeButton : {false, true}) {
        SCOPED_TRACE(closeButton ? "close button" : "取消");
        TearDown();
        SetUp();
        for (size_t i = 0; i < 5; ++i) {
            Fill(i, "存档" + std::to_string(i));
        }
        auto menu = StartAtMainMenu();
        ASSERT_TRUE(menu);
        ASSERT_TRUE(menu->NewGame());
        Frames(3);
        auto dialog = Dialog();
        ASSERT_TRUE(dialog);
        // Guards the Choose(5) below: the index is 取消 only while there are exactly five slots
        // before it.
        ASSERT_EQ(dialog->Line->choices.size(), 6u);
        if (closeButton) {
            dialog->Cancel();
        } else {
            dialog->Choose(5);
        }
        Frames(3);
        EXPECT_TRUE(Current<ProcedureMainMenu>());
        EXPECT_FALSE(IsOpen(EUIFormId::UITalkDialog));
        EXPECT_FALSE(Engine()->isReady);
        // No slot may have become current, and the unchanged titles below show that none was
        // overwritten on the way back.
        EXPECT_FALSE(Engine()->currentSave);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(Engine()->saves[i]->Title, "存档" + std::to_string(i));
        }
        EXPECT_TRUE(MapPanel::Opened.empty());
    }
}

// Plays a game into a state that a new one would not have, saves and ends it, then continues it.
// The clock, an area state and a recruit team are all changed, so a load that quietly started
// afresh would fail.
TEST_F(GameProceduresTest, ContinueLoadsTheLastSavedGame)
{
    auto menu = StartAtMainMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->NewGame());
    Frames(3);
    auto engine = Engine();
    ASSERT_TRUE(engine->isReady);
    Frames(30); // the clock runs
    // Moves month and minutes well away from their starting values. The minutes are added to what
    // the clock already shows, which the check after saving relies on.
    engine->lifeTime()->Reset({1, 3}, engine->lifeTime()->minutes + 5000);
    engine->mapAreaStates[7] = HotfixGamePlay::Life::MapAreaState{7, true};
    auto team = std::make_shared<HotfixGamePlay::Recruit::RecruitTeam>();
    team->name = "一队";
    team->curPlace = engine->bornPlace();
    engine->lifeRecruit()->Teams().push_back(team);
    ASSERT_TRUE(engine->SaveGameAndWait());
    // Taken after the save and copied by value, since GameEnd follows and the engine's clock will
    // be set again by the load.
    const auto month = engine->lifeTime()->Time();
    const auto minutes = engine->lifeTime()->minutes;
    const auto slot = engine->currentSave;
    // Adding 5000 to a clock still at zero would give exactly 5000 and fail here, so this also
    // shows that the clock had moved.
    ASSERT_GT(minutes, 5000);
    ASSERT_FALSE(slot->EntryKey.empty());

    engine->GameEnd();
    ASSERT_TRUE(Current<ProcedureMainMenu>());
    ASSERT_TRUE(ProcedureMainMenu::HasLastSave());
    // The clock as the loaded game starts (it runs on afterwards).
    std::optional<std::pair<HotfixGamePlay::Life::TimeSpan, int64_t>> started;
    // `started` stays empty if the start event never fires, which the later ASSERT_TRUE catches
    // before it is dereferenced. The lambda captures locals by reference, so the listener has to
    // be removed before this test's scope ends.
    const auto listener = engine->OnLifeStart.Add(
        [&] { started.emplace(engine->lifeTime()->Time(), static_cast<int64_t>(engine->lifeTime()->minutes)); });
    // `menu` was fetched before the first game and still works: the machine returned to the same
    // procedure object when the game ended.
    ASSERT_TRUE(menu->ContinueGame());
    Frames(3);
    engine->OnLifeStart.Remove(listener);
    ASSERT_TRUE(Current<ProcedureNewGame>());
    EXPECT_TRUE(engine->isReady);
    EXPECT_EQ(engine->currentSave, slot);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->first.Year, month.Year);
    EXPECT_EQ(started->first.Month, month.Month);
    EXPECT_EQ(started->second, minutes);
    EXPECT_FALSE(Machine()->HasData("loadLast")) << "removed when ProcedureLoadGame was left";
    // A loaded game leaves both the entry and its slot on the procedure.
    EXPECT_TRUE(Instance<ProcedureNewGame>()->entry);
    EXPECT_EQ(Instance<ProcedureNewGame>()->save, slot);
    ExpectGameViews("continued");
    auto map = MapPanel::Opened.back().As<OpenMapPanelParam>();
    ASSERT_EQ(map->areaStates.size(), 1u);
    EXPECT_EQ(map->areaStates[0].id, 7);
    EXPECT_TRUE(map->areaStates[0].active);
    ASSERT_TRUE(map->dartTeam) << "the recruit store's first team";
    // Compares pointers: the map must get the team object that the recruit store holds after
    // loading, not a separate copy of it.
    EXPECT_EQ(map->dartTeam, engine->lifeRecruit()->Teams().front());
    EXPECT_EQ(map->dartTeam->name, "一队");
    EXPECT_TRUE(LoadGamePanel::Opened.empty()) << "continue does not show the save slots";
    EXPECT_TRUE(ToastStandIn::Texts.empty());
}

// Continue follows a chain: the last save key names a slot, the slot is in use, an entry is stored
// under its key, and the entry can be read. Each case breaks one link, and all must end alike: one
// toast, the main menu, no game.
TEST_F(GameProceduresTest, ContinueWithoutAReadableSavedGameGoesBackToTheMainMenu)
{
    struct Case
    {
        const char* name;
        const char* key;   // the last save key; null: the slot's own
        bool emptied;      // the slot was emptied afterwards
        const char* entry; // the stored entry's text; null: none
    };
    // In the first case an entry is stored under the filled slot's key, but the last key points
    // elsewhere. In the third the slot is in use and correctly named, yet nothing is stored behind
    // it.
    const std::vector<Case> cases = {
        {"the key names no slot", "Save_nowhere", false, "{}"},
        {"the key names an emptied slot", nullptr, true, "{}"},
        {"no entry is stored", nullptr, false, nullptr},
        {"the entry is unreadable", nullptr, false, "{not json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto slot = Fill(1, "存档");
        // Only the flag changes. The slot keeps its EntryKey, so the last save key set next can
        // still name it.
        slot->IsEmpty = c.emptied;
        Store().SetString(SaveKeys::LastSaveKey, c.key ? std::string(c.key) : slot->EntryKey);
        if (c.entry) {
            Store().SetString(std::string(SaveKeys::EntryPrefix) + slot->EntryKey, c.entry);
        }
        // Snapshot of the setting names before the menu starts, so that whatever Continue adds or
        // drops shows up in the comparison at the end.
        const auto stored = Store().GetAllSettingNames();
        auto menu = StartAtMainMenu();
        ASSERT_TRUE(menu);
        ASSERT_TRUE(menu->ContinueGame());
        Frames(3);
        EXPECT_TRUE(Current<ProcedureMainMenu>());
        EXPECT_EQ(ToastStandIn::Texts, std::vector<std::string>{"读取存档失败"});
        EXPECT_FALSE(Engine()->isReady);
        // All three hand-over values must be gone after a failure; one left on the machine could
        // be picked up by the next procedure change.
        EXPECT_FALSE(Machine()->HasData("loadLast"));
        EXPECT_FALSE(Machine()->HasData("SaveEntry"));
        EXPECT_FALSE(Machine()->HasData("Save"));
        EXPECT_TRUE(MapPanel::Opened.empty());
        // The asset check on the way adds the next procedure's name.
        auto names = Store().GetAllSettingNames();
        // Erase-remove does nothing when the name is absent, so the comparison works either way.
        // It compares names in the order returned, not their values.
        names.erase(std::remove(names.begin(), names.end(), "nextProcedure"), names.end());
        EXPECT_EQ(names, stored) << "nothing stored is dropped";
    }
}

TEST_F(GameProceduresTest, AnEmptySlotPickedOnTheSaveSlotFormStartsANewGameInIt)
{
    Fill(0, "存档0");
    Fill(1, "存档1");
    auto menu = StartAtMainMenu();
    ASSERT_TRUE(menu);
    // False asks for the save-slot form; continuing takes the other way and never shows it.
    Machine()->SetData("loadLast", Object(false));
    ASSERT_TRUE(menu->LoadGame());
    Frames(2);
    ASSERT_TRUE(Current<ProcedureLoadGame>());
    EXPECT_FALSE(Instance<ProcedureLoadGame>()->loadLast);
    ASSERT_EQ(LoadGamePanel::Opened.size(), 1u);
    ASSERT_TRUE(LoadGamePanel::Opened.front().Is<Platform::Core::ObjectList>());
    const auto& slots = LoadGamePanel::Opened.front().ListPtr();
    ASSERT_EQ(slots->size(), 5u);
    // The form is given the engine's own slot objects, so a slot it hands back is one that the
    // engine can make current.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ((*slots)[i].As<GameSave>(), Engine()->saves[i]);
    }
    EXPECT_TRUE(IsOpen(EUIFormId::UILoadGamePanel));

    // The form's choice of the fourth slot, which is empty.
    Machine()->SetData("Save", Object(Engine()->saves[3]));
    // An empty Object means that no entry comes with the slot, which makes ProcedureNewGame create
    // a game instead of rebuilding one. Both values are set before ChangeState so that they are
    // there when the procedure is entered.
    Machine()->SetData("SaveEntry", Object());
    Machine()->ChangeState(typeid(ProcedureNewGame));
    // Checked before any frame runs: the old procedure is left within ChangeState itself.
    EXPECT_FALSE(Machine()->HasData("loadLast")) << "ProcedureLoadGame removes it when it leaves";
    Frames(3);
    ASSERT_TRUE(Current<ProcedureNewGame>());
    EXPECT_TRUE(Engine()->isReady);
    EXPECT_EQ(Engine()->currentSave, Engine()->saves[3]);
    EXPECT_FALSE(IsOpen(EUIFormId::UILoadGamePanel)) << "the save-slot form closes";
    EXPECT_TRUE(TalkDialogRecorder::Shown.empty());
    ExpectGameViews("picked slot");
}

// The same failing load runs twice, and only whether the save-slot form is open decides where the
// player lands. In both runs the hand-over values are removed and one toast is shown.
TEST_F(GameProceduresTest, AFailedLoadGoesBackToTheSaveSlotsWhenTheirFormIsOpenElseToTheMainMenu)
{
    for (const bool formOpen : {true, false}) {
        SCOPED_TRACE(formOpen ? "form open" : "form closed");
        TearDown();
        SetUp();
        auto slot = Fill(0, "存档0");
        auto menu = StartAtMainMenu();
        ASSERT_TRUE(menu);
        if (formOpen) {
            // Here loadLast is not set at all, and the slots are still shown.
            ASSERT_TRUE(menu->LoadGame());
            Frames(2);
            ASSERT_TRUE(IsOpen(EUIFormId::UILoadGamePanel));
        }
        // An entry without recruits cannot be rebuilt.
        auto entry = std::make_shared<GameSaveEntry>();
        // The entry points back to its slot, so the missing recruits remain the reason for the
        // failure.
        entry->bref = slot;
        Machine()->SetData("Save", Object(slot));
        Machine()->SetData("SaveEntry", Object(entry));
        Machine()->ChangeState(typeid(ProcedureNewGame));
        Frames(3);
        EXPECT_FALSE(Engine()->isReady);
        EXPECT_EQ(ToastStandIn::Texts, std::vector<std::string>{"读取存档失败"});
        EXPECT_TRUE(MapPanel::Opened.empty());
        EXPECT_FALSE(Machine()->HasData("SaveEntry"));
        EXPECT_FALSE(Machine()->HasData("Save"));
        if (formOpen) {
            EXPECT_TRUE(Current<ProcedureLoadGame>());
            EXPECT_TRUE(IsOpen(EUIFormId::UILoadGamePanel)) << "the form stays open";
            // One opening came from the menu's LoadGame and the second from returning after the
            // failure, although the form was never closed.
            EXPECT_EQ(LoadGamePanel::Opened.size(), 2u) << "brought to the front with the slots again";
        } else {
            EXPECT_TRUE(Current<ProcedureMainMenu>());
            EXPECT_TRUE(LoadGamePanel::Opened.empty());
        }
    }
}

TEST_F(GameProceduresTest, ANewGameThatCannotBeCreatedGoesBackToTheMainMenuWithAToast)
{
    // No home city can be found.
    Tables->TbPlace = MakeTable<cfg::TbPlace>(nlohmann::json::array({{{"Id", 10102},
                                                                      {"PlaceType", 4},
                                                                      {"Name", "总镖局"},
                                                                      {"Commands", nlohmann::json::array()},
                                                                      {"Description", ""},
                                                                      {"Parent", 0}}}));
    auto menu = StartAtMainMenu();
    ASSERT_TRUE(menu);
    // Starting is accepted and returns true; the failure comes later, while the game is being
    // created. It therefore shows only in the toast and the procedure reached, not in this return
    // value.
    ASSERT_TRUE(menu->NewGame());
    Frames(3);
    EXPECT_TRUE(Current<ProcedureMainMenu>());
    EXPECT_FALSE(Engine()->isReady);
    EXPECT_EQ(ToastStandIn::Texts, std::vector<std::string>{"新游戏创建失败"});
    EXPECT_TRUE(MapPanel::Opened.empty());
    EXPECT_TRUE(GameRoot::Opened.empty());
}

TEST_F(GameProceduresTest, TheGameEndClosesEveryFormAndGoesBackToTheMainMenu)
{
    auto menu = StartAtMainMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->LoadGame());
    Frames(2);
    Machine()->SetData("Save", Object(Engine()->saves[2]));
    Machine()->SetData("SaveEntry", Object());
    Machine()->ChangeState(typeid(ProcedureNewGame));
    Frames(3);
    ASSERT_TRUE(Engine()->isReady);
    // Save stays on the machine while the game runs. Asserting it here gives meaning to the later
    // check that the end removes it.
    ASSERT_TRUE(Machine()->HasData("Save"));
    // Holds the procedure itself, because its fields are read again after the machine has moved on
    // to the main menu.
    auto game = Instance<ProcedureNewGame>();
    ASSERT_TRUE(game->save);
    ASSERT_TRUE(IsOpen(EUIFormId::UIMapPanel));
    ASSERT_TRUE(IsOpen(EUIFormId::UIGameRoot));
    // Kept in a local so that the sound can still be looked up once the procedure has been left.
    const int music = game->bgmID;
    ASSERT_TRUE(GameEntry::Sound()->GetSoundAgent(music));

    Engine()->GameEnd();
    Frames(1);
    EXPECT_TRUE(Current<ProcedureMainMenu>());
    EXPECT_FALSE(Engine()->isReady);
    EXPECT_FALSE(IsOpen(EUIFormId::UIMapPanel));
    EXPECT_FALSE(IsOpen(EUIFormId::UIGameRoot));
    EXPECT_FALSE(Machine()->HasData("Save"));
    EXPECT_FALSE(Machine()->HasData("SaveEntry"));
    EXPECT_FALSE(game->save);
    EXPECT_FALSE(game->entry);
    EXPECT_FALSE(GameEntry::Sound()->GetSoundAgent(music)) << "the music stopped";
    // A sound may be playing or still loading. Without this second check, music that had no agent
    // yet but was about to start would pass as stopped.
    EXPECT_FALSE(GameEntry::Sound()->IsLoadingSound(music));

    // Its handler went with it: a later GAME_END leaves the menu's forms alone.
    HotfixFramework::Runtime::UIExtension::OpenUIForm(*UI, EUIFormId::UIGameRoot);
    Frames(2);
    ASSERT_TRUE(IsOpen(EUIFormId::UIGameRoot));
    // Sent directly, with no game running. A handler left over from the ended game would close the
    // form just opened.
    Messenger->SendEvent(HotfixGamePlay::EventName::GAME_END);
    Frames(1);
    EXPECT_TRUE(IsOpen(EUIFormId::UIGameRoot));
    EXPECT_TRUE(Current<ProcedureMainMenu>());
}

TEST_F(GameProceduresTest, ABuildOfTheMachineRegistersTheExpressionNamesOnlyOnce)
{
    using HotfixGamePlay::Expression::ExpressionCommandResolver;
    using HotfixGamePlay::Expression::ExpressionFieldResolver;
    // The resolvers hold static state that earlier tests in the same process may have filled.
    // Resetting them makes the first build do the registering.
    ExpressionCommandResolver::Reset();
    ExpressionFieldResolver::Reset();
    ASSERT_TRUE(StartAtMainMenu());
    ASSERT_TRUE(ExpressionCommandResolver::IsInitialized()) << "the build initialised them";
    ASSERT_TRUE(ExpressionFieldResolver::IsInitialized());
    const auto commands = ExpressionCommandResolver::Names();
    const auto fields = ExpressionFieldResolver::Names();
    ASSERT_FALSE(commands.empty());
    ASSERT_FALSE(fields.empty());
    // Replacements the second build must keep: registering again would put the originals back.
    const auto kept = ExpressionCommandResolver::Find(commands.front());
    ASSERT_TRUE(kept);
    // Registering under a taken name replaces the field, so 4242 serves as a marker. A second
    // registration by the build would overwrite it.
    ExpressionFieldResolver::Register(fields.front(), [] { return Object(int32_t{4242}); });

    // Builds the machine again without a reset in between: names, the command and the marker must
    // all be as they were.
    ASSERT_TRUE(StartAtMainMenu());
    EXPECT_EQ(ExpressionCommandResolver::Names(), commands);
    EXPECT_EQ(ExpressionFieldResolver::Names(), fields);
    EXPECT_EQ(ExpressionCommandResolver::Find(commands.front()), kept);
    const Object replaced = ExpressionFieldResolver::Resolve(fields.front());
    EXPECT_TRUE(replaced.Is<int32_t>() && replaced.Get<int32_t>() == 4242);

    // Every build runs the initialisation: after a reset the next build registers them again.
    ExpressionCommandResolver::Reset();
    // Besides preparing the third build, this drops the 4242 replacement so that it does not reach
    // later tests.
    ExpressionFieldResolver::Reset();
    ASSERT_TRUE(StartAtMainMenu());
    EXPECT_EQ(ExpressionCommandResolver::Names(), commands);
    EXPECT_EQ(ExpressionFieldResolver::Names(), fields);
}

// The shipped save-slot form in place of its stand-in, with the shipped toast.
class SaveSlotFormTest : public GameProceduresTest
{
protected:
    void WriteTemplates() override
    {
        GameProceduresTest::WriteTemplates();
        const std::string panel = "BaseAssets/UI/UIForms/UILoadGamePanel/UILoadGamePanel.prefab.json";
        WriteAsset(panel, ShippedLayout(panel));
    }

    // The main menu's Load, with the form open on the five slots.
    std::shared_ptr<HotfixGamePlay::UI::UILoadGamePanel> OpenSlots()
    {
        auto menu = StartAtMainMenu();
        // EXPECT, not ASSERT, here and in SavedGame: a fatal assertion returns without a value and
        // does not compile in a function that returns one. Callers assert the returned panel
        // instead.
        EXPECT_TRUE(menu);
        Machine()->SetData("loadLast", Object(false));
        EXPECT_TRUE(menu->LoadGame());
        Frames(2);
        EXPECT_TRUE(Current<ProcedureLoadGame>());
        return Panel();
    }
    std::shared_ptr<HotfixGamePlay::UI::UILoadGamePanel> Panel() const
    {
        // Null when the form is not open or is not the shipped panel type.
        return std::dynamic_pointer_cast<HotfixGamePlay::UI::UILoadGamePanel>(
            HotfixFramework::Runtime::UIExtension::GetUIForm(*UI, EUIFormId::UILoadGamePanel));
    }
    static std::shared_ptr<HotfixGamePlay::UI::Save_Item> Row(HotfixGamePlay::UI::UILoadGamePanel& panel, int index)
    {
        // Looks the row up anew on each call, so tests see what the list shows now, even after a
        // slot was deleted. A missing list, item or game object gives null instead of a crash.
        auto item = panel.m_VListS_Saves ? panel.m_VListS_Saves->GetShownItemByItemIndex(index) : nullptr;
        return item && item->gameObject() ? item->gameObject()->GetComponent<HotfixGamePlay::UI::Save_Item>() : nullptr;
    }
    static bool Shown(const std::shared_ptr<Main::Runtime::UIButtonSuper>& button)
    {
        return button && button->gameObject() && button->gameObject()->activeSelf();
    }
    // A saved game in `slot`, ended again.
    GameSavePtr SavedGame(size_t slot)
    {
        auto engine = Engine();
        // Works on the engine directly, without the procedures, so the tests can prepare stored
        // games before the menu starts. `at` throws for a slot index out of range.
        EXPECT_TRUE(engine->CreateNewGame(engine->saves.at(slot)).IsSucceeded());
        EXPECT_TRUE(engine->SaveGameAndWait());
        engine->GameEnd();
        SettleSaves();
        return engine->saves.at(slot);
    }
};

TEST_F(SaveSlotFormTest, FiveSlotsShowTheirTitlesDatesAndTimesAndOnlyUsedOnesCanBeDeleted)
{
    auto second = Fill(1, "存档二 王镖局", At(3, 2, 15, 7, 9));
    // Year and month count from zero and are shown one higher: {2, 3} reads 武德三年四月. The fourth
    // slot leaves LifeTime alone and reads 武德一年一月.
    second->LifeTime = {2, 3};
    second->Desc = "镖师 3 人";
    auto fourth = Fill(3, "存档四 李镖局", At(12, 31, 0, 5, 0));
    auto panel = OpenSlots();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->saves().size(), 5u);
    EXPECT_EQ(panel->saves()[1], second) << "the engine's own slots";
    struct Expected
    {
        std::string name, date, time, desc;
        bool deletable;
    };
    // Times use the twelve-hour clock here too: 15:07:09 shows as 03:07:09 and 00:05:00 as
    // 12:05:00. Empty slots show dashes, and a used slot without Desc has an empty description.
    const std::vector<Expected> rows = {
        {"空存档", "--年--月", "--/--/-- --:--:--", "", false},
        {"存档二 王镖局", "武德三年四月", "2026/03/02 03:07:09", "镖师 3 人", true},
        {"空存档", "--年--月", "--/--/-- --:--:--", "", false},
        {"存档四 李镖局", "武德一年一月", "2026/12/31 12:05:00", "", true},
        {"空存档", "--年--月", "--/--/-- --:--:--", "", false},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        auto row = Row(*panel, i);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->m_TxtM_Name->text(), rows[i].name);
        EXPECT_EQ(row->m_TxtM_Date->text(), rows[i].date);
        EXPECT_EQ(row->m_TxtM_UpdateAt->text(), rows[i].time);
        EXPECT_EQ(row->m_TxtM_Description->text(), rows[i].desc);
        EXPECT_EQ(row->m_TxtM_Explore->text(), "删除存档");
        // The label 删除存档 is set in every row, even an empty one; whether the slot can be deleted
        // is told by the button being active.
        EXPECT_EQ(Shown(row->m_Btn_Explore), rows[i].deletable);
        EXPECT_FALSE(row->selected());
    }
    // Selecting highlights one row.
    Row(*panel, 3)->rowButton()->onClick().Invoke();
    EXPECT_EQ(panel->selected(), fourth);
    EXPECT_TRUE(Row(*panel, 3)->selected());
    EXPECT_FALSE(Row(*panel, 1)->selected());
    EXPECT_EQ(Row(*panel, 3)->m_Img_Background->color(), (Platform::Engine::Color{1.0f, 0.838055f, 0.0f, 1.0f}));
    EXPECT_EQ(Row(*panel, 1)->m_Img_Background->color(), Platform::Engine::Color::White());
}

TEST_F(SaveSlotFormTest, LoadingNeedsASlotAnUnreadableOneStaysAndAnEmptyOneStartsANewGameInIt)
{
    Fill(0, "存档一"); // in use, with no game stored behind it
    auto panel = OpenSlots();
    ASSERT_TRUE(panel);
    panel->m_Btn_Load->onClick().Invoke();
    Frames(2);
    EXPECT_EQ(ToastStandIn::Texts, std::vector<std::string>{"请先选择游戏存档"});
    EXPECT_TRUE(Current<ProcedureLoadGame>());

    // Toasts accumulate and the checks compare the whole list, so the first one has to go before
    // the next step.
    ToastStandIn::Texts.clear();
    Row(*panel, 0)->rowButton()->onClick().Invoke();
    panel->m_Btn_Load->onClick().Invoke();
    Frames(3);
    EXPECT_EQ(ToastStandIn::Texts, std::vector<std::string>{"读取存档失败"});
    EXPECT_TRUE(Current<ProcedureLoadGame>());
    EXPECT_TRUE(IsOpen(EUIFormId::UILoadGamePanel)) << "the form stays open";
    EXPECT_FALSE(Machine()->HasData("Save")) << "nothing is handed over";

    // Slot 2 was never filled. Choosing it replaces the selection of the unreadable slot, and the
    // form must still be usable after that failure.
    Row(*panel, 2)->rowButton()->onClick().Invoke();
    panel->m_Btn_Load->onClick().Invoke();
    Frames(4);
    ASSERT_TRUE(Current<ProcedureNewGame>());
    EXPECT_TRUE(Engine()->isReady);
    EXPECT_EQ(Engine()->currentSave, Engine()->saves[2]);
    EXPECT_FALSE(IsOpen(EUIFormId::UILoadGamePanel));
}

TEST_F(SaveSlotFormTest, ASavedSlotLoadsAndTheCloseButtonGoesBackToTheMainMenu)
{
    auto saved = SavedGame(1);
    auto panel = OpenSlots();
    ASSERT_TRUE(panel);
    panel->m_Btn_Close->onClick().Invoke();
    Frames(2);
    EXPECT_TRUE(Current<ProcedureMainMenu>());
    EXPECT_FALSE(IsOpen(EUIFormId::UILoadGamePanel));

    // The first panel was closed, so a new one is fetched. OpenSlots starts the menu a second
    // time, and the slot saved before both starts must still be the engine's own.
    panel = OpenSlots();
    ASSERT_TRUE(panel);
    Row(*panel, 1)->rowButton()->onClick().Invoke();
    panel->m_Btn_Load->onClick().Invoke();
    Frames(4);
    ASSERT_TRUE(Current<ProcedureNewGame>());
    EXPECT_TRUE(Engine()->isReady);
    EXPECT_EQ(Engine()->currentSave, saved);
    EXPECT_TRUE(ToastStandIn::Texts.empty());
}

TEST_F(SaveSlotFormTest, DeletingASlotAsksFirstThenEmptiesItAndRemovesItsGameForGood)
{
    auto first = SavedGame(0);
    auto second = SavedGame(1);
    // Both store keys are built before anything is deleted, so the checks do not depend on what a
    // deletion leaves in the slot's EntryKey.
    const std::string firstKey = SaveKeys::EntryPrefix + first->EntryKey;
    const std::string secondKey = SaveKeys::EntryPrefix + second->EntryKey;
    // The second game was saved last, so Continue would load it. The two deletions below differ
    // only through this.
    ASSERT_EQ(Store().GetString(SaveKeys::LastSaveKey), second->EntryKey);
    auto panel = OpenSlots();
    ASSERT_TRUE(panel);

    // Asked, then cancelled: nothing changes.
    Row(*panel, 0)->m_Btn_Explore->onClick().Invoke();
    Frames(1);
    ASSERT_TRUE(Dialog());
    ASSERT_TRUE(Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->title, "提示");
    EXPECT_EQ(Dialog()->Line->text, "确认删除此存档？\n<b><color=red>删除后数据将清空且无法找回</color></b>");
    ASSERT_EQ(Dialog()->Line->choices.size(), 2u);
    EXPECT_EQ(Dialog()->Line->choices[0].text, "确定");
    EXPECT_EQ(Dialog()->Line->choices[1].text, "取消");
    // Choice 1 is 取消 and choice 0 is 确定; only the latter may touch the slot or the store.
    Dialog()->Choose(1);
    Frames(2);
    EXPECT_FALSE(first->IsEmpty);
    EXPECT_TRUE(Store().HasSetting(firstKey));

    // The first slot goes: the last key names the second and stays.
    Row(*panel, 0)->m_Btn_Explore->onClick().Invoke();
    Frames(1);
    Dialog()->Choose(0);
    Frames(2);
    // Settles the saves before the store is read, as the checks below look at what is stored and
    // not only at the row.
    SettleSaves();
    EXPECT_TRUE(first->IsEmpty);
    EXPECT_EQ(Row(*panel, 0)->m_TxtM_Name->text(), "空存档");
    EXPECT_FALSE(Shown(Row(*panel, 0)->m_Btn_Explore));
    EXPECT_FALSE(Store().HasSetting(firstKey)) << "the deleted game is gone";
    EXPECT_TRUE(Store().HasSetting(secondKey));
    EXPECT_EQ(Store().GetString(SaveKeys::LastSaveKey), second->EntryKey);

    // The slot Continue would load goes: so does the last key.
    Row(*panel, 1)->m_Btn_Explore->onClick().Invoke();
    Frames(1);
    Dialog()->Choose(0);
    Frames(2);
    SettleSaves();
    EXPECT_FALSE(Store().HasSetting(secondKey));
    EXPECT_FALSE(Store().HasSetting(SaveKeys::LastSaveKey));

    // What is stored says the same after a restart: both slots empty, neither game recoverable.
    Engine()->LoadSaves();
    // Read through the engine after LoadSaves, since `first` and `second` were taken before the
    // reload and might not show what was read back.
    EXPECT_TRUE(Engine()->saves[0]->IsEmpty);
    EXPECT_TRUE(Engine()->saves[1]->IsEmpty);
    // Tells slots stored as empty from slots that merely look empty because the stored list could
    // not be read.
    EXPECT_FALSE(Engine()->savesUnreadable());
}

} // namespace
