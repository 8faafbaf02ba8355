// The equipment detail (form 33) and chooser (form 43) with their shipped layouts, and the moves
// between the worn slots and the knapsack under them: taking off, replacing and putting on keep
// every piece (a full knapsack, a missing piece and a non-equipment item included); the buttons
// each opener gets; the weapon that needs a skill; the comparison text; breaking down.
#include "UICharacterFormsTestSupport.h"

#include "HotfixGamePlay/Items/EquipmentSwap.h"
#include "HotfixGamePlay/UI/OpenEquipItemSelectorArgs.h"
#include "HotfixGamePlay/UI/OpenItemDetailArgs.h"
#include "HotfixGamePlay/UI/UIEquipItemSelector.h"
#include "HotfixGamePlay/UI/UIEquipmentDetail.h"

using namespace CharacterFormTests;
using HotfixGamePlay::Items::EquipmentSwap;
using HotfixGamePlay::Items::EquipSwapResult;
using HotfixGamePlay::UI::OpenEquipItemSelectorArgs;
using HotfixGamePlay::UI::OpenItemDetailArgs;
using HotfixGamePlay::UI::UIEquipItemSelector;
using HotfixGamePlay::UI::UIEquipmentDetail;

namespace {

// "BreakItem" as the test answers it, with the arguments it was given.
class BreakRecorder : public HotfixGamePlay::Expression::CommandResolver
{
public:
    // Static, so tests can read the calls and set the answer without holding the registered
    // instance. The values outlive a test, which is why SetUp resets them.
    static inline std::vector<Platform::Core::ObjectListPtr> Calls;
    static inline bool Answer = true;
    Platform::Tasks::Task<Object> Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                          Platform::Core::EnvPtr /*env*/) override
    {
        Calls.push_back(args);
        co_return Object(Answer);
    }
};

// Adds wearers and detail forms to the character fixture. In these tests slot 1 holds headgear
// (kHood, kCap) and slot 7 holds weapons (kBlade, kSabre).
class UIEquipmentFormsTest : public CharacterFormTest
{
protected:
    void SetUp() override
    {
        CharacterFormTest::SetUp();
        BreakRecorder::Calls.clear();
        BreakRecorder::Answer = true;
        HotfixGamePlay::Expression::ExpressionCommandResolver::Register("BreakItem", std::make_shared<BreakRecorder>());
    }

    // Puts the piece on through the wearer's own inventory and leaves the knapsack alone, so the
    // totals start with one worn unit. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    RecruitCharacterPtr Wearing(const std::string& name, int piece, bool swordSkill = false)
    {
        auto recruit = Wearer(name, swordSkill);
        HotfixGamePlay::Items::GameItemPtr previous;
        EXPECT_TRUE(recruit->LifeData->equipInventory->EquipItem(Item(piece), previous));
        return recruit;
    }
    // The owner must be the inventory that holds the stack, since the form's buttons and texts
    // differ between a worn piece and one in the knapsack.
    std::shared_ptr<UIEquipmentDetail> Detail(const HotfixGamePlay::Items::ItemStackPtr& stack,
                                              const std::shared_ptr<HotfixGamePlay::Items::ItemInventory>& owner,
                                              bool mutation, bool canBreak)
    {
        auto arg = std::make_shared<OpenItemDetailArgs>();
        arg->ItemStack = stack;
        arg->ItemInventory = owner;
        arg->Mutation = mutation;
        arg->CanBreak = canBreak;
        return Open<UIEquipmentDetail>(EUIFormId::UIEquipmentDetail, Object(arg));
    }
    // Opens a worn piece the way the changeable sheet does: it may be replaced or taken off, but
    // not broken down. The slot must be filled for there to be a stack to show.
    std::shared_ptr<UIEquipmentDetail> WornDetail(const RecruitCharacterPtr& recruit, int slot)
    {
        auto equipment = recruit->LifeData->equipInventory;
        return Detail(equipment->FindEquipStack(slot), equipment, true, false);
    }
    // A form that is still loading counts as open too.
    bool DetailOpen() const
    {
        return HotfixFramework::Runtime::UIExtension::HasOrLoadingUIForm(*UI, EUIFormId::UIEquipmentDetail);
    }
};

TEST_F(UIEquipmentFormsTest, MovesBetweenTheSlotsAndTheKnapsackKeepEveryPiece)
{
    struct Case
    {
        const char* what;
        int worn;      // 0: the slot is empty
        int inPack;    // put into the knapsack first (0: nothing)
        int packUnits; // of inPack
        bool full;
        int candidate; // 0: take the worn piece off
        EquipSwapResult result;
        std::string wornAfter;
    };
    // The two replacements in a full knapsack differ in what the candidate leaves behind. A single
    // cap vacates its place, and the hood moves in. One unit taken from a pile of two leaves the
    // pile where it is, so there is no place for the hood and it stays worn.
    const Case cases[] = {
        {"on into an empty slot", 0, kCap, 1, false, kCap, EquipSwapResult::Done, "布帽"},
        {"replacing with room", kHood, kCap, 1, false, kCap, EquipSwapResult::Done, "布帽"},
        {"replacing, the candidate's place takes the old piece", kHood, kCap, 1, true, kCap, EquipSwapResult::Done,
         "布帽"},
        {"replacing from a pile in a full knapsack", kHood, kCapPile, 2, true, kCapPile, EquipSwapResult::KnapsackFull,
         "斗笠"},
        {"a candidate the knapsack lacks", kHood, 0, 0, false, kCap, EquipSwapResult::NotInKnapsack, "斗笠"},
        {"no equipment", kHood, kTrinket, 1, false, kTrinket, EquipSwapResult::Refused, "斗笠"},
        {"taking off with room", kHood, 0, 0, false, 0, EquipSwapResult::Done, ""},
        {"taking off into a full knapsack", kHood, 0, 0, true, 0, EquipSwapResult::KnapsackFull, "斗笠"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use the same knapsack, so its capacity is set again and the pieces of earlier
        // cases are thrown out before the new ones go in.
        Knapsack()->Capacity = 100;
        // Repeats until the count is zero, so it does not depend on one call removing every unit.
        while (!Knapsack()->Stacks().empty() && Knapsack()->CountItem(Item(kTrinket)) > 0) {
            Knapsack()->DiscardItem(Item(kTrinket), Knapsack()->CountItem(Item(kTrinket)));
        }
        for (const int id : {kCap, kHood, kCapPile}) {
            Knapsack()->DiscardItem(Item(id), Knapsack()->CountItem(Item(id)));
        }
        // Just one branch runs, so n rises once per case and each wearer gets a name of its own,
        // such as 乙1 and then 甲2.
        auto recruit = c.worn ? Wearing("甲" + std::to_string(++n), c.worn) : Wearer("乙" + std::to_string(++n));
        // The candidate goes in before the knapsack is filled, as there would be no room for it
        // afterwards.
        if (c.inPack) {
            ASSERT_TRUE(Knapsack()->StoreItem(Item(c.inPack), c.packUnits));
        }
        if (c.full) {
            FillKnapsack();
        }
        // Counted once the knapsack is set up, so the filling itself is not mistaken for a change.
        std::map<int, int> before;
        for (const int id : {kCap, kHood, kCapPile, kTrinket}) {
            before[id] = Total(recruit, id);
        }
        auto& equipment = *recruit->LifeData->equipInventory;
        // Taking off dereferences the stack in slot 1, so a row with candidate 0 must have a worn
        // piece.
        const auto result = c.candidate ? EquipmentSwap::PutOn(equipment, Item(c.candidate), *Knapsack())
                                        : EquipmentSwap::TakeOff(*equipment.FindEquipStack(1), *Knapsack());
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(WornIn(recruit, 1), c.wornAfter);
        // Replacing the hood with room, for example, moves one hood from the slot to the knapsack
        // and one cap the other way, and both totals stay at 1. Refused moves must leave the
        // totals alone as well.
        for (const int id : {kCap, kHood, kCapPile, kTrinket}) {
            EXPECT_EQ(Total(recruit, id), before[id]) << "item " << id;
        }
    }
}

TEST_F(UIEquipmentFormsTest, EachOpenerGetsItsButtons)
{
    auto recruit = Wearing("丙", kHood);
    ASSERT_TRUE(Knapsack()->StoreItem(Item(kVest), 1));
    struct Case
    {
        const char* opener;
        bool worn;
        bool mutation;
        bool canBreak;
        bool equip, breakDown, discard;
        std::string discardText, equipText;
    };
    // Mutation alone does not show the equip and discard buttons: the inventory form passes it and
    // still gets breaking down only. The texts follow the owner and are set even on hidden
    // buttons, as the read-only row shows.
    const Case cases[] = {
        {"inventory form", false, true, true, false, true, false, "丢弃", "装备"},
        {"changeable sheet", true, true, false, true, false, true, "卸下", "更换"},
        {"read-only sheet", true, false, false, false, false, false, "卸下", "更换"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        auto detail = c.worn ? Detail(recruit->LifeData->equipInventory->FindEquipStack(1),
                                      recruit->LifeData->equipInventory, c.mutation, c.canBreak)
                             : Detail(Knapsack()->GetStack(kVest), Knapsack(), c.mutation, c.canBreak);
        ASSERT_TRUE(detail);
        EXPECT_EQ(Text(detail->m_TxtM_Title), c.worn ? "斗笠" : "布衣");
        EXPECT_EQ(Text(detail->m_TxtM_Description), c.worn ? "斗笠的描述" : "布衣的描述");
        EXPECT_FALSE(Text(detail->m_TxtM_Effect).empty()) << "the equipment effects";
        EXPECT_EQ(Shown(detail->m_Btn_Equip), c.equip);
        EXPECT_EQ(Shown(detail->m_Btn_Break), c.breakDown);
        EXPECT_EQ(Shown(detail->m_Btn_Discard), c.discard);
        EXPECT_EQ(Text(detail->m_TxtM_Discard), c.discardText);
        EXPECT_EQ(Text(detail->m_TxtM_Equip), c.equipText);
        // Closed through its own button and given time to go, so that the next row opens the form
        // anew.
        detail->m_Btn_Close->onClick().Invoke();
        Frames(30);
    }
}

TEST_F(UIEquipmentFormsTest, TakingOffGoesToTheKnapsackOrStaysWornWhenItIsFull)
{
    // The full case has to come first. Its hood stays worn, so the knapsack holds none and the
    // second case can expect exactly one. In the other order the hood taken off would still lie
    // there when the full case expects 0.
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full);
        ToastStandIn::Texts.clear();
        auto recruit = Wearing(full ? "丁" : "戊", kHood);
        if (full) {
            FillKnapsack();
        } else {
            // The knapsack still holds what filled it in the first pass, so room is made by
            // raising the capacity.
            Knapsack()->Capacity = 1000;
        }
        const int units = Total(recruit, kHood);
        auto detail = WornDetail(recruit, 1);
        ASSERT_TRUE(detail);
        detail->m_Btn_Discard->onClick().Invoke();
        Frames(30);
        EXPECT_FALSE(Dialog() && Dialog()->Line &&
                     HotfixFramework::Runtime::UIExtension::HasOrLoadingUIForm(*UI, EUIFormId::UITalkDialog))
            << "no question for a worn piece";
        EXPECT_EQ(WornIn(recruit, 1), full ? "斗笠" : "");
        EXPECT_EQ(Total(recruit, kHood), units);
        EXPECT_EQ(Knapsack()->CountItem(Item(kHood)), full ? 0 : 1);
        EXPECT_EQ(ToastStandIn::Texts, full ? std::vector<std::string>{"仓库已满"} : std::vector<std::string>{});
        EXPECT_EQ(DetailOpen(), full) << "a done deal closes the form";
        // After the full case the form is still open and must be closed here before the next
        // wearer's detail is opened.
        CloseForm(EUIFormId::UIEquipmentDetail);
    }
}

TEST_F(UIEquipmentFormsTest, ReplacingThroughTheChooserNeedsTheWeaponsSkill)
{
    struct Case
    {
        const char* what;
        bool swordSkill;
        int candidate;
        std::string toast, worn;
    };
    // In the first row another blade replaces the same kind of blade, so the worn name is 木刀
    // before and after. There the toast, not the name, shows that the swap took place.
    const Case cases[] = {
        {"a plain blade needs no skill", false, kBlade, "更换成功", "木刀"},
        {"a sword without the skill", false, kSabre, "没有相应的功法使用该武器", "木刀"},
        {"a sword with the skill", true, kSabre, "更换成功", "铁剑"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ToastStandIn::Texts.clear();
        Knapsack()->Capacity = 1000;
        auto recruit = Wearing("己" + std::to_string(++n), kBlade, c.swordSkill);
        ASSERT_TRUE(Knapsack()->StoreItem(Item(c.candidate), 1));
        // Both are counted with the candidate already stored: the first row has two blades (one
        // worn, one in the knapsack) and no sword.
        const int blades = Total(recruit, kBlade);
        const int swords = Total(recruit, kSabre);
        auto detail = WornDetail(recruit, 7);
        ASSERT_TRUE(detail);
        detail->m_Btn_Equip->onClick().Invoke();
        Frames(2);
        // The chooser offers only what the wearer can use (with nothing to offer it closes at
        // once); the detail form checks again.
        auto chooser = Form<UIEquipItemSelector>(EUIFormId::UIEquipItemSelector);
        bool offered = false;
        if (chooser) {
            for (const auto& stack : chooser->Items()) {
                offered = offered || stack->item()->Id == c.candidate;
            }
            // Left without confirming a piece. The selection is handed to the detail form directly
            // below.
            chooser->m_Btn_Close->onClick().Invoke();
            Frames(30);
        } else {
            EXPECT_EQ(ToastStandIn::Texts, std::vector<std::string>{"没有物品可供选择"});
            // Cleared so that the comparison further down sees only what the detail form says.
            ToastStandIn::Texts.clear();
        }
        // The chooser must offer the candidate in exactly the rows where the swap then succeeds.
        EXPECT_EQ(offered, c.toast == "更换成功");
        // Calls the handler the chooser would answer to, bypassing the chooser's filter. This is
        // how the sword without the skill reaches the detail form's own check.
        detail->OnSelectEquip(Knapsack()->GetStack(c.candidate));
        Frames(30);
        EXPECT_EQ(ToastStandIn::Texts, std::vector<std::string>{c.toast});
        EXPECT_EQ(WornIn(recruit, 7), c.worn);
        EXPECT_EQ(Total(recruit, kBlade), blades);
        EXPECT_EQ(Total(recruit, kSabre), swords);
        // The form closes even when the sword is refused, unlike taking off into a full knapsack,
        // which keeps it open.
        EXPECT_FALSE(DetailOpen());
        // A swap leaves the old blade in the knapsack, and a refusal leaves the sword. Both are
        // removed so that the next chooser is filled from its own candidate alone.
        Knapsack()->DiscardItem(Item(kBlade), Knapsack()->CountItem(Item(kBlade)));
        Knapsack()->DiscardItem(Item(kSabre), Knapsack()->CountItem(Item(kSabre)));
    }
}

TEST_F(UIEquipmentFormsTest, TheChooserComparesTheWornPieceWithTheCandidate)
{
    ASSERT_TRUE(Knapsack()->StoreItem(Item(kCap), 1));
    ASSERT_TRUE(Knapsack()->StoreItem(Item(kVest), 1));
    // The descriptions come from the equipment manager, so this test pins the headings and their
    // order, not the wording of the effects.
    const auto cap = HotfixGamePlay::Items::ItemEquipManager::Instance().GetEquip(Item(kCap))->Description();
    const auto hood = HotfixGamePlay::Items::ItemEquipManager::Instance().GetEquip(Item(kHood))->Description();
    for (const bool worn : {false, true}) {
        SCOPED_TRACE(worn);
        auto recruit = worn ? Wearing("庚", kHood) : Wearer("辛");
        std::vector<HotfixGamePlay::Items::ItemStackPtr> answers;
        auto args = std::make_shared<OpenEquipItemSelectorArgs>();
        args->EquipmentInventory = recruit->LifeData->equipInventory;
        args->allowedItemType = 2;
        args->allowedSubItemTypes = {1};
        // The callback refers to a local of this pass, so the chooser has to be confirmed and gone
        // before the pass ends.
        args->onSelect = [&answers](const HotfixGamePlay::Items::ItemStackPtr& stack) { answers.push_back(stack); };
        auto chooser = Open<UIEquipItemSelector>(EUIFormId::UIEquipItemSelector, Object(args));
        ASSERT_TRUE(chooser);
        ASSERT_EQ(chooser->Items().size(), 1u) << "helmets only";
        EXPECT_EQ(Text(chooser->m_TxtM_EquipDesc), "");
        // Selecting only fills in the text. If it answered as well, the count after confirming
        // would be 2 instead of 1.
        chooser->onSelectItem(chooser->Items()[0]);
        // With nothing worn the old part drops out, but the separator in front of the new part
        // remains, and the heading changes from 新属性 to 装备属性.
        EXPECT_EQ(Text(chooser->m_TxtM_EquipDesc),
                  worn ? "原属性\n" + hood + " \n\n新属性\n" + cap : " \n\n装备属性\n" + cap);
        chooser->m_Btn_Confirm->onClick().Invoke();
        Frames(30);
        ASSERT_EQ(answers.size(), 1u);
        // The answer is the knapsack's own stack. Choosing moves nothing, so the cap is still
        // there for the second pass.
        EXPECT_EQ(answers[0], Knapsack()->GetStack(kCap));
    }
    // Confirming with nothing picked answers none.
    std::vector<HotfixGamePlay::Items::ItemStackPtr> answers;
    auto args = std::make_shared<OpenEquipItemSelectorArgs>();
    // No equipment inventory and no allowed types are given here. The knapsack holds a cap and a
    // vest, and the predicate lets just the vest through.
    args->predictFunc = [](const HotfixGamePlay::Items::ItemStackPtr& stack) { return stack->item()->Id == kVest; };
    args->onSelect = [&answers](const HotfixGamePlay::Items::ItemStackPtr& stack) { answers.push_back(stack); };
    auto chooser = Open<UIEquipItemSelector>(EUIFormId::UIEquipItemSelector, Object(args));
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->Items().size(), 1u) << "the predicate alone decides";
    chooser->m_Btn_Confirm->onClick().Invoke();
    Frames(30);
    // The callback still runs once, with an empty stack, so a handler must check for that before
    // using it.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);
}

TEST_F(UIEquipmentFormsTest, BreakingDownClosesTheFormOnlyWhenTheCommandSaysSo)
{
    ASSERT_TRUE(Knapsack()->StoreItem(Item(kCapPile), 3));
    // The recorder removes nothing, so the pile of three is still there for the second pass
    // whatever the first one answered.
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        BreakRecorder::Calls.clear();
        BreakRecorder::Answer = answer;
        auto detail = Detail(Knapsack()->GetStack(kCapPile), Knapsack(), true, true);
        ASSERT_TRUE(detail);
        detail->m_Btn_Break->onClick().Invoke();
        Frames(30);
        // Has to stop the test on failure, because the first call is dereferenced next.
        ASSERT_EQ(BreakRecorder::Calls.size(), 1u);
        const auto& args = *BreakRecorder::Calls[0];
        ASSERT_EQ(args.size(), 2u);
        EXPECT_TRUE(args[0].Is<int32_t>() && args[1].Is<int32_t>()) << "boxed 32-bit integers";
        EXPECT_EQ(args[0].Get<int32_t>(), kCapPile);
        EXPECT_EQ(args[1].Get<int32_t>(), 3) << "the whole stack";
        // An answer of true closes the form and false keeps it open, so the first pass relies on
        // the explicit close below.
        EXPECT_EQ(DetailOpen(), !answer);
        CloseForm(EUIFormId::UIEquipmentDetail);
    }
}

} // namespace
