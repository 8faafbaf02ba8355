// The detail forms' shared rows: which knapsack pieces the chooser of one equipment slot offers and
// where its choice goes, whether a wearer knows a damage type, an item's rows, and the object list
// handed to a list form.
#include "UICharacterFormsTestSupport.h"

#include "HotfixGamePlay/UI/DetailRows.h"
#include "HotfixGamePlay/UI/ListFormBinding.h"

using namespace CharacterFormTests;
namespace DetailRows = HotfixGamePlay::UI::DetailRows;
using HotfixGamePlay::Items::EquipmentInventory;
using HotfixGamePlay::Items::ItemStack;
using HotfixGamePlay::Items::ItemStackPtr;

namespace {

// Stands for a detail form: it asks its wearer's skills and keeps what the chooser hands it.
class Chooser
{
public:
    // The equipment is what the form shares with the chooser arguments; it may be null, in which
    // case no damage type is known.
    explicit Chooser(std::shared_ptr<EquipmentInventory> worn) : equipment(std::move(worn)) {}
    bool knows(int32_t damageType) const { return DetailRows::WearerKnowsDamageType(equipment, damageType); }
    // Null is kept as well, so a test can see that an empty choice was handed on.
    void take(const ItemStackPtr& stack) { chosen.push_back(stack); }

    std::shared_ptr<EquipmentInventory> equipment;
    std::vector<ItemStackPtr> chosen;
};

class DetailRowsTest : public CharacterFormTest
{
protected:
    // With a count of 0 the stack is bound to the item but holds none of it. That is a different
    // state from a new stack, which has no item at all, and the chooser has to turn it down.
    ItemStackPtr StackOf(int id, int count = 1) const
    {
        auto stack = std::make_shared<ItemStack>();
        if (count > 0) {
            stack->StoreItem(Item(id), count);
        } else {
            stack->SetItem(Item(id));
        }
        return stack;
    }
};

// A piece is offered when its slot matches, the stack holds something, and the wearer knows the
// piece's damage type if it needs one. The rows break one of these at a time: the sabre fails for
// a wearer without the sword skill and passes for one with it.
TEST_F(DetailRowsTest, TheSlotChooserOffersThePiecesOfItsSlotThatTheWearerCanUse)
{
    // The first flag decides which wearer is made, and the count of 0 selects the bound but empty
    // stack from StackOf.
    struct Case
    {
        const char* what;
        bool swordsman;
        int piece;
        int count;
        int slot;
        bool offered;
    };
    const Case cases[] = {
        {"a plain blade for the main hand", false, kBlade, 1, 7, true},
        {"a sword without a sword skill", false, kSabre, 1, 7, false},
        {"a sword with a sword skill", true, kSabre, 1, 7, true},
        {"a helmet for the main hand", true, kCap, 1, 7, false},
        {"a helmet for the helmet slot", false, kCap, 1, 1, true},
        {"no equipment at all", true, kTrinket, 1, 0, false},
        {"a stack bound to a blade but empty", true, kBlade, 0, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto recruit = Wearer(c.swordsman ? "甲" : "乙", c.swordsman);
        auto form = std::make_shared<Chooser>(recruit->LifeData->equipInventory);
        // The form is passed as a weak pointer together with two of its methods, so the arguments
        // can ask it and report to it without keeping it alive.
        auto args = DetailRows::EquipChooserArgs(std::weak_ptr<Chooser>(form), form->equipment, 2, c.slot,
                                                 &Chooser::knows, &Chooser::take);
        // Both callbacks are checked before the lines below call one of them.
        ASSERT_TRUE(args && args->predictFunc && args->onSelect);
        EXPECT_EQ(args->EquipmentInventory, form->equipment);
        EXPECT_EQ(args->allowedItemType, 2);
        EXPECT_EQ(args->allowedSubItemTypes, std::vector<int32_t>{c.slot});
        EXPECT_EQ(args->predictFunc(StackOf(c.piece, c.count)), c.offered);
        // A null stack is turned down in each row, also where the piece itself is offered.
        EXPECT_FALSE(args->predictFunc(nullptr));
    }
}

TEST_F(DetailRowsTest, TheSlotChooserHandsItsChoiceToTheFormOnlyWhileTheFormLives)
{
    auto recruit = Wearer("丙", true);
    auto form = std::make_shared<Chooser>(recruit->LifeData->equipInventory);
    auto args = DetailRows::EquipChooserArgs(std::weak_ptr<Chooser>(form), form->equipment, 2, 7, &Chooser::knows,
                                             &Chooser::take);
    const auto sabre = StackOf(kSabre);
    args->onSelect(sabre);
    // An empty choice is not filtered out: the form receives null as its second entry.
    args->onSelect(nullptr);
    EXPECT_EQ(form->chosen, (std::vector<ItemStackPtr>{sabre, nullptr}));
    // This was the last strong reference, since the arguments hold a weak one, so the form is
    // destroyed here and both callbacks must cope with that.
    form.reset();
    EXPECT_FALSE(args->predictFunc(sabre)) << "nothing is offered for a form that is gone";
    args->onSelect(sabre); // must not reach the form that is gone
}

// The answer depends on the wearer behind the equipment: his sword skill covers damage type 1 but
// not 2. Equipment that nobody wears, and no equipment at all, give false instead of failing.
TEST_F(DetailRowsTest, OnlyARecruitWearerCanKnowADamageType)
{
    auto swordsman = Wearer("丁", true);
    auto plain = Wearer("戊");
    EXPECT_TRUE(DetailRows::WearerKnowsDamageType(swordsman->LifeData->equipInventory, 1));
    EXPECT_FALSE(DetailRows::WearerKnowsDamageType(swordsman->LifeData->equipInventory, 2));
    EXPECT_FALSE(DetailRows::WearerKnowsDamageType(plain->LifeData->equipInventory, 1));
    EXPECT_FALSE(DetailRows::WearerKnowsDamageType(std::make_shared<EquipmentInventory>(), 1)) << "worn by no one";
    EXPECT_FALSE(DetailRows::WearerKnowsDamageType(nullptr, 1));
}

TEST_F(DetailRowsTest, AnItemsRowsShowItsNameDescriptionAndEffect)
{
    const auto label = [] { return std::make_shared<Platform::UI::Text>(); };
    auto title = label();
    auto description = label();
    auto effect = label();
    const auto cap = Item(kCap);
    DetailRows::ShowItemRows(cap, title, description, effect, "力量+1");
    EXPECT_EQ(title->text(), "布帽");
    EXPECT_EQ(description->text(), "布帽的描述");
    EXPECT_EQ(effect->text(), "力量+1");

    // The labels still hold the cap's texts from the call above, so the empty strings show that a
    // null item clears the rows and does not leave them as they were.
    DetailRows::ShowItemRows(nullptr, title, description, effect);
    EXPECT_EQ(title->text(), "");
    EXPECT_EQ(description->text(), "");
    EXPECT_EQ(effect->text(), "");

    // A form without an effect row, and a template that lacks a label.
    DetailRows::ShowItemRows(cap, title, nullptr);
    EXPECT_EQ(title->text(), "布帽");
}

TEST_F(DetailRowsTest, ListsKeepTheirOrderAndLivesWithoutPropertiesHaveNone)
{
    const std::vector<ItemStackPtr> stacks = {StackOf(kCap), StackOf(kVest), StackOf(kBlade)};
    const auto list = DetailRows::ListOf(stacks).ListPtr();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), stacks.size());
    for (size_t i = 0; i < stacks.size(); ++i) {
        // The entries are compared by identity: the list hands out the same stacks in the same
        // order, not equal copies.
        EXPECT_EQ((*list)[i].As<ItemStack>(), stacks[i]) << i;
    }
    // An empty vector still gives a list, one with no entries, so a list form need not check for
    // null.
    EXPECT_TRUE(DetailRows::ListOf(std::vector<ItemStackPtr>{}).ListPtr()->empty());

    auto recruit = Wearer("己");
    EXPECT_TRUE(DetailRows::PropertyOf(recruit->LifeData, SubPropertyType::HitPoint));
    EXPECT_FALSE(DetailRows::PropertyOf(nullptr, SubPropertyType::HitPoint));
    // Rebinding reports false, both for a missing list view and for one that has not been started
    // yet, so a caller may try before its form is ready.
    EXPECT_FALSE(HotfixGamePlay::UI::RebindRows(nullptr, 3, true));
    EXPECT_FALSE(HotfixGamePlay::UI::RebindRows(std::make_shared<Platform::UI::LoopListView>(), 3, true))
        << "not started";
}

} // namespace
