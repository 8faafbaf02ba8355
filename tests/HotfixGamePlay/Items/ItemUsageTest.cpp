// Using items on a recruit: the use count and units used up, the property effects, the random
// return of points, the skill-book rules and the skill book's text.
#include "../Recruit/RecruitTestSupport.h"
#include "HotfixGamePlay/Items/ItemUsageEffect.h"
#include "HotfixGamePlay/Items/ItemUsageManager.h"
#include "HotfixGamePlay/Items/UsableItemStack.h"
#include "HotfixGamePlay/Life/PropertyHelper.h"

namespace RecruitTests {
namespace {

using namespace HotfixGamePlay::Items;
using HotfixGamePlay::Life::PropertyHelper;

// Exercises item usage both through UsableItemStack, with its use and unit counters, and through
// effects called directly. The ids belong to rows that SetUp adds to the standard item table, and
// the number in a row's TestUsage expression is the key under which SetUp puts a ready-made usage
// in Usages->Usages. A typical test makes a stack with Stack(), calls Use() on Fighter and reads
// back counters, property values, skill ids or toasts. Fighter and the usages are rebuilt before
// each test.
enum UsageIds : int
{
    kPillDestroy = 5101,
    kPillKeep = 5102,
    kPillZero = 5103,
    kBookSword = 5104,
    kPlainItem = 5105,
};

// The limit is the number of uses one unit gives. The flag decides whether a unit that reached it
// leaves the stack or stays and is counted in usedItems.
std::shared_ptr<ItemUsage> MakeUsage(int32_t limit, bool destroy, std::vector<ItemUsageEffectPtr> effects)
{
    auto usage = std::make_shared<ItemUsage>();
    usage->UseLimit = limit;
    usage->DestroyOnUsedUp = destroy;
    usage->effects = std::move(effects);
    return usage;
}

std::shared_ptr<ItemChangePropertyEffect> Change(SubPropertyType type, int32_t delta)
{
    auto effect = std::make_shared<ItemChangePropertyEffect>();
    effect->changes.Add(type, delta);
    return effect;
}

class ItemUsageTest : public RecruitTest
{
protected:
    void SetUp() override
    {
        // The base runs first because the lines below replace or read what it prepares, such as
        // Tables and its skill table.
        RecruitTest::SetUp();
        auto rows = ItemsTests::ItemRows();
        // The last argument fills Effect, which is empty by default; the description test compares
        // this row with kPillZero, which leaves it out.
        rows.push_back(ItemsTests::ItemRow(kPillDestroy, 5, 0, "回春丹", 20, "TestUsage@[1]", 0, "x"));
        rows.push_back(ItemsTests::ItemRow(kPillKeep, 5, 0, "玉露丸", 20, "TestUsage@[2]", 0, "x"));
        rows.push_back(ItemsTests::ItemRow(kPillZero, 5, 0, "空丹", 20, "TestUsage@[3]"));
        rows.push_back(ItemsTests::ItemRow(kBookSword, 5, 0, "剑谱", 5, "TestUsage@[4]", 0, "x"));
        // SetUp stores no usage under 99, which makes this the item that a UsableItemStack must
        // refuse.
        rows.push_back(ItemsTests::ItemRow(kPlainItem, 0, 0, "石头", 20, "TestUsage@[99]"));
        Tables->TbItem = ItemsTests::MakeTable<cfg::TbItem>(rows);
        Usages->Usages[1] = MakeUsage(3, true, {Change(SubPropertyType::HitPoint, 10)});
        Usages->Usages[2] = MakeUsage(3, false, {Change(SubPropertyType::HitPoint, 10)});
        Usages->Usages[3] = MakeUsage(0, true, {Change(SubPropertyType::HitPoint, 10)});
        auto learn = std::make_shared<LearnSkillEffect>();
        learn->skill = Tables->TbGameSkill->Get(1);
        Usages->Usages[4] = MakeUsage(1, true, {learn});
        Fighter = MakeFighter(900000001, {{SubPropertyType::HitPoint, 100}, {SubPropertyType::Strength, 3}});
    }

    // A refused store is reported as a failure, but the stack is still returned and the test goes
    // on.
    std::shared_ptr<UsableItemStack> Stack(int id, int count)
    {
        auto stack = std::make_shared<UsableItemStack>();
        EXPECT_TRUE(stack->StoreItem(Item(id), count));
        return stack;
    }

    // The ids come in list order, so the tests also check where a new skill is placed.
    std::vector<int32_t> SkillIds(const RecruitCharacterPtr& role) const
    {
        std::vector<int32_t> ids;
        for (const auto& s : *role->Character->Skills) {
            ids.push_back(s->Id);
        }
        return ids;
    }

    RecruitCharacterPtr Fighter;
};

TEST_F(ItemUsageTest, UsesCountTowardsTheLimitAndAUsedUpUnitIsRemovedOrKept)
{
    struct Case
    {
        int item;
        int countAfterThree;
        int usedItemsAfterThree;
    };
    // Both pills give three uses per unit. Of two units, kPillDestroy then has one left and none
    // marked, while kPillKeep still has two with one marked as used.
    for (const Case c : {Case{kPillDestroy, 1, 0}, Case{kPillKeep, 2, 1}}) {
        SCOPED_TRACE(c.item);
        // A new fighter per case starts again at 100, so three uses of +10 give 130 in both.
        Fighter = MakeFighter(900000001, {{SubPropertyType::HitPoint, 100}});
        auto stack = Stack(c.item, 2);
        EXPECT_TRUE(stack->Use(Fighter));
        EXPECT_TRUE(stack->Use(Fighter));
        EXPECT_EQ(stack->used, 2);
        EXPECT_EQ(stack->Count(), 2);
        // The third use reaches the limit: the counter goes from 2 to 0 and never shows 3, because
        // the unit is settled in the same call.
        stack->Use(Fighter);
        EXPECT_EQ(stack->used, 0);
        EXPECT_EQ(stack->Count(), c.countAfterThree);
        EXPECT_EQ(stack->usedItems, c.usedItemsAfterThree);
        // A lasting change moves value and cap together.
        EXPECT_EQ(Value(Fighter, SubPropertyType::HitPoint), 130);
        EXPECT_EQ(Max(Fighter, SubPropertyType::HitPoint), 130);
    }
    // A kept unit counts as used: once every unit is, the stack stops being usable.
    auto keep = Stack(kPillKeep, 1);
    for (int i = 0; i < 3; ++i) {
        keep->Use(Fighter);
    }
    EXPECT_EQ(keep->usedItems, 1);
    EXPECT_FALSE(keep->Usable());
    // Read rather than written as a number, because the fighter carries over from the last case:
    // 130 plus three more uses makes 160.
    const int32_t before = Value(Fighter, SubPropertyType::HitPoint);
    EXPECT_FALSE(keep->Use(Fighter)) << "nothing left to use";
    EXPECT_EQ(Value(Fighter, SubPropertyType::HitPoint), before);
    EXPECT_EQ(keep->used, 0);

    // The last unit used up releases the item.
    auto last = Stack(kPillDestroy, 1);
    for (int i = 0; i < 3; ++i) {
        last->Use(Fighter);
    }
    EXPECT_EQ(last->Count(), 0);
    EXPECT_EQ(last->item(), nullptr);
    EXPECT_FALSE(last->Usable());
}

TEST_F(ItemUsageTest, ALimitOfZeroUsesUpAUnitOnEveryUseAndAppliesNothing)
{
    auto stack = Stack(kPillZero, 3);
    EXPECT_FALSE(stack->Use(Fighter)) << "a limit of 0 applies nothing";
    // Two uses take the stack from 3 to 1, so a false result from Use does not mean that the stack
    // kept its units.
    stack->Use(Fighter);
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_EQ(stack->used, 0);
    EXPECT_EQ(Value(Fighter, SubPropertyType::HitPoint), 100);
}

TEST_F(ItemUsageTest, StacksTakeOnlyItemsWithAUsageAndKeepTheirKindInTheSave)
{
    UsableItemStack stack;
    EXPECT_FALSE(stack.StoreItem(Item(kPlainItem), 1)); // its expression builds no usage
    EXPECT_FALSE(stack.StoreItem(Item(kPillKeep), 0));
    EXPECT_FALSE(stack.StoreItem(nullptr, 1));
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_TRUE(stack.StoreItem(Item(kPillKeep), 4));
    EXPECT_FALSE(stack.StoreItem(Item(kPillDestroy), 1)); // another item
    // Without an explicit capacity the row's StackCount of 20 applies.
    EXPECT_EQ(stack.Capacity(), 20);
    stack.SetCapacity(5);
    EXPECT_EQ(stack.Capacity(), 5);
    // 4 held plus 2 makes 6, over the capacity of 5.
    EXPECT_FALSE(stack.StoreItem(Item(kPillKeep), 2));

    auto saved = std::make_shared<UsableItemStack>();
    saved->StoreItem(Item(kPillKeep), 4);
    saved->used = 2;
    saved->usedItems = 1;
    // Writing through the base pointer means the text itself must carry the concrete kind;
    // otherwise the cast below would give null.
    std::shared_ptr<ItemStack> asStack = saved;
    const std::string text = HotfixFramework::Runtime::Json::SaveJson::Write(asStack);
    auto back = std::dynamic_pointer_cast<UsableItemStack>(
        HotfixFramework::Runtime::Json::SaveJson::Read<std::shared_ptr<ItemStack>>(text, "stack"));
    ASSERT_NE(back, nullptr) << text;
    EXPECT_EQ(back->used, 2);
    EXPECT_EQ(back->usedItems, 1);
    EXPECT_EQ(back->Count(), 4);
    // This check has to come before Usable(), which fills the field.
    EXPECT_EQ(back->usage, nullptr);
    EXPECT_TRUE(back->Usable()); // the usage is found again on first need
    // Pointers are compared: the stack must share the manager's object, not hold an equal one.
    EXPECT_EQ(back->usage, ItemUsageManager::Instance().GetUsage(Item(kPillKeep)));
}

TEST_F(ItemUsageTest, RecoveryStopsAtTheCapAndSkipsFrozenKinds)
{
    auto role = MakeFighter(7, {{SubPropertyType::HitPoint, 100}, {SubPropertyType::Prestige, 5}});
    // Lowering the value leaves the cap at 100 and gives recovery room to work: 40 + 50 = 90, and
    // the next 50 would make 140 but stops at 100.
    role->GetLifeProperty()->GetProperty(SubPropertyType::HitPoint)->SetValue(40);
    ItemRecoveryPropertyEffect recovery;
    recovery.changes.Add(SubPropertyType::HitPoint, 50);
    recovery.TackEffect(role);
    EXPECT_EQ(Value(role, SubPropertyType::HitPoint), 90);
    recovery.TackEffect(role);
    EXPECT_EQ(Value(role, SubPropertyType::HitPoint), 100);
    EXPECT_EQ(Max(role, SubPropertyType::HitPoint), 100);

    PropertyHelper::SetFrozen(SubPropertyType::Prestige, true);
    ItemRecoveryPropertyEffect frozen;
    frozen.changes.Add(SubPropertyType::Prestige, 3);
    frozen.TackEffect(role);
    // The flag is set per kind on the helper, not on the role, so leaving it on would freeze
    // Prestige for the steps and tests that follow.
    PropertyHelper::SetFrozen(SubPropertyType::Prestige, false);
    EXPECT_EQ(Value(role, SubPropertyType::Prestige), 5);
    frozen.TackEffect(role);
    // 5 + 3 = 8: the starting value is no ceiling for Prestige, as it is for hit points.
    EXPECT_EQ(Value(role, SubPropertyType::Prestige), 8);

    // Anything without properties is left alone.
    EXPECT_NO_THROW(recovery.TackEffect(std::make_shared<Platform::Core::RefObject>()));
    const std::string hp = PropertyHelper::GetPropertyName(SubPropertyType::HitPoint);
    ItemChangePropertyEffect down;
    down.changes.Add(SubPropertyType::HitPoint, -7);
    EXPECT_EQ(down.UsageDescription(), hp + " -7");
}

TEST_F(ItemUsageTest, RevokingMovesOnlyThePointsItTakes)
{
    std::vector<std::pair<SubPropertyType, int32_t>> zeros;
    for (const auto type : ItemRevokePropertyEffect::PropertiesToRevoke()) {
        zeros.emplace_back(type, 0);
    }
    zeros.emplace_back(SubPropertyType::HitPoint, 100);
    auto empty = MakeFighter(8, zeros);
    ItemRevokePropertyEffect toHp;
    toHp.changes.Add(SubPropertyType::HitPoint, 3);
    toHp.TackEffect(empty);
    // With every listed kind at 0 there is nothing to take, so the target does not get the 3 asked
    // for.
    EXPECT_EQ(Value(empty, SubPropertyType::HitPoint), 100);

    // Points from one listed kind only: every point found goes to the target, the total stays.
    std::vector<std::pair<SubPropertyType, int32_t>> one = zeros;
    // Relies on Strength being the first entry of PropertiesToRevoke(); another order would give
    // the two points to a different kind.
    one[0].second = 2; // Strength
    auto role = MakeFighter(9, one);
    ItemRevokePropertyEffect toAgile;
    toAgile.changes.Add(SubPropertyType::Agile, 5);
    toAgile.TackEffect(role);
    // 5 are asked for and 2 are available. This sum must hold however the draws fall, whereas the
    // next check depends on them.
    EXPECT_EQ(Value(role, SubPropertyType::Strength) + Value(role, SubPropertyType::Agile), 2);
    // 25 tries over eight kinds find Strength's two points with this seed.
    EXPECT_EQ(Value(role, SubPropertyType::Agile), 2);
}

TEST_F(ItemUsageTest, ASkillAlreadyKnownIsRefusedWithTheToastAndUsesNothing)
{
    Fighter->Character->Skills->push_back(Tables->TbGameSkill->Get(1));
    auto book = Stack(kBookSword, 2);
    EXPECT_FALSE(book->Use(Fighter)) << "a refused use is no use";
    EXPECT_EQ(Toasts, std::vector<std::string>{"已拥有该技能/3000"});
    // The book's limit is 1, so a single counted use would already have taken a unit, 2 to 1.
    EXPECT_EQ(book->Count(), 2);
    EXPECT_EQ(book->used, 0);
    EXPECT_EQ(SkillIds(Fighter), std::vector<int32_t>{1});
    // The usage itself returns false too, so the refusal does not originate in the stack.
    EXPECT_FALSE(Usages->Usages[4]->Use(Fighter));
}

TEST_F(ItemUsageTest, AnAttackSkillReplacesEverySkillWithADamageType)
{
    for (int id : {2, 11, 3, 12}) {
        Fighter->Character->Skills->push_back(Tables->TbGameSkill->Get(id));
    }
    auto book = Stack(kBookSword, 1);
    book->Use(Fighter);
    EXPECT_TRUE(Toasts.empty());
    EXPECT_EQ(book->Count(), 0);
    // Only 2 is removed; the others keep their order and the new skill goes to the end.
    EXPECT_EQ(SkillIds(Fighter), (std::vector<int32_t>{11, 3, 12, 1}));
}

TEST_F(ItemUsageTest, ASixthPassiveSkillReplacesOneOfTheFiveAtRandom)
{
    // Applies the effect directly, with no book, limit or count involved.
    auto learn = [&](int id) {
        LearnSkillEffect effect;
        effect.skill = Tables->TbGameSkill->Get(id);
        effect.TackEffect(Fighter);
    };
    // Skill 3 is not a passive and takes none of the five places, so this leaves room for one
    // more.
    for (int id : {11, 12, 3, 13, 14}) {
        learn(id);
    }
    learn(15); // the fifth passive: all four others stay
    EXPECT_EQ(SkillIds(Fighter), (std::vector<int32_t>{11, 12, 3, 13, 14, 15}));
    auto scripted = std::make_shared<Platform::Core::ScriptedRandom>();
    // The number indexes the passives 11, 12, 13, 14, 15 and not the whole list, where position 2
    // holds skill 3.
    scripted->QueueInt(2); // the third passive, 13
    Platform::Core::Random::SetDefault(scripted);
    learn(16);
    EXPECT_EQ(SkillIds(Fighter), (std::vector<int32_t>{11, 12, 3, 14, 15, 16}));
    // Not a recruit: nothing to teach.
    LearnSkillEffect effect;
    effect.skill = Tables->TbGameSkill->Get(1);
    EXPECT_NO_THROW(effect.TackEffect(std::make_shared<ItemsTests::TestWearer>()));
}

TEST_F(ItemUsageTest, ASkillBookNamesTheDamageRangeAndTheDamageType)
{
    struct Case
    {
        const char* name;
        int32_t type;
        int32_t skillType;
        const char* description;
        const char* shown;
    };
    // Skill type 1 gives the text about replacing the attack skill, type 3 the text about
    // learning. Markers are filled only where the description has them, so the third row shows no
    // range.
    const Case cases[] = {
        {"五毒掌", 6, 1, "掌风带毒，对一名敌人造成{$DamageRange}点{$DamageType}伤害",
         "使用后将主动攻击技能替换为【五毒掌】\n掌风带毒，对一名敌人造成40~66点毒系伤害"},
        {"化血神功", 7, 1, "对一名敌人造成{$DamageRange}点{$DamageType}伤害",
         "使用后将主动攻击技能替换为【化血神功】\n对一名敌人造成40~66点吸血伤害"},
        {"基础剑法", 1, 1, "造成{$DamageType}伤害", "使用后将主动攻击技能替换为【基础剑法】\n造成剑系伤害"},
        // A skill without a damage type names none.
        {"铁布衫", 0, 3, "被动{$DamageType}：护体", "使用后习得【铁布衫】\n被动：护体"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto skill = std::make_shared<cfg::GameSkill>();
        skill->Name = c.name;
        skill->SkillType = c.skillType;
        skill->DamageType = c.type;
        skill->EffectDescription = c.description;
        skill->MinAttack = 40;
        skill->MaxAttack = 66;
        LearnSkillEffect effect;
        effect.skill = skill;
        EXPECT_EQ(effect.UsageDescription(), c.shown);
    }
}

TEST_F(ItemUsageTest, TheStackDescriptionAddsTheUsageForItemsWithAnEffect)
{
    auto pill = Stack(kPillDestroy, 1);
    const std::string hp = PropertyHelper::GetPropertyName(SubPropertyType::HitPoint);
    // The first part comes from ItemRow, which builds a description by adding 的描述 to the name.
    EXPECT_EQ(pill->UsageDescription(), "回春丹的描述 \n使用效果\n" + hp + " +10");
    auto plain = Stack(kPillZero, 1);
    // This pill's usage holds a +10 change as well, but its row has an empty Effect and only the
    // plain description appears.
    EXPECT_EQ(plain->UsageDescription(), "空丹的描述");
}

} // namespace
} // namespace RecruitTests
