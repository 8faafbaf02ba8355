// The agency base over a new game: the agency's name and the level-up buttons by level, the three
// level-up questions, paying for a level (too little money, just enough, the storeroom's places,
// a level reached while the question was open, "取消"), and the rooms' forms and menus.
#include "UIMapTestSupport.h"

#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/MoneyInventory.h"
#include "HotfixGamePlay/UI/UIDartBasePlace.h"
#include "HotfixGamePlay/UI/UIGameRoot.h"
#include "Platform/UI/Text/Text.h"

namespace {

using namespace MapTests;
using HotfixGamePlay::Escort::DartBaseConfig;
using HotfixGamePlay::UI::UIDartBasePlace;
using HotfixGamePlay::UI::UIGameRoot;

class UIDartBasePlaceTest : public MapFormTest
{
protected:
    void WriteTemplates() override
    {
        MapFormTest::WriteTemplates();
        for (auto id : {EUIFormId::UIRecruitedNPC, EUIFormId::UIInventoryPanel}) {
            const std::string name(ConstantUI::FormIdName(id));
            // Folder and file share the form's name, so the path can be built from the id alone.
            // The layout is an empty object with just the recording component.
            WriteAsset("BaseAssets/UI/UIForms/" + name + "/" + name + ".prefab.json",
                       R"({"name": ")" + name + R"(", "rect": {}, "components": [{"type": "Tests.Map.OpenedForm"}]})");
        }
        for (const char* layout : {"BaseAssets/UI/UIForms/UIDartBasePlace/UIDartBasePlace.prefab.json",
                                   "BaseAssets/UI/UIForms/UIGameRoot/UIGameRoot.prefab.json"}) {
            WriteAsset(layout, ShippedLayout(layout));
        }
    }
    void SetUp() override
    {
        MapFormTest::SetUp();
        using HotfixGamePlay::Expression::ExpressionCommandResolver;
        // The accounting menu is replaced by a recorder, so a click leaves an entry in
        // CommandRecorder::Calls to check.
        ExpressionCommandResolver::Register("OpenAccountingMenu",
                                            std::make_shared<CommandRecorder>("OpenAccountingMenu"));
    }

    // A new game of 王大锤 with `money` in the wallet.
    std::shared_ptr<LifeEngine> Game(int32_t money)
    {
        auto engine = NewGame();
        engine->lifeTime()->SetStopped(true);
        // The agency takes its name from this one without the first character: 王大锤 gives 大锤镖局.
        engine->lifeData()->name = "王大锤";
        SetMoney(money);
        return engine;
    }
    void SetMoney(int32_t money)
    {
        const auto& wallet = Engine()->lifeData()->moneyInventory;
        ASSERT_TRUE(wallet && wallet->DefaultMoneyItem());
        // Empties the wallet before storing, so the amount is exact whatever a new game starts
        // with. For 0 the store step still runs and is expected to succeed.
        ASSERT_TRUE(wallet->DiscardItem(wallet->DefaultMoneyItem(), wallet->DefaultMoneyCount()));
        ASSERT_TRUE(wallet->StoreItem(wallet->DefaultMoneyItem(), money));
    }
    int32_t Money() const { return Engine()->lifeData()->moneyInventory->DefaultMoneyCount(); }

    std::shared_ptr<UIDartBasePlace> Open()
    {
        // Brings an open base to the front or opens a new one. The result is null if the form is
        // missing or of another type, so callers assert it.
        UIExtension::OpenOrRefocusUIForm(*UI, EUIFormId::UIDartBasePlace);
        Frames(1);
        return std::dynamic_pointer_cast<UIDartBasePlace>(UIExtension::GetUIForm(*UI, EUIFormId::UIDartBasePlace));
    }
    void Click(const std::shared_ptr<Main::Runtime::UIButtonSuper>& button)
    {
        ASSERT_TRUE(button);
        button->onClick().Invoke();
        // Gives a question or form opened by the click time to appear before the test looks for
        // it.
        Frames(2);
    }
    // Chooses the option of the open question and lets its action run (one frame after the choice).
    void Choose(size_t option)
    {
        auto dialog = Dialog();
        ASSERT_TRUE(dialog && dialog->Line);
        dialog->Choose(option);
        Frames(3);
    }
};

TEST_F(UIDartBasePlaceTest, TheNameAndTheLevelUpButtonsFollowTheLevels)
{
    auto engine = Game(0);
    auto base = engine->dartBaseConfig();
    struct Case
    {
        std::string what;
        int32_t room, inventory, horse;
        bool roomShown, inventoryShown, horseShown;
    };
    // Each button depends only on its own level and disappears exactly at the maximum: 18 for the
    // guest rooms, 16 for the storeroom and 6 for the stable. The second case, with 17, 15 and 5,
    // guards against hiding one level early.
    const std::vector<Case> cases = {
        {"a new game", 1, 1, 1, true, true, true},
        {"one below each maximum", 17, 15, 5, true, true, true},
        {"the stable at its maximum", 1, 1, 6, true, true, false},
        {"the guest rooms and the storeroom at theirs", 18, 16, 1, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The levels are written before the form opens, since it is the opening that is checked
        // here.
        base->roomLevel = c.room;
        base->inventoryLevel = c.inventory;
        base->horseLevel = c.horse;
        auto form = Open();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->m_TxtM_Name->text(), "大锤镖局");
        EXPECT_EQ(Shown(form->m_Btn_RoomLv), c.roomShown);
        EXPECT_EQ(Shown(form->m_Btn_InventoryLv), c.inventoryShown);
        EXPECT_EQ(Shown(form->m_Btn_HorseLv), c.horseShown);
        Click(form->m_Btn_Close);
        // The form must really be gone, or the next case would only refocus it with the buttons of
        // this one.
        EXPECT_FALSE(UIExtension::GetUIForm(*UI, EUIFormId::UIDartBasePlace));
    }
}

TEST_F(UIDartBasePlaceTest, EachLevelUpAsksWithItsPriceAndCancelChangesNothing)
{
    // More than the three prices together, 5000 + 2000 + 20000 = 27000, so lack of money cannot be
    // what leaves the levels unchanged.
    auto engine = Game(100000);
    auto form = Open();
    ASSERT_TRUE(form);
    struct Case
    {
        std::shared_ptr<Main::Runtime::UIButtonSuper> button;
        std::string title, text;
    };
    for (const auto& c :
         std::vector<Case>{{form->m_Btn_RoomLv, "升级厢房", "花费5000获得额外的两个人口上限"},
                           {form->m_Btn_InventoryLv, "升级库房", "花费2000获得额外的十个仓库空间"},
                           {form->m_Btn_HorseLv, "升级车马间", "花费20000获得额外的一个镖车以创建镖队"}}) {
        SCOPED_TRACE(c.title);
        Click(c.button);
        auto dialog = Dialog();
        ASSERT_TRUE(dialog && dialog->Line);
        EXPECT_EQ(dialog->Line->title, c.title);
        EXPECT_EQ(dialog->Line->text, c.text);
        EXPECT_EQ(dialog->Line->speakerName, "");
        ASSERT_EQ(dialog->Line->choices.size(), 2u);
        EXPECT_EQ(dialog->Line->choices[0].text, "确定");
        EXPECT_EQ(dialog->Line->choices[1].text, "取消");
        EXPECT_FALSE(dialog->Line->autoSelection);
        // Option 1 is "取消", as checked just above.
        Choose(1);
    }
    const auto base = engine->dartBaseConfig();
    EXPECT_EQ(base->roomLevel, 1);
    EXPECT_EQ(base->inventoryLevel, 1);
    EXPECT_EQ(base->horseLevel, 1);
    EXPECT_EQ(Money(), 100000);
    // Cancelling is silent: no toast for any of the three questions.
    EXPECT_TRUE(ToastRecorder::Texts.empty());
}

TEST_F(UIDartBasePlaceTest, AGuestRoomLevelWantsItsWholePriceAndRaisesTheFighterLimit)
{
    // One short of the price of 5000, to test the lower side of the limit.
    auto engine = Game(4999);
    // The game screen is opened before the level-up and stays open, so the last check sees whether
    // its fighter count refreshes by itself.
    UIExtension::OpenUIForm(*UI, EUIFormId::UIGameRoot);
    Frames(1);
    auto screen = std::dynamic_pointer_cast<UIGameRoot>(UIExtension::GetUIForm(*UI, EUIFormId::UIGameRoot));
    ASSERT_TRUE(screen && screen->m_TxtM_Influence);
    EXPECT_EQ(screen->m_TxtM_Influence->text(), "镖师 1/4");
    auto form = Open();
    ASSERT_TRUE(form);

    Click(form->m_Btn_RoomLv);
    Choose(0);
    EXPECT_EQ(ToastRecorder::Texts, std::vector<std::string>{"金钱不足"});
    // A refused payment takes nothing, not even the part that could be paid.
    EXPECT_EQ(Money(), 4999);
    EXPECT_EQ(engine->dartBaseConfig()->roomLevel, 1);

    // Cleared so that the comparison below sees only the toast of the second attempt.
    ToastRecorder::Texts.clear();
    SetMoney(5000);
    Click(form->m_Btn_RoomLv);
    Choose(0);
    EXPECT_EQ(ToastRecorder::Texts, std::vector<std::string>{"升级成功"});
    // Having exactly the price is enough: 5000 - 5000 leaves 0.
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(engine->dartBaseConfig()->roomLevel, 2);
    Frames(2);
    // One level adds two places, so the limit goes from 4 to 6 while the number of fighters stays
    // at 1.
    EXPECT_EQ(screen->m_TxtM_Influence->text(), "镖师 1/6");
}

TEST_F(UIDartBasePlaceTest, TheStoreroomAddsTenPlacesAndTheLastLevelHidesItsButton)
{
    auto engine = Game(2000);
    // One below the maximum, so a single payment of 2000 reaches the last level.
    engine->dartBaseConfig()->inventoryLevel = DartBaseConfig::MaxInventoryLevel - 1;
    const auto& knapsack = engine->lifeData()->knapsackInventory;
    // Copied now, because knapsack refers to the live inventory and its capacity changes with the
    // level-up.
    const int32_t places = knapsack->Capacity;
    auto form = Open();
    ASSERT_TRUE(form);
    Click(form->m_Btn_InventoryLv);
    Choose(0);
    EXPECT_EQ(knapsack->Capacity, places + 10);
    EXPECT_EQ(engine->dartBaseConfig()->inventoryLevel, DartBaseConfig::MaxInventoryLevel);
    EXPECT_EQ(Money(), 0);
    // The form is still the one opened above, so it must hide the button itself once the level is
    // reached.
    EXPECT_FALSE(Shown(form->m_Btn_InventoryLv));
}

TEST_F(UIDartBasePlaceTest, ALevelReachedWhileTheQuestionWasOpenIsNotPaidForAgain)
{
    // Twice the price of 20000, so a payment would succeed if it were tried, and an unchanged sum
    // proves that it was not.
    auto engine = Game(40000);
    engine->dartBaseConfig()->horseLevel = DartBaseConfig::MaxHorseLevel - 1;
    auto form = Open();
    ASSERT_TRUE(form);
    Click(form->m_Btn_HorseLv);
    // Raised elsewhere before the answer: a second question answered first, or a loaded save.
    engine->dartBaseConfig()->horseLevel = DartBaseConfig::MaxHorseLevel;
    // Confirms a question that is out of date. The level has to be checked again at this point, or
    // it would pass the maximum and the money would be taken.
    Choose(0);
    EXPECT_EQ(engine->dartBaseConfig()->horseLevel, DartBaseConfig::MaxHorseLevel);
    EXPECT_EQ(Money(), 40000);
    // Neither success nor failure is announced, yet the button still disappears.
    EXPECT_TRUE(ToastRecorder::Texts.empty());
    EXPECT_FALSE(Shown(form->m_Btn_HorseLv));
}

TEST_F(UIDartBasePlaceTest, TheRoomsOpenTheirFormsAndMenus)
{
    auto engine = Game(0);
    // Place id 0 leaves the team without a place, and the stable must list it all the same.
    auto team = AddTeam(0, "镖队一");
    auto form = Open();
    ASSERT_TRUE(form);
    struct FormCase
    {
        std::shared_ptr<Main::Runtime::UIButtonSuper> button;
        std::string form;
        // Checks the argument the form was opened with. An ASSERT that fails inside ends only this
        // function, and the loop goes on.
        std::function<void(const Object&)> check;
    };
    const std::vector<FormCase> forms = {
        {form->m_Btn_Room, "UIRecruitedNPC",
         [&](const Object& arg) {
             ASSERT_TRUE(arg.Is<Platform::Core::ObjectList>());
             // The size is compared with the game's own list of fighters, and the first entry must
             // be the same object.
             ASSERT_EQ(arg.ListPtr()->size(), engine->lifeRecruit()->RecruitedCharacters().size());
             EXPECT_EQ((*arg.ListPtr())[0].As<HotfixGamePlay::Recruit::RecruitCharacter>(),
                       engine->lifeRecruit()->RecruitedCharacters()[0]);
         }},
        {form->m_Btn_Inventory, "UIInventoryPanel",
         [&](const Object& arg) {
             // The form gets the knapsack itself, so what is changed there changes the game's
             // inventory.
             EXPECT_EQ(arg.As<HotfixGamePlay::Items::ItemInventory>(), engine->lifeData()->knapsackInventory);
         }},
        {form->m_Btn_HorseRoom, "UIRecruitedTeam",
         [&](const Object& arg) {
             ASSERT_TRUE(arg.Is<Platform::Core::ObjectList>());
             ASSERT_EQ(arg.ListPtr()->size(), 1u);
             EXPECT_EQ((*arg.ListPtr())[0].As<HotfixGamePlay::Recruit::RecruitTeam>(), team);
         }},
    };
    for (const auto& c : forms) {
        SCOPED_TRACE(c.form);
        // Emptied for each button, so the single name expected below can only come from this
        // click.
        OpenedForm::Opened.clear();
        Click(c.button);
        ASSERT_EQ(OpenedForm::Names(), std::vector<std::string>{c.form});
        c.check(OpenedForm::Opened[0].second);
    }
    for (const auto& [button, command] :
         std::vector<std::pair<std::shared_ptr<Main::Runtime::UIButtonSuper>, std::string>>{
             {form->m_Btn_Accounting, "OpenAccountingMenu"},
             {form->m_Btn_TiejiangPu, "OpenForgeEquipMenu"},
             {form->m_Btn_Yaolu, "OpenForgeMedicineMenu"}}) {
        SCOPED_TRACE(command);
        CommandRecorder::Calls.clear();
        Click(button);
        ASSERT_EQ(CommandRecorder::Calls.size(), 1u);
        EXPECT_EQ(CommandRecorder::Calls[0].name, command);
        // From here the menus are run without arguments.
        EXPECT_FALSE(CommandRecorder::Calls[0].args);
    }
    // The buttons without an action open, ask and run nothing.
    OpenedForm::Opened.clear();
    CommandRecorder::Calls.clear();
    TalkDialogRecorder::Shown.clear();
    // All three are clicked before the records are looked at, so one stray action from any of them
    // fails the checks below.
    for (const auto& button : {form->m_Btn_BiaoJu, form->m_Btn_AccountingLv, form->m_Btn_Confirm}) {
        Click(button);
    }
    EXPECT_TRUE(OpenedForm::Opened.empty());
    EXPECT_TRUE(CommandRecorder::Calls.empty());
    EXPECT_TRUE(TalkDialogRecorder::Shown.empty());
}

} // namespace
