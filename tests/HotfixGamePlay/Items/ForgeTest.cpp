// Forged items: the forge-time builders' texts, turning a template into a new item record with the
// counter, and a knapsack holding a forged sword read back into a table that lost it.
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Items/DoForge.h"
#include "HotfixGamePlay/Items/EquipPropChangeEffect.h"
#include "HotfixGamePlay/Items/ItemEquipManager.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "ItemsTestSupport.h"

namespace ItemsTests {
namespace {

using namespace HotfixGamePlay::Items;
using HotfixFramework::Runtime::Json::SaveJson;
using HotfixGamePlay::Expression::ExpressionCommandResolver;
using Platform::Core::MakeList;
using Platform::Core::Object;

// Each test queues the integer draws it expects in the order the builders take them. A draw
// outside the asked range, or one with nothing queued, makes the scripted source throw, so a
// change in draw order or number shows up as a failure.
class ForgeTest : public ItemsTest
{
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        Random = std::make_shared<Platform::Core::ScriptedRandom>();
        // The builders get no random source as an argument, so the scripted one has to be the
        // process default before any command runs.
        Platform::Core::Random::SetDefault(Random);
    }

    // Folds a command's outcome into one string, so that a fault can be compared like any other
    // text. The task is checked at once with no frames run between, so a builder that did not
    // finish synchronously would read as "<failed>".
    static std::string Text(const std::string& command, Platform::Core::ObjectListPtr args,
                            Platform::Core::EnvPtr env = nullptr)
    {
        auto task = ExpressionCommandResolver::Resolve(command, "", std::move(args), std::move(env));
        if (!task.IsSucceeded()) {
            return "<failed>";
        }
        Object result = task.Result();
        return result.Is<std::string>() ? result.Get<std::string>() : "<no text>";
    }

    std::shared_ptr<Platform::Core::ScriptedRandom> Random;
};

TEST_F(ForgeTest, ATemplateBecomesANewItemWithItsRolledEffect)
{
    // One draw per rolled fragment, in template order: 27 for the base attack, 4 for the critical
    // chance, 2 for Strength.
    Random->QueueInt(27).QueueInt(4).QueueInt(2);
    int32_t counter = 0;
    const auto sword = DoForge::ForgeItem(kSwordTemplate, counter);
    EXPECT_EQ(Random->PendingInts(), 0u);
    ASSERT_NE(sword, nullptr);
    // The id is 80000001 plus the counter as it was before the call, here 0; the call then raises
    // the counter to 1.
    EXPECT_EQ(sword->Id, 80000001);
    EXPECT_EQ(counter, 1);
    const std::string expected = "(EquipBaseAtk@[27]&EquipCriticalChance@[4]&EquipProp@[\"Strength\", 2]&EquipEffect@)";
    EXPECT_EQ(sword->EffectDescription, expected);
    EXPECT_EQ(sword->Effect, "");
    EXPECT_EQ(sword->IsTemplate, 0);
    EXPECT_EQ(sword->Name, "青锋剑");
    ASSERT_NE(sword->ForgeJson, nullptr);
    EXPECT_EQ(sword->ForgeJson->TemplateId, kSwordTemplate);
    EXPECT_EQ(sword->ForgeJson->ItemEffect, expected);
    // The table must return this very record, because stacks and saves refer to the item by id.
    EXPECT_EQ(Tables->TbItem->Get(80000001), sword);

    // The closing EquipEffect gathers the three fragments before it, so the text with four
    // commands gives three effects, in the same order.
    const auto equip = ItemEquipManager::Instance().GetEquip(sword);
    ASSERT_NE(equip, nullptr);
    ASSERT_EQ(equip->effects.size(), 3u);
    EXPECT_EQ(equip->effects[0]->GetValue(), 27.0f);
    EXPECT_EQ(equip->effects[1]->GetValue(), 4.0f);
    EXPECT_EQ(equip->effects[2]->GetValue(), 2.0f);

    // Handing out an item that is no template gives the table's record and still counts.
    EXPECT_EQ(DoForge::ForgeItem(kSilk, counter), Item(kSilk));
    EXPECT_EQ(counter, 2);
    EXPECT_THROW(DoForge::ForgeItem(424242, counter), cfg::MissingKeyError);
    // The unknown id throws before the counter moves, so a failed forge leaves no gap in the ids.
    EXPECT_EQ(counter, 2);
}

TEST_F(ForgeTest, ANewRecordUnderAnOldIdGetsItsOwnEffects)
{
    Random->QueueInt(27).QueueInt(4).QueueInt(2);
    int32_t counter = 0;
    const auto first = DoForge::ForgeItem(kSwordTemplate, counter);
    // Looking up the first item's effects here matters: it gives the manager a chance to remember
    // them under id 80000001.
    ASSERT_EQ(ItemEquipManager::Instance().GetEquip(first)->effects[0]->GetValue(), 27.0f);

    // The next game starts its counter again.
    Tables->TbItem->ClearForgedItem();
    Random->QueueInt(30).QueueInt(5).QueueInt(3);
    counter = 0;
    const auto second = DoForge::ForgeItem(kSwordTemplate, counter);
    EXPECT_EQ(second->Id, first->Id);
    // Both records have id 80000001. A lookup that went by id alone would still answer 27 from the
    // first sword instead of 30.
    EXPECT_EQ(ItemEquipManager::Instance().GetEquip(second)->effects[0]->GetValue(), 30.0f);
}

TEST_F(ForgeTest, TheRollingBuildersDrawBelowTheirUpperBound)
{
    // Equal bounds draw nothing (the scripted source would throw).
    EXPECT_EQ(Text("ForgeBaseAtk", MakeList(5.0, 5.0)), "EquipBaseAtk@[5]");
    // The upper bound is exclusive, so 5 is the one value that [5, 6) allows.
    Random->QueueInt(5);
    EXPECT_EQ(Text("ForgeBaseAtk", MakeList(5.0, 6.0)), "EquipBaseAtk@[5]");
    Random->QueueInt(6); // outside [5, 6): the scripted source refuses it
    // The refused 6 still leaves the queue; otherwise the draw of 4 below would receive it.
    EXPECT_EQ(Text("ForgeBaseAtk", MakeList(5.0, 6.0)), "<failed>");

    Random->QueueInt(4);
    EXPECT_EQ(Text("ForgeEquip", MakeList("MissChance", 3.0, 6.0)), "EquipMissChance@[4]");
    Random->QueueInt(4);
    EXPECT_EQ(Text("ForgeEquip", MakeList(7.0, 3.0, 6.0)), "Equip@[4]"); // a name no command has
    Random->QueueInt(1);
    EXPECT_EQ(Text("ForgeProp", MakeList("Dodge", 1.0, 4.0)), "EquipProp@[\"Dodge\", 1]");
    // A null property name becomes an empty quoted string, and the equal bounds 2 and 2 again need
    // no queued draw.
    EXPECT_EQ(Text("ForgeProp", MakeList(Object(), 2.0, 2.0)), "EquipProp@[\"\", 2]");

    // A bad argument writes no fragment.
    EXPECT_EQ(Text("ForgeBaseAtk", MakeList(5.0)), "<failed>");
    EXPECT_EQ(Text("ForgeEquip", MakeList("BaseAtk", 1.0)), "<failed>");
    EXPECT_EQ(Text("ForgeProp", MakeList("Dodge", "x", 4.0)), "<failed>");
    // Zero pending also shows that the three failed calls above left nothing behind for a later
    // draw.
    EXPECT_EQ(Random->PendingInts(), 0u);
}

TEST_F(ForgeTest, TheForgeCloserJoinsTheTextsBeforeIt)
{
    // The closer writes its own part even with nothing before it, and the joining ampersand stays.
    EXPECT_EQ(Text("ForgeEffect", nullptr), "(&EquipEffect@)");
    EXPECT_EQ(Text("ForgeEffect", nullptr, Platform::Core::MakeEnv({{"$0", Object(3)}})), "(&EquipEffect@)");
    // The earlier results arrive as $0, $1, $2 and are joined in that order. Entries that are not
    // text, such as the null here or the number 3 above, are dropped without leaving an extra
    // ampersand.
    EXPECT_EQ(Text("ForgeEffect", nullptr,
                   Platform::Core::MakeEnv(
                       {{"$0", Object("EquipBaseAtk@[1]")}, {"$1", Object()}, {"$2", Object("EquipHitChance@[2]")}})),
              "(EquipBaseAtk@[1]&EquipHitChance@[2]&EquipEffect@)");
}

// A minimal save root, so that the inventory goes through the same writer and reader as a field of
// a saved object.
struct Knapsack
{
    std::shared_ptr<ItemInventory> Inventory;
    static constexpr const char* SaveTypeName = "Tests.Knapsack";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<Knapsack>& f)
    {
        f.Field("knapsack", &Knapsack::Inventory);
    }
};

TEST_F(ForgeTest, AKnapsackWithAForgedSwordMakesTheSwordAgainWhenRead)
{
    Random->QueueInt(27).QueueInt(4).QueueInt(2);
    int32_t counter = 0;
    Knapsack saved{std::make_shared<ItemInventory>(100)};
    const auto sword = DoForge::ForgeItem(kSwordTemplate, counter);
    ASSERT_TRUE(saved.Inventory->StoreItem(sword));
    ASSERT_TRUE(saved.Inventory->StoreItem(Item(kSilk), 3));
    const std::string text = SaveJson::Write(saved);
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["knapsack"]["Stacks"][0]["itemId"], 80000001);
    // The stack stores the template id and the rolled text next to the item id; together they are
    // enough to rebuild the record without rolling again.
    EXPECT_EQ(json["knapsack"]["Stacks"][0]["itemForge"]["TemplateId"], kSwordTemplate);
    EXPECT_EQ(json["knapsack"]["Stacks"][0]["itemForge"]["ItemEffect"], sword->EffectDescription);
    EXPECT_FALSE(json["knapsack"]["Stacks"][1].contains("itemForge"));

    // The game ends: forged records leave the table and the caches.
    Tables->TbItem->ClearForgedItem();
    ItemEquipManager::Instance().EvictForgedItems();
    // Without this check the read below could simply find the old record and the test would prove
    // nothing.
    ASSERT_EQ(Tables->TbItem->GetOrDefault(80000001), nullptr);

    const auto back = SaveJson::Read<Knapsack>(text, "GameSave.1");
    // The stacks are checked only after this call. No draws are queued any more, so rolling the
    // effects anew would throw instead of passing by luck.
    back.Inventory->OnLoadFromJson();
    const auto remade = Tables->TbItem->GetOrDefault(80000001);
    ASSERT_NE(remade, nullptr);
    // A different pointer shows that the record was made again, while the stack and the table must
    // share the new one.
    EXPECT_NE(remade, sword);
    EXPECT_EQ(back.Inventory->Stacks()[0]->item(), remade);
    EXPECT_EQ(remade->EffectDescription, sword->EffectDescription);
    EXPECT_EQ(remade->Name, "青锋剑");
    EXPECT_EQ(back.Inventory->CountItem(remade), 1);
    EXPECT_EQ(back.Inventory->CountItem(Item(kSilk)), 3);
    const auto equip = ItemEquipManager::Instance().GetEquip(remade);
    ASSERT_NE(equip, nullptr);
    EXPECT_EQ(equip->effects.size(), 3u);
    // The third effect is the Strength fragment, so its change must be the 2 rolled before saving.
    EXPECT_EQ(std::dynamic_pointer_cast<EquipPropChangeEffect>(equip->effects[2])->Change, 2);
}

} // namespace
} // namespace ItemsTests
