// The escort commission form in a running game: what the cards say, taking a commission, and
// the commissions that start nothing.
#include "UIEscortFormsTestSupport.h"

namespace {

using namespace EscortFormsTests;

// The fixture supplies the team standing in H and a store with three commissions in a fixed order:
// card 0 goes to A, card 1 to B, card 2 to C.
class UIDartStoreTest : public EscortFormsTest
{
};

TEST_F(UIDartStoreTest, CardsShowTheEstimatedDaysLevelRouteRewardAndPenalty)
{
    Open(EUIFormId::UIDartStore, Object(StoreParam(Team)));
    auto form = DartForm();
    ASSERT_TRUE(form);
    ASSERT_EQ(form->dartTasks().size(), 3u);
    // At 12 game minutes a frame: 600 units are 240 hours, 590 are 236 (9 whole days); a city
    // the roads do not reach has no estimate.
    const std::vector<std::pair<int, std::string>> days{{0, "预计 10天"}, {1, "预计 9天"}, {2, "预计 0天"}};
    for (const auto& [index, text] : days) {
        auto card = Row<Dart_Item>(form->m_VListS_Dart, index);
        ASSERT_TRUE(card) << index;
        EXPECT_EQ(TextOf(card->m_TxtM_Name), text) << index;
        EXPECT_EQ(TextOf(card->m_TxtM_DartLevel), "危险等级: 三级") << index;
        EXPECT_EQ(TextOf(card->m_TxtM_Description), "小心山贼") << index;
    }
    auto card = Row<Dart_Item>(form->m_VListS_Dart, 0);
    // The rule is a copy of the first table row with level, rewards and text replaced. Its type is
    // still the table's, so the expected type name is looked up here and not written out.
    const auto& rule = *card->dartTask()->Rule;
    const std::string type = cfg::TbDartRule::DartTypeName(rule.DartType);
    EXPECT_EQ(TextOf(card->m_TxtM_Type), type);
    const std::string coin = Get(kCoin)->Name;
    // Each reward sits in its own bold bracket, joined by one space, and two spaces precede the
    // reward part. The penalty is the cargo's value of 300, counted in coins.
    EXPECT_EQ(TextOf(card->m_TxtM_DartDescription), "押送" + type + " " + Tables->TbPlace->Get(H)->Name + "至" +
                                                        Tables->TbPlace->Get(A)->Name + "  完成将获得<b>[" + coin +
                                                        "x200]</b> <b>[" + Get(kSilk)->Name +
                                                        "x2]</b> 失败需要赔付<b>[" + coin + "x300]</b>");
}

TEST_F(UIDartStoreTest, TakingACommissionSendsTheTeamOffClosesTheFormAndLeavesTheOfferListed)
{
    Open(EUIFormId::UIDartStore, Object(StoreParam(Team)));
    // A failed ASSERT inside Take returns from Take alone, so the checks below still run.
    Take(0);

    EXPECT_EQ(Team->curState, TeamState::Moving);
    ASSERT_EQ(Journeys(), 1u);
    const auto& journey = Game->onGoingDartMgr()->AllTasks().front();
    EXPECT_TRUE(journey->IsDart());
    EXPECT_EQ(journey->team, Team);
    ASSERT_EQ(journey->roads.size(), 1u);
    EXPECT_FLOAT_EQ(journey->totalLength, 600.0f);
    EXPECT_FLOAT_EQ(journey->speed, 30.0f);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"镖队出发!"});
    EXPECT_FALSE(IsOpen(EUIFormId::UIDartStore));

    // Opened again in the same month, the taken commission is still on offer for another team.
    auto other = std::make_shared<RecruitTeam>();
    other->curPlace = Team->curPlace;
    // Built by hand because StoreParam would refill the store with three new commissions, and the
    // check for the taken one would then prove nothing.
    auto param = std::make_shared<OpenDartStoreParam>();
    param->Store = DartStoreMgr::Instance().GetDartStore(H);
    param->Team = other;
    Open(EUIFormId::UIDartStore, Object(param));
    ASSERT_TRUE(DartForm());
    EXPECT_EQ(DartForm()->dartTasks().size(), 3u);
    // Compares pointers: the listed offer is the same object the journey holds.
    EXPECT_EQ(DartForm()->dartTasks().front(), journey->routeTask);
}

TEST_F(UIDartStoreTest, ACommissionThatCannotStartChangesNothingAndKeepsTheFormOpen)
{
    struct Case
    {
        const char* what;
        int card;
        bool travelling;
        std::vector<std::string> toasts;
    };
    const std::vector<Case> cases{
        {"no road reaches the city", 2, false, {"没有线路可以到达该城市"}},
        {"the team is on a journey already", 1, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one game, so the team state and journeys left by the case before are
        // reset first.
        Team->curState = TeamState::Idle;
        Game->onGoingDartMgr()->Clear();
        if (c.travelling) {
            // This journey goes to A while the case takes card 1 to B, which has a road. The
            // refusal can therefore come only from the team being busy.
            auto trip = Commission(A);
            ASSERT_TRUE(Game->onGoingDartMgr()->addTask(
                HotfixGamePlay::Escort::OnGoingRouteTask::Create<HotfixGamePlay::Escort::OnGoingDartTask>(
                    trip, Team, {cfg::GamePlaceRoad{H, A, 600.0f}})));
            // Fighting on the way: a refused commission must not touch the state.
            Team->curState = TeamState::Attack;
        }
        // Read after the setup: Idle with no journeys in the first case, Attack with one in the
        // second.
        const auto before = Team->curState;
        const size_t journeys = Journeys();
        Open(EUIFormId::UIDartStore, Object(StoreParam(Team)));
        Requests().clear();
        Take(c.card);

        EXPECT_EQ(Team->curState, before);
        EXPECT_EQ(Journeys(), journeys);
        EXPECT_EQ(Toasts(), c.toasts);
        EXPECT_TRUE(IsOpen(EUIFormId::UIDartStore));
        CloseAll(EUIFormId::UIDartStore);
    }
}

TEST_F(UIDartStoreTest, AnyOtherArgumentClosesTheFormAtOnce)
{
    // An empty argument, a string, and a shared pointer to the wrong type, which is a team without
    // its store parameter.
    for (const auto& arg : {Object(), Object(std::string("H")), Object(std::make_shared<RecruitTeam>())}) {
        UIExtension::OpenUIForm(*UI, EUIFormId::UIDartStore, arg);
        Frames(1);
        EXPECT_FALSE(IsOpen(EUIFormId::UIDartStore));
    }
}

} // namespace
