// The item and usage detail forms in a running game, opened from the storeroom: their texts and
// buttons, a discard through the amount chooser, and a use on a fighter picked in the character
// chooser, with "使用成功" only for a use that took.
#include "HotfixGamePlay/Items/ItemUsageEffect.h"
#include "UIItemFormsTestSupport.h"

namespace {

using namespace ItemFormsTests;
using HotfixGamePlay::Items::UsableItemStack;
using HotfixGamePlay::UI::Card_Item_2;
using HotfixGamePlay::UI::CharacterList;
using HotfixGamePlay::UI::OpenCharacterSelectorArgs;
using HotfixGamePlay::UI::OpenItemDetailArgs;
using HotfixGamePlay::UI::UIInventoryPanel;
using HotfixGamePlay::UI::UIItemDetail;
using HotfixGamePlay::UI::UIUsageDetail;

// The storeroom, both detail forms and the amount chooser run for real. Only the character chooser
// is recorded, so a test plays the player's part by calling the `onSelect` callback found in the
// recorded arguments.
class UIItemDetailTest : public ItemFormsTest
{
protected:
    void WriteTemplates() override
    {
        ItemFormsTest::WriteTemplates();
        record<EUIFormId::UICharacterItemSelector>("UICharacterItemSelector", "UICharacterItemSelector");
    }
    std::vector<const char*> FormNames() const override
    {
        return {"UIInventoryPanel", "UIItemDetail", "UIUsageDetail", "UIItemAmountSlider"};
    }

    std::shared_ptr<UIItemDetail> Detail() const { return Form<UIItemDetail>(EUIFormId::UIItemDetail); }
    std::shared_ptr<UIUsageDetail> Usage() const { return Form<UIUsageDetail>(EUIFormId::UIUsageDetail); }
    std::shared_ptr<UIInventoryPanel> Panel() const { return Form<UIInventoryPanel>(EUIFormId::UIInventoryPanel); }

    // The storeroom open on the knapsack and the card of the item clicked.
    void Pick(int32_t id)
    {
        if (!IsOpen(EUIFormId::UIInventoryPanel)) {
            Open(EUIFormId::UIInventoryPanel, Object(Knapsack));
        }
        const auto& list = Panel()->List();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->itemId() == id) {
                Click(Row<Card_Item_2>(Panel()->m_VGridS_Items, static_cast<int>(i))->CardButton());
                return;
            }
        }
        ADD_FAILURE() << "no card of " << id;
    }
    // Opens a detail form on the stack directly.
    void Show(EUIFormId id, const ItemStackPtr& stack, bool mutation)
    {
        auto args = std::make_shared<OpenItemDetailArgs>();
        args->ItemStack = stack;
        args->Mutation = mutation;
        Open(id, Object(args));
    }
    // The usage form's use button, answered in the chooser with `chosen`.
    void UseOn(const CharacterList& chosen)
    {
        Requests().clear();
        Click(Usage()->m_Btn_Use);
        auto args = LastRequest<OpenCharacterSelectorArgs>(EUIFormId::UICharacterItemSelector);
        ASSERT_TRUE(args);
        ASSERT_TRUE(args->onSelect);
        args->onSelect(chosen);
        Frames(2);
    }
};

TEST_F(UIItemDetailTest, DiscardingThroughTheChooserEmptiesTheStackAndClosesTheForm)
{
    Knapsack->Capacity = 40;
    ASSERT_TRUE(Knapsack->StoreItem(Get(kSilk), 6));
    ASSERT_TRUE(Knapsack->StoreItem(Get(kHerb), 2));
    // Held for the whole test, so the stack can still be examined after it has left the inventory.
    auto silk = Knapsack->GetStack(kSilk);
    Pick(kSilk);
    auto detail = Detail();
    ASSERT_TRUE(detail);
    EXPECT_EQ(TextOf(detail->m_TxtM_Title), "丝绸");
    EXPECT_EQ(TextOf(detail->m_TxtM_Description), Get(kSilk)->Description);
    ASSERT_TRUE(Shown(detail->m_Btn_Confirm));

    // Half first: the form closes whatever is left.
    Click(detail->m_Btn_Confirm);
    auto slider = Slider();
    ASSERT_TRUE(slider);
    EXPECT_EQ(TextOf(slider->m_TxtM_Title), "丢弃");
    EXPECT_EQ(TextOf(slider->m_TxtM_TotalPrice), "") << "a discard has no price";
    // Half of 6 is 3, which leaves a stack with pieces in it. The detail form must close all the
    // same.
    Slide(0.5f);
    Click(slider->m_Btn_Confirm);
    EXPECT_EQ(silk->Count(), 3);
    EXPECT_FALSE(IsOpen(EUIFormId::UIItemDetail));

    // A discard of nothing (the chooser never confirms 0) removes nothing and still closes.
    Pick(kSilk);
    ASSERT_TRUE(Detail());
    // The handler is called directly because the slider cannot produce this amount. Silk stays at
    // 3, and with the herbs the room line still counts two stacks.
    Detail()->onConfirmDiscard(0);
    Frames(2);
    EXPECT_EQ(silk->Count(), 3);
    EXPECT_FALSE(IsOpen(EUIFormId::UIItemDetail));
    EXPECT_EQ(TextOf(Panel()->m_TxtM_StackState), "空间 2/40");

    // Then the whole stack: it forgets its item and the storeroom redraws without it.
    Pick(kSilk);
    Click(Detail()->m_Btn_Confirm);
    // The slider now runs over the 3 pieces left, so its end takes all of them.
    Slide(1.0f);
    Click(Slider()->m_Btn_Confirm);
    EXPECT_EQ(silk->Count(), 0);
    EXPECT_EQ(silk->item(), nullptr);
    EXPECT_FALSE(IsOpen(EUIFormId::UIItemDetail));
    EXPECT_EQ(Panel()->List().size(), 1u);
    EXPECT_EQ(TextOf(Panel()->m_TxtM_StackState), "空间 1/40");
    EXPECT_EQ(Held(kHerb), 2);
}

TEST_F(UIItemDetailTest, WithoutMutationNeitherFormOffersAChange)
{
    auto silk = StackOf(kSilk, 3);
    auto tonic = std::make_shared<UsableItemStack>();
    // Built as a usable stack outside the inventory, since the usage form is opened on it directly
    // and no card has to convert it.
    ASSERT_TRUE(tonic->StoreItem(Get(kTonic), 2));
    for (bool mutation : {false, true}) {
        SCOPED_TRACE(mutation);
        Show(EUIFormId::UIItemDetail, silk, mutation);
        ASSERT_TRUE(Detail());
        EXPECT_EQ(Shown(Detail()->m_Btn_Confirm), mutation);
        Show(EUIFormId::UIUsageDetail, tonic, mutation);
        auto usage = Usage();
        ASSERT_TRUE(usage);
        EXPECT_EQ(Shown(usage->m_Btn_Discard), mutation);
        EXPECT_EQ(Shown(usage->m_Btn_Use), mutation);
        EXPECT_EQ(TextOf(usage->m_TxtM_Title), "大还丹");
        EXPECT_FALSE(TextOf(usage->m_TxtM_Effect).empty()) << "the usage's own description";
        // Both forms are closed so that the next round draws its buttons from its own `mutation`.
        // It also leaves nothing open to disturb the bare stack check after the loop.
        CloseAll(EUIFormId::UIItemDetail);
        CloseAll(EUIFormId::UIUsageDetail);
    }
    for (auto id : {EUIFormId::UIItemDetail, EUIFormId::UIUsageDetail}) {
        Open(id, Object(silk));
        EXPECT_FALSE(IsOpen(id)) << "a bare stack is no detail request";
    }
}

TEST_F(UIItemDetailTest, EveryThirdUseOfATonicTakesAPieceAndTheLastPieceClosesTheForm)
{
    ASSERT_TRUE(Knapsack->StoreItem(Get(kTonic), 2));
    Pick(kTonic);
    auto usage = Usage();
    ASSERT_TRUE(usage);
    // Taken from the form and not from the variable of an earlier lookup, because clicking the
    // card may put a usable stack in the place of a plain one.
    auto stack = std::dynamic_pointer_cast<UsableItemStack>(usage->shownStack());
    ASSERT_TRUE(stack);

    Requests().clear();
    Click(usage->m_Btn_Use);
    auto args = LastRequest<OpenCharacterSelectorArgs>(EUIFormId::UICharacterItemSelector);
    ASSERT_TRUE(args);
    // One character is asked for, nobody is barred, and the candidates are the recruited
    // characters in their own order. A missing list of barred characters counts the same as an
    // empty one.
    EXPECT_EQ(args->count, 1);
    EXPECT_TRUE(!args->disabled || args->disabled->empty());
    ASSERT_EQ(args->list.size(), Game->lifeRecruit()->RecruitedCharacters().size());
    EXPECT_EQ(args->list.front(), Game->lifeRecruit()->RecruitedCharacters().front()->Character);

    const int32_t before = HitPoints();
    struct Step
    {
        int32_t countAfter;
        bool open;
    };
    // Two pieces with three uses each make six steps. The third use takes the count from 2 to 1,
    // the sixth takes it from 1 to 0, and only then does the form close.
    const std::vector<Step> steps = {{2, true}, {2, true}, {1, true}, {1, true}, {1, true}, {0, false}};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        Requests().clear();
        // The first step answers the request already fetched above. `args` shares ownership of it,
        // so clearing the recorded requests does not invalidate it.
        if (i > 0) {
            Click(usage->m_Btn_Use);
            args = LastRequest<OpenCharacterSelectorArgs>(EUIFormId::UICharacterItemSelector);
            ASSERT_TRUE(args);
        }
        args->onSelect({Player()->Character});
        Frames(2);
        EXPECT_EQ(stack->Count(), steps[i].countAfter);
        EXPECT_EQ(Toasts(), std::vector<std::string>{"使用成功"});
        EXPECT_EQ(IsOpen(EUIFormId::UIUsageDetail), steps[i].open);
    }
    // The gain of 30 is the sum over all six uses, so uses that do not take a piece have to heal
    // as well.
    EXPECT_EQ(HitPoints(), before + 30);
    EXPECT_EQ(Held(kTonic), 0);
}

TEST_F(UIItemDetailTest, ARefusedUseShowsOnlyItsOwnNoticeAndNobodyChosenDoesNothing)
{
    // A manual of a skill the player knows already: its effect refuses.
    const auto skill = Tables->TbGameSkill->Get(1);
    ASSERT_TRUE(skill);
    auto& skills = Player()->Character->Skills;
    // The skill list may be absent on the character, so it is created before the skill is added.
    if (!skills) {
        skills.emplace();
    }
    skills->push_back(skill);
    auto manual = std::make_shared<UsableItemStack>();
    ASSERT_TRUE(manual->StoreItem(Get(kTonic), 3));
    auto learn = std::make_shared<HotfixGamePlay::Items::LearnSkillEffect>();
    learn->skill = skill;
    // Replaces the usage after the item is stored, so the stack counts tonic pieces but applies
    // the learning effect.
    manual->usage = std::make_shared<HotfixGamePlay::Items::ItemUsage>();
    // With a limit of one, a single use that took would already cost a piece. The count of 3 and
    // `used` at 0 below therefore show that the refused use was not counted at all.
    manual->usage->UseLimit = 1;
    manual->usage->DestroyOnUsedUp = true;
    manual->usage->effects.push_back(learn);
    Show(EUIFormId::UIUsageDetail, manual, true);
    ASSERT_TRUE(Usage());

    UseOn({});
    EXPECT_EQ(manual->Count(), 3);
    EXPECT_TRUE(Toasts().empty()) << "nobody chosen: nothing happens";

    UseOn({Player()->Character});
    // The list is compared as a whole: the effect's own notice must be there, and no success toast
    // may follow it.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"已拥有该技能"}) << "no success for a refused use";
    EXPECT_EQ(manual->Count(), 3);
    EXPECT_EQ(manual->used, 0);
    EXPECT_TRUE(IsOpen(EUIFormId::UIUsageDetail));
}

} // namespace
