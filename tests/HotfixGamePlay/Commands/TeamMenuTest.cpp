// The team operations menu in a running game: its entries by the team's state and place in the
// agency's list, the toggles, the change of members in hired-list order, dismissal, and the forms
// the other entries open for the team of the menu.
#include "MenuCommandsTestSupport.h"

#include "HotfixGamePlay/Commands/OpenTeamMenu.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/OpenCharacterSelectorArgs.h"
#include "HotfixGamePlay/UI/OpenDartStoreParam.h"
#include "HotfixGamePlay/UI/OpenExploreParam.h"
#include "HotfixGamePlay/UI/OpenMapPanelParam.h"

namespace MenuTests {
namespace {

namespace Items = HotfixGamePlay::Items;

using EventCommandsTests::EventCounter;
using HotfixGamePlay::EventName;
using HotfixGamePlay::Commands::OpenTeamMenu;
using HotfixGamePlay::UI::OpenCharacterSelectorArgs;
using Strings = std::vector<std::string>;

// Menus are opened through the command itself, so each test covers its argument handling too.
// Records are compared as id lists, which checks their order as well as their content.
class TeamMenuTest : public MenuTest
{
protected:
    void Show(const RecruitTeamPtr& team) { Open("OpenTeamMenu", MakeList(team)); }
    static std::vector<int32_t> IdsOf(const HotfixGamePlay::UI::CharacterList& records)
    {
        std::vector<int32_t> ids;
        for (const auto& record : records) {
            ids.push_back(record->Id);
        }
        return ids;
    }
};

TEST_F(TeamMenuTest, TheEntriesFollowTheTeamsStateItsPlaceAndWhetherItIsTheFirstTeam)
{
    // The two flags are the event dialogue and the automatic run, in that order. Both are off, so
    // both toggles in the full list below read "开启".
    auto second = Team("二队", false, false);
    const Strings all = {"接镖",         "委托",         "买卖商品",     "调整队伍", "管理货物",
                         "跟踪当前位置", "开启自动跑镖", "开启事件对话", "解散"};
    struct Case
    {
        const char* name;
        bool first;
        TeamState state;
        bool atPlace;
        Strings expected;
    };
    // Being idle at a place gives the three trading entries; being idle anywhere gives the change
    // of members and dismissal. Cargo, tracking and the automatic run are present in each row, and
    // the dialogue toggle is left out for the first team. So the nine entries become 9 - 3 = 6 off
    // a place, and 4 while moving. Fighting at a place also gives 4, since the place counts only
    // for an idle team.
    const Case cases[] = {
        {"idle in a city", false, TeamState::Idle, true, all},
        {"first team, idle in a city",
         true,
         TeamState::Idle,
         true,
         {"接镖", "委托", "买卖商品", "调整队伍", "管理货物", "跟踪当前位置", "开启自动跑镖", "解散"}},
        {"idle on no place",
         false,
         TeamState::Idle,
         false,
         {"调整队伍", "管理货物", "跟踪当前位置", "开启自动跑镖", "开启事件对话", "解散"}},
        {"moving", false, TeamState::Moving, false, {"管理货物", "跟踪当前位置", "开启自动跑镖", "开启事件对话"}},
        {"fighting", false, TeamState::Attack, true, {"管理货物", "跟踪当前位置", "开启自动跑镖", "开启事件对话"}},
        {"first team exploring", true, TeamState::Explore, true, {"管理货物", "跟踪当前位置", "开启自动跑镖"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto team = c.first ? Lead : second;
        // State and place are both written for each row, as the rows share two teams and would
        // otherwise inherit values from an earlier one.
        team->curState = c.state;
        team->curPlace = c.atPlace ? Tables->TbPlace->Get(10001) : nullptr;
        Show(team);
        EXPECT_EQ(Title(), "镖队操作");
        EXPECT_EQ(Choices(), c.expected);
        // The menu has to be gone before the next row, so that Title and Choices read the new one.
        Dialog()->Cancel();
        Frames(2);
    }
    // Something else than a team shows nothing; no argument fails.
    LifeEngineTests::TalkDialogRecorder::Shown.clear();
    // Null and a number both complete quietly, while the empty list below faults because there is
    // no first argument to read.
    Open("OpenTeamMenu", MakeList(Object()));
    Open("OpenTeamMenu", MakeList(5));
    EXPECT_TRUE(LifeEngineTests::TalkDialogRecorder::Shown.empty());
    EXPECT_TRUE(Run("OpenTeamMenu", MakeList()).IsFaulted());
}

TEST_F(TeamMenuTest, TogglesFlipTheirFlagWithANoticeAndTheLabelFollowsOnTheNextMenu)
{
    auto team = Team("二队", true, false);
    // On no place: an automatic team at a city would set out by itself.
    team->curPlace = nullptr;
    // The menu is opened anew before each pick, because labels are built from the flags when it
    // opens.
    Show(team);
    Pick("开启自动跑镖");
    EXPECT_TRUE(team->isAI);
    Show(team);
    Pick("关闭事件对话");
    EXPECT_FALSE(team->isInteractive);
    Show(team);
    // By now the automatic run is on and the dialogue off, so the two labels are the reverse of
    // those the first menu had.
    const auto labels = Choices();
    EXPECT_NE(std::find(labels.begin(), labels.end(), "关闭自动跑镖"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "开启事件对话"), labels.end());
    Pick("关闭自动跑镖");
    EXPECT_FALSE(team->isAI);
    EXPECT_EQ(ToastForm::Texts, (Strings{"已开启", "已关闭", "已关闭"}));
}

TEST_F(TeamMenuTest, NewMembersFollowTheHiredListAndFormerOnesAreFree)
{
    // The last two arguments are the place and the number of members. Two are needed here: one to
    // keep and one to drop.
    auto team = Team("二队", false, false, 10001, 2);
    auto other = Team("三队", false, false, 10002, 1);
    const auto a = Fighter();
    const auto b = Fighter();
    const auto formerKept = team->roles[0];
    const auto formerDropped = team->roles[1];
    Show(team);
    Pick("调整队伍");
    ASSERT_EQ(CharacterSelector::Opened.size(), 1u);
    const auto args = CharacterSelector::Opened[0].As<OpenCharacterSelectorArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(args->count, 6);
    EXPECT_EQ(IdsOf(*args->selected), (std::vector<int32_t>{formerKept->Character->Id, formerDropped->Character->Id}));
    // The expected lists are gathered by walking the store in its own order, so the selector must
    // keep that order too.
    std::vector<int32_t> hired;
    std::vector<int32_t> inTeams;
    for (const auto& role : Store().RecruitedCharacters()) {
        hired.push_back(role->Character->Id);
        if (role->GetTeam()) {
            inTeams.push_back(role->Character->Id);
        }
    }
    EXPECT_EQ(IdsOf(args->list), hired);
    // Members of every team, this one's own included, are not offered.
    EXPECT_EQ(IdsOf(*args->disabled), inTeams);

    EventCounter changes(*Messenger, EventName::GAME_RECRUITED_CHANGE);
    // Another team's menu in between: the choice still belongs to the team whose menu offered it.
    Show(other);
    Dialog()->Cancel();
    // Picked in reverse order: the members stand in the hired list's order.
    args->onSelect({b->Character, formerKept->Character, a->Character});
    // Chosen as b, formerKept, a, but stored as formerKept, a, b: the choice decides who is in the
    // team, and the hired list decides the order.
    EXPECT_EQ(team->roles, (std::vector<RecruitCharacterPtr>{formerKept, a, b}));
    for (const auto& role : team->roles) {
        EXPECT_EQ(role->GetTeam(), team);
    }
    // Membership is held on both sides, in the team's roles and in each fighter's team, so a
    // dropped member must lose its link or it could not be chosen again.
    EXPECT_EQ(formerDropped->GetTeam(), nullptr);
    EXPECT_EQ(other->roles[0]->GetTeam(), other);
    // One notice covers the whole change, not one for each fighter moved.
    EXPECT_EQ(changes.Count, 1);
}

// The selector offers only free fighters and six at most; a choice that names a fighter of
// another team, or a seventh, is refused whole when it reaches the team.
TEST_F(TeamMenuTest, AChangeOfMembersTakingAnotherTeamsFighterOrASeventhIsRefused)
{
    auto team = Team("二队", false, false, 10001, 2);
    auto other = Team("三队", false, false, 10002, 1);
    // Five free fighters and the team's own two make seven, one over the limit of six.
    std::vector<RecruitCharacterPtr> free;
    for (int i = 0; i < 5; ++i) {
        free.push_back(Fighter());
    }
    const auto before = team->roles;
    const auto characters = [](std::initializer_list<RecruitCharacterPtr> roles,
                               const std::vector<RecruitCharacterPtr>& more = {}) {
        std::vector<std::shared_ptr<cfg::GameCharacter>> list;
        for (const auto& role : roles) {
            list.push_back(role->Character);
        }
        for (const auto& role : more) {
            list.push_back(role->Character);
        }
        return list;
    };
    EventCounter changes(*Messenger, EventName::GAME_RECRUITED_CHANGE);
    struct Case
    {
        const char* name;
        std::vector<std::shared_ptr<cfg::GameCharacter>> chosen;
    };
    const std::vector<RecruitCharacterPtr> fourFree(free.begin(), free.begin() + 4);
    // The first choice also names a rightful member and leaves out before[1], so a change applied
    // in part would show in the roles. Both rows run on the same team, which works only because a
    // refusal leaves it untouched.
    for (const auto& c : {Case{"a fighter of another team", characters({before[0], other->roles[0]})},
                          Case{"seven members", characters({before[0], before[1]}, free)}}) {
        SCOPED_TRACE(c.name);
        // Called directly, since the selector would not let such a choice be made.
        EXPECT_FALSE(OpenTeamMenu::ApplyChangeRole(team, c.chosen));
        EXPECT_EQ(team->roles, before);
        for (const auto& role : before) {
            EXPECT_EQ(role->GetTeam(), team);
        }
        EXPECT_EQ(other->roles[0]->GetTeam(), other);
        for (const auto& role : free) {
            EXPECT_EQ(role->GetTeam(), nullptr);
        }
        // The counter spans both rows, so it must still be zero after the second.
        EXPECT_EQ(changes.Count, 0);
    }
    // Six, its own members among them, is a team.
    EXPECT_TRUE(OpenTeamMenu::ApplyChangeRole(team, characters({before[0], before[1]}, fourFree)));
    // Two own members and four free ones: 2 + 4 = 6, the largest team accepted.
    EXPECT_EQ(team->roles.size(), 6u);
    EXPECT_EQ(changes.Count, 1);
}

TEST_F(TeamMenuTest, DismissalAsksFirstFreesTheMembersDropsTheCargoAndHappensOnce)
{
    auto second = Team("二队", false, false);
    auto third = Team("三队", false, false);
    // Cargo on board must not hold up the dismissal.
    second->inventory->StoreItem(Tables->TbItem->Get(kSilk), 5);
    // A copy, so that the former members can still be checked whatever happens to the team's own
    // list.
    const auto members = second->roles;
    EventCounter changes(*Messenger, EventName::GAME_RECRUITED_CHANGE);

    Show(second);
    Pick("解散");
    EXPECT_EQ(Title(), "确认解散");
    EXPECT_EQ(Choices(), (Strings{"确认", "取消"}));
    Pick("取消");
    // Lead, second and third: the pick of "解散" alone removes nothing.
    EXPECT_EQ(Store().Teams().size(), 3u);

    Show(second);
    Pick("解散");
    Pick("确认");
    EXPECT_EQ(Store().Teams(), (std::vector<RecruitTeamPtr>{Lead, third}));
    // Dismissal ends membership, not employment: the fighters are free but still hired.
    for (const auto& member : members) {
        EXPECT_EQ(member->GetTeam(), nullptr);
        EXPECT_TRUE(IsHired(member));
    }
    EXPECT_EQ(changes.Count, 1);
    // A second dismissal of a team already gone must be harmless, so the count stays at 1.
    HotfixGamePlay::Commands::OpenTeamMenu::DoDismiss(second);
    EXPECT_EQ(changes.Count, 1);

    // The first team dismissed, the next one is first and loses its dialogue toggle.
    Show(Lead);
    Pick("解散");
    Pick("确认");
    Show(third);
    // The third team was made with its dialogue off, so "开启事件对话" is the label it would carry if it
    // were not first now.
    const auto labels = Choices();
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "开启事件对话"), labels.end());
}

TEST_F(TeamMenuTest, TheOtherEntriesOpenTheirFormsForTheMenusTeam)
{
    // The teams stand in different cities, so a form opened for the wrong one would show in its
    // team, store or place.
    auto team = Team("二队", false, false, 10002);
    auto later = Team("三队", false, false, 10003);

    Show(team);
    Pick("接镖");
    ASSERT_EQ(DartStoreForm::Opened.size(), 1u);
    const auto dart = DartStoreForm::Opened[0].As<HotfixGamePlay::UI::OpenDartStoreParam>();
    ASSERT_TRUE(dart);
    EXPECT_EQ(dart->Team, team);
    EXPECT_EQ(dart->Store, HotfixGamePlay::Escort::DartStoreMgr::Instance().GetDartStore(10002));

    Show(team);
    Pick("委托");
    ASSERT_EQ(ExplorePanel::Opened.size(), 1u);
    const auto explore = ExplorePanel::Opened[0].As<HotfixGamePlay::UI::OpenExploreParam>();
    ASSERT_TRUE(explore);
    EXPECT_EQ(explore->team, team);
    // This loop proves that nothing of another type is offered; the count below proves that none
    // of type 4 is missing.
    for (const auto& rule : explore->explores) {
        EXPECT_EQ(rule->ExploreType, 4);
    }
    size_t assassinations = 0;
    for (const auto& rule : Game->lifeExplore()->Explores()) {
        assassinations += rule->ExploreType == 4 ? 1 : 0;
    }
    EXPECT_EQ(explore->explores.size(), assassinations);

    Show(team);
    Pick("管理货物");
    ASSERT_EQ(TeamInventory::Opened.size(), 1u);
    EXPECT_EQ(TeamInventory::Opened[0].As<HotfixGamePlay::Items::ItemInventory>(), team->inventory);

    // The world map is open behind the game screen, as in the game; it is told to follow the team.
    Items::ItemNotices::Open(FormId::UIMapPanel, Object(std::make_shared<HotfixGamePlay::UI::OpenMapPanelParam>()));
    // The team list is opened first so that its absence after the pick means it was closed, not
    // that it was never there.
    Open("OpenTeamUI");
    ASSERT_EQ(TeamList::Opened.size(), 1u);
    Show(team);
    Pick("跟踪当前位置");
    // One opening came from the test and the second from the pick; only the second carries the
    // team to follow.
    ASSERT_EQ(MapPanel::Opened.size(), 2u);
    EXPECT_EQ(MapPanel::Opened[1].As<HotfixGamePlay::UI::OpenMapPanelParam>()->dartTeam, team);
    EXPECT_FALSE(HotfixFramework::Runtime::UIExtension::HasUIForm(*UI, FormId::UIRecruitedTeam));

    // The market menu of the team's city, for this team alone.
    Show(later);
    Pick("买卖商品");
    EXPECT_EQ(Title(), "操作");
    EXPECT_EQ(Choices(), (Strings{"买入", "卖出"}));
    Dialog()->Cancel();
    Frames(2);
    // The trading command is replaced by a recorder, so the arguments the menu passes can be read:
    // the city's id, then a list holding this one team.
    auto trading = Replace("OpenTradingMenu");
    Show(later);
    Pick("买卖商品");
    ASSERT_EQ(trading->Calls.size(), 1u);
    EXPECT_EQ((*trading->Calls[0].args)[0], Object(10003));
    EXPECT_EQ(*(*trading->Calls[0].args)[1].ListPtr(), (Platform::Core::ObjectList{Object(later)}));
}

} // namespace
} // namespace MenuTests
