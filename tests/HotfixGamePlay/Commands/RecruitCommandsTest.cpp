// The recruit commands in a running game: hiring around the month's middle, the pay change and
// its floor, fighters leaving by themselves or dismissed by the player (never the player's own
// character), the paid renewal of the offers and the forms the openers show.
#include "MenuCommandsTestSupport.h"

#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/OpenDartStoreParam.h"

namespace MenuTests {
namespace {

using EventCommandsTests::EventCounter;
using HotfixGamePlay::EventName;

// Runs the recruit commands by name in a running game and checks what they leave in the recruit
// store, the settlements, the money, the toasts and the recorded forms. A test puts offers,
// fighters or teams into the store, runs a command and, where a dialogue, form or toast is
// involved, lets some frames pass before reading it. The answer alone often does not tell the
// outcome: hiring gives null whether it succeeds or is refused. Commands on several fighters take
// their ids from the "characters" entry of the environment, the others from their arguments.
class RecruitCommandsTest : public MenuTest
{
protected:
    int32_t Loyalty(const RecruitCharacterPtr& role) const
    {
        // The fighter's life must hold a loyalty property, as those made by Offer do; there is no
        // null check.
        return role->GetLifeProperty()->GetProperty(JourneyTests::SubPropertyType::Loyalty)->value();
    }
    // Takes any Object, so a test can also pass something that is not a list of ids.
    static Platform::Core::EnvPtr Characters(Object list) { return Platform::Core::MakeEnv({{"characters", list}}); }
    static Object Ids(std::initializer_list<int32_t> ids)
    {
        auto list = std::make_shared<Platform::Core::ObjectList>();
        for (const int32_t id : ids) {
            list->push_back(Object(id));
        }
        return Object(list);
    }
    // The agency's own character is first in the hired list. This is a reference into that list,
    // so tests copy the id before a command that may add or remove fighters.
    const RecruitCharacterPtr& Player() const { return Store().RecruitedCharacters().front(); }
};

TEST_F(RecruitCommandsTest, HiringChargesTheSalaryUpToMinute21599AndNotFromMinute21600)
{
    struct Case
    {
        // The time within the month: 21600 minutes are 15 days of 1440 minutes, so 21599 is the
        // last minute in which hiring is paid for at once.
        int32_t minute;
        int32_t money;
        bool hired;
        int32_t moneyAfter;
    };
    // Rooms for every hire below.
    Game->dartBaseConfig()->roomLevel = 5;
    // With a salary of 120, 1000 becomes 880 at minute 21599 and stays 1000 at 21600. 119 is one
    // short and refuses the hire, exactly 120 is enough and leaves 0, and in the second half even
    // an empty purse hires.
    for (const Case& c : {Case{21599, 1000, true, 880}, Case{21600, 1000, true, 1000}, Case{21599, 119, false, 119},
                          Case{21600, 0, true, 0}, Case{0, 120, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.minute) + " with " + std::to_string(c.money));
        // Old offers have to go, or the check for an empty list would speak of more than this
        // case's offer.
        Store().Recruits().clear();
        ToastForm::Reset();
        Game->lifeTime()->minutes = c.minute;
        SetMoney(c.money);
        // Minute and money go into the id so that each case gets its own, such as 95000 + 21599 +
        // 1000 = 117599. With a repeated id SalaryOf could find the settlement of an earlier case.
        const auto offer = Offer(95000 + c.minute + c.money, 120);
        EXPECT_TRUE(Done(Run("RecruitNPC", MakeList(offer->Character->Id))).IsNull());
        Frames(2);
        EXPECT_EQ(IsHired(offer), c.hired);
        EXPECT_EQ(Store().Recruits().empty(), c.hired);
        EXPECT_EQ(Money(), c.moneyAfter);
        const auto salary = SalaryOf(offer->Character->Id);
        // The settlement is there after every hire, also after one in the second half that took no
        // money.
        ASSERT_EQ(salary != nullptr, c.hired);
        if (salary) {
            // Money going out has a negative count.
            EXPECT_EQ(salary->count, -120);
            EXPECT_EQ(salary->duration, 0);
        }
        EXPECT_EQ(ToastForm::Texts, c.hired ? std::vector<std::string>{} : std::vector<std::string>{"银两不足"});
    }
    // An id on offer nowhere changes nothing; no id fails the command.
    const size_t hired = Store().RecruitedCharacters().size();
    EXPECT_TRUE(Done(Run("RecruitNPC", MakeList(12345))).IsNull());
    EXPECT_EQ(Store().RecruitedCharacters().size(), hired);
    EXPECT_TRUE(Run("RecruitNPC", MakeList()).IsFaulted());
}

// The rooms hold roomLevel x 2 + 2 hired fighters, the player's own among them: the command itself
// refuses one more with the recruit card's notice, and takes nothing.
TEST_F(RecruitCommandsTest, HiringPastTheRoomsIsRefusedWithTheCardsNoticeAndTakesNothing)
{
    // Level 1 gives 1 x 2 + 2 = 4 places.
    ASSERT_EQ(Game->dartBaseConfig()->roomLevel, 1);
    SetMoney(1000);
    // Fills up to three with the player's own character counted, which leaves one place for the
    // fourth.
    while (Store().RecruitedCharacters().size() < 3) {
        Fighter();
    }
    const auto fourth = Offer(96001, 120);
    const auto fifth = Offer(96002, 120);
    EXPECT_TRUE(Done(Run("RecruitNPC", MakeList(fourth->Character->Id))).IsNull());
    ASSERT_TRUE(IsHired(fourth));
    ASSERT_EQ(Store().RecruitedCharacters().size(), 4u);

    ToastForm::Reset();
    EXPECT_TRUE(Done(Run("RecruitNPC", MakeList(fifth->Character->Id))).IsNull());
    Frames(2);
    EXPECT_FALSE(IsHired(fifth));
    EXPECT_EQ(Store().RecruitedCharacters().size(), 4u);
    // The refused offer must stay in the list, since the call after the room upgrade hires it by
    // the same id.
    EXPECT_NE(std::find(Store().Recruits().begin(), Store().Recruits().end(), fifth), Store().Recruits().end())
        << "still on offer";
    EXPECT_EQ(SalaryOf(fifth->Character->Id), nullptr);
    EXPECT_EQ(Money(), 880);
    EXPECT_EQ(ToastForm::Texts, std::vector<std::string>{"厢房等级不够，无法雇佣新的镖师"});

    // A room more, and the same call hires.
    Game->dartBaseConfig()->roomLevel = 2;
    // Level 2 gives 6 places, and the salary is taken now: 880 - 120 = 760.
    EXPECT_TRUE(Done(Run("RecruitNPC", MakeList(fifth->Character->Id))).IsNull());
    EXPECT_TRUE(IsHired(fifth));
    EXPECT_EQ(Money(), 760);
}

TEST_F(RecruitCommandsTest, ASalaryChangeAddsLoyaltyMovesThePaymentLastAndNeverGoesBelowZero)
{
    auto a = Fighter(100, 100, 700);
    auto b = Fighter(100, 100, 300);
    a->Salary = 20;
    b->Salary = 3;
    for (const auto& role : {a, b}) {
        // The settlements are put in by hand, a before b, so the command has entries to rewrite
        // and their order can be checked.
        Settlements().ForceAdd(std::make_shared<HotfixGamePlay::Settlement::MoneySettlement>(
            -role->Salary, HotfixGamePlay::Settlement::SettlementSourceType::Recruit, role->Character->Id));
    }
    // b is named before a, against the order of their settlements. The unknown id 4711 between
    // them is skipped and does not stop the work on a.
    const auto result = Run("ChangeSalary", MakeList(-5), Characters(Ids({b->Character->Id, 4711, a->Character->Id})));
    EXPECT_EQ(Done(result), Object(true));
    EXPECT_EQ(a->Salary, 15);
    EXPECT_EQ(SalaryOf(a->Character->Id)->count, -15);
    EXPECT_EQ(Loyalty(a), 1000);
    // 3 - 5 is no income of 2: the salary stops at 0.
    EXPECT_EQ(b->Salary, 0);
    EXPECT_EQ(SalaryOf(b->Character->Id)->count, 0);
    // 300 to 800 shows a gain of 500, though the salary went down. For a the same gain would make
    // 1200, which stops at 1000.
    EXPECT_EQ(Loyalty(b), 800);
    // Paid last from now on, in the order of the list.
    const auto all = Settlements().Settlements();
    ASSERT_GE(all.size(), 2u);
    // Each settlement goes to the end as its fighter is handled, so the pair that began as a, b
    // now reads b, a.
    EXPECT_EQ(all[all.size() - 2]->sourceId, b->Character->Id);
    EXPECT_EQ(all.back()->sourceId, a->Character->Id);
    Frames(2);
    ASSERT_FALSE(ToastForm::Texts.empty());
    EXPECT_EQ(ToastForm::Texts.back(), a->Character->Name + " 俸禄变更");

    // Without a list of ids nothing changes; without the change the command fails.
    for (const auto& env : {Platform::Core::EnvPtr(), Platform::Core::MakeEnv(), Characters(Object(MakeList("x"))),
                            Characters(Object(7))}) {
        // No environment, one without the entry, a list of text and a bare number all answer
        // false; none of them fails the command.
        EXPECT_EQ(Done(Run("ChangeSalary", MakeList(10), env)), Object(false));
    }
    EXPECT_EQ(a->Salary, 15);
    EXPECT_TRUE(Run("ChangeSalary", MakeList(), Characters(Ids({}))).IsFaulted());
}

TEST_F(RecruitCommandsTest, FightersLeavingByThemselvesTakeTheirTeamAlongOnlyWhenItCarriesNothing)
{
    auto empty = Team("空队", false, false, 10001, 1);
    auto laden = Team("货队", false, false, 10001, 1);
    // The silk is what sets the two teams apart: each has one fighter, and both lose him.
    laden->inventory->StoreItem(Tables->TbItem->Get(kSilk), 3);
    // Held here because the command empties the team's roles, and the checks still need the
    // fighter afterwards.
    const auto leaverA = empty->roles[0];
    const auto leaverB = laden->roles[0];
    for (const auto& role : {leaverA, leaverB}) {
        Settlements().ForceAdd(std::make_shared<HotfixGamePlay::Settlement::MoneySettlement>(
            -role->Salary, HotfixGamePlay::Settlement::SettlementSourceType::Recruit, role->Character->Id));
    }
    EventCounter changes(*Messenger, EventName::GAME_RECRUITED_CHANGE);
    const int32_t playerId = Player()->Character->Id;
    // The player's id stands in the middle, so the test shows that it is passed over and the
    // fighter after it still leaves.
    const auto result =
        Run("SelfDismiss", nullptr, Characters(Ids({leaverA->Character->Id, playerId, leaverB->Character->Id})));
    EXPECT_EQ(Done(result), Object(true));
    EXPECT_FALSE(IsHired(leaverA));
    EXPECT_FALSE(IsHired(leaverB));
    EXPECT_EQ(leaverA->GetTeam(), nullptr);
    EXPECT_EQ(SalaryOf(leaverA->Character->Id), nullptr);
    EXPECT_EQ(SalaryOf(leaverB->Character->Id), nullptr);
    const auto& teams = Store().Teams();
    EXPECT_EQ(std::count(teams.begin(), teams.end(), empty), 0);
    // A team without fighters stays in the list as long as it carries goods.
    EXPECT_EQ(std::count(teams.begin(), teams.end(), laden), 1);
    EXPECT_TRUE(laden->roles.empty());
    // The agency's own character stays, first of the hired list.
    EXPECT_EQ(Player()->Character->Id, playerId);
    EXPECT_TRUE(Player()->isPlayer);
    // One message covers the whole list, not one for each fighter.
    EXPECT_EQ(changes.Count, 1);
    // 1.5 is no id, so the list holds nobody to dismiss and the answer is false.
    EXPECT_EQ(Done(Run("SelfDismiss", nullptr, Characters(Object(MakeList(1.5))))), Object(false));
}

TEST_F(RecruitCommandsTest, ThePlayerConfirmsADismissalAndCannotDismissTheAgencysOwnCharacter)
{
    auto team = Team("镖队", false, false, 10001, 2);
    const auto leaver = team->roles[0];
    const auto stayer = team->roles[1];
    EventCounter changes(*Messenger, EventName::GAME_RECRUITED_CHANGE);

    // "取消" keeps the fighter and tells the views.
    auto cancelled = Run("DismissRecruit", MakeList(leaver->Character->Id));
    // The command waits for the player's answer, so its task is kept, the dialogue gets its frames
    // and the result is read only after the pick.
    Frames(2);
    EXPECT_EQ(Dialog()->Line->text, "确定取消雇佣" + leaver->Character->Name + "?");
    Pick("取消");
    EXPECT_TRUE(Done(cancelled).IsNull());
    EXPECT_TRUE(IsHired(leaver));
    EXPECT_EQ(changes.Count, 1);

    // "确定" dismisses it: boxed true, and the view sends the change itself.
    auto confirmed = Run("DismissRecruit", MakeList(leaver->Character->Id));
    Frames(2);
    Pick("确定");
    EXPECT_EQ(Done(confirmed), Object(true));
    EXPECT_FALSE(IsHired(leaver));
    EXPECT_EQ(leaver->GetTeam(), nullptr);
    EXPECT_EQ(team->roles, std::vector<RecruitCharacterPtr>{stayer});
    // Still the 1 from the cancelled question: after a confirmed dismissal the command sends no
    // message.
    EXPECT_EQ(changes.Count, 1);

    // The player's own character and an unknown id: no question, null and the change notice.
    for (const int32_t id : {Player()->Character->Id, 4711}) {
        // Lines of the earlier questions are cleared, so an empty record proves that this id
        // raised none.
        LifeEngineTests::TalkDialogRecorder::Shown.clear();
        auto refused = Run("DismissRecruit", MakeList(id));
        Frames(2);
        EXPECT_TRUE(Done(refused).IsNull());
        EXPECT_TRUE(LifeEngineTests::TalkDialogRecorder::Shown.empty());
    }
    EXPECT_TRUE(Player()->isPlayer);
    // One from the cancelled question, none from the confirmed one and one for each of the two
    // refused ids.
    EXPECT_EQ(changes.Count, 3);
}

TEST_F(RecruitCommandsTest, ThePaidRenewalCostsFiveHundredAndRenewsWithinTheSixMonths)
{
    auto& config = *Game->dartBaseConfig();
    Store().Refresh(*Game->lifeTime(), true, config.characterCounter, config.forgeCounter);
    // A copy of the list, as the renewal changes the store's own.
    const auto before = Store().Recruits();
    ASSERT_FALSE(before.empty());
    const int32_t manual = Store().manualRefreshCount;

    // One short of the price of 500: the money, the offers and the answer all show that nothing
    // was done.
    SetMoney(499);
    EXPECT_EQ(Done(Run("RefreshRecruit")), Object(false));
    EXPECT_EQ(Money(), 499);
    EXPECT_EQ(Store().Recruits(), before);
    Frames(2);
    EXPECT_EQ(ToastForm::Texts, std::vector<std::string>{"银两不足"});

    SetMoney(500);
    EXPECT_EQ(Done(Run("RefreshRecruit")), Object(true));
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Store().manualRefreshCount, manual + 1);
    // The lists compare by pointer, so this tells that the offers are other objects, not that
    // their contents differ.
    EXPECT_NE(Store().Recruits(), before);
}

TEST_F(RecruitCommandsTest, TheOpenersShowTheOffersTheTeamsAndTheFirstIdleTeamsCommissions)
{
    auto& config = *Game->dartBaseConfig();
    Store().Refresh(*Game->lifeTime(), true, config.characterCounter, config.forgeCounter);
    Open("OpenRecruitUI");
    ASSERT_EQ(RecruitPanel::Opened.size(), 1u);
    const auto offers = RecruitPanel::Opened[0].ListPtr();
    ASSERT_EQ(offers->size(), Store().Recruits().size());
    // The form gets the store's own recruit objects, not copies.
    EXPECT_EQ((*offers)[0].As<HotfixGamePlay::Recruit::RecruitCharacter>(), Store().Recruits()[0]);

    auto second = Team("乙", false, false, 10002);
    Open("OpenTeamUI");
    ASSERT_EQ(TeamList::Opened.size(), 1u);
    EXPECT_EQ(TeamList::Opened[0].ListPtr()->size(), Store().Teams().size());

    // The first idle team: the lead team travels, so the second one's city.
    Lead->curState = TeamState::Moving;
    Open("OpenDartStore");
    ASSERT_EQ(DartStoreForm::Opened.size(), 1u);
    const auto param = DartStoreForm::Opened[0].As<HotfixGamePlay::UI::OpenDartStoreParam>();
    ASSERT_TRUE(param);
    EXPECT_EQ(param->Team, second);
    // The store follows from the city the team is in, 10002.
    EXPECT_EQ(param->Store, HotfixGamePlay::Escort::DartStoreMgr::Instance().GetDartStore(10002));

    // Every team on the road: nothing opens.
    second->curState = TeamState::Explore;
    // No idle team is left, as one is moving and the other exploring. The command still finishes
    // with null, and the count stays at the one form opened before.
    Open("OpenDartStore");
    EXPECT_EQ(DartStoreForm::Opened.size(), 1u);
}

} // namespace
} // namespace MenuTests
