// The equipment detail.
#include "HotfixGamePlay/UI/UIEquipmentDetail.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Items/EquipmentItemStack.h"
#include "HotfixGamePlay/Items/EquipmentSwap.h"
#include "HotfixGamePlay/Items/ItemEquipManager.h"
#include "HotfixGamePlay/UI/DetailRows.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/UI/DialogueLine.h"
#include "HotfixGamePlay/UI/ListFormBinding.h"
#include "HotfixGamePlay/UI/OpenEquipItemSelectorArgs.h"
#include "HotfixGamePlay/UI/OpenItemDetailArgs.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using HotfixCommon::EUIFormId;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Items::EquipSwapResult;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;

namespace {

// Shows one equipment stack and offers to take it off, replace it, discard it or break it. OnOpen
// derives the form's mode from the stack: a stack that is an equipment slot counts as worn, and
// isEquipped then steers the labels, the visible buttons and the branch each handler takes.
// Replacing goes through the equipment chooser and returns in OnSelectEquip, while breaking waits
// for a script in a coroutine. Both can finish later, so they hold the form weakly and check its
// state again.
void toast(const std::string& text)
{
    UIExtension::ShowToast(text, UIEquipmentDetail::ToastMs);
}

} // namespace

std::vector<std::string> UIEquipmentDetail::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string text = "Platform.UI.Text";
    return {button, text, text, text, button, text, button, button, text};
}

void UIEquipmentDetail::GetBindComponents(Platform::Engine::GameObject& go)
{
    // The nine widgets stand in the order of BindKinds; a label and a button swapped here would be
    // fetched under the wrong kind.
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_TxtM_Description, m_TxtM_Effect, m_Btn_Equip, m_TxtM_Equip,
                       m_Btn_Break, m_Btn_Discard, m_TxtM_Discard);
}

void UIEquipmentDetail::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    // Each button keeps only a weak pointer to the form. shared_from_this needs an existing shared
    // owner, which is why this is done here and not in a constructor.
    std::weak_ptr<UIEquipmentDetail> weak = std::static_pointer_cast<UIEquipmentDetail>(shared_from_this());
    HookFormButton(m_Btn_Close, weak, &UIEquipmentDetail::Btn_CloseEvent);
    HookFormButton(m_Btn_Discard, weak, &UIEquipmentDetail::Btn_DiscardEvent);
    HookFormButton(m_Btn_Equip, weak, &UIEquipmentDetail::Btn_EquipEvent);
    HookFormButton(m_Btn_Break, weak, &UIEquipmentDetail::Btn_BreakEvent);
}

void UIEquipmentDetail::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    auto arg = userData.As<OpenItemDetailArgs>();
    if (!arg || !arg->ItemStack) {
        // At once, without the fade.
        itemStack = nullptr;
        Close(true, 0.0f, nullptr);
        return;
    }
    itemStack = arg->ItemStack;
    // The type of the stack decides, not a flag in the argument: only a worn piece sits in an
    // EquipmentItemStack.
    isEquipped = std::dynamic_pointer_cast<Items::EquipmentItemStack>(itemStack) != nullptr;
    // Null when the argument's inventory is of another kind or missing; it is later handed on for
    // the damage type check and to the chooser.
    equipmentInventory = std::dynamic_pointer_cast<Items::EquipmentInventory>(arg->ItemInventory);
    ItemForms::SetText(m_TxtM_Discard, isEquipped ? TakeOffText : DiscardText);
    ItemForms::SetText(m_TxtM_Equip, isEquipped ? ReplaceText : EquipText);
    // The discard and break buttons exclude each other. With Mutation set and CanBreak clear, a
    // worn piece shows take-off and replace; with both set it shows break and replace. Without
    // Mutation neither discard nor replace appears.
    ItemForms::Show(m_Btn_Discard, arg->Mutation && !arg->CanBreak);
    ItemForms::Show(m_Btn_Break, arg->CanBreak);
    ItemForms::Show(m_Btn_Equip, isEquipped && arg->Mutation);
    refresh();
}

void UIEquipmentDetail::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    // Releases the stack and also marks the form as showing nothing, so a break that ends after
    // the close finds no matching stack in breakItem.
    itemStack = nullptr;
}

void UIEquipmentDetail::refresh()
{
    const auto item = itemStack ? itemStack->item() : nullptr;
    // Without an item the labels keep their earlier text.
    if (!item) {
        return;
    }
    const auto equip = Items::ItemEquipManager::Instance().GetEquip(item);
    // An item the manager has no equipment for is still shown, with an empty effect text.
    DetailRows::ShowItemRows(item, m_TxtM_Title, m_TxtM_Description, m_TxtM_Effect,
                             equip ? equip->Description() : std::string());
}

void UIEquipmentDetail::Btn_CloseEvent()
{
    Close();
}

void UIEquipmentDetail::Btn_DiscardEvent()
{
    if (!itemStack || !itemStack->item()) {
        return;
    }
    if (isEquipped) {
        // Taking off destroys nothing, so it goes ahead without a question; the count is not used
        // for a worn piece.
        onConfirmDiscard(1);
        return;
    }
    // Neither opener shows an unworn stack with this button. The amount chooser belongs to the
    // trading forms, so a stack of several pieces is asked about here one piece at a time.
    auto line = std::make_shared<DialogueLine>();
    line->text = "确定丢弃物品" + itemStack->item()->Name + " ?";
    line->title = DiscardText;
    std::weak_ptr<UIEquipmentDetail> weak = std::static_pointer_cast<UIEquipmentDetail>(shared_from_this());
    // The dialogue can outlast this form, so the answer locks the weak pointer first and does
    // nothing if the form is gone.
    line->choices.push_back({"确定", [weak]() {
                                 if (auto self = weak.lock()) {
                                     self->onConfirmDiscard(1);
                                 }
                             }});
    // Refusing has no action attached: the stack is untouched and this form stays open.
    line->choices.push_back({"取消", nullptr});
    DialogueHelper::Show(line);
}

void UIEquipmentDetail::onConfirmDiscard(int32_t count)
{
    // Checked again because the answer may come after OnClose has cleared the stack.
    if (!itemStack) {
        return;
    }
    if (isEquipped) {
        auto slot = std::dynamic_pointer_cast<Items::EquipmentItemStack>(itemStack);
        auto knapsack = PlayerKnapsack();
        if (!slot || !knapsack) {
            return;
        }
        // Into the knapsack first: with no room there the piece stays worn and the form open.
        if (Items::EquipmentSwap::TakeOff(*slot, *knapsack) == EquipSwapResult::KnapsackFull) {
            toast(Items::EquipmentSwap::KnapsackFullText);
            return;
        }
    } else {
        itemStack->DiscardItem(count);
    }
    // Reached after a discard and after any take-off result other than a full knapsack.
    Close();
}

// Used twice: handed to the chooser with its arguments, and applied again in OnSelectEquip before
// the swap.
bool UIEquipmentDetail::checkSkillDamage(int32_t damageType) const
{
    return DetailRows::WearerKnowsDamageType(equipmentInventory, damageType);
}

void UIEquipmentDetail::Btn_EquipEvent()
{
    const auto item = itemStack ? itemStack->item() : nullptr;
    auto ui = GameEntry::UI();
    // Replacing needs a worn piece, since its slot names the inventory in which OnSelectEquip puts
    // the new one on.
    if (!item || !isEquipped || !ui) {
        return;
    }
    std::weak_ptr<UIEquipmentDetail> weak = std::static_pointer_cast<UIEquipmentDetail>(shared_from_this());
    // The worn piece's type and subtype go along to describe what is wanted. The two methods are
    // the check on a damage type and the receiver of the pick; the weak pointer goes with them
    // because the chooser may answer after this form is gone.
    auto args = DetailRows::EquipChooserArgs(weak, equipmentInventory, item->ItemType, item->ItemSubType,
                                             &UIEquipmentDetail::checkSkillDamage, &UIEquipmentDetail::OnSelectEquip);
    UIExtension::OpenOrRefocusUIForm(*ui, EUIFormId::UIEquipItemSelector, Object(args));
}

void UIEquipmentDetail::OnSelectEquip(const Items::ItemStackPtr& obj)
{
    auto slot = std::dynamic_pointer_cast<Items::EquipmentItemStack>(itemStack);
    // Confirming the chooser without a pick arrives here as null and changes nothing; this form
    // then stays open.
    if (!obj || obj->Empty() || !isEquipped || !slot) {
        return;
    }
    const auto candidate = obj->item();
    // A damage type of 0 skips the check. With any other value the wearer must know a matching
    // skill, or the notice appears and the form closes with the worn piece still in place.
    if (candidate->DamageType != 0 && !checkSkillDamage(candidate->DamageType)) {
        toast(NoSkillForWeapon);
        Close();
        return;
    }
    auto knapsack = PlayerKnapsack();
    // The swap works on the inventory the slot belongs to, not on equipmentInventory, which may be
    // null.
    auto owner = slot->inventory;
    if (!knapsack || !owner) {
        return;
    }
    // Only a finished swap closes the form. A full knapsack gives a notice and leaves the form
    // open for another try; the other two results leave it open without a notice.
    switch (Items::EquipmentSwap::PutOn(*owner, candidate, *knapsack)) {
    case EquipSwapResult::Done:
        toast(Replaced);
        refresh();
        Close();
        break;
    case EquipSwapResult::KnapsackFull:
        toast(Items::EquipmentSwap::KnapsackFullText);
        break;
    case EquipSwapResult::NotInKnapsack:
    case EquipSwapResult::Refused:
        break;
    }
}

void UIEquipmentDetail::Btn_BreakEvent()
{
    // breakItem reads the item's id without a check of its own, so the item must be known to exist
    // here.
    if (itemStack && itemStack->item()) {
        breakItem(std::static_pointer_cast<UIEquipmentDetail>(shared_from_this()), itemStack).Forget();
    }
}

// Both parameters are taken by value, so the coroutine keeps its own copies while it is suspended.
// The stack stays alive through the wait, but the form does not have to.
Platform::Tasks::Task<void> UIEquipmentDetail::breakItem(std::weak_ptr<UIEquipmentDetail> self,
                                                         Items::ItemStackPtr stack)
{
    // Passes the count of the whole stack, so a stack of 3 sends 3, unlike the discard button,
    // which asks for one piece.
    auto args = Platform::Core::MakeList(Object(static_cast<int32_t>(stack->item()->Id)), Object(stack->Count()));
    const Object answer = co_await Expression::ExpressionExecutor::Execute("BreakItem", "", args, nullptr);
    auto form = self.lock();
    // Closes only on a true answer, and only if the form still shows the same stack. If it was
    // closed or opened on another stack during the wait, it is left alone; an answer that is not a
    // bool counts as no.
    if (form && answer.Is<bool>() && answer.Get<bool>() && form->itemStack == stack) {
        form->Close();
    }
}

} // namespace HotfixGamePlay::UI
