// The industry forms in a running game: the industries on offer, a purchase, and the owned list
// following the purchases.
#include "UIItemFormsTestSupport.h"

#include "HotfixGamePlay/Items/IndustryStore.h"
#include "HotfixGamePlay/UI/Industry_Item.h"
#include "HotfixGamePlay/UI/UIIndustryPanel.h"

namespace {

using namespace ItemFormsTests;
using HotfixGamePlay::Items::IndustryItem;
using HotfixGamePlay::UI::Industry_Item;
using HotfixGamePlay::UI::Industry_PurchaseItem;
using HotfixGamePlay::UI::UIIndustryPanel;
using HotfixGamePlay::UI::UIIndustryPurchase;

// Each test starts from the tables, wallet and knapsack of the base fixture. The helpers work on
// these and on Game directly, so a test has to set up its rules, goods and ownership before it
// opens a form.
class UIIndustryFormsTest : public ItemFormsTest
{
protected:
    std::vector<const char*> FormNames() const override { return {"UIIndustryPanel", "UIIndustryPurchase"}; }

    // The shipped rule (1: a first-level shop for 500 coins and 2 silk, no condition) and variants
    // of it: 2 of level 2, 3 with a condition that does not hold, 4 with an empty condition.
    void UseRules()
    {
        const auto shipped = LifeEngineTests::ShippedRows(cfg::TbPlacePurchaseRule::FileName);
        auto rows = nlohmann::json::array({shipped.at(0)});
        // Copies the shipped row and overrides four fields, so each variant keeps the shipped
        // price and description. Each gets a place of its own, and the row is appended to `rows`
        // through the captured reference.
        const auto variant = [&](int32_t id, int32_t level, const std::string& condition, int32_t place) {
            auto row = shipped.at(0);
            row["Id"] = id;
            row["Level"] = level;
            row["Condition"] = condition;
            row["PlaceId"] = place;
            rows.push_back(row);
        };
        variant(2, 2, "", 10001);
        variant(3, 1, "TeamCount>=5", 10002);
        variant(4, 1, "", 10003);
        // Replaces the whole table, so this has to run before Own(), which looks its rule up here.
        Tables->TbPlacePurchaseRule = ItemsTests::MakeTable<cfg::TbPlacePurchaseRule>(rows);
    }

    std::shared_ptr<UIIndustryPurchase> Purchase() const
    {
        return Form<UIIndustryPurchase>(EUIFormId::UIIndustryPurchase);
    }
    std::shared_ptr<UIIndustryPanel> Panel() const { return Form<UIIndustryPanel>(EUIFormId::UIIndustryPanel); }

    static std::vector<int32_t> Ids(const std::vector<std::shared_ptr<cfg::GamePlacePurchaseRule>>& rules)
    {
        std::vector<int32_t> ids;
        for (const auto& rule : rules) {
            ids.push_back(rule->Id);
        }
        return ids;
    }

    // The player presses the buy button of card `index` and answers the question with `choice`.
    void Buy(int index, size_t choice = 0)
    {
        auto card = Row<Industry_PurchaseItem>(Purchase()->m_VListS_Industry, index);
        ASSERT_TRUE(card);
        Click(card->m_Btn_Actions);
        auto dialog = Dialog();
        ASSERT_TRUE(dialog && dialog->Line);
        dialog->Choose(choice);
        Frames(6);
    }

    // Registers the industry directly with the game, with no payment and no form. The rule and its
    // place both come from the current tables, so the id must already be in the rule table.
    void Own(int32_t ruleId) const
    {
        auto industry = std::make_shared<IndustryItem>();
        industry->rule = Tables->TbPlacePurchaseRule->Get(ruleId);
        industry->place = Tables->TbPlace->Get(industry->rule->PlaceId);
        Game->lifeIndustry()->Add(industry);
    }

    // Gives just enough for one purchase of rule 1: 600 coins less its price of 500 leave 100, and
    // its 2 silk use up the 2 stored here.
    void Afford() const
    {
        ASSERT_TRUE(Wallet->StoreItem(Get(kCoin), 600));
        ASSERT_TRUE(Knapsack->StoreItem(Get(kSilk), 2));
    }
};

TEST_F(UIIndustryFormsTest, OnlyFirstLevelRulesNotOwnedWhoseConditionHoldsAreOffered)
{
    UseRules();
    // Rule 4 is of level 1 with an empty condition, so owning it is what takes it off the offer.
    // Rule 2 falls out by its level and rule 3 by its condition, which leaves {1}.
    Own(4);
    Open(EUIFormId::UIIndustryPurchase, Object());
    auto form = Purchase();
    ASSERT_TRUE(form);
    EXPECT_EQ(Ids(form->industryRules()), std::vector<int32_t>{1});
    auto card = Row<Industry_PurchaseItem>(form->m_VListS_Industry, 0);
    ASSERT_TRUE(card);
    const auto& rule = Tables->TbPlacePurchaseRule->Get(1);
    EXPECT_EQ(TextOf(card->m_TxtM_Name), Tables->TbPlace->Get(rule->PlaceId)->Name);
    EXPECT_EQ(TextOf(card->m_TxtM_Type), "Restaurant");
    EXPECT_EQ(TextOf(card->m_TxtM_Description), rule->Description);
    EXPECT_EQ(TextOf(card->m_TxtM_Level), "");
}

TEST_F(UIIndustryFormsTest, BuyingTheLastOfferClosesTheFormRedrawsTheOwnedListAndLeavesNothingToBuy)
{
    // UseRules() is not called here: the fixture's own table has to hold no second offer, or the
    // purchase form would stay open after the first purchase.
    Afford();
    // An empty list is a valid argument: the panel stays open and simply shows no industries.
    Open(EUIFormId::UIIndustryPanel, Object(std::make_shared<Platform::Core::ObjectList>()));
    ASSERT_TRUE(Panel());
    EXPECT_TRUE(Panel()->industryItems().empty());
    Click(Panel()->m_Btn_Refresh);
    ASSERT_TRUE(Purchase());
    Buy(0);

    EXPECT_TRUE(Game->lifeIndustry()->ContainsIndustry(1));
    // 600 coins from Afford() less the price of 500.
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(IsOpen(EUIFormId::UIIndustryPurchase));
    // The panel was open all along and was not reopened, so this one entry shows that it followed
    // the purchase.
    ASSERT_EQ(Panel()->industryItems().size(), 1u);
    auto card = Row<Industry_Item>(Panel()->m_VListS_Industry, 0);
    ASSERT_TRUE(card);
    EXPECT_EQ(TextOf(card->m_TxtM_Name), Tables->TbPlace->Get(Tables->TbPlacePurchaseRule->Get(1)->PlaceId)->Name);
    EXPECT_EQ(TextOf(card->m_TxtM_Type), "Restaurant");

    // Drops what the purchase recorded, so the toast compared below can only come from this second
    // opening.
    Requests().clear();
    Open(EUIFormId::UIIndustryPurchase, Object());
    EXPECT_FALSE(IsOpen(EUIFormId::UIIndustryPurchase));
    EXPECT_EQ(Toasts(), std::vector<std::string>{UIIndustryPurchase::NothingToBuy});
}

TEST_F(UIIndustryFormsTest, APurchaseDeclinedOrShortOfItemsLeavesTheFormAsItWas)
{
    struct Case
    {
        const char* what;
        bool afford;
        size_t choice;
        std::vector<std::string> toasts;
    };
    // Both cases must leave rule 1 unowned and on offer. They differ in the toast: declining is
    // silent, while a purchase that cannot be paid reports its failure.
    for (const Case& c : {Case{"declined", true, 1, {}}, Case{"short of items", false, 0, {"购买失败"}}}) {
        SCOPED_TRACE(c.what);
        // Takes away the 600 coins left over from the case before. The silk is not taken back, so
        // the second case still holds the 2 silk of the first and fails for want of coins alone.
        Wallet->DiscardItem(Get(kCoin), Wallet->CountItem(Get(kCoin)));
        if (c.afford) {
            Afford();
        }
        Open(EUIFormId::UIIndustryPurchase, Object());
        ASSERT_TRUE(Purchase());
        Requests().clear();
        Buy(0, c.choice);

        EXPECT_FALSE(Game->lifeIndustry()->ContainsIndustry(1));
        EXPECT_TRUE(IsOpen(EUIFormId::UIIndustryPurchase));
        EXPECT_EQ(Ids(Purchase()->industryRules()), std::vector<int32_t>{1});
        EXPECT_EQ(Toasts(), c.toasts);
        // The form is still open after either outcome, so it is closed here to let the next case
        // start with a fresh opening.
        CloseAll(EUIFormId::UIIndustryPurchase);
    }
}

TEST_F(UIIndustryFormsTest, ThePanelClosesOnAnythingButAListOfIndustries)
{
    // The first element is a proper industry and the second is not, so a check of the first
    // element alone would let this list through.
    auto mixed = std::make_shared<Platform::Core::ObjectList>();
    mixed->push_back(Object(std::make_shared<IndustryItem>()));
    mixed->push_back(Object(std::string("店")));
    // Three ways to be wrong: no argument at all, an object that is not a list, and a list with
    // one foreign element.
    for (const auto& arg : {Object(), Object(std::string("店")), Object(mixed)}) {
        UIExtension::OpenUIForm(*UI, EUIFormId::UIIndustryPanel, arg);
        Frames(1);
        EXPECT_FALSE(IsOpen(EUIFormId::UIIndustryPanel));
    }
}

} // namespace
