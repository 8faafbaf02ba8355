// The martial hall in a running game: who is offered a challenge, the hall's menu along the
// ladder, a won challenge's awards and the next step, a lost one's notice, and the row commands.
#include "BattleCommandTestSupport.h"

#include "HotfixGamePlay/Battle/MartialChallenge.h"

using namespace BattleCommandTests;
using HotfixGamePlay::Battle::MartialChallenge;
using HotfixGamePlay::Expression::ExpressionExecutor;
using HotfixGamePlay::Life::SubPropertyType;
using Platform::Core::MakeList;

namespace {

// Place of row 5, a ladder whose single step lists no battle. It differs from 10004, which a case
// below uses as a city without a hall, so 10004 must stay out of the challenge table.
constexpr int kEmptyHall = 10003;

class MartialChallengeTest : public BattleCommandTest
{
protected:
    void SetUp() override
    {
        BattleCommandTest::SetUp();
        // FirstAward carries the level in its label, so level 2 records "first2" and a test can
        // tell which step paid. Award records the same "award" for each row, so it would show up
        // as an extra call if a first win paid it too.
        const auto row = [](int id, std::vector<int> battle, int place, int level) {
            return nlohmann::json{{"Id", id},
                                  {"BattleId", battle},
                                  {"PlaceId", place},
                                  {"Level", level},
                                  {"FirstAward", "TestRecord@[\"first" + std::to_string(level) + "\"]"},
                                  {"Award", "TestRecord@[\"award\"]"}};
        };
        // kCity has steps 1 to 3 under Ids 1, 3 and 4, so a step has to be found by place and
        // level, not by Id order. A city at level 3 would need a step 4, which has no row: that is
        // the cleared hall.
        Tables->TbPlaceChallenge = ItemsTests::MakeTable<cfg::TbPlaceChallenge>(nlohmann::json::array({
            row(1, {kRuleNoEnemy}, kCity, 1),
            row(2, {kRuleOneEnemy, kRuleNoEnemy}, kOtherCity, 1),
            row(3, {kRuleNoEnemy}, kCity, 2),
            row(4, {kRuleNoEnemy}, kCity, 3),
            row(5, {}, kEmptyHall, 1),
        }));
        Fighter = Hire("镖师", 50, 10, 3);
        Escort = Team("甲队", {Fighter}, false, true);
    }

    int Prestige() const { return Engine()->lifeData()->property->GetProperty(SubPropertyType::Prestige)->value(); }
    // The property may be absent at first, in which case it is added. Prestige() reads it without
    // a check, so a test sets it before reading.
    void SetPrestige(int value)
    {
        auto& property = Engine()->lifeData()->property;
        if (auto prestige = property->GetProperty(SubPropertyType::Prestige)) {
            prestige->Change(value);
        } else {
            property->AddProperty(SubPropertyType::Prestige, value);
        }
    }
    static Platform::Tasks::Task<Platform::Core::Object>
    Run(const std::string& command, Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr env)
    {
        return ExpressionExecutor::Execute(command, "", std::move(args), std::move(env));
    }
    // The row commands find their team under "exploreTeam" in the environment, whereas the menu
    // command gets its teams as arguments.
    Platform::Core::EnvPtr TeamEnv(const RecruitTeamPtr& team) const
    {
        return Platform::Core::MakeEnv({{"exploreTeam", Object(team)}});
    }
    // The city screen's call: the place, its teams, then the level and a callback it also passes.
    void OpenMenu(int placeId, std::vector<RecruitTeamPtr> teams)
    {
        auto list = std::make_shared<Platform::Core::ObjectList>();
        // The order is kept, so a team's index here is also its index among the choices of the
        // team dialogue.
        for (const auto& team : teams) {
            list->push_back(Object(team));
        }
        auto task = Run("OpenMartialMenu", MakeList(placeId, list, 0, Object()), nullptr);
        // The command is done before a frame has passed: it does not wait for the player's choice,
        // and its result is null.
        ASSERT_TRUE(task.IsSucceeded());
        EXPECT_TRUE(task.Result().IsNull());
        Frames(3);
    }
    // The dialogue's choice texts as shown.
    std::vector<std::string> Choices() const
    {
        // Stays empty when no dialogue is up, so a comparison with expected texts fails instead of
        // reading through null.
        std::vector<std::string> texts;
        if (auto dialog = Dialog(); dialog && dialog->Line) {
            for (const auto& choice : dialog->Line->choices) {
                texts.push_back(choice.text);
            }
        }
        return texts;
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void Pick(size_t index)
    {
        ASSERT_TRUE(Dialog());
        Dialog()->Choose(index);
        // The dialogue fades out before what the choice opens comes up.
        Frames(40);
    }
    // at() throws for a city without a state, so a state that was never added does not pass for
    // level 0.
    int Level(int placeId) const { return Engine()->mapCityStates.at(placeId).challengeLevel; }

    RecruitCharacterPtr Fighter;
    RecruitTeamPtr Escort;
};

TEST_F(MartialChallengeTest, ATeamIsOfferedAChallengeFromFortyPrestigeWhereItsCityHasANextStep)
{
    struct Case
    {
        const char* name;
        int prestige;
        int place;
        int32_t expected;
        bool stateAdded;
    };
    // Prestige is tested before the city's state is touched: 39 adds none. At 40 the state is
    // added before the step is looked up, so 10004 gains one although the answer is 0.
    const Case cases[] = {
        {"prestige 39", 39, kCity, 0, false},
        {"prestige 40, a new city with a first step", 40, kCity, 1, true},
        {"prestige 40, a city without a hall", 40, 10004, 0, true},
        {"no place", 80, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a state found afterwards was added by the command itself.
        Engine()->mapCityStates.clear();
        SetPrestige(c.prestige);
        auto team = Team("乙队", {Fighter}, false, true, c.place);
        auto task = Run("HasMartialChallenge", nullptr, TeamEnv(team));
        EXPECT_EQ(ResultOf(task), c.expected);
        // The case without a place looks under kCity instead, to show that no state was added
        // there either.
        const int place = c.place ? c.place : kCity;
        EXPECT_EQ(Engine()->mapCityStates.count(place), c.stateAdded ? 1u : 0u);
        if (c.stateAdded) {
            EXPECT_EQ(Engine()->mapCityStates.at(place).id, place);
            EXPECT_EQ(Level(place), 0);
        }
    }
    // No team, or something else in its place, is no team.
    SetPrestige(100);
    // Prestige is well past 40 here, so a 0 can come only from the team.
    EXPECT_EQ(ResultOf(Run("HasMartialChallenge", nullptr, nullptr)), 0);
    EXPECT_EQ(ResultOf(Run("HasMartialChallenge", nullptr, Platform::Core::MakeEnv({{"exploreTeam", Object(5)}}))), 0);
    // A city whose last step is won has nothing more to offer.
    Engine()->mapCityStates[kCity] = {kCity, 3};
    EXPECT_EQ(ResultOf(Run("HasMartialChallenge", nullptr, TeamEnv(Escort))), 0);
}

TEST_F(MartialChallengeTest, TheMenuShowsTheNextStepOfTheLadderOrThatItIsCleared)
{
    struct Case
    {
        int level;
        const char* choice;
    };
    // The choice names the step after the level reached: level 0 offers step one, level 2 step
    // three. OpenMenu passes 0 as the level each time, so the text follows the city's state and
    // not that argument.
    const Case cases[] = {
        {0, "挑战(难度等级一)"},
        {2, "挑战(难度等级三)"},
        {3, "已通关"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        Engine()->mapCityStates[kCity] = {kCity, c.level};
        OpenMenu(kCity, {Escort});
        ASSERT_TRUE(Dialog());
        EXPECT_EQ(Dialog()->Line->title, "操作");
        EXPECT_TRUE(Dialog()->Line->text.empty());
        EXPECT_FALSE(Dialog()->Line->autoSelection);
        EXPECT_FALSE(Dialog()->Line->onCancel);
        EXPECT_EQ(Choices(), std::vector<std::string>{c.choice});
        // Closed before the next case, so that Dialog() there cannot be this one.
        Dialog()->Cancel();
        Frames(2);
    }
    // The cleared hall's one choice says so.
    OpenMenu(kCity, {Escort});
    // The city is still at level 3, left by the last case of the loop.
    Pick(0);
    EXPECT_EQ(ToastStandIn::Texts, std::vector<std::string>{"已完成该武馆所有挑战"});
    EXPECT_TRUE(BattleViewStandIn::Given.empty());

    // A city seen for the first time gets its state, at the first step.
    Engine()->mapCityStates.clear();
    OpenMenu(kOtherCity, {});
    EXPECT_EQ(Level(kOtherCity), 0);
    EXPECT_EQ(Choices(), std::vector<std::string>{"挑战(难度等级一)"});
    // Without a team the refusal comes only once the challenge is picked.
    EXPECT_EQ(ToastStandIn::Texts.size(), 1u);
    Pick(0);
    EXPECT_EQ(ToastStandIn::Texts.back(), "没有镖队可以进行挑战");
    EXPECT_TRUE(BattleViewStandIn::Given.empty());
}

TEST_F(MartialChallengeTest, AWonChallengePaysItsFirstAwardOnceAndMovesTheCityUpTheLadder)
{
    SetPrestige(40);
    const auto second = Hire("二镖师", 30, 5, 3);
    // Added after the team was made, so the battle's roster below must come from the team's
    // present members.
    Escort->roles.push_back(second);
    const auto other = Team("乙队", {second}, true, false);
    OpenMenu(kCity, {Escort, other});
    Pick(0);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->Line->title, "挑战");
    EXPECT_EQ(Dialog()->Line->text, "选择镖队进行挑战");
    EXPECT_EQ(Choices(), (std::vector<std::string>{"甲队", "乙队"}));
    Pick(0);

    // The battle is watched, with full recovery, by the team's members in order.
    ASSERT_TRUE(View());
    ASSERT_EQ(BattleViewStandIn::Given.size(), 1u);
    const auto config = BattleViewStandIn::Given[0];
    EXPECT_EQ(config->Rule->Id, kRuleNoEnemy);
    EXPECT_TRUE(config->autoRecovery);
    EXPECT_EQ(config->closeTimeoutOnEnd, 0);
    ASSERT_EQ(config->Roles.size(), 2u);
    EXPECT_EQ(config->Roles[0]->character, Fighter->Character);
    EXPECT_EQ(config->Roles[1]->character, second->Character);
    EXPECT_EQ(Escort->curState, TeamState::Moving);

    View()->Finish(0);
    Frames(2);
    EXPECT_EQ(RecordCommand::Count("first1"), 1u);
    EXPECT_EQ(RecordCommand::Calls.size(), 1u);
    // 40 and the 20 of a won step. Award, prestige and level are settled within two frames; only
    // the tip waits.
    EXPECT_EQ(Prestige(), 60);
    EXPECT_EQ(Level(kCity), 1);
    // The tips come a second of game time later.
    Frames(50);
    // 52 frames after the finish there is no tip yet, and by 72 it is there.
    EXPECT_TRUE(TipsStandIn::Texts.empty());
    Frames(20);
    EXPECT_EQ(TipsStandIn::Texts, std::vector<std::string>{"镖局威望+20"});
    EXPECT_TRUE(ToastStandIn::Texts.empty());
    // Long enough for a second payment to show, if there were one.
    Frames(60);
    EXPECT_EQ(RecordCommand::Count("first1"), 1u);
    EXPECT_EQ(Prestige(), 60);

    // The next step is offered now, to the row commands as well.
    OpenMenu(kCity, {Escort});
    EXPECT_EQ(Choices(), std::vector<std::string>{"挑战(难度等级二)"});
    Dialog()->Cancel();
    Frames(2);
    // Goes straight to the battle of step 2, with no dialogue, and finishes without waiting for
    // it.
    auto next = Run("DoMartialChallenge", nullptr, TeamEnv(Escort));
    ASSERT_TRUE(next.IsSucceeded());
    EXPECT_TRUE(next.Result().IsNull());
    Frames(3);
    ASSERT_TRUE(View());
    // Given keeps the first battle too, so the second makes two.
    ASSERT_EQ(BattleViewStandIn::Given.size(), 2u);
    View()->Finish(0);
    Frames(80);
    EXPECT_EQ(RecordCommand::Count("first2"), 1u);
    EXPECT_EQ(Level(kCity), 2);
    EXPECT_EQ(Prestige(), 80);
    EXPECT_EQ(TipsStandIn::Texts.size(), 2u);
}

TEST_F(MartialChallengeTest, ALostOrAbandonedChallengeOnlySaysSo)
{
    SetPrestige(40);
    // 1 is a lost battle, 3 one that was stopped; both must end alike. The second pass also shows
    // that the step can be tried again after a loss.
    for (const int32_t answer : {1, 3}) {
        SCOPED_TRACE(answer);
        ToastStandIn::Texts.clear();
        auto task = Run("DoMartialChallenge", nullptr, TeamEnv(Escort));
        ASSERT_TRUE(task.IsSucceeded());
        Frames(3);
        ASSERT_TRUE(View());
        View()->Finish(answer);
        // Longer than the delay of a win's tip, so a late one would be caught.
        Frames(90);
        EXPECT_EQ(ToastStandIn::Texts, std::vector<std::string>{"挑战失败"});
        EXPECT_TRUE(TipsStandIn::Texts.empty());
        EXPECT_TRUE(RecordCommand::Calls.empty());
        EXPECT_EQ(Prestige(), 40);
        EXPECT_EQ(Level(kCity), 0);
    }
}

TEST_F(MartialChallengeTest, TheRowCommandsWithoutAChallengeToTake)
{
    // A finished hall says so whatever the prestige.
    SetPrestige(0);
    Engine()->mapCityStates[kCity] = {kCity, 3};
    // Prestige 0 would make HasMartialChallenge answer 0, but this command still gives the notice.
    auto done = Run("DoMartialChallenge", nullptr, TeamEnv(Escort));
    ASSERT_TRUE(done.IsSucceeded());
    EXPECT_TRUE(done.Result().IsNull());
    Frames(3);
    EXPECT_EQ(ToastStandIn::Texts, std::vector<std::string>{"已完成该武馆所有挑战"});

    // No team, or a team without a place: nothing, not even a notice.
    ToastStandIn::Texts.clear();
    Engine()->mapCityStates.clear();
    // The first environment is null; the second has a team whose place is 0. Neither may leave a
    // state behind, not even one for place 0.
    for (const auto& env : {Platform::Core::EnvPtr(), TeamEnv(Team("丙队", {Fighter}, false, true, 0))}) {
        auto task = Run("DoMartialChallenge", nullptr, env);
        ASSERT_TRUE(task.IsSucceeded());
        EXPECT_TRUE(task.Result().IsNull());
    }
    Frames(3);
    EXPECT_TRUE(ToastStandIn::Texts.empty());
    EXPECT_TRUE(BattleViewStandIn::Given.empty());
    EXPECT_TRUE(Engine()->mapCityStates.empty());

    // A challenge without a battle fails its run with nothing shown or changed.
    auto broken = Team("丁队", {Fighter}, false, true, kEmptyHall);
    // Called directly because the row command's own task succeeds without waiting for the
    // challenge, so it would not show the fault. Row 5 has an empty battle list, and the run
    // faults before a frame has passed.
    auto run = MartialChallenge::Run(Tables->TbPlaceChallenge->Get(5), broken, kEmptyHall);
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_TRUE(run.IsFaulted());
    Frames(3);
    EXPECT_TRUE(ToastStandIn::Texts.empty());
    EXPECT_TRUE(BattleViewStandIn::Given.empty());
    EXPECT_EQ(Engine()->mapCityStates.count(kEmptyHall), 0u);
}

} // namespace
