// The month-end settlement: payment order, arrears, the unpaid-salary notice, closing the month,
// the keys and the month-end text.
#include "HotfixGamePlay/Settlement/SettlementStore.h"
#include "../Recruit/RecruitTestSupport.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"

namespace RecruitTests {
namespace {

using namespace HotfixGamePlay::Settlement;
using HotfixGamePlay::EventName;

// Puts a store and its wallet side by side, so a test can compare the counters on a record with
// the money that really moved. Salary notices are caught through the messenger and kept as the
// very records that were sent.
class SettlementStoreTest : public RecruitTest
{
protected:
    // The base SetUp must run first, since it creates the Messenger on which the notice is
    // registered.
    void SetUp() override
    {
        RecruitTest::SetUp();
        Wallet = std::make_shared<HotfixGamePlay::Items::MoneyInventory>();
        Store = std::make_unique<SettlementStore>(Wallet);
        Notice = Main::Runtime::RegistFunction::FromCallable([this](const Object& sender) {
            Notices.push_back(sender.As<MoneySettlement>());
            return Object();
        });
        Messenger->RegisterEvent(EventName::GAME_SALARY_UNPAID, Notice);
    }

    // A sum of 0 or less leaves the wallet as it is. The assertion in here ends just this helper,
    // not the calling test, although the failure is still reported.
    void Fill(int32_t money)
    {
        if (money > 0) {
            ASSERT_TRUE(Wallet->StoreItem(Wallet->DefaultMoneyItem(), money));
        }
    }

    // Takes the salary as a positive number and stores it as a negative amount, the sign of an
    // expense: Salary(1, 60) holds -60.
    static MoneySettlementPtr Salary(int32_t id, int32_t salary)
    {
        return std::make_shared<MoneySettlement>(-salary, SettlementSourceType::Recruit, id);
    }

    std::shared_ptr<HotfixGamePlay::Items::MoneyInventory> Wallet;
    std::unique_ptr<SettlementStore> Store;
    Main::Runtime::RegistFunction Notice;
    std::vector<MoneySettlementPtr> Notices;
};

// The first salary leaves 100 - 60 = 40, which is less than the second 60. Nothing is paid in
// part: the 40 stays in the wallet and the whole salary is owed.
TEST_F(SettlementStoreTest, ASalaryThatCannotBePaidIsOwedWithOneNotice)
{
    Fill(100);
    auto first = Salary(1, 60);
    auto second = Salary(2, 60);
    Store->Add(first);
    Store->Add(second);
    Store->DoMonthlySettlement();
    EXPECT_EQ(Wallet->DefaultMoneyCount(), 40);
    EXPECT_EQ(first->curPaidTimes, 1);
    EXPECT_EQ(second->curPaidTimes, 0);
    EXPECT_EQ(second->unpaidTimes, 1);
    EXPECT_EQ(Notices, std::vector<MoneySettlementPtr>{second});
    EXPECT_EQ(Store->GetMonthlyDesc(), "月底到了~\n支付镖师银两<b>60</b>还欠银两<b>60</b>\n");
    // Closing the month resets the paid count but keeps the arrears, and salaries stay in the list
    // for the next month.
    Store->RemoveCountedSettlement();
    EXPECT_EQ(first->curPaidTimes, 0);
    EXPECT_EQ(second->unpaidTimes, 1);
    EXPECT_EQ(Store->Settlements().size(), 2u);
}

// Records are settled in list order, so the salary meets 50 and fails. The income then makes 150,
// and the arrears are paid from it: 150 - 60 = 90.
TEST_F(SettlementStoreTest, AnIncomeLaterInTheListCoversAnEarlierSalaryAsArrears)
{
    Fill(50);
    auto salary = Salary(1, 60);
    Store->Add(salary);
    Store->Add(std::make_shared<MoneySettlement>(100, SettlementSourceType::Industry, 7));
    auto role = MakeFighter(1, {{SubPropertyType::Loyalty, 1000}});
    // This store has to exist before the settlement runs. It is what links the notice to the
    // fighter, whose id 1 matches the salary's.
    HotfixGamePlay::Recruit::RecruitStore recruits(3);
    recruits.RecruitedCharacters().push_back(role);
    Store->DoMonthlySettlement();
    EXPECT_EQ(Wallet->DefaultMoneyCount(), 90);
    EXPECT_EQ(salary->curPaidTimes, 1);
    EXPECT_EQ(salary->unpaidTimes, 0);
    EXPECT_EQ(Notices.size(), 1u);
    // The missed payment costs 200 loyalty, and paying the arrears later in the same settlement
    // does not give it back.
    EXPECT_EQ(Value(role, SubPropertyType::Loyalty), 800);
    EXPECT_EQ(Store->GetMonthlyDesc(), "月底到了~\n支付镖师银两<b>60</b>\n");
}

// This month's salary and two owed ones are paid from 200: 140, 80, then 20 left. The paid count
// is therefore 3 and the text shows 3 * 60 = 180.
TEST_F(SettlementStoreTest, ArrearsArePaidOnePerWalkWhileMoneyLasts)
{
    Fill(200);
    auto salary = Salary(1, 60);
    salary->unpaidTimes = 2;
    Store->Add(salary);
    Store->DoMonthlySettlement();
    EXPECT_EQ(salary->curPaidTimes, 3);
    EXPECT_EQ(salary->unpaidTimes, 0);
    EXPECT_EQ(Wallet->DefaultMoneyCount(), 20);
    EXPECT_TRUE(Notices.empty());
    EXPECT_EQ(Store->GetMonthlyDesc(), "月底到了~\n支付镖师银两<b>180</b>\n");

    // Never more than the wallet holds: 20 left pays nothing of 60.
    Store->RemoveCountedSettlement();
    Store->DoMonthlySettlement();
    EXPECT_EQ(Wallet->DefaultMoneyCount(), 20);
    EXPECT_EQ(salary->unpaidTimes, 1);
}

// The last constructor argument is the number of months the debt runs, here 1. A month that could
// not be paid does not use it up.
TEST_F(SettlementStoreTest, ADebtEndsOnlyAfterItsMonthsArePaid)
{
    auto debt = std::make_shared<MoneySettlement>(-30, SettlementSourceType::Rent, 0, 1);
    EXPECT_TRUE(Store->Add(debt));
    EXPECT_TRUE(Store->HasRent());
    // Refused although amount and months differ, because the key is made of the source and the id
    // alone.
    EXPECT_FALSE(Store->Add(std::make_shared<MoneySettlement>(-5, SettlementSourceType::Rent, 0, 2)));
    Store->DoMonthlySettlement();
    EXPECT_EQ(debt->unpaidTimes, 1);
    EXPECT_TRUE(Notices.empty()); // only salaries notify
    EXPECT_EQ(Store->GetMonthlyDesc(), "月底到了~\n支付镖师银两<b>0</b>\n还剩欠款30未还");
    Store->RemoveCountedSettlement();
    EXPECT_EQ(debt->duration, 1);
    EXPECT_TRUE(Store->HasRent());

    // With 100 the month's 30 and the owed 30 are both paid, leaving 40. Closing the month then
    // removes the debt, and HasRent turns false.
    Fill(100);
    Store->DoMonthlySettlement();
    EXPECT_EQ(debt->curPaidTimes, 2);
    EXPECT_EQ(Wallet->DefaultMoneyCount(), 40);
    EXPECT_EQ(Store->GetMonthlyDesc(), "月底到了~\n支付镖师银两<b>0</b>\n支付欠款<b>60</b>");
    Store->RemoveCountedSettlement();
    EXPECT_TRUE(Store->Settlements().empty());
    EXPECT_FALSE(Store->HasRent());
}

TEST_F(SettlementStoreTest, KeysAreUniqueAndForceAddMovesToTheEnd)
{
    EXPECT_TRUE(Store->Settlements().empty());
    EXPECT_EQ(Store->GetMonthlyDesc(), "月底到了~\n支付镖师银两<b>0</b>\n");
    auto a = Salary(1, 10);
    auto b = Salary(2, 20);
    EXPECT_TRUE(Store->Add(a));
    EXPECT_TRUE(Store->Add(b));
    EXPECT_FALSE(Store->Add(Salary(1, 99)));
    EXPECT_EQ(Store->Settlements(), (std::vector<MoneySettlementPtr>{a, b}));
    auto a2 = Salary(1, 15);
    // The old record with the same key is replaced, and the new one goes behind the others instead
    // of taking the old place.
    Store->ForceAdd(a2);
    EXPECT_EQ(Store->Settlements(), (std::vector<MoneySettlementPtr>{b, a2}));
    // Removal by key: another record of the same source serves.
    EXPECT_TRUE(Store->Remove(MoneySettlement(0, SettlementSourceType::Recruit, 2)));
    EXPECT_FALSE(Store->Remove(MoneySettlement(0, SettlementSourceType::Recruit, 2)));
    EXPECT_FALSE(Store->Remove(MoneySettlement(0, SettlementSourceType::Industry, 1)));
    EXPECT_EQ(Store->Settlements(), std::vector<MoneySettlementPtr>{a2});
    EXPECT_EQ(Store->GetMonthlySettlement(), -15);

    SettlementStore loaded(Wallet);
    loaded.OnLoadFromJson(std::nullopt);
    loaded.OnLoadFromJson(std::vector<MoneySettlementPtr>{});
    EXPECT_TRUE(loaded.Settlements().empty());
    auto first = Salary(5, 1);
    // Of two loaded records with the same key the first is kept, so the three given here become
    // two.
    loaded.OnLoadFromJson(std::vector<MoneySettlementPtr>{first, Salary(5, 2), Salary(6, 3)});
    ASSERT_EQ(loaded.Settlements().size(), 2u);
    EXPECT_EQ(loaded.Settlements()[0], first);
    EXPECT_TRUE(loaded.Remove(*first)); // the key map was rebuilt
}

// Each sum here is chosen to pass the 32-bit limit of 2147483647 somewhere. Paid overall is 2 *
// 2000000000 of salary less 2000000000 of income, so 2000000000. The monthly settlement counts
// each record once, whatever its counters say: -2 - 2 + 2 billion.
TEST_F(SettlementStoreTest, SumsAreSixtyFourBitPerSourceAndOverall)
{
    auto a = Salary(1, 2000000000);
    auto b = Salary(2, 2000000000);
    auto income = std::make_shared<MoneySettlement>(2000000000, SettlementSourceType::Industry, 3);
    a->curPaidTimes = 2;
    b->unpaidTimes = 3;
    income->curPaidTimes = 1;
    Store->Add(a);
    Store->Add(b);
    Store->Add(income);
    EXPECT_EQ(Store->GetMonthlyPaid(SettlementSourceType::Recruit), 4000000000LL);
    EXPECT_EQ(Store->GetMonthlyUnPaid(SettlementSourceType::Recruit), 6000000000LL);
    EXPECT_EQ(Store->GetMonthlyPaid(), 2000000000LL);
    EXPECT_EQ(Store->GetMonthlyUnPaid(), 6000000000LL);
    EXPECT_EQ(Store->GetMonthlySettlement(), -2000000000LL);
    EXPECT_EQ(Store->GetMonthlyDesc(), "月底到了~\n支付镖师银两<b>4000000000</b>还欠银两<b>6000000000</b>\n");
    // The one expense without a 32-bit amount is never paid, and nothing is taken.
    Fill(1000);
    // A second store on the same wallet, so that the big records above take no part in the
    // payment.
    SettlementStore huge(Wallet);
    // The smallest 32-bit number is -2147483648, and its positive counterpart does not fit in 32
    // bits, so there is no amount that could be taken from the wallet.
    auto extreme =
        std::make_shared<MoneySettlement>(std::numeric_limits<int32_t>::min(), SettlementSourceType::Rent, 0);
    huge.Add(extreme);
    huge.DoMonthlySettlement();
    EXPECT_EQ(extreme->unpaidTimes, 1);
    EXPECT_EQ(Wallet->DefaultMoneyCount(), 1000);
}

} // namespace
} // namespace RecruitTests
