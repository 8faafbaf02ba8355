// Worn equipment and the wallet: swapping pieces with their effects, what a slot accepts, property
// changes on capped and uncapped kinds, the equipment cache (once per id, forged ids per record),
// the wealth binding and the rewiring after a load.
#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Items/EquipPropChangeEffect.h"
#include "HotfixGamePlay/Items/EquipmentInventory.h"
#include "HotfixGamePlay/Items/ItemEquipManager.h"
#include "HotfixGamePlay/Items/MoneyInventory.h"
#include "HotfixGamePlay/Life/PropertyHelper.h"
#include "ItemsTestSupport.h"

namespace ItemsTests {
namespace {

using namespace HotfixGamePlay::Items;
using HotfixFramework::Runtime::Json::SaveJson;
using HotfixGamePlay::Life::SubPropertyType;

class EquipmentTest : public ItemsTest
{
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        Wearer = std::make_shared<TestWearer>();
        // The two properties cover both behaviours: strength has no cap, so only its value can
        // move, while hit points start at their cap.
        Wearer->Properties.AddProperty(SubPropertyType::Strength, 10);  // uncapped
        Wearer->Properties.AddProperty(SubPropertyType::HitPoint, 100); // capped at 100
        // Subscribed after the properties have been added, so the count is about later changes.
        Wearer->Properties.onPropertyChange().Add([this](SubPropertyType) { ++PropertyEvents; });
        Worn = std::make_shared<EquipmentInventory>(Wearer);
    }

    std::shared_ptr<TestWearer> Wearer;
    std::shared_ptr<EquipmentInventory> Worn;
    int PropertyEvents = 0;
};

TEST_F(EquipmentTest, SwappingAHelmetHandsBackTheOldOneWithItsEffectsOff)
{
    // Starts out as some other item, so the null expected below shows that EquipItem overwrites
    // the output even when the slot was empty.
    GameItemPtr previous = Item(kSilk);
    ASSERT_TRUE(Worn->EquipItem(Item(kHelmetA), previous));
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(Wearer->Value(SubPropertyType::Strength), 12);

    int inventoryEvents = 0;
    Worn->OnInventoryChange().Add([&] { ++inventoryEvents; });
    // Helmet A's +2 strength comes off before B's +5 strength and +10 hit points count: 10 + 5 =
    // 15 and 100 + 10 = 110. With A's effect left on, strength would be 17.
    ASSERT_TRUE(Worn->EquipItem(Item(kHelmetB), previous));
    EXPECT_EQ(previous, Item(kHelmetA));
    EXPECT_EQ(Wearer->Value(SubPropertyType::Strength), 15);
    EXPECT_EQ(Wearer->Value(SubPropertyType::HitPoint), 110);
    EXPECT_EQ(Wearer->Max(SubPropertyType::HitPoint), 110);
    // Only a lower bound, so the test doesn't fix how many notifications one swap sends.
    EXPECT_GE(inventoryEvents, 1);
    ASSERT_EQ(Worn->Stacks().size(), 1u); // one slot per type
    EXPECT_EQ(Worn->FindEquipStack(1)->item(), Item(kHelmetB));

    // Discarding a worn piece must undo its effects just as a swap does, which brings value and
    // cap back to where they started.
    EXPECT_TRUE(Worn->DiscardItem(Item(kHelmetB), 1));
    EXPECT_EQ(Wearer->Value(SubPropertyType::Strength), 10);
    EXPECT_EQ(Wearer->Value(SubPropertyType::HitPoint), 100);
    EXPECT_EQ(Wearer->Max(SubPropertyType::HitPoint), 100);
}

TEST_F(EquipmentTest, ARefusedPieceLeavesTheWornOneOn)
{
    GameItemPtr previous;
    ASSERT_TRUE(Worn->EquipItem(Item(kSword), previous));
    for (int id : {kSilk, kOddSlot}) {
        SCOPED_TRACE(id);
        // Set again for each item, so that a refusal is seen to clear the output too. A caller
        // could otherwise take a leftover item for a piece that was handed back.
        previous = Item(kTea);
        EXPECT_FALSE(Worn->EquipItem(Item(id), previous));
        EXPECT_EQ(previous, nullptr);
    }
    EXPECT_FALSE(Worn->EquipItem(nullptr, previous));
    EXPECT_EQ(Worn->FindEquipStack(7)->item(), Item(kSword));
    // An item that is no equipment belongs to no slot, so the lookup gives null.
    EXPECT_EQ(Worn->FindEquipStack(Item(kSilk)), nullptr);
    EXPECT_EQ(Worn->FindEquipStack(5), nullptr); // no slot of that sub-type
}

TEST_F(EquipmentTest, ASlotTakesOneUnitOfItsOwnTypeOnly)
{
    const auto helmetSlot = Worn->FindEquipStack(1);
    // Looking a slot up gives one even while nothing is worn there, and a second lookup returns
    // the same object.
    EXPECT_EQ(helmetSlot, Worn->FindEquipStack(1));
    EXPECT_FALSE(helmetSlot->StoreItem(Item(kArmor), 1)); // another sub-type
    EXPECT_FALSE(helmetSlot->StoreItem(Item(kSilk), 1));  // no equipment
    EXPECT_FALSE(helmetSlot->StoreItem(Item(kHelmetA), 2));
    EXPECT_TRUE(helmetSlot->StoreItem(Item(kHelmetA), 1));
    EXPECT_FALSE(helmetSlot->StoreItem(Item(kHelmetA), 1)); // taken
    EXPECT_FALSE(Worn->StoreItem(Item(kArmor), 2));
    EXPECT_TRUE(Worn->StoreItem(Item(kArmor), 1));
    // Storing zero units succeeds although the slot is taken, and the count below stays at 1.
    EXPECT_TRUE(Worn->StoreItem(Item(kArmor), 0));
    EXPECT_EQ(Worn->CountItem(Item(kArmor)), 1);
    // Slots belong to equipment types, so the generic way of growing an inventory yields none
    // here.
    EXPECT_EQ(Worn->InitializeNewStack(), nullptr);
    EXPECT_FALSE(Worn->StoreItem(Item(kHelmetB))); // the helmet slot is taken: nothing is handed back here
    // Storing straight into the slot applied helmet A's +2 to the base of 10; the refused helmet B
    // added nothing.
    EXPECT_EQ(Wearer->Value(SubPropertyType::Strength), 12);
}

struct PropCase
{
    SubPropertyType Type;
    int32_t Change;
    // The expected value and cap while the effect is on. After PutOff both must be back at their
    // starting figures, so the next case can use the same wearer.
    int32_t ValueOn, MaxOn;
};

TEST_F(EquipmentTest, APropertyChangeMovesTheCapOnlyWhereThereIsOne)
{
    // The sentinel that Max() returns for a property without a cap. It also decides the number of
    // events expected below.
    const int32_t unlimited = HotfixGamePlay::Life::PropertyValue::kUncapped;
    // For hit points both figures move together, in either direction: 100 + 5 = 105 and 100 - 5 =
    // 95. Strength has no floor at zero: 10 - 15 = -5.
    for (const PropCase& c :
         {PropCase{SubPropertyType::Strength, 5, 15, unlimited}, PropCase{SubPropertyType::HitPoint, 5, 105, 105},
          PropCase{SubPropertyType::HitPoint, -5, 95, 95}, PropCase{SubPropertyType::Strength, -15, -5, unlimited}}) {
        SCOPED_TRACE(static_cast<int>(c.Type) * 100 + c.Change);
        auto effect = std::make_shared<EquipPropChangeEffect>();
        effect->PropertyType = c.Type;
        effect->Change = c.Change;
        PropertyEvents = 0;
        const int32_t value = Wearer->Value(c.Type), max = Wearer->Max(c.Type);
        effect->PutOn(Wearer);
        EXPECT_EQ(Wearer->Value(c.Type), c.ValueOn);
        EXPECT_EQ(Wearer->Max(c.Type), c.MaxOn);
        // A capped property raises two events, as its cap and its value both change; an uncapped
        // one raises only one.
        EXPECT_EQ(PropertyEvents, max == unlimited ? 1 : 2);
        effect->PutOff(Wearer);
        EXPECT_EQ(Wearer->Value(c.Type), value);
        EXPECT_EQ(Wearer->Max(c.Type), max);
    }
    // Any other wearer, or a missing property, is left alone.
    auto effect = std::make_shared<EquipPropChangeEffect>();
    effect->PropertyType = SubPropertyType::Dodge;
    effect->Change = 3;
    effect->PutOn(Wearer);
    effect->PutOn(nullptr);
    effect->PutOn(std::make_shared<Platform::Core::RefObject>());
    // The wearer has no dodge property, and putting the effect on must not create one.
    EXPECT_EQ(Wearer->Properties.GetProperty(SubPropertyType::Dodge), nullptr);

    effect->PropertyType = SubPropertyType::Strength;
    effect->Change = -5;
    EXPECT_EQ(effect->EquipDescription(),
              HotfixGamePlay::Life::PropertyHelper::GetPropertyName(SubPropertyType::Strength) + " -5");
    effect->Change = 7;
    EXPECT_EQ(effect->GetValue(), 7.0f);
    EXPECT_EQ(effect->EquipDescription(),
              HotfixGamePlay::Life::PropertyHelper::GetPropertyName(SubPropertyType::Strength) + " +7");
}

TEST_F(EquipmentTest, AnItemsEffectExpressionRunsOnce)
{
    auto& manager = ItemEquipManager::Instance();
    const auto sword = manager.GetEquip(Item(kSword));
    ASSERT_NE(sword, nullptr);
    ASSERT_EQ(sword->effects.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<BaseAtkEffect>(sword->effects[0]), nullptr);
    EXPECT_EQ(sword->effects[0]->GetValue(), 27.0f);
    EXPECT_EQ(sword->effects[1]->GetValue(), 4.0f);
    EXPECT_EQ(sword->Description(), "武器基础伤害 27\n暴击几率提高 4%");
    EXPECT_EQ(manager.Cache().Builds(), 1u);
    // Compares pointers: the second request returns the cached object without running the
    // expression again.
    EXPECT_EQ(manager.GetEquip(Item(kSword)), sword);
    EXPECT_EQ(manager.GetEquip(Item(kBadEffect)), nullptr);
    EXPECT_EQ(manager.GetEquip(Item(kBadEffect)), nullptr);
    // Two builds for four requests: one for the sword and one for the bad effect, whose null
    // result was kept as well.
    EXPECT_EQ(manager.Cache().Builds(), 2u); // "none" is kept too
    EXPECT_EQ(manager.GetEquip(nullptr), nullptr);
}

TEST_F(EquipmentTest, AForgedIdOfAnEarlierGameIsBuiltAgainForItsNewRecord)
{
    auto& manager = ItemEquipManager::Instance();
    const auto first = Tables->TbItem->RestoreForgedItem(
        cfg::GameForgeJson{80000001, kSwordTemplate, "(EquipBaseAtk@[21]&EquipEffect@)"});
    ASSERT_EQ(manager.GetEquip(first)->effects[0]->GetValue(), 21.0f);

    // The game ends, a new one forges another item under the same id.
    Tables->TbItem->ClearForgedItem();
    const auto second = Tables->TbItem->RestoreForgedItem(
        cfg::GameForgeJson{80000001, kSwordTemplate, "(EquipBaseAtk@[30]&EquipEffect@)"});
    // The cache was not cleared in between, so matching by id alone would still give 21. The new
    // record forces a second build, and the repeated call below is served from the cache.
    EXPECT_EQ(manager.GetEquip(second)->effects[0]->GetValue(), 30.0f);
    EXPECT_EQ(manager.GetEquip(second)->effects[0]->GetValue(), 30.0f);
    EXPECT_EQ(manager.Cache().Builds(), 2u);

    manager.GetEquip(Item(kSword));
    manager.EvictForgedItems();
    // The sword and the forged item were both cached; eviction removes the forged one and keeps
    // the sword.
    EXPECT_EQ(manager.Cache().Size(), 1u); // table items stay
}

TEST_F(EquipmentTest, AForgedEffectTextRunsOnlyTheEquipmentVocabulary)
{
    int ran = 0;
    class Probe : public HotfixGamePlay::Expression::CommandResolver
    {
    public:
        // Counts runs in the test's own local variable through a reference, so that variable must
        // outlive any use of the command.
        explicit Probe(int& ran) : m_Ran(ran) {}
        Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string, Platform::Core::ObjectListPtr,
                                                              Platform::Core::EnvPtr) override
        {
            ++m_Ran;
            return Platform::Tasks::Task<Platform::Core::Object>::FromResult(Platform::Core::Object());
        }

    private:
        int& m_Ran;
    };
    // Registered like any other command, so a count of zero below comes from a limit on forged
    // texts and not from an unknown name.
    HotfixGamePlay::Expression::ExpressionCommandResolver::Register("Probe", std::make_shared<Probe>(ran));
    const auto forged = Tables->TbItem->RestoreForgedItem(
        cfg::GameForgeJson{80000002, kSwordTemplate, "(Probe@&EquipBaseAtk@[9]&EquipEffect@)"});
    const auto equip = ItemEquipManager::Instance().GetEquip(forged);
    EXPECT_EQ(ran, 0);
    ASSERT_NE(equip, nullptr);
    // Only the foreign command is left out. The rest of the forged text still runs and yields its
    // one effect.
    ASSERT_EQ(equip->effects.size(), 1u);
    EXPECT_EQ(equip->effects[0]->GetValue(), 9.0f);

    // The game's own table texts are not limited.
    (void)HotfixGamePlay::Expression::ExpressionHelper::ExecuteExpression("(Probe@&EquipEffect@)", nullptr);
    EXPECT_EQ(ran, 1);
}

struct WearerSave
{
    std::shared_ptr<EquipmentInventory> Equip;
    static constexpr const char* SaveTypeName = "Tests.WearerSave";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<WearerSave>& f)
    {
        f.Field("Equip", &WearerSave::Equip);
    }
};

TEST_F(EquipmentTest, AfterALoadTakingAPieceOffRemovesWhatItGave)
{
    GameItemPtr previous;
    ASSERT_TRUE(Worn->EquipItem(Item(kHelmetB), previous));
    ASSERT_TRUE(Worn->EquipItem(Item(kArmor), previous));
    // Shares the inventory the fixture uses, so the text holds the two pieces just put on.
    WearerSave save{Worn};
    const std::string text = SaveJson::Write(save);
    EXPECT_NE(text.find("\"equipmentType\": \"Helmet\""), std::string::npos) << text;

    // The saved properties already hold the helmet's +5 and +10.
    ItemEquipManager::Instance().Clear();
    // The manager's cache has just been cleared, so the loaded pieces have to get their effects
    // built anew.
    auto back = SaveJson::Read<WearerSave>(text, "recruit");
    auto loaded = std::make_shared<TestWearer>();
    // The figures a save would carry with helmet B on: 10 + 5 = 15 here and 100 + 10 = 110 below.
    loaded->Properties.AddProperty(SubPropertyType::Strength, 15);
    loaded->Properties.AddProperty(SubPropertyType::HitPoint, 110);
    loaded->Properties.AddProperty(SubPropertyType::Defense, 80);
    // Ties the loaded inventory to its wearer without applying any effects, since the saved
    // figures include them. Applying them again would make strength 20.
    back.Equip->OnLoadFromJson(loaded);
    EXPECT_EQ(loaded->Value(SubPropertyType::Strength), 15);
    EXPECT_EQ(loaded->Value(SubPropertyType::Defense), 80); // no armour step on load
    EXPECT_EQ(back.Equip->Character(), loaded);

    int events = 0;
    back.Equip->OnInventoryChange().Add([&] { ++events; });
    GameItemPtr handedBack;
    ASSERT_TRUE(back.Equip->EquipItem(Item(kHelmetA), handedBack));
    EXPECT_EQ(handedBack, Item(kHelmetB));
    // Helmet B's +5 comes off and A's +2 goes on: 15 - 5 + 2 = 12. This works only if the loaded
    // slot knows which effects its piece had given.
    EXPECT_EQ(loaded->Value(SubPropertyType::Strength), 12);
    EXPECT_EQ(loaded->Value(SubPropertyType::HitPoint), 100);
    EXPECT_EQ(loaded->Max(SubPropertyType::HitPoint), 100);
    EXPECT_GE(events, 1);
    EXPECT_EQ(back.Equip->FindEquipStack(2)->item(), Item(kArmor)); // the loaded slot, not a new one
    EXPECT_EQ(back.Equip->Stacks().size(), 2u);
}

TEST_F(EquipmentTest, SlotNamesAndDescriptions)
{
    EXPECT_EQ(EquipmentTypeName::GetEquipmentName(EquipmentType::Helmet), "头盔");
    EXPECT_EQ(EquipmentTypeName::GetEquipmentName(EquipmentType::Armor), "护甲");
    EXPECT_EQ(EquipmentTypeName::GetEquipmentName(EquipmentType::Boots), "鞋子");
    EXPECT_EQ(EquipmentTypeName::GetEquipmentName(EquipmentType::Gloves), "腰带");
    EXPECT_EQ(EquipmentTypeName::GetEquipmentName(EquipmentType::MainHand), "武器");
    // A value that names no slot gives an empty text.
    EXPECT_EQ(EquipmentTypeName::GetEquipmentName(static_cast<EquipmentType>(5)), "");
    GameItemPtr previous;
    ASSERT_TRUE(Worn->EquipItem(Item(kSword), previous));
    EXPECT_EQ(Worn->FindEquipStack(7)->EquipDescription(), "长剑的描述");
}

TEST_F(EquipmentTest, AWealthBoundWalletKeepsThePropertyAtItsWorth)
{
    auto owner = std::make_shared<TestWearer>();
    owner->Properties.AddProperty(SubPropertyType::Wealth, 250);
    const auto wealth = owner->Properties.GetProperty(SubPropertyType::Wealth);
    // The frozen state is static and would outlast this test, so it is read before the binding
    // changes it and put back at the end.
    const bool wasFrozen = HotfixGamePlay::Life::PropertyHelper::IsFrozen(SubPropertyType::Wealth);
    MoneyInventory wallet;
    wallet.BindToWealth(wealth);
    // Binding takes the property's current figure as the wallet's opening balance, and it freezes
    // the property.
    EXPECT_EQ(wallet.DefaultMoneyCount(), 250);
    EXPECT_TRUE(HotfixGamePlay::Life::PropertyHelper::IsFrozen(SubPropertyType::Wealth));
    ASSERT_TRUE(wallet.StoreItem(Item(kGold), 2));
    // Each gold piece is worth 100: 250 + 2 * 100 = 450.
    EXPECT_EQ(wealth->value(), 450);
    ASSERT_TRUE(wallet.DiscardItem(Item(kCoin), 250));
    // Coins are worth one each: 450 - 250 = 200, which is the value of the two gold pieces still
    // in the wallet.
    EXPECT_EQ(wealth->value(), 200);
    HotfixGamePlay::Life::PropertyHelper::SetFrozen(SubPropertyType::Wealth, wasFrozen);
}

} // namespace
} // namespace ItemsTests
