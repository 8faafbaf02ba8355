// The staff and team lists over a running game: what a staff row shows and how it follows its
// fighter, the hire-more limit, the sheet and the dismissal; the team cards' texts, member views
// and progress bars, the new-team checks and the teams made from the chooser; a member's menu
// with its medicine (a plain knapsack stack made usable in place, and nothing lost when it cannot
// be); wrong arguments.
#include "UIEscortFormsTestSupport.h"

#include "HotfixGamePlay/Escort/DartBaseConfig.h"
#include "HotfixGamePlay/Escort/ExploreTask.h"
#include "HotfixGamePlay/Escort/OnGoingRouteTask.h"
#include "HotfixGamePlay/Escort/RouteTask.h"
#include "HotfixGamePlay/UI/OpenCharacterDetailArg.h"
#include "HotfixGamePlay/UI/Recruited_Role.h"
#include "HotfixGamePlay/UI/Recruited_npc.h"
#include "HotfixGamePlay/UI/Recruited_team.h"
#include "HotfixGamePlay/UI/UIRecruitedNPC.h"
#include "HotfixGamePlay/UI/UIRecruitedTeam.h"
#include "HotfixGamePlay/UI/UITalentItem.h"
#include "Platform/UI/Image.h"

#include <algorithm>
#include <set>

namespace {

using namespace EscortFormsTests;
using HotfixGamePlay::Items::UsableItemStack;
using HotfixGamePlay::Life::SubPropertyType;
using HotfixGamePlay::Recruit::RecruitCharacter;
using HotfixGamePlay::Recruit::RecruitCharacterPtr;
using HotfixGamePlay::UI::CharacterList;
using HotfixGamePlay::UI::OpenCharacterDetailArg;
using HotfixGamePlay::UI::OpenCharacterSelectorArgs;
using HotfixGamePlay::UI::OpenForgeItemSelectorArgs;
using HotfixGamePlay::UI::Recruited_npc;
using HotfixGamePlay::UI::Recruited_Role;
using HotfixGamePlay::UI::Recruited_team;
using HotfixGamePlay::UI::UIRecruitedNPC;
using HotfixGamePlay::UI::UIRecruitedTeam;

// Runs the staff list, the team list and the team members' menu in a running game and compares
// what they show with the agency's own data. The helpers put fighters and teams straight into the
// agency's lists, the forms are opened with a boxed copy of those lists, and the tests then click
// widgets and read texts, dialogs and recorded requests. Choosers and sheets are recorded rather
// than shown, so a test plays the player's part by calling the callback found in the request.
// Changing the agency's lists sends no event, so a form already open has to be told. The clock
// stands still unless a test starts it.
class StaffFormsTest : public EscortFormsTest
{
protected:
    std::vector<const char*> FormNames() const override { return {"UIRecruitedNPC", "UIRecruitedTeam"}; }

    void WriteTemplates() override
    {
        // The base has to write first: it puts a recorded team list in place, which the shipped
        // layout below then replaces.
        EscortFormsTest::WriteTemplates();
        // The escort fixture records the team list; this one shows the shipped one.
        const std::string team = "BaseAssets/UI/UIForms/UIRecruitedTeam/UIRecruitedTeam.prefab.json";
        WriteAsset(team, LifeEngineTests::ShippedLayout(team));
        // These three are opened by the lists under test. Recording them lets a test read the
        // argument each was opened with.
        record<EUIFormId::UICharacterItemSelector>("UICharacterItemSelector", "UICharacterItemSelector");
        record<EUIFormId::UICharacterDetail>("UICharacterDetail", "UICharacterDetail");
        record<EUIFormId::UIRecruitPanel>("UIRecruitPanel", "UIRecruitPanel");
    }

    void SetUp() override
    {
        // The base set-up comes first, since the game and the clock used below have to exist.
        EscortFormsTest::SetUp();
        // No team to start with; the tests make their own.
        Game->lifeRecruit()->Teams().clear();
        // Still: the store's upkeep and the months' ends change no figure behind a test's back.
        Clock()->SetStopped(true);
    }

    // A hired fighter with `hp` of 100 hit points, a mood when `loyalty` is given, and `salary`.
    RecruitCharacterPtr Hire(const std::string& name, int32_t hp = 60, std::optional<int32_t> loyalty = std::nullopt,
                             int32_t salary = 100)
    {
        auto recruit = std::make_shared<RecruitCharacter>();
        // The number is raised before use, so the first fighter gets 990701 and no two fighters of
        // a test share an id.
        recruit->Character = std::make_shared<cfg::GameCharacter>(++m_NextId, name);
        // Gives the fighter a skill list that is present but empty, instead of none at all.
        recruit->Character->Skills.emplace();
        recruit->LifeData = std::make_shared<HotfixGamePlay::Life::LifeData>();
        auto property = std::make_shared<HotfixGamePlay::Life::LifeProperty>();
        // The property is added with its maximum, then set to the current value: Hire with 60
        // shows as 60 / 100.
        property->AddProperty(SubPropertyType::HitPoint, 100);
        property->GetProperty(SubPropertyType::HitPoint)->SetValue(hp);
        // Without a loyalty the property is missing altogether, which is different from a mood of
        // 0: the row then shows no mood text.
        if (loyalty) {
            // Loyalty counts to 1000 and is shown in tenths, so 745 reads as 74.
            property->AddProperty(SubPropertyType::Loyalty, 1000);
            property->GetProperty(SubPropertyType::Loyalty)->SetValue(*loyalty);
        }
        recruit->LifeData->property = property;
        recruit->Salary = salary;
        // Only the list changes here. A form already open shows the new fighter once
        // GAME_RECRUITED_CHANGE is sent.
        Game->lifeRecruit()->RecruitedCharacters().push_back(recruit);
        return recruit;
    }
    // Both accessors return the agency's live list by reference, so a test can change it as well
    // as read it.
    std::vector<RecruitCharacterPtr>& Hired() const { return Game->lifeRecruit()->RecruitedCharacters(); }
    std::vector<RecruitTeamPtr>& Teams() const { return Game->lifeRecruit()->Teams(); }

    // A team of the agency made here, standing in the home city.
    RecruitTeamPtr MakeTeam(const std::string& name, const std::vector<RecruitCharacterPtr>& members)
    {
        auto team = std::make_shared<RecruitTeam>();
        team->name = name;
        team->roles = members;
        team->curPlace = Tables->TbPlace->Get(H);
        // The link is kept on both sides: the team lists its members and each member points to its
        // team. With only one side set, a fighter in a team could still count as free.
        for (const auto& member : members) {
            member->Team = team;
        }
        Teams().push_back(team);
        return team;
    }

    template <typename T> static Object ListOf(const std::vector<std::shared_ptr<T>>& items)
    {
        // The container is new but its items are the same shared objects, so a form sees changes
        // to a fighter at once, while additions to the agency's list pass it by.
        auto list = std::make_shared<ObjectList>();
        for (const auto& item : items) {
            list->push_back(Object(item));
        }
        return Object(list);
    }

    // The lists as their openers open them: with a copy of the store's list.
    std::shared_ptr<UIRecruitedNPC> OpenStaff()
    {
        Open(EUIFormId::UIRecruitedNPC, ListOf(Hired()));
        return Form<UIRecruitedNPC>(EUIFormId::UIRecruitedNPC);
    }
    std::shared_ptr<UIRecruitedTeam> OpenTeams()
    {
        Open(EUIFormId::UIRecruitedTeam, ListOf(Teams()));
        return Form<UIRecruitedTeam>(EUIFormId::UIRecruitedTeam);
    }

    // The staff row on screen that shows `recruit`.
    static std::shared_ptr<Recruited_npc> StaffRow(const std::shared_ptr<UIRecruitedNPC>& form,
                                                   const RecruitCharacterPtr& recruit)
    {
        // Rows are matched by the fighter they show, not by index, so a test need not know the
        // order of the list. A missing form, or a fighter without a row, gives null, which the
        // dismissal test uses to show that a row is gone.
        for (int i = 0; form && i < static_cast<int>(form->Recruits().size()); ++i) {
            auto row = Row<Recruited_npc>(form->m_VListS_List, i);
            if (row && row->Recruit() == recruit) {
                return row;
            }
        }
        return nullptr;
    }
    std::shared_ptr<Recruited_team> Card(int index) const
    {
        // The card is fetched anew on each call, so a test gets the one on screen after a redraw.
        auto form = Form<UIRecruitedTeam>(EUIFormId::UIRecruitedTeam);
        return form ? Row<Recruited_team>(form->m_VListS_List, index) : nullptr;
    }
    // A missing image gives -1, which cannot be mistaken for an empty bar at 0.
    static float Fill(const std::shared_ptr<Platform::UI::Image>& image) { return image ? image->fillAmount() : -1.0f; }

    // The chooser's last request.
    static std::shared_ptr<OpenCharacterSelectorArgs> Chooser()
    {
        return LastRequest<OpenCharacterSelectorArgs>(EUIFormId::UICharacterItemSelector);
    }
    static std::shared_ptr<OpenForgeItemSelectorArgs> ItemPicker()
    {
        return LastRequest<OpenForgeItemSelectorArgs>(EUIFormId::UIForgeItemSelector);
    }
    void Choose(size_t option)
    {
        auto dialog = Dialog();
        // A failed assertion leaves only this helper, not the test that called it; that test goes
        // on with its next line.
        ASSERT_TRUE(dialog && dialog->Line);
        // Options count from 0 in the order shown, so 1 is the second answer.
        dialog->Choose(option);
        // The answer's callback may open another form or redraw a list, and four frames let that
        // finish before the test looks.
        Frames(4);
    }
    std::vector<std::string> ChoiceTexts() const
    {
        std::vector<std::string> texts;
        // Without an open dialog the result is simply empty, so a comparison with the expected
        // answers fails instead of crashing.
        if (auto dialog = Dialog(); dialog && dialog->Line) {
            for (const auto& choice : dialog->Line->choices) {
                texts.push_back(choice.text);
            }
        }
        return texts;
    }

private:
    int32_t m_NextId = 990700;
};

TEST_F(StaffFormsTest, AStaffRowShowsTheFightersFiguresAndFollowsThem)
{
    // Hit points 60, loyalty 745 and a salary of 120, so every text of the row has something to
    // show.
    auto moody = Hire("张三", 60, 745, 120);
    auto talent = std::make_shared<cfg::GameCharacterSpecialProp>();
    talent->Name = "铁骨";
    talent->EffectDescription = "受到的伤害减少";
    moody->Character->SpecialProps = std::vector<std::shared_ptr<cfg::GameCharacterSpecialProp>>{talent};
    // The opposite case: no mood, no talent and a salary of 0, for which the mood and salary texts
    // stay empty.
    auto unpaid = Hire("李四", 30, std::nullopt, 0);
    auto form = OpenStaff();
    ASSERT_TRUE(form);
    // The player is among the hired fighters too, so the list has a row for the player besides the
    // two made here.
    ASSERT_EQ(form->Recruits().size(), Hired().size());

    struct Case
    {
        RecruitCharacterPtr recruit;
        std::string hp, mood, salary, description;
        // Talent buttons on screen; -1: not checked (the player's own are the new game's).
        int talents;
        bool dismissable;
    };
    const auto player = Player();
    ASSERT_TRUE(player);
    auto playerHp = player->LifeData->property->GetProperty(SubPropertyType::HitPoint);
    auto playerMood = player->LifeData->property->GetProperty(SubPropertyType::Loyalty);
    // The player's figures come from the new game, so the expected texts are built from the live
    // values, with the same division by 10 for the mood. The player has no salary text and cannot
    // be dismissed.
    const std::vector<Case> cases = {
        {moody, "生命 60 / 100", "心情 74", "俸禄: 120", "", 1, true},
        {unpaid, "生命 30 / 100", "", "", "没有特长", 0, true},
        {player, "生命 " + std::to_string(playerHp->value()) + " / " + std::to_string(playerHp->max()),
         playerMood ? "心情 " + std::to_string(playerMood->value() / 10) : "", "",
         HotfixGamePlay::UI::UITalentItem::TalentCount(player->Character) > 0 ? "" : "没有特长", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recruit->Character->Name);
        auto row = StaffRow(form, c.recruit);
        ASSERT_TRUE(row);
        EXPECT_EQ(TextOf(row->m_TxtM_Name), c.recruit->Character->Name);
        EXPECT_EQ(TextOf(row->m_TxtM_Type), HotfixGamePlay::UI::UITalentItem::WeaponKind(c.recruit->Character));
        EXPECT_EQ(TextOf(row->m_TxtM_Hp), c.hp);
        EXPECT_EQ(TextOf(row->m_TxtM_Loyalty), c.mood);
        EXPECT_EQ(TextOf(row->m_TxtM_Salary), c.salary);
        EXPECT_EQ(TextOf(row->m_TxtM_Description), c.description);
        if (c.talents >= 0) {
            EXPECT_EQ(row->m_HListS_SpecialProps->ShownItemCount(), c.talents);
        }
        EXPECT_EQ(Shown(row->m_Btn_Dismiss), c.dismissable);
    }

    // A hit and a change of mood show at once.
    auto row = StaffRow(form, moody);
    // No frame is run between the change and the checks: the row must hear of the new value
    // directly, not by redrawing later.
    moody->LifeData->property->GetProperty(SubPropertyType::HitPoint)->SetValue(45);
    // 309 / 10 is 30, the remainder dropped.
    moody->LifeData->property->GetProperty(SubPropertyType::Loyalty)->SetValue(309);
    EXPECT_EQ(TextOf(row->m_TxtM_Hp), "生命 45 / 100");
    EXPECT_EQ(TextOf(row->m_TxtM_Loyalty), "心情 30");

    // The talent's button shows its effect.
    auto button = row->m_HListS_SpecialProps->GetShownItemByItemIndex(0);
    ASSERT_TRUE(button && button->gameObject());
    EXPECT_EQ(button->gameObject()->GetComponentInChildren<Platform::UI::Text>(true)->text(), "铁骨");
    Click(button->gameObject()->GetComponent<Main::Runtime::UIButtonSuper>());
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->title, "天赋");
    EXPECT_EQ(Dialog()->Line->text, "受到的伤害减少");

    // The sheet, from the detail button and from the row itself, with changes allowed.
    Click(row->m_Btn_Detail);
    auto sheet = LastRequest<OpenCharacterDetailArg>(EUIFormId::UICharacterDetail);
    ASSERT_TRUE(sheet);
    // The same objects are expected, not equal copies, since changes made in the sheet have to
    // reach the fighter.
    EXPECT_EQ(sheet->Character, moody->Character);
    EXPECT_EQ(sheet->LifeData, moody->LifeData);
    EXPECT_TRUE(sheet->Mutation);
    CloseAll(EUIFormId::UICharacterDetail);
    // The first request has to go, otherwise the one found after the next click could be the old
    // one and the check would prove nothing.
    Requests().clear();
    auto rowButton = row->gameObject()->GetComponent<Main::Runtime::UIButtonSuper>();
    Click(rowButton);
    sheet = LastRequest<OpenCharacterDetailArg>(EUIFormId::UICharacterDetail);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Character, moody->Character);

    // Once the form is closed, its rows stop following their fighters.
    CloseAll(EUIFormId::UIRecruitedNPC);
    // The row is still held here, so its text can be read after closing. It stays at 45 because
    // the change to 10 no longer reaches it.
    moody->LifeData->property->GetProperty(SubPropertyType::HitPoint)->SetValue(10);
    EXPECT_EQ(TextOf(row->m_TxtM_Hp), "生命 45 / 100");
}

TEST_F(StaffFormsTest, HiringMoreIsRefusedOnceTheGuestRoomsAreFull)
{
    // The counts below hold for level 1 only, so the starting level is checked first.
    ASSERT_EQ(Game->dartBaseConfig()->roomLevel, 1);
    // Fills up to three whatever the new game starts with, the player included; one place is then
    // left at this level.
    while (Hired().size() < 3) {
        Hire("镖师" + std::to_string(Hired().size()));
    }
    auto form = OpenStaff();
    ASSERT_TRUE(form);
    Click(form->m_Btn_Refresh);
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(RequestsOf(EUIFormId::UIRecruitPanel).size(), 1u) << "a room is free: the market opens";

    CloseAll(EUIFormId::UIRecruitPanel);
    Requests().clear();
    Hire("王五");
    // The fourth fighter was only added to the list, so the open form is told by the event and
    // fetches the list again.
    Messenger->SendEvent(HotfixGamePlay::EventName::GAME_RECRUITED_CHANGE, Object());
    ASSERT_EQ(form->Recruits().size(), 4u) << "the hire shows on the redraw";
    Click(form->m_Btn_Refresh);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"厢房等级不够，无法雇佣新的镖师"});
    EXPECT_TRUE(RequestsOf(EUIFormId::UIRecruitPanel).empty());

    // A level up makes room for two more.
    Requests().clear();
    Game->dartBaseConfig()->roomLevel = 2;
    Click(form->m_Btn_Refresh);
    // Clearing the requests also removed the earlier refusal, so a toast found here would come
    // from this click.
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(RequestsOf(EUIFormId::UIRecruitPanel).size(), 1u);
}

TEST_F(StaffFormsTest, ADismissalIsAskedAndRedrawsTheList)
{
    auto leaving = Hire("张三");
    auto staying = Hire("李四");
    // The fighter is the only member, so the dismissal must also dissolve the team.
    auto team = MakeTeam("甲队", {leaving});
    auto form = OpenStaff();
    ASSERT_TRUE(form);
    // Counted after both hires and including the player, so the checks compare with this number
    // instead of a fixed one.
    const size_t before = Hired().size();

    // Refused: everybody stays, and the list is redrawn all the same.
    Click(StaffRow(form, staying)->m_Btn_Dismiss);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->text, "确定取消雇佣李四?");
    EXPECT_EQ(ChoiceTexts(), (std::vector<std::string>{"确定", "取消"}));
    // The second answer, to cancel.
    Choose(1);
    EXPECT_EQ(Hired().size(), before);
    EXPECT_EQ(form->Recruits().size(), before);

    // Confirmed: the fighter leaves the agency and its team, which goes with its last member.
    Click(StaffRow(form, leaving)->m_Btn_Dismiss);
    Choose(0);
    EXPECT_EQ(std::count(Hired().begin(), Hired().end(), leaving), 0);
    EXPECT_TRUE(Teams().empty());
    // The test still holds the team, so its member list can be read even though the agency has
    // dropped it.
    EXPECT_TRUE(team->roles.empty());
    ASSERT_EQ(form->Recruits().size(), before - 1);
    EXPECT_FALSE(StaffRow(form, leaving));
    EXPECT_TRUE(StaffRow(form, staying));
}

// Every view of the two layouts (the forms, the list rows, the team card and its member views)
// finds each widget of its bind list, of the kind and in the order it binds them.
TEST_F(StaffFormsTest, EveryViewOfTheListsFindsItsWidgets)
{
    // Maps a component to the name of its view type. Any other view with a bind list comes out as
    // "other", which makes the comparison at the end fail.
    const auto viewName = [](Platform::Engine::Component* component) -> std::string {
        if (dynamic_cast<UIRecruitedNPC*>(component)) {
            return UIRecruitedNPC::TypeName;
        }
        if (dynamic_cast<Recruited_npc*>(component)) {
            return Recruited_npc::TypeName;
        }
        if (dynamic_cast<UIRecruitedTeam*>(component)) {
            return UIRecruitedTeam::TypeName;
        }
        if (dynamic_cast<Recruited_team*>(component)) {
            return Recruited_team::TypeName;
        }
        if (dynamic_cast<Recruited_Role*>(component)) {
            return Recruited_Role::TypeName;
        }
        return "other";
    };
    // A team with a member is needed for a card and its member views to exist; with no team that
    // part of the layout would go unvisited.
    MakeTeam("甲队", {Hire("张三")});
    std::vector<std::shared_ptr<Platform::Engine::GameObject>> roots = {OpenStaff()->gameObject(),
                                                                        OpenTeams()->gameObject()};
    std::set<std::string> checked;
    // Walks both forms depth first with the vector as a stack. Children are pushed before the node
    // itself is judged, so a node without a bind list is skipped but what lies beneath it is still
    // visited.
    while (!roots.empty()) {
        auto node = roots.back();
        roots.pop_back();
        ASSERT_TRUE(node);
        for (const auto& child : node->children()) {
            roots.push_back(child);
        }
        auto tool = node->GetComponent<Main::Runtime::ComponentAutoBindTool>();
        if (!tool) {
            continue;
        }
        SCOPED_TRACE(node->name());
        std::vector<std::string> kinds;
        for (const auto& entry : tool->Entries()) {
            kinds.push_back(entry.Kind);
        }
        const auto& bound = tool->BindComs();
        // The sizes must match before the loop below, which uses an index into the bound widgets
        // to read the entries as well.
        ASSERT_EQ(bound.size(), kinds.size());
        for (size_t i = 0; i < bound.size(); ++i) {
            // The bound widgets are weak references: an expired one means that no living widget
            // stands behind the entry.
            EXPECT_FALSE(bound[i].expired()) << tool->Entries()[i].Field << " at " << tool->Entries()[i].Path;
        }
        for (const auto& component : node->components()) {
            if (auto* view = dynamic_cast<Main::Runtime::IBindComponents*>(component.get())) {
                // The order counts as much as the kinds, because a view takes its widgets by
                // position: two swapped entries would put the wrong widget in a field.
                EXPECT_EQ(view->BindKinds(), kinds);
                checked.insert(viewName(component.get()));
            }
        }
    }
    // Shows that the walk really met all five views. Without this a walk that found no bind list
    // would pass.
    EXPECT_EQ(checked,
              (std::set<std::string>{UIRecruitedNPC::TypeName, Recruited_npc::TypeName, UIRecruitedTeam::TypeName,
                                     Recruited_team::TypeName, Recruited_Role::TypeName}));
}

TEST_F(StaffFormsTest, TheListsCloseOnAWrongArgument)
{
    for (auto id : {EUIFormId::UIRecruitedNPC, EUIFormId::UIRecruitedTeam}) {
        SCOPED_TRACE(static_cast<int>(id));
        // A text is not the list these forms expect, so they must close themselves.
        Open(id, Object(std::string("staff")));
        Frames(30);
        EXPECT_FALSE(IsOpen(id));
    }
}

TEST_F(StaffFormsTest, ANewTeamNeedsAFreeFighterAndRoomInTheStables)
{
    auto form = OpenTeams();
    ASSERT_TRUE(form);
    // Everybody already has a team.
    MakeTeam("甲队", Hired());
    // With room for two carts and only one team, the stables cannot be the reason for the refusal;
    // only the lack of a free fighter is left.
    Game->dartBaseConfig()->horseLevel = 2;
    Click(form->m_Btn_New);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"没有足够的镖师，先去雇佣一些"});
    EXPECT_FALSE(Chooser());

    // A free fighter, but the stables hold one cart.
    Requests().clear();
    auto free = Hire("张三");
    // One team already fills level 1, so now the stables refuse although a fighter is free.
    Game->dartBaseConfig()->horseLevel = 1;
    Click(form->m_Btn_New);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"车马间等级不够，无法创建新的镖队"});
    EXPECT_FALSE(Chooser());

    // Room for a second: the chooser offers every hired fighter, those with a team greyed out.
    Requests().clear();
    Game->dartBaseConfig()->horseLevel = 2;
    Click(form->m_Btn_New);
    EXPECT_TRUE(Toasts().empty());
    auto chooser = Chooser();
    ASSERT_TRUE(chooser);
    // Six is the size of a full team, matching the member limit and the member views of a card
    // checked in other tests.
    EXPECT_EQ(chooser->count, 6);
    CharacterList all;
    CharacterList taken;
    // Both lists follow the hired order and are compared element by element. Everyone but the new
    // fighter belongs to the first team, so everyone else must be greyed out.
    for (const auto& recruit : Hired()) {
        all.push_back(recruit->Character);
        if (recruit != free) {
            taken.push_back(recruit->Character);
        }
    }
    EXPECT_EQ(chooser->list, all);
    // Asserted first because the next line dereferences it.
    ASSERT_TRUE(chooser->disabled);
    EXPECT_EQ(*chooser->disabled, taken);
}

TEST_F(StaffFormsTest, TeamsAreMadeFromTheChosenFightersAtTheHomeCity)
{
    auto a = Hire("张三");
    auto b = Hire("李四");
    auto c = Hire("王五");
    // Three carts leave room for both teams made below, so the stables never refuse here.
    Game->dartBaseConfig()->horseLevel = 3;
    auto form = OpenTeams();
    ASSERT_TRUE(form);

    // Nobody chosen: no team.
    Click(form->m_Btn_New);
    ASSERT_TRUE(Chooser() && Chooser()->onSelect);
    // Plays a player who confirms the chooser without picking anybody.
    Chooser()->onSelect({});
    Frames(2);
    EXPECT_TRUE(Teams().empty());

    // Chosen in another order than hired: the members keep the hired order.
    CloseAll(EUIFormId::UICharacterItemSelector);
    Click(form->m_Btn_New);
    // The second fighter is passed first on purpose; the check below expects the hired order, a
    // before b.
    Chooser()->onSelect({b->Character, a->Character});
    Frames(2);
    ASSERT_EQ(Teams().size(), 1u);
    auto first = Teams()[0];
    EXPECT_EQ(first->name, "镖队一");
    EXPECT_TRUE(first->isInteractive);
    EXPECT_EQ(first->roles, (std::vector<RecruitCharacterPtr>{a, b}));
    EXPECT_EQ(first->curPlace, Game->bornPlace());
    EXPECT_EQ(first->curState, TeamState::Idle);
    EXPECT_EQ(first->maxRole, 6);
    EXPECT_EQ(a->GetTeam(), first);
    EXPECT_EQ(b->GetTeam(), first);
    // The list was not opened again, so making a team must redraw it.
    ASSERT_EQ(form->Teams().size(), 1u) << "the list shows the new team";
    ASSERT_TRUE(Card(0));
    EXPECT_EQ(TextOf(Card(0)->m_TxtM_Name), "镖队一");

    // The second is not interactive; a fighter who found a team meanwhile stays in it.
    CloseAll(EUIFormId::UICharacterItemSelector);
    Click(form->m_Btn_New);
    // The first fighter already belongs to a team by now. Calling the callback directly passes a
    // choice that is out of date, and only the third fighter may join.
    Chooser()->onSelect({a->Character, c->Character});
    Frames(2);
    ASSERT_EQ(Teams().size(), 2u);
    auto second = Teams()[1];
    EXPECT_EQ(second->name, "镖队二");
    EXPECT_FALSE(second->isInteractive);
    EXPECT_EQ(second->roles, std::vector<RecruitCharacterPtr>{c});
    // The earlier team keeps its member: the new one must not overwrite the fighter's link to it.
    EXPECT_EQ(a->GetTeam(), first);
    EXPECT_EQ(form->Teams().size(), 2u);
}

TEST_F(StaffFormsTest, ATeamCardShowsItsPlaceStateAndMembers)
{
    auto a = Hire("张三丰", 25);
    auto b = Hire("李四", 100);
    // An empty name makes the card fall back to the general word for a team, checked below.
    auto team = MakeTeam("", {a, b});
    OpenTeams();
    auto card = Card(0);
    ASSERT_TRUE(card);
    EXPECT_EQ(TextOf(card->m_TxtM_Name), "镖队");
    EXPECT_EQ(TextOf(card->m_TxtM_Position), Tables->TbPlace->Get(H)->Name);
    EXPECT_EQ(TextOf(card->m_TxtM_Status), "空闲");
    EXPECT_EQ(Fill(card->m_Img_Progress), 0.0f);

    // Six member views: the members' in order, the rest hidden.
    ASSERT_EQ(card->Roles().size(), 6u);
    EXPECT_EQ(card->Roles()[0]->Character(), a);
    EXPECT_EQ(card->Roles()[1]->Character(), b);
    auto view = card->Roles()[0];
    // Only the first character of the name is shown. It takes several bytes in UTF-8, so cutting
    // by bytes would break it.
    EXPECT_EQ(TextOf(view->m_Txtm_Name), "张");
    EXPECT_EQ(TextOf(view->m_Txtm_Hp), "25 / 100");
    // The bar is the share of the maximum: 25 of 100 fills 0.25.
    EXPECT_FLOAT_EQ(Fill(view->m_Img_Hp), 0.25f);
    EXPECT_TRUE(Shown(view->m_Img_Hp));
    EXPECT_FALSE(Shown(view->m_Img_Energy));
    for (size_t i = 2; i < 6; ++i) {
        EXPECT_FALSE(card->Roles()[i]->gameObject()->activeSelf()) << i;
        EXPECT_FALSE(card->Roles()[i]->Character()) << i;
    }
    // A member's hit points show at once.
    a->LifeData->property->GetProperty(SubPropertyType::HitPoint)->SetValue(50);
    EXPECT_EQ(TextOf(view->m_Txtm_Hp), "50 / 100");
    EXPECT_FLOAT_EQ(Fill(view->m_Img_Hp), 0.5f);

    // Each state by its name, and the place wherever the team is.
    const std::vector<std::pair<TeamState, std::string>> states = {{TeamState::Moving, "移动中"},
                                                                   {TeamState::Attack, "战斗中"},
                                                                   {TeamState::Explore, "探索中"},
                                                                   {static_cast<TeamState>(7), ""},
                                                                   {TeamState::Idle, "空闲"}};
    // The value 7 has no name and must give an empty text. The list ends with Idle so that the
    // team is back in its starting state for the steps after the loop.
    for (const auto& [state, name] : states) {
        team->curState = state;
        card->updateTeamProgress();
        EXPECT_EQ(TextOf(card->m_TxtM_Status), name) << static_cast<int>(state);
    }
    team->name = "甲队";
    team->curPlace.reset();
    team->curRoad = std::make_shared<cfg::GamePlaceRoad>(cfg::GamePlaceRoad{H, A, 600.0f});
    // The place was cleared before the road was set, so the card has to name both ends of the
    // road. Once the road is cleared too, neither is left and the unknown text appears.
    card->refreshContent();
    EXPECT_EQ(TextOf(card->m_TxtM_Name), "甲队");
    EXPECT_EQ(TextOf(card->m_TxtM_Position), Tables->TbPlace->Get(H)->Name + " ~ " + Tables->TbPlace->Get(A)->Name);
    team->curRoad.reset();
    card->refreshContent();
    EXPECT_EQ(TextOf(card->m_TxtM_Position), "未知地点");

    // A member who left: its view is emptied.
    team->roles = {b};
    card->refreshContent();
    // The remaining member moves up into the first view and the second is hidden, so the views
    // follow the order of the team without gaps.
    EXPECT_EQ(card->Roles()[0]->Character(), b);
    EXPECT_FALSE(card->Roles()[1]->gameObject()->activeSelf());
    a->LifeData->property->GetProperty(SubPropertyType::HitPoint)->SetValue(5);
    // The view now belongs to the other fighter at 100 of 100. If it still listened to the one who
    // left, it would read 5 / 100.
    EXPECT_EQ(TextOf(view->m_Txtm_Hp), "100 / 100") << "the view no longer follows the member who left";
}

TEST_F(StaffFormsTest, ATeamCardFollowsItsJourneyOrExplorationWhileTheClockRuns)
{
    auto team = MakeTeam("甲队", {Hire("张三")});
    auto trip = std::make_shared<HotfixGamePlay::Escort::RouteTask>();
    trip->From = Tables->TbPlace->Get(H);
    trip->To = Tables->TbPlace->Get(A);
    trip->fromID = H;
    trip->toID = A;
    // The route is a single road of length 600 from the home city, so the bar should show the
    // distance covered divided by that length.
    auto journey = HotfixGamePlay::Escort::OnGoingRouteTask::Create(trip, team, {cfg::GamePlaceRoad{H, A, 600.0f}});
    // Adding the task is what sets the team moving; the test does not touch the team's state
    // itself.
    ASSERT_TRUE(Game->onGoingDartMgr()->addTask(journey));
    OpenTeams();
    auto card = Card(0);
    ASSERT_TRUE(card);
    EXPECT_EQ(TextOf(card->m_TxtM_Status), "移动中");
    EXPECT_EQ(TextOf(card->m_TxtM_Position), Tables->TbPlace->Get(H)->Name) << "nothing of the road travelled yet";

    // The clock stands: nothing moves, and the bar stays.
    Frames(2);
    EXPECT_EQ(Fill(card->m_Img_Progress), 0.0f);
    // It runs: the team takes the road, and the card follows it.
    Clock()->SetStopped(false);
    Frames(10);
    // Some distance must have been covered, otherwise the comparisons below would hold for a bar
    // that does not move at all.
    ASSERT_GT(journey->curPos, 0.0f);
    EXPECT_EQ(TextOf(card->m_TxtM_Position), Tables->TbPlace->Get(H)->Name + " ~ " + Tables->TbPlace->Get(A)->Name);
    // At most one frame behind the journey.
    EXPECT_GT(Fill(card->m_Img_Progress), 0.0f);
    // The card may have drawn before the journey took its last step, so the bar may lag behind but
    // must not run ahead.
    EXPECT_LE(Fill(card->m_Img_Progress), journey->curPos / journey->totalLength);
    Clock()->SetStopped(true);
    // With the clock stopped the position no longer changes, so after one update by hand the bar
    // must match it exactly.
    card->updateTeamProgress();
    EXPECT_FLOAT_EQ(Fill(card->m_Img_Progress), journey->curPos / journey->totalLength);

    // Arrived and sent exploring: the bar shows the exploration's progress.
    Clock()->SetStopped(true);
    Game->onGoingDartMgr()->Clear();
    // The journey is gone from the manager, and the team is put back in the city and idle by hand,
    // so nothing of the road shows on the card.
    team->curRoad.reset();
    team->curPlace = Tables->TbPlace->Get(H);
    team->curState = TeamState::Idle;
    auto exploration = HotfixGamePlay::Escort::OnGoingExploreTask::Create(ExploreRule(1), team);
    ASSERT_TRUE(HotfixGamePlay::Escort::ExploreTaskMgr::Instance().addTask(exploration));
    // The progress is set directly, so the expected bar does not depend on how fast an exploration
    // advances.
    exploration->progress = 0.4f;
    card->updateTeamProgress();
    EXPECT_FLOAT_EQ(Fill(card->m_Img_Progress), 0.4f);
    EXPECT_EQ(TextOf(card->m_TxtM_Status), "探索中");
    EXPECT_EQ(TextOf(card->m_TxtM_Position), Tables->TbPlace->Get(H)->Name);

    // Neither: an empty bar.
    HotfixGamePlay::Escort::ExploreTaskMgr::Instance().Clear();
    // The exploration was removed from its manager, which is one instance for the whole program,
    // so it cannot leak into a later test either.
    card->updateTeamProgress();
    EXPECT_EQ(Fill(card->m_Img_Progress), 0.0f);
}

TEST_F(StaffFormsTest, TheCardsButtonOpensTheTeamsMenu)
{
    MakeTeam("甲队", {Hire("张三")});
    OpenTeams();
    ASSERT_TRUE(Card(0));
    Click(Card(0)->m_Btn_Detail);
    const auto choices = ChoiceTexts();
    // Only these two entries are looked for; the menu may offer others, and their order is not
    // fixed by this test.
    EXPECT_NE(std::find(choices.begin(), choices.end(), "管理货物"), choices.end());
    EXPECT_NE(std::find(choices.begin(), choices.end(), "接镖"), choices.end());
}

TEST_F(StaffFormsTest, AMemberTakesAMedicineFromTheKnapsackOrOpensItsSheet)
{
    auto member = Hire("张三", 60);
    MakeTeam("甲队", {member});
    OpenTeams();
    auto view = Card(0)->Roles()[0];
    // The rest of the test works through this one view, so it must belong to the right member.
    ASSERT_TRUE(view && view->Character() == member);
    auto hp = member->LifeData->property->GetProperty(SubPropertyType::HitPoint);

    Click(view->gameObject()->GetComponent<Main::Runtime::UIButtonSuper>());
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->title, "操作");
    EXPECT_EQ(ChoiceTexts(), (std::vector<std::string>{"使用物品", "查看详情"}));
    Choose(0);
    auto picker = ItemPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->allowedItemType, 5);
    EXPECT_EQ(picker->count, 1);
    ASSERT_TRUE(picker->predictFunc && picker->onSelect);
    // Only items whose use has an effect are offered.
    auto tonics = StackOf(kTonic, 2);
    ASSERT_TRUE(tonics);
    EXPECT_TRUE(picker->predictFunc(tonics));
    // The predicate decides which stacks the picker offers, so an item without an effect and plain
    // trade goods must both be turned down.
    EXPECT_FALSE(picker->predictFunc(StackOf(kBlank, 1)));
    EXPECT_FALSE(picker->predictFunc(StackOf(kSilk, 1)));

    // Nothing, or more than one stack: nothing happens.
    picker->onSelect({});
    // The picker asks for one stack, but the callback must check the number itself and refuse two.
    picker->onSelect({tonics, tonics});
    Frames(1);
    EXPECT_EQ(hp->value(), 60);
    EXPECT_TRUE(Toasts().empty());

    // A plain knapsack stack becomes a usable stack in its place, then serves.
    const auto& stacks = Knapsack->Stacks();
    // The position is noted before use, because the conversion swaps the element in the live list
    // and the plain stack could no longer be found there.
    const auto place = std::find(stacks.begin(), stacks.end(), tonics) - stacks.begin();
    picker->onSelect({tonics});
    Frames(1);
    auto usable = std::dynamic_pointer_cast<UsableItemStack>(Knapsack->Stacks()[static_cast<size_t>(place)]);
    ASSERT_TRUE(usable) << "the usable stack holds the plain stack's place";
    EXPECT_EQ(usable->itemId(), kTonic);
    // Both pieces are carried over and one use is counted beside them: the count stays 2 after the
    // first use.
    EXPECT_EQ(usable->Count(), 2);
    EXPECT_EQ(usable->used, 1);
    // The pieces were moved, not copied. Had the plain stack kept them, there would be four tonics
    // in all.
    EXPECT_TRUE(tonics->Empty());
    // One tonic restores 5 points, from 60 to 65; the second use below brings 70.
    EXPECT_EQ(hp->value(), 65);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"使用成功"});
    EXPECT_EQ(TextOf(view->m_Txtm_Hp), std::to_string(hp->value()) + " / " + std::to_string(hp->max()));

    // The usable stack serves as it is.
    Requests().clear();
    picker->onSelect({usable});
    Frames(1);
    EXPECT_EQ(hp->value(), 70);
    // The same stack counts on from its first use, so no second conversion starts it again at 0.
    EXPECT_EQ(usable->used, 2);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"使用成功"});

    // The sheet of the member, with changes allowed.
    Click(view->gameObject()->GetComponent<Main::Runtime::UIButtonSuper>());
    Choose(1);
    auto sheet = LastRequest<OpenCharacterDetailArg>(EUIFormId::UICharacterDetail);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Character, member->Character);
    EXPECT_EQ(sheet->LifeData, member->LifeData);
    EXPECT_TRUE(sheet->Mutation);
}

TEST_F(StaffFormsTest, AMedicineThatCannotBeMadeUsableIsKeptWhole)
{
    auto member = Hire("张三", 60);
    MakeTeam("甲队", {member});
    OpenTeams();
    auto view = Card(0)->Roles()[0];
    auto hp = member->LifeData->property->GetProperty(SubPropertyType::HitPoint);

    // A stack the knapsack does not hold (another inventory's): not converted, not used, not emptied.
    auto elsewhere = std::make_shared<HotfixGamePlay::Items::ItemStack>();
    ASSERT_TRUE(elsewhere->StoreItem(Get(kTonic), 3));
    // This is a copy of the list, so a stack replaced, added or removed by the call would show in
    // the comparison below.
    const auto knapsackBefore = Knapsack->Stacks();
    // Called on the view directly, since the picker is not involved in what happens to a stack
    // from elsewhere.
    view->onUseItem({elsewhere});
    Frames(1);
    EXPECT_EQ(elsewhere->Count(), 3);
    EXPECT_EQ(elsewhere->itemId(), kTonic);
    EXPECT_EQ(Knapsack->Stacks(), knapsackBefore);
    EXPECT_EQ(hp->value(), 60);
    EXPECT_TRUE(Toasts().empty()) << "no success is told of a use that did not happen";

    // More than a usable stack holds: the pieces stay where they were.
    auto heap = StackOf(kTonic, 5);
    ASSERT_TRUE(heap);
    // The place is kept so that the check can tell an untouched stack from one taken out and put
    // back somewhere else.
    const auto at = std::find(Knapsack->Stacks().begin(), Knapsack->Stacks().end(), heap) - Knapsack->Stacks().begin();
    // The limit is lowered only after the five pieces are in one stack, so the heap is larger than
    // a usable stack may be. It is raised again right after the use.
    Get(kTonic)->StackCount = 2;
    view->onUseItem({heap});
    Frames(1);
    Get(kTonic)->StackCount = 20;
    // The very same stack must stand in its old place with all five pieces, so the refusal has to
    // come before anything is moved.
    EXPECT_EQ(Knapsack->Stacks()[static_cast<size_t>(at)], heap);
    EXPECT_EQ(heap->Count(), 5);
    EXPECT_EQ(hp->value(), 60);
    EXPECT_TRUE(Toasts().empty());
}

} // namespace
