// Forged items in the item table: ids and the forge counter, restoring saved ones, clearing them,
// and the item lookups and dictionaries.
#include "HotfixCommon/Config/TbItem.h"
#include "Config/FixtureTables.h"

#include <gtest/gtest.h>

namespace cfg {
namespace {

std::string rolled(const std::string& effect)
{
    return "rolled:" + effect;
}

TEST(TbItemTest, ForgingATemplateMakesANewItemFromTheCounter)
{
    auto items = test::LoadFixture<TbItem>();
    int32_t counter = 0;
    const auto first = items->ForgeItem(2001, counter, rolled);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(first->Id, 80000001);
    EXPECT_EQ(first->Name, "青锋剑");
    EXPECT_EQ(first->ItemType, 2);
    EXPECT_EQ(first->ItemSubType, 7);
    EXPECT_EQ(first->DamageType, 1);
    EXPECT_EQ(first->QualityLevel, 3);
    EXPECT_EQ(first->Wealth, 300.0f);
    EXPECT_EQ(first->StackCount, 1);
    EXPECT_EQ(first->IsTemplate, 0);
    EXPECT_EQ(first->Effect, "");
    EXPECT_EQ(first->EffectDescription, "rolled:RollSwordEffect()");
    ASSERT_TRUE(first->ForgeJson);
    EXPECT_EQ(first->ForgeJson->ItemId, 80000001);
    EXPECT_EQ(first->ForgeJson->TemplateId, 2001);
    EXPECT_EQ(first->ForgeJson->ItemEffect, "rolled:RollSwordEffect()");
    EXPECT_EQ(items->Get(80000001), first);
    EXPECT_EQ(items->DataList().back(), first);

    // A non-template returns the file's record, adds nothing, and still moves the counter.
    const auto plain = items->ForgeItem(2002, counter, rolled);
    EXPECT_EQ(plain, items->Get(2002));
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(items->DataList().size(), 7u);

    // A forged item is no template: forging from it returns it unchanged.
    EXPECT_EQ(items->ForgeItem(80000001, counter, rolled), first);
    EXPECT_EQ(counter, 3);

    const auto second = items->ForgeItem(2001, counter, rolled);
    EXPECT_EQ(second->Id, 80000004);
    EXPECT_EQ(second->Name, first->Name);

    // An unknown id fails in Get and leaves the counter alone.
    EXPECT_THROW(items->ForgeItem(424242, counter, rolled), MissingKeyError);
    EXPECT_EQ(counter, 4);
}

TEST(TbItemTest, RestoringTheSameForgedItemTwiceKeepsOneRecord)
{
    auto items = test::LoadFixture<TbItem>();
    const GameForgeJson saved{80000007, 2001, "Attack(12)"};
    const auto once = items->RestoreForgedItem(saved);
    EXPECT_EQ(once->EffectDescription, "Attack(12)"); // the template's Effect is not run again
    const size_t size = items->DataList().size();

    const auto twice = items->RestoreForgedItem(saved);
    EXPECT_EQ(items->DataList().size(), size);
    EXPECT_EQ(items->Get(80000007), twice);
    EXPECT_EQ(std::count(items->DataList().begin(), items->DataList().end(), twice), 1);
    EXPECT_EQ(std::count(items->DataList().begin(), items->DataList().end(), once), 0);
    EXPECT_EQ(items->DataList().back(), twice); // replaced where the first one stood

    // A template no longer in the table fails the rebuild.
    EXPECT_THROW(items->RestoreForgedItem(GameForgeJson{80000008, 999, ""}), MissingKeyError);
    // A forged id in the file's range would survive the clearing; it is refused.
    EXPECT_THROW(items->RestoreForgedItem(GameForgeJson{1001, 2001, ""}), ConfigError);
    EXPECT_EQ(items->Get(1001)->Name, "丝绸");
}

TEST(TbItemTest, ClearForgedItemRemovesEverythingAboveTheFileRange)
{
    auto items = test::LoadFixture<TbItem>();
    const auto fileOrder = items->DataList();
    items->ClearForgedItem();
    EXPECT_EQ(items->DataList(), fileOrder);

    int32_t counter = 0;
    items->ForgeItem(2001, counter, rolled);
    items->AddForgedItem(std::make_shared<GameItem>(80000000, items->Get(2002), rolled));
    items->ForgeItem(2001, counter, rolled);
    EXPECT_EQ(items->DataList().size(), fileOrder.size() + 3);
    items->ClearForgedItem();
    EXPECT_EQ(items->DataList(), fileOrder);
    EXPECT_EQ(items->DataMap().size(), fileOrder.size());
    EXPECT_EQ(items->GetOrDefault(80000000), nullptr);
}

TEST(TbItemTest, FirstItemOfTypeAndDictionaries)
{
    auto items = test::LoadFixture<TbItem>();
    int32_t counter = 0;
    items->ForgeItem(2001, counter, rolled);
    EXPECT_EQ(items->FirstItemOfType(ItemType::Money)->Id, 1);
    EXPECT_EQ(items->FirstItemOfType(ItemType::Equipment)->Id, 2001);
    EXPECT_EQ(items->FirstItemOfType(ItemType::Book), nullptr);

    EXPECT_EQ(TbItem::ItemTypeNameDic().at(7), "资源");
    EXPECT_EQ(TbItem::ItemColorDic().at(4), "#E38C08");
    EXPECT_EQ(TbItem::ItemColorDicInv().at(4), "#E38C08");
    EXPECT_EQ(TbItem::ItemColorDicInv().at(0), "#FFFFFF");
    EXPECT_EQ(items->Get(80000001)->ToJson()->TemplateId, 0);
}

} // namespace
} // namespace cfg
