// The market and post-station menus in a running game: buying and selling at the city's market
// whatever teams were passed, the inn for the teams given, the commissioned exploration for any
// idle team of the agency, and recruiting.
#include "MenuCommandsTestSupport.h"

#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Items/ShopStore.h"
#include "HotfixGamePlay/Items/ShopStoreController.h"
#include "HotfixGamePlay/UI/OpenExploreParam.h"

namespace MenuTests {
namespace {

using Strings = std::vector<std::string>;

// The tests open a menu by its command name with a place id and teams, pick entries by their label
// or index, and check what the pick left behind. That is either a panel recorded with its
// parameter, a call caught by a replaced command, or a change in the running game's money and hit
// points. The recorders keep their entries for the whole test, so an expected count is a running
// total unless the test clears the list in between.
constexpr int32_t kMarket = 10104;

class CityMenusTest : public MenuTest
{
protected:
    // Gives null while no explore panel has been opened, so callers assert on the result or on the
    // count before they use it.
    std::shared_ptr<HotfixGamePlay::UI::OpenExploreParam> LastExplore() const
    {
        return ExplorePanel::Opened.empty() ? nullptr
                                            : ExplorePanel::Opened.back().As<HotfixGamePlay::UI::OpenExploreParam>();
    }
};

TEST_F(CityMenusTest, TheMarketMenuBuysAndSellsAtTheShopOfThePlaceGiven)
{
    // A team of another city is passed: the market is still the place's own.
    const auto elsewhere = Team("外地", false, false, 10002);
    // Each pick starts from a freshly opened menu, so both panels end up with exactly one opening.
    for (const char* entry : {"买入", "卖出"}) {
        SCOPED_TRACE(entry);
        Open("OpenTradingMenu", MakeList(kMarket, ListOf({elsewhere})));
        EXPECT_EQ(Title(), "操作");
        EXPECT_EQ(Choices(), (Strings{"买入", "卖出"}));
        Pick(entry);
    }
    // Looked up by the market's id: a menu that took the shop from the passed team, which stands
    // in 10002, would hand over another store.
    const auto store = Game->lifeShops()->GetShopStore(kMarket);
    ASSERT_EQ(ShopPanel::Opened.size(), 1u);
    ASSERT_EQ(SellPanel::Opened.size(), 1u);
    EXPECT_EQ(ShopPanel::Opened[0].As<HotfixGamePlay::Items::ShopStore>(), store);
    EXPECT_EQ(SellPanel::Opened[0].As<HotfixGamePlay::Items::ShopStore>(), store);
    // Without arguments there is no place to open a market for, so the command has to fault.
    EXPECT_TRUE(Run("OpenTradingMenu", MakeList()).IsFaulted());
}

TEST_F(CityMenusTest, TheInnTakesTheTeamsOfTheCallAndWithoutThemDoesNothing)
{
    // The recorder takes the place of the real healing, so only what the menu hands on is tested
    // here; the next test lets the real command run.
    auto inn = Replace("RecoveryTeam");
    const auto guests = ListOf({Lead});
    Open("OpenYizhanMenu", MakeList(10004, guests));
    EXPECT_EQ(Title(), "操作");
    EXPECT_EQ(Choices(), (Strings{"住店", "委托", "招募"}));
    Pick("住店");
    ASSERT_EQ(inn->Calls.size(), 1u);
    EXPECT_EQ(inn->Calls[0].data, "");
    ASSERT_EQ(inn->Calls[0].args->size(), 2u);
    EXPECT_EQ((*inn->Calls[0].args)[0], Object(10004));
    EXPECT_EQ((*inn->Calls[0].args)[1], Object(guests));

    // Called with the place alone, the inn fails when picked: nobody is healed or charged.
    Open("OpenYizhanMenu", MakeList(10004));
    Pick("住店");
    // Still the one call from the first pick.
    EXPECT_EQ(inn->Calls.size(), 1u);

    Open("OpenYizhanMenu", MakeList(10004, guests));
    Pick("招募");
    EXPECT_EQ(RecruitPanel::Opened.size(), 1u);
}

TEST_F(CityMenusTest, TheInnAsksItsQuestionAfterTheMenuHasClosedAndHealsForFiveHundred)
{
    for (const auto& role : Lead->roles) {
        role->GetLifeProperty()->GetProperty(JourneyTests::SubPropertyType::HitPoint)->SetValue(10);
    }
    // 700 covers the price once: 700 - 500 leaves the 200 expected below, and a second charge
    // could not go unnoticed.
    SetMoney(700);
    Open("OpenYizhanMenu", MakeList(10004, ListOf({Lead})));
    Pick("住店");
    EXPECT_EQ(Title(), "住店");
    EXPECT_EQ(Choices(), (Strings{"确认", "取消"}));
    Pick("确认");
    EXPECT_EQ(Money(), 200);
    for (const auto& role : Lead->roles) {
        EXPECT_EQ(role->GetLifeProperty()->GetProperty(JourneyTests::SubPropertyType::HitPoint)->value(), 100);
    }
}

TEST_F(CityMenusTest, TheCommissionEntryListsEveryIdleTeamWhereverItStands)
{
    // Idle but nameless and in another city: it must still be listed, with an empty label.
    auto unnamed = Team("", false, false, 10002);
    auto travelling = Team("在途", false, false, 10003);
    travelling->curState = TeamState::Moving;
    auto exploring = Team("探索中", false, false, 10001);
    // This team is passed to the menu and stands in its city, yet its state keeps it off the list.
    exploring->curState = TeamState::Explore;
    Open("OpenYizhanMenu", MakeList(10001, ListOf({exploring})));
    Pick("委托");
    EXPECT_EQ(Title(), "探索");
    EXPECT_EQ(Dialog()->Line->text, "选择进行探索的队伍");
    EXPECT_EQ(Choices(), (Strings{Lead->name, ""}));
    // Entry 0 is Lead and entry 1 the unnamed team.
    Dialog()->Choose(1);
    Frames(3);
    const auto param = LastExplore();
    ASSERT_TRUE(param);
    EXPECT_EQ(param->team, unnamed);
    ASSERT_FALSE(param->explores.empty());
    for (const auto& rule : param->explores) {
        EXPECT_EQ(rule->ExploreType, 4);
    }

    // Without an offer of that kind the form opens with an empty list.
    using HotfixFramework::Runtime::UIExtension;
    UIExtension::CloseUIForm(*UI, UIExtension::GetUIForm(*UI, FormId::UIExplorePanel));
    // A reference to the game's own list, so the erase below really takes the offers away.
    auto& offers = Game->lifeExplore()->Explores();
    std::erase_if(offers, [](const auto& rule) { return rule->ExploreType == 4; });
    Open("OpenYizhanMenu", MakeList(10001, ListOf({})));
    Pick("委托");
    Dialog()->Choose(0);
    Frames(3);
    ASSERT_EQ(ExplorePanel::Opened.size(), 2u);
    EXPECT_EQ(LastExplore()->team, Lead);
    EXPECT_TRUE(LastExplore()->explores.empty());

    // No idle team: only the notice.
    for (const auto& team : Store().Teams()) {
        team->curState = TeamState::Moving;
    }
    LifeEngineTests::TalkDialogRecorder::Shown.clear();
    Open("OpenYizhanMenu", MakeList(10001, ListOf({})));
    Pick("委托");
    // The one dialog is the post-station menu itself; a team choice with nothing in it would make
    // it two.
    EXPECT_EQ(LifeEngineTests::TalkDialogRecorder::Shown.size(), 1u);
    EXPECT_EQ(ToastForm::Texts, Strings{"没有空闲的镖队"});
}

} // namespace
} // namespace MenuTests
