// The forge forms (their slots per forge type, the chooser each slot opens with the sub-types the
// rules require, forging that empties only the used-up slots, the forge-type dropdown) and the item
// chooser (the picking limit, the grey and picked cells, confirm and cancel, a request replaced by
// a new one, every request answered whatever the replaced one's cancel does, a request made while
// the chooser loads), with the break-down and exchange commands run through the real chooser.
#include "UIItemFormsTestSupport.h"

#include "HotfixGamePlay/UI/OpenForgeArgs.h"
#include "HotfixGamePlay/UI/UIForge.h"
#include "HotfixGamePlay/UI/UIForgeItemSelector.h"
#include "Platform/UI/Controls/Toggle.h"

namespace {

using namespace ItemFormsTests;
using HotfixGamePlay::UI::Card_Item_3;
using HotfixGamePlay::UI::OpenForgeArgs;
using HotfixGamePlay::UI::OpenForgeItemSelectorArgs;
using HotfixGamePlay::UI::UIForge;
using HotfixGamePlay::UI::UIForgeItemSelector;
using Platform::Engine::Color;

constexpr int32_t kWeapon = 1;
constexpr int32_t kArmour = 6;
constexpr int32_t kMedicine = 31;
constexpr int32_t kFood = 51;
// Material sub-types of the test's items: ore 3, refined iron 9.
constexpr int32_t kOreSub = 3;
constexpr int32_t kIronSub = 9;
constexpr int32_t kPork = 3901; // a second material of sub-type 3

const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const Color kPicked{1.0f, 0.932f, 0.0f, 1.0f};
const Color kPlain{1.0f, 1.0f, 1.0f, 1.0f};

class UIForgeFormsTest : public ItemFormsTest
{
protected:
    std::vector<const char*> FormNames() const override
    {
        return {"UIForge", "UIForgeMedicine", "UIForgeFood", "UIForgeItemSelector"};
    }
    static nlohmann::json Rule(int id, int type, std::vector<int> subTypes, int item, int count, int product)
    {
        auto row = ForgeRule(id, type, {item}, {count}, product, 1.0f);
        row["RequiredSubItemType"] = subTypes;
        return row;
    }
    nlohmann::json ForgeRows() const override
    {
        return nlohmann::json::array({
            // Weapons: two ore make a sword; the second rule repeats ore after iron.
            Rule(1, kWeapon, {kOreSub}, kOre, 2, kSwordTemplate),
            Rule(2, kMedicine, {kIronSub}, kMaterial, 1, kPill),
            Rule(3, kWeapon, {kIronSub, kOreSub}, kMaterial, 50, kSword),
            Rule(4, kArmour, {kIronSub}, kMaterial, 1, kHelmet),
            Rule(5, kFood, {kOreSub}, kOre, 1, kPill),
        });
    }

    nlohmann::json ExtraItems() const override
    {
        auto items = ItemFormsTest::ExtraItems();
        items.push_back(Item(kPork, 4, kOreSub, "猪肉", 50));
        return items;
    }

    std::shared_ptr<UIForge> Forge(EUIFormId id) const { return Form<UIForge>(id); }
    std::shared_ptr<UIForgeItemSelector> Chooser() const
    {
        return Form<UIForgeItemSelector>(EUIFormId::UIForgeItemSelector);
    }
    std::shared_ptr<UIForge> OpenForge(EUIFormId id, int32_t type)
    {
        Open(id, Object(std::make_shared<OpenForgeArgs>(type)));
        auto form = Forge(id);
        EXPECT_TRUE(form);
        return form;
    }
    // The slot card at `idx`: its template and, for a filled one, its item card.
    static std::string SlotTemplate(const std::shared_ptr<UIForge>& form, int idx)
    {
        auto row = form->m_HListS_Selection->GetShownItemByItemIndex(idx);
        return row ? row->ItemPrefabName() : std::string("<none>");
    }
    static void ClickSlot(const std::shared_ptr<UIForge>& form, int idx)
    {
        Click(Row<Main::Runtime::UIButtonSuper>(form->m_HListS_Selection, idx));
    }
    // Clicks the chooser's cell that shows `stack`.
    void Pick(const ItemStackPtr& stack) const
    {
        auto chooser = Chooser();
        ASSERT_TRUE(chooser);
        const auto& items = chooser->Items();
        const auto at = std::find(items.begin(), items.end(), stack);
        ASSERT_NE(at, items.end()) << "the stack is not offered";
        Click(Row<Main::Runtime::UIButtonSuper>(chooser->m_VGridS_Items, static_cast<int>(at - items.begin())));
    }
    Color CellColour(const ItemStackPtr& stack) const
    {
        const auto& items = Chooser()->Items();
        const auto at = std::find(items.begin(), items.end(), stack);
        auto image = Row<Platform::UI::Image>(Chooser()->m_VGridS_Items, static_cast<int>(at - items.begin()));
        return image ? image->color() : Color{0, 0, 0, 0};
    }
    // Fills a slot of the form through the chooser.
    void Fill(const std::shared_ptr<UIForge>& form, int idx, const ItemStackPtr& stack)
    {
        ClickSlot(form, idx);
        Pick(stack);
        Click(Chooser()->m_Btn_Confirm);
        ASSERT_FALSE(IsOpen(EUIFormId::UIForgeItemSelector));
    }
    // A request of the chooser that counts its answers.
    struct Answers
    {
        std::vector<std::vector<ItemStackPtr>> Selected;
        int Cancelled = 0;
    };
    static std::shared_ptr<OpenForgeItemSelectorArgs> Request(const std::shared_ptr<Answers>& answers, int32_t count,
                                                              std::vector<int32_t> subTypes = {kOreSub, kIronSub})
    {
        auto args = std::make_shared<OpenForgeItemSelectorArgs>();
        args->count = count;
        args->allowedItemType = 4;
        args->allowedSubItemTypes = std::move(subTypes);
        args->onSelect = [answers](const std::vector<ItemStackPtr>& picked) { answers->Selected.push_back(picked); };
        args->onCancel = [answers]() { ++answers->Cancelled; };
        return args;
    }
};

TEST_F(UIForgeFormsTest, EachFormOpensWithTheSlotsOfItsForgeTypeAllEmpty)
{
    const struct
    {
        EUIFormId Form;
        int32_t Type;
        int Slots;
        const char* Shown;
    } cases[] = {{EUIFormId::UIForge, kWeapon, 1, "兵器"},
                 {EUIFormId::UIForgeMedicine, kMedicine, 3, "制药"},
                 {EUIFormId::UIForgeFood, kFood, 1, "烹饪"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        auto form = OpenForge(c.Form, c.Type);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->Selected().size(), static_cast<size_t>(c.Slots));
        EXPECT_EQ(form->m_HListS_Selection->ItemTotalCount(), c.Slots);
        for (int i = 0; i < c.Slots; ++i) {
            EXPECT_EQ(SlotTemplate(form, i), UIForge::EmptyTemplate) << i;
        }
        // Each form's dropdown shows the option of its own forge type.
        EXPECT_EQ(form->m_TDrop_ForgeType->value(), 0);
        EXPECT_EQ(form->m_TDrop_ForgeType->options()[0], c.Shown);
        EXPECT_EQ(form->Param()->ForgeType, c.Type);

        // Opened again with another kind of argument: the form opens and keeps whatever it held.
        const auto before = form->Param();
        CloseAll(c.Form);
        Open(c.Form, Object(std::string("forge")));
        ASSERT_TRUE(IsOpen(c.Form));
        auto again = Forge(c.Form);
        ASSERT_TRUE(again);
        if (again == form) {
            EXPECT_EQ(again->Param(), before);
        } else {
            EXPECT_FALSE(again->Param());
        }
        EXPECT_EQ(again->m_HListS_Selection->ItemTotalCount(), again == form ? c.Slots : 1);
        CloseAll(c.Form);
    }
}

TEST_F(UIForgeFormsTest, ASlotOffersTheMaterialsTheRulesRequireAndForgingEmptiesOnlyUsedUpStacks)
{
    const auto ore = StackOf(kOre, 5);
    const auto iron = StackOf(kMaterial, 4);
    StackOf(kHerb, 3); // a shipped material of a sub-type no weapon rule requires
    const auto sword = StackOf(kSword, 1);
    auto form = OpenForge(EUIFormId::UIForge, kWeapon);
    ASSERT_TRUE(form);

    ClickSlot(form, 0);
    auto chooser = Chooser();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->Param()->count, 1);
    EXPECT_EQ(chooser->Param()->allowedItemType, 4);
    EXPECT_EQ(chooser->Param()->allowedSubItemTypes, (std::vector<int32_t>{kOreSub, kIronSub})) << "first appearance";
    EXPECT_FALSE(chooser->Param()->predictFunc);
    EXPECT_EQ(chooser->Items(), (std::vector<ItemStackPtr>{ore, iron})) << "materials of those sub-types only";
    Pick(ore);
    Click(chooser->m_Btn_Confirm);
    ASSERT_EQ(form->Selected(), std::vector<ItemStackPtr>{ore});
    ASSERT_EQ(SlotTemplate(form, 0), UIForge::FilledTemplate);
    auto card = Row<Card_Item_3>(form->m_HListS_Selection, 0);
    ASSERT_TRUE(card);
    EXPECT_NE(TextOf(card->m_TxtM_Name).find("铁矿"), std::string::npos);
    EXPECT_EQ(TextOf(card->m_TxtM_Number), "x5");

    // 5 ore, 2 a forge: the stack keeps its slot while it holds ore.
    Click(form->m_Btn_Confirm);
    EXPECT_EQ(Held(kOre), 3);
    EXPECT_EQ(form->Selected(), std::vector<ItemStackPtr>{ore});
    EXPECT_EQ(TextOf(Row<Card_Item_3>(form->m_HListS_Selection, 0)->m_TxtM_Number), "x3");
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0]->Items.size(), 1u);

    // Four ore, repeated: two forges use the stack up and it leaves its slot.
    ASSERT_TRUE(ore->StoreItem(Get(kOre), 1));
    form->m_Tog_Multiple->SetIsOn(true);
    CloseAll(EUIFormId::UIReceiveItem);
    Requests().clear();
    Click(form->m_Btn_Confirm);
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0]->Items.size(), 2u);
    EXPECT_EQ(Held(kOre), 0);
    EXPECT_EQ(form->Selected(), std::vector<ItemStackPtr>{nullptr});
    EXPECT_EQ(SlotTemplate(form, 0), UIForge::EmptyTemplate);

    // A stack of exactly 2, once: used up, the slot empties.
    form->m_Tog_Multiple->SetIsOn(false);
    Fill(form, 0, StackOf(kOre, 2));
    Click(form->m_Btn_Confirm);
    EXPECT_EQ(Held(kOre), 0);
    EXPECT_EQ(form->Selected(), std::vector<ItemStackPtr>{nullptr});

    // Forging with nothing in the slot still asks the command, which finds no materials.
    Requests().clear();
    Click(form->m_Btn_Confirm);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"所需材料不足"});
    EXPECT_EQ(Held(kSword), 1) << "nothing else was taken: " << sword->Count();
}

TEST_F(UIForgeFormsTest, TheMedicineSlotsShowTheOtherSlotsStacksGreyAndKeepAPickedSlotOnAnEmptyConfirm)
{
    const auto iron = StackOf(kMaterial, 1);
    const auto ore = StackOf(kOre, 2);
    auto form = OpenForge(EUIFormId::UIForgeMedicine, kMedicine);
    ASSERT_TRUE(form);
    Fill(form, 0, iron);

    ClickSlot(form, 1);
    auto chooser = Chooser();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->Items(), std::vector<ItemStackPtr>{iron}) << "the medicine rules require iron only";
    EXPECT_EQ(chooser->Param()->selected, std::vector<ItemStackPtr>{iron});
    EXPECT_EQ(CellColour(iron), kGrey);
    // A grey cell can still be picked; it shows grey while taken elsewhere.
    Pick(iron);
    EXPECT_EQ(chooser->Selected(), std::vector<ItemStackPtr>{iron});
    Click(chooser->m_Btn_Confirm);
    EXPECT_EQ(form->Selected(), (std::vector<ItemStackPtr>{iron, iron, nullptr}));

    // A confirm with nothing picked leaves the slot as it was.
    ClickSlot(form, 0);
    Click(Chooser()->m_Btn_Confirm);
    EXPECT_EQ(form->Selected(), (std::vector<ItemStackPtr>{iron, iron, nullptr}));

    // The one iron, in two slots, makes one pill and empties both.
    Click(form->m_Btn_Confirm);
    EXPECT_EQ(Held(kPill), 1);
    EXPECT_EQ(Held(kMaterial), 0);
    EXPECT_EQ(form->Selected(), (std::vector<ItemStackPtr>(3, nullptr)));
    EXPECT_EQ(Held(kOre), 2) << "not offered, not used: " << ore->Count();

    // A new opening starts empty again.
    Fill(form, 2, StackOf(kMaterial, 3));
    CloseAll(EUIFormId::UIForgeMedicine);
    form = OpenForge(EUIFormId::UIForgeMedicine, kMedicine);
    EXPECT_EQ(form->Selected(), (std::vector<ItemStackPtr>(3, nullptr)));
}

TEST_F(UIForgeFormsTest, AForgeTypeChangeRenewsTheSlotsAndTheListCountFollowsIt)
{
    auto form = OpenForge(EUIFormId::UIForge, kWeapon);
    ASSERT_TRUE(form);
    auto& dropdown = *form->m_TDrop_ForgeType;
    ASSERT_EQ(dropdown.options(), (std::vector<std::string>{"兵器", "防具"}));
    const auto param = form->Param();

    // "防具" switches to armour, written into the argument; the chooser asks for its sub-types.
    const auto iron = StackOf(kMaterial, 2);
    StackOf(kOre, 2);
    dropdown.SetValue(1);
    EXPECT_EQ(param->ForgeType, kArmour);
    ClickSlot(form, 0);
    ASSERT_TRUE(Chooser());
    EXPECT_EQ(Chooser()->Param()->allowedSubItemTypes, std::vector<int32_t>{kIronSub});
    EXPECT_EQ(Chooser()->Items(), std::vector<ItemStackPtr>{iron});
    CloseAll(EUIFormId::UIForgeItemSelector);
    // "兵器" again: the form forges weapons again, as the dropdown shows, with the weapon rules'
    // sub-types in the chooser.
    dropdown.SetValue(0);
    EXPECT_EQ(param->ForgeType, kWeapon);
    ClickSlot(form, 0);
    ASSERT_TRUE(Chooser());
    EXPECT_EQ(Chooser()->Param()->allowedSubItemTypes, (std::vector<int32_t>{kOreSub, kIronSub}));
    CloseAll(EUIFormId::UIForgeItemSelector);
    // An option that names no forge type changes nothing.
    dropdown.SetOptions({"兵器", "防具", "杂物"});
    dropdown.SetValue(1);
    dropdown.SetValue(2);
    EXPECT_EQ(param->ForgeType, kArmour);
    // Opened again as the weapon forge, the dropdown shows the weapon option.
    CloseAll(EUIFormId::UIForge);
    form = OpenForge(EUIFormId::UIForge, kWeapon);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->m_TDrop_ForgeType->value(), 0);
    EXPECT_EQ(form->Param()->ForgeType, kWeapon);

    // Between types of different slot numbers the list follows the slots: 3 for medicine, 1 else.
    auto medicine = OpenForge(EUIFormId::UIForgeMedicine, kMedicine);
    ASSERT_TRUE(medicine);
    // The shipped medicine form offers both of the kinds it handles.
    ASSERT_EQ(medicine->m_TDrop_ForgeType->options(), (std::vector<std::string>{"制药", "烹饪"}));
    Fill(medicine, 2, iron);
    medicine->m_TDrop_ForgeType->SetValue(1);
    EXPECT_EQ(medicine->Param()->ForgeType, kFood);
    EXPECT_EQ(medicine->Selected(), std::vector<ItemStackPtr>{nullptr});
    EXPECT_EQ(medicine->m_HListS_Selection->ItemTotalCount(), 1);
    EXPECT_EQ(medicine->m_HListS_Selection->ShownItemCount(), 1);
    medicine->m_TDrop_ForgeType->SetValue(0);
    EXPECT_EQ(medicine->Param()->ForgeType, kMedicine);
    EXPECT_EQ(medicine->m_HListS_Selection->ItemTotalCount(), 3);
    // Every slot of the new count can be filled.
    Fill(medicine, 2, iron);
    EXPECT_EQ(medicine->Selected(), (std::vector<ItemStackPtr>{nullptr, nullptr, iron}));
    EXPECT_EQ(SlotTemplate(medicine, 2), UIForge::FilledTemplate);
}

TEST_F(UIForgeFormsTest, TheChooserKeepsAtMostCountPicksDroppingTheOldestAndUnpicksAPickedStack)
{
    const auto ore = StackOf(kOre, 2);
    const auto iron = StackOf(kMaterial, 3);
    const auto pork = StackOf(kPork, 4);
    struct Case
    {
        int32_t Count;
        std::vector<ItemStackPtr> Clicks, Picked;
    };
    const std::vector<Case> cases = {
        {1, {ore, iron}, {iron}},
        {2, {ore, iron, pork}, {iron, pork}},
        {3, {ore, iron, ore}, {iron}},
        {5, {pork, ore, iron}, {pork, ore, iron}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Count);
        auto answers = std::make_shared<Answers>();
        Open(EUIFormId::UIForgeItemSelector, Object(Request(answers, c.Count)));
        ASSERT_TRUE(Chooser());
        for (const auto& stack : c.Clicks) {
            Pick(stack);
        }
        EXPECT_EQ(Chooser()->Selected(), c.Picked);
        for (const auto& stack : {ore, iron, pork}) {
            const bool picked = std::find(c.Picked.begin(), c.Picked.end(), stack) != c.Picked.end();
            EXPECT_EQ(CellColour(stack), picked ? kPicked : kPlain);
        }
        Click(Chooser()->m_Btn_Confirm);
        EXPECT_FALSE(IsOpen(EUIFormId::UIForgeItemSelector));
        ASSERT_EQ(answers->Selected.size(), 1u);
        EXPECT_EQ(answers->Selected[0], c.Picked) << "in picking order";
        EXPECT_EQ(answers->Cancelled, 0) << "a confirm is no cancel";
    }
}

TEST_F(UIForgeFormsTest, TheChooserCancelsOnCloseOnANewRequestAndWhenNothingFits)
{
    StackOf(kOre, 2);
    // The close button.
    auto first = std::make_shared<Answers>();
    Open(EUIFormId::UIForgeItemSelector, Object(Request(first, 1)));
    Click(Chooser()->m_Btn_Close);
    EXPECT_FALSE(IsOpen(EUIFormId::UIForgeItemSelector));
    EXPECT_EQ(first->Cancelled, 1);
    EXPECT_TRUE(first->Selected.empty());

    // A new request cancels the one shown and replaces it; closing cancels only the new one.
    auto older = std::make_shared<Answers>();
    auto newer = std::make_shared<Answers>();
    Open(EUIFormId::UIForgeItemSelector, Object(Request(older, 1)));
    Pick(Chooser()->Items()[0]);
    UIExtension::OpenOrRefocusUIForm(*UI, EUIFormId::UIForgeItemSelector, Object(Request(newer, 2)));
    Frames(2);
    ASSERT_TRUE(Chooser());
    EXPECT_EQ(older->Cancelled, 1);
    EXPECT_EQ(Chooser()->Param()->count, 2);
    EXPECT_TRUE(Chooser()->Selected().empty()) << "the old picks go with the old request";
    Click(Chooser()->m_Btn_Close);
    EXPECT_EQ(older->Cancelled, 1);
    EXPECT_EQ(newer->Cancelled, 1);

    // Refocused with anything else: closed, the request shown cancelled.
    auto shown = std::make_shared<Answers>();
    Open(EUIFormId::UIForgeItemSelector, Object(Request(shown, 1)));
    UIExtension::OpenOrRefocusUIForm(*UI, EUIFormId::UIForgeItemSelector, Object(7));
    Frames(2);
    EXPECT_FALSE(IsOpen(EUIFormId::UIForgeItemSelector));
    EXPECT_EQ(shown->Cancelled, 1);

    // Opened with anything else: closed at once.
    Open(EUIFormId::UIForgeItemSelector, Object(std::string("items")));
    EXPECT_FALSE(IsOpen(EUIFormId::UIForgeItemSelector));

    // Nothing fits: closed with the notice, and the request cancelled.
    Requests().clear();
    auto none = std::make_shared<Answers>();
    Open(EUIFormId::UIForgeItemSelector, Object(Request(none, 1, {kIronSub})));
    EXPECT_FALSE(IsOpen(EUIFormId::UIForgeItemSelector));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"没有物品可供选择"});
    EXPECT_EQ(none->Cancelled, 1);

    // A filter decides alone, whatever the type and sub-types say.
    const auto sword = StackOf(kSword, 1);
    auto filtered = std::make_shared<Answers>();
    auto args = Request(filtered, 1, {kIronSub});
    args->predictFunc = [](const ItemStackPtr& stack) { return stack->itemId() == kSword; };
    Open(EUIFormId::UIForgeItemSelector, Object(args));
    ASSERT_TRUE(Chooser());
    EXPECT_EQ(Chooser()->Items(), std::vector<ItemStackPtr>{sword});
}

TEST_F(UIForgeFormsTest, ARequestIsAnsweredWhateverTheCancelOfTheOneItReplacesDoes)
{
    StackOf(kOre, 2);
    // The old request's cancel runs its opener on at once, and that opener asks again: with a
    // request that nothing fits (which closes the chooser), or with one that fits.
    struct Case
    {
        const char* name;
        std::vector<int32_t> askedAgain; // sub-types of the request asked from the cancel
        bool newerShown;                 // the new request is the one on screen afterwards
    };
    const Case cases[] = {
        {"the cancel closed the chooser: the new request opens it afresh", {kIronSub}, true},
        {"the cancel asked again: that later request stays, the new one gives way", {kOreSub}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseAll(EUIFormId::UIForgeItemSelector);
        auto old = std::make_shared<Answers>();
        auto again = std::make_shared<Answers>();
        auto newer = std::make_shared<Answers>();
        auto oldRequest = Request(old, 1);
        auto againRequest = Request(again, 1, c.askedAgain);
        oldRequest->onCancel = [this, old, againRequest]() {
            ++old->Cancelled;
            UIExtension::OpenOrRefocusUIForm(*UI, EUIFormId::UIForgeItemSelector, Object(againRequest));
        };
        Open(EUIFormId::UIForgeItemSelector, Object(oldRequest));
        auto newerRequest = Request(newer, 1);
        UIExtension::OpenOrRefocusUIForm(*UI, EUIFormId::UIForgeItemSelector, Object(newerRequest));
        Frames(3);
        EXPECT_EQ(old->Cancelled, 1);
        ASSERT_TRUE(Chooser()) << "a request that fits is on screen";
        const auto shown = c.newerShown ? newerRequest : againRequest;
        EXPECT_EQ(Chooser()->Param(), shown);
        EXPECT_EQ((c.newerShown ? again : newer)->Cancelled, 1) << "the other request is answered";
        Pick(Chooser()->Items()[0]);
        Click(Chooser()->m_Btn_Confirm);
        EXPECT_EQ((c.newerShown ? newer : again)->Selected.size(), 1u) << "the one shown gets the player's pick";
        EXPECT_EQ(newer->Cancelled + newer->Selected.size(), 1u);
        EXPECT_EQ(again->Cancelled + again->Selected.size(), 1u);
    }
}

TEST_F(UIForgeFormsTest, AnExchangeAskedWhileTheChooserLoadsIsNotDropped)
{
    const auto ore = StackOf(kOre, 4);
    // Both in one frame: the second finds the chooser still loading for the first.
    auto first = Run("ExchangeItem", Args({Object(1), Object(static_cast<int32_t>(kOre))}));
    auto second = Run("ExchangeItem", Args({Object(1), Object(static_cast<int32_t>(kOre))}));
    Frames(4);
    EXPECT_EQ(Result(first), Object(1)) << "the first request is cancelled by the one that followed it";
    ASSERT_TRUE(Chooser());
    EXPECT_FALSE(second.IsCompleted());
    Pick(ore);
    Click(Chooser()->m_Btn_Confirm);
    EXPECT_EQ(Result(second), Object(0));
    EXPECT_EQ(Held(kOre), 0);
}

TEST_F(UIForgeFormsTest, TheExchangeAndBreakDownCommandsGetTheirAnswersFromTheChooser)
{
    const auto ore = StackOf(kOre, 4);
    StackOf(kMaterial, 2);
    // Exchange: the picked stack is given up whole and the command answers 0.
    auto given = Run("ExchangeItem", Args({Object(1), Object(static_cast<int32_t>(kOre))}));
    ASSERT_TRUE(Chooser());
    EXPECT_EQ(Chooser()->Items(), std::vector<ItemStackPtr>{ore});
    EXPECT_FALSE(given.IsCompleted());
    Pick(ore);
    Click(Chooser()->m_Btn_Confirm);
    EXPECT_EQ(Result(given), Object(0));
    EXPECT_EQ(Held(kOre), 0);

    // Closed without a pick: 1, nothing given.
    StackOf(kOre, 3);
    auto declined = Run("ExchangeItem", Args({Object(1), Object(static_cast<int32_t>(kOre))}));
    ASSERT_TRUE(Chooser());
    Click(Chooser()->m_Btn_Close);
    EXPECT_EQ(Result(declined), Object(1));
    EXPECT_EQ(Held(kOre), 3);

    // Break-down: equipment of its sub-types, any number picked, then its question.
    const auto sword = StackOf(kSword, 1);
    const auto helmet = StackOf(kHelmet, 1);
    EXPECT_TRUE(Result(Run("BreakItemSelector", {})).IsNull());
    ASSERT_TRUE(Chooser());
    EXPECT_EQ(Chooser()->Items(), (std::vector<ItemStackPtr>{sword, helmet}));
    Pick(helmet);
    Pick(sword);
    Click(Chooser()->m_Btn_Confirm);
    Frames(2);
    EXPECT_FALSE(IsOpen(EUIFormId::UIForgeItemSelector));
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->text, "确认分解[铁盔],[长剑]?");
    Dialog()->Choose(1);
    Frames(3);
    EXPECT_EQ(Held(kSword), 1) << "declined: nothing broken";
    EXPECT_EQ(Held(kHelmet), 1);
}

} // namespace
