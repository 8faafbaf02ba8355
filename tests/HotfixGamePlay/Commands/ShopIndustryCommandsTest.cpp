// The shop and industry commands in a running game: which form each shop command opens, when and
// for whom; buying an industry from the wallet or the storehouse with every item whole, once only,
// and its monthly income; the purchase's question answered or dropped.
#include "MenuCommandsTestSupport.h"

#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Items/IndustryStore.h"
#include "HotfixGamePlay/Items/ShopStore.h"
#include "HotfixGamePlay/Items/ShopStoreController.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/OpenShopParam.h"

namespace MenuTests {
namespace {

using EventCommandsTests::EventCounter;
using HotfixGamePlay::Items::ShopStore;
using HotfixGamePlay::UI::OpenShopParam;

constexpr int32_t kMarket = 10104;
const HotfixGamePlay::Life::TimeSpan kYearAgo{-1, 0};
// Purchase rules of the tests: 500 silver and 2 silk; silk named twice (1 + 1); a condition that
// never holds; a place the place table lacks; an item the item table lacks.
constexpr int32_t kShop = 1;
constexpr int32_t kSilkTwice = 2;
constexpr int32_t kNever = 3;
constexpr int32_t kNowhere = 4;
constexpr int32_t kUnknownItem = 5;

class ShopIndustryCommandsTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        const auto rule = [](int id, int place, std::vector<int> items, std::vector<int> counts,
                             const std::string& condition = "") {
            return nlohmann::json{{"Id", id},
                                  {"PlaceId", place},
                                  {"RequiredItem", items},
                                  {"RequiredItemCount", counts},
                                  {"Condition", condition},
                                  {"Level", 1},
                                  {"LevelName", "小店"},
                                  {"Income", 50},
                                  {"IndustryType", 1},
                                  {"Description", "酒楼"}};
        };
        Tables->TbPlacePurchaseRule = ItemsTests::MakeTable<cfg::TbPlacePurchaseRule>(nlohmann::json::array({
            rule(kShop, kMarket, {1, kSilk}, {500, 2}),
            rule(kSilkTwice, kMarket, {kSilk, kSilk}, {1, 1}),
            rule(kNever, kMarket, {1}, {1}, "TimeYear>100"),
            rule(kNowhere, 99999, {1}, {1}),
            rule(kUnknownItem, kMarket, {1, 424242}, {1, 1}),
        }));
        Tables->ResolveRef();
    }

    HotfixGamePlay::Items::ItemInventory& Storehouse() const { return *Game->lifeData()->knapsackInventory; }
    cfg::TbItem::RecordPtr Item(int32_t id) const { return Tables->TbItem->Get(id); }
    void SetStored(int32_t itemId, int32_t count)
    {
        const int32_t now = Storehouse().CountItem(Item(itemId));
        if (now > count) {
            ASSERT_TRUE(Storehouse().DiscardItem(Item(itemId), now - count));
        } else if (now < count) {
            ASSERT_TRUE(Storehouse().StoreItem(Item(itemId), count - now));
        }
    }
    HotfixGamePlay::Items::IndustryStore& Industries() const { return *Game->lifeIndustry(); }
    // Asks to buy the rule and answers the question with `answer` (empty: the close button).
    Task<Object> Buy(int32_t ruleId, const std::string& answer = "确定")
    {
        auto task = Run("PurchasePlace", MakeList(ruleId));
        Frames(2);
        EXPECT_EQ(Dialog()->Line->text, "确定购买" + Tables->TbPlace->Get(kMarket)->Name + "?");
        if (answer.empty()) {
            Dialog()->Cancel();
            Frames(2);
        } else {
            Pick(answer);
        }
        return task;
    }
    bool Can(int32_t ruleId) { return Done(Run("CanPurchasePlace", MakeList(ruleId))) == Object(true); }
};

TEST_F(ShopIndustryCommandsTest, EachShopCommandOpensItsFormForItsTradingParty)
{
    const auto team = Lead;
    const auto teamEnv = Platform::Core::MakeEnv({{"exploreTeam", Object(team)}});
    struct Case
    {
        const char* command;
        Object sell;
        Platform::Core::EnvPtr env;
        bool sells;
        // The form is asked for in the call itself (else a frame later).
        bool atOnce;
    };
    const Case cases[] = {
        {"ShopToNPC", Object(true), nullptr, true, true}, {"ShopToNPC", Object(false), nullptr, false, true},
        {"TShopToNPC", Object(1), teamEnv, true, false},  {"TShopToNPC", Object(2), teamEnv, true, false},
        {"TShopToNPC", Object(0), teamEnv, false, false}, {"TShopToNPC", Object(-1), teamEnv, false, false},
        {"SShopToNPC", Object(1), nullptr, true, false},  {"SShopToNPC", Object(0), nullptr, false, false},
    };
    using HotfixFramework::Runtime::UIExtension;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.sell.DebugString());
        Game->lifeShops()->CLear();
        ShopPanel::Reset();
        SellPanel::Reset();
        const FormId form = c.sells ? FormId::UISellPanel : FormId::UIShopPanel;
        const auto store = Game->lifeShops()->GetShopStore(kMarket);
        // Restocked a year ago: due again.
        store->lastRefreshTime = kYearAgo;
        const auto task = Run(c.command, MakeList(kMarket, c.sell), c.env);
        // Restocked for this month in the call, between the price scales.
        EXPECT_EQ(store->lastRefreshTime, Game->lifeTime()->Time());
        EXPECT_GE(store->priceScale, 0.8f);
        EXPECT_LE(store->priceScale, 1.3f);
        EXPECT_EQ(task.IsCompleted(), c.atOnce);
        EXPECT_EQ(UIExtension::HasOrLoadingUIForm(*UI, form), c.atOnce);
        Frames(1);
        EXPECT_TRUE(Done(task).IsNull());
        EXPECT_TRUE(UIExtension::HasOrLoadingUIForm(*UI, form));
        Frames(3);
        const auto opened = c.sells ? SellPanel::Opened : ShopPanel::Opened;
        EXPECT_TRUE((c.sells ? ShopPanel::Opened : SellPanel::Opened).empty());
        UIExtension::CloseUIForm(*UI, UIExtension::GetUIForm(*UI, form));
        Frames(2);
        ASSERT_EQ(opened.size(), 1u);
        if (std::string(c.command) == "ShopToNPC") {
            EXPECT_EQ(opened[0].As<ShopStore>(), store);
            continue;
        }
        const auto param = opened[0].As<OpenShopParam>();
        ASSERT_TRUE(param);
        EXPECT_EQ(param->Store, store);
        EXPECT_TRUE(param->PauseTime);
        const bool storehouse = std::string(c.command) == "SShopToNPC";
        EXPECT_EQ(param->UseInventory, storehouse);
        EXPECT_EQ(param->Team, storehouse ? nullptr : team);
    }
}

TEST_F(ShopIndustryCommandsTest, ShopCommandsWithoutTheirArgumentsOrTeamOpenNothing)
{
    Game->lifeShops()->GetShopStore(kMarket)->lastRefreshTime = kYearAgo;
    // No team in the environment: the shop is neither restocked nor opened.
    for (const auto& env : {Platform::Core::EnvPtr(), Platform::Core::MakeEnv({{"exploreTeam", Object(5)}})}) {
        EXPECT_TRUE(Done(Run("TShopToNPC", MakeList(kMarket, 1), env)).IsNull());
    }
    EXPECT_EQ(Game->lifeShops()->GetShopStore(kMarket)->lastRefreshTime, kYearAgo);
    for (const char* command : {"ShopToNPC", "TShopToNPC", "SShopToNPC"}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(Done(Run(command, nullptr)).IsNull());
        EXPECT_TRUE(Done(Run(command, MakeList())).IsNull());
        // The list is only tested for being empty: the second argument is then read, and a shop
        // rule that does not exist fails too.
        EXPECT_TRUE(Run(command, MakeList(kMarket)).IsFaulted());
        EXPECT_TRUE(
            Run(command, MakeList(4711, 1), Platform::Core::MakeEnv({{"exploreTeam", Object(Lead)}})).IsFaulted());
    }
    Frames(3);
    EXPECT_TRUE(ShopPanel::Opened.empty());
    EXPECT_TRUE(SellPanel::Opened.empty());
}

TEST_F(ShopIndustryCommandsTest, EachItemIsPaidWholeFromTheWalletOrFromTheStorehouse)
{
    struct Case
    {
        const char* name;
        int32_t rule;
        int32_t wallet;
        int32_t storedSilver;
        int32_t storedSilk;
        bool bought;
    };
    const Case cases[] = {
        {"silver in the wallet, silk stored", kShop, 500, 0, 2, true},
        {"silver stored", kShop, 0, 500, 2, true},
        {"silver split between the two", kShop, 300, 300, 2, false},
        {"one silk short", kShop, 500, 0, 1, false},
        {"silk named twice, held once", kSilkTwice, 0, 0, 1, false},
        {"silk named twice, held twice", kSilkTwice, 0, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Industries().industries.reset();
        Industries().industryMap.clear();
        ToastForm::Reset();
        SetMoney(c.wallet);
        SetStored(1, c.storedSilver);
        SetStored(kSilk, c.storedSilk);
        const auto task = Buy(c.rule);
        EXPECT_TRUE(Done(task).IsNull());
        EXPECT_EQ(Industries().ContainsIndustry(c.rule), c.bought);
        const int32_t silk = Storehouse().CountItem(Item(kSilk));
        if (c.bought) {
            EXPECT_EQ(Money() + Storehouse().CountItem(Item(1)),
                      c.wallet + c.storedSilver - (c.rule == kShop ? 500 : 0));
            EXPECT_EQ(silk, c.storedSilk - 2);
            EXPECT_TRUE(ToastForm::Texts.empty());
        } else {
            EXPECT_EQ(Money(), c.wallet);
            EXPECT_EQ(Storehouse().CountItem(Item(1)), c.storedSilver);
            EXPECT_EQ(silk, c.storedSilk);
            EXPECT_EQ(ToastForm::Texts, std::vector<std::string>{"购买失败"});
        }
    }
}

TEST_F(ShopIndustryCommandsTest, ABoughtIndustryIsListedIsNotSoldTwiceAndPaysItsIncomeMonthly)
{
    EventCounter changes(*Messenger, HotfixGamePlay::EventName::GAME_INDUSTRY_CHANGE);
    SetMoney(1000);
    SetStored(kSilk, 4);
    EXPECT_TRUE(Can(kShop));
    (void)Buy(kShop);
    EXPECT_FALSE(Can(kShop));
    EXPECT_EQ(changes.Count, 1);
    ASSERT_EQ(Industries().Industries().size(), 1u);
    const auto industry = Industries().Industries()[0];
    EXPECT_EQ(industry->rule->Id, kShop);
    EXPECT_EQ(industry->place->Id, kMarket);
    EXPECT_EQ(industry->industryType, HotfixGamePlay::Items::IndustryType::Restaurant);

    // Asked again (a table row may), the owned industry takes nothing a second time.
    (void)Buy(kShop);
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(Storehouse().CountItem(Item(kSilk)), 2);
    EXPECT_EQ(Industries().Industries().size(), 1u);
    EXPECT_EQ(changes.Count, 1);

    Open("OpenIndustry");
    ASSERT_EQ(IndustryPanel::Opened.size(), 1u);
    const auto listed = IndustryPanel::Opened[0].ListPtr();
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ((*listed)[0].As<HotfixGamePlay::Items::IndustryItem>(), industry);
    Open("OpenPurchaseIndustry");
    ASSERT_EQ(IndustryPurchase::Opened.size(), 1u);
    EXPECT_TRUE(IndustryPurchase::Opened[0].IsNull());

    // The month's end adds the income, with the other settlements as they stand.
    const int64_t others = Settlements().GetMonthlySettlement() - 50;
    const int32_t before = Money();
    Settlements().DoMonthlySettlement();
    EXPECT_EQ(Money(), before + 50 + others);
}

// Industries are not saved, their incomes are: a load buys each again from its income, so it is
// still owned, listed and not sold a second time. An income whose rule the tables lost is still
// paid, without an industry.
TEST_F(ShopIndustryCommandsTest, ABoughtIndustryIsStillOwnedAfterASaveAndALoad)
{
    SetMoney(1000);
    SetStored(kSilk, 4);
    (void)Buy(kShop);
    ASSERT_TRUE(Industries().ContainsIndustry(kShop));
    Settlements().Add(std::make_shared<HotfixGamePlay::Settlement::MoneySettlement>(
        70, HotfixGamePlay::Settlement::SettlementSourceType::Industry, 424242, 0));
    const auto slot = Game->currentSave;
    ASSERT_TRUE(Game->SaveGameAndWait());
    Game->GameEnd();
    Frames(2);
    ASSERT_TRUE(Game->LoadGameEntry(slot, HotfixGamePlay::Life::LifeEngine::ReadSaveEntry(*slot)).IsSucceeded());

    EXPECT_FALSE(Can(kShop));
    ASSERT_EQ(Industries().Industries().size(), 1u);
    const auto industry = Industries().Industries()[0];
    EXPECT_EQ(industry->rule, Tables->TbPlacePurchaseRule->Get(kShop));
    EXPECT_EQ(industry->place, Tables->TbPlace->Get(kMarket));
    EXPECT_EQ(industry->industryType, HotfixGamePlay::Items::IndustryType::Restaurant);
    Open("OpenIndustry");
    ASSERT_EQ(IndustryPanel::Opened.size(), 1u);
    const auto listed = IndustryPanel::Opened[0].ListPtr();
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ((*listed)[0].As<HotfixGamePlay::Items::IndustryItem>(), industry);

    (void)Buy(kShop);
    EXPECT_EQ(Money(), 500) << "nothing is taken a second time";
    EXPECT_EQ(Storehouse().CountItem(Item(kSilk)), 2);
    int incomes = 0;
    for (const auto& s : Settlements().Settlements()) {
        incomes += s->sourceType == static_cast<int32_t>(HotfixGamePlay::Settlement::SettlementSourceType::Industry);
    }
    EXPECT_EQ(incomes, 2) << "both incomes are still paid";
}

TEST_F(ShopIndustryCommandsTest, ADroppedQuestionAMissingPlaceOrALapsedConditionChangeNothing)
{
    SetMoney(1000);
    SetStored(kSilk, 4);
    for (const char* answer : {"取消", ""}) {
        SCOPED_TRACE(answer);
        EXPECT_TRUE(Done(Buy(kShop, answer)).IsNull());
        EXPECT_FALSE(Industries().ContainsIndustry(kShop));
        EXPECT_EQ(Money(), 1000);
    }
    // A rule that no longer holds when confirmed, or whose item is unknown: nothing, quietly.
    ToastForm::Reset();
    EXPECT_FALSE(Can(kNever));
    for (const int32_t rule : {kNever, kUnknownItem}) {
        EXPECT_TRUE(Done(Buy(rule)).IsNull());
        EXPECT_FALSE(Industries().ContainsIndustry(rule));
    }
    EXPECT_EQ(Money(), 1000);
    EXPECT_TRUE(ToastForm::Texts.empty());
    // A place the table lacks: no question; an unknown rule fails the command.
    LifeEngineTests::TalkDialogRecorder::Shown.clear();
    EXPECT_TRUE(Done(Run("PurchasePlace", MakeList(kNowhere))).IsNull());
    Frames(2);
    EXPECT_TRUE(LifeEngineTests::TalkDialogRecorder::Shown.empty());
    EXPECT_TRUE(Run("PurchasePlace", MakeList(4711)).IsFaulted());
    EXPECT_FALSE(Can(4711));
}

} // namespace
} // namespace MenuTests
