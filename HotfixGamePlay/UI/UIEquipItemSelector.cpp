// The equipment chooser.
#include "HotfixGamePlay/UI/UIEquipItemSelector.h"

#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Items/EquipmentItemStack.h"
#include "HotfixGamePlay/Items/ItemEquipManager.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/UI/ListFormBinding.h"
#include "HotfixGamePlay/UI/UIEquipCards.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Controls/ScrollRect.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>

namespace HotfixGamePlay::UI {

using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;

namespace {

// Lets the player pick one stack from the knapsack and returns it to the opener through a
// callback. OnOpen stores the arguments and initSelection collects the stacks the opener's
// conditions admit; the grid then builds its cells from items. A click goes to onSelectItem, which
// records the pick and writes the comparison text, and Btn_ConfirmEvent passes the pick on. The
// members param, items and selected are shared by all these steps, so param must be set before the
// stacks are collected.
constexpr int32_t kEquipmentItemType = 2;

// Gives an empty string both for a missing item and for an item the equip manager has no equipment
// for, so callers can append the result without a check.
std::string equipDescription(const Items::GameItemPtr& item)
{
    const auto equip = item ? Items::ItemEquipManager::Instance().GetEquip(item) : nullptr;
    return equip ? equip->Description() : std::string();
}

} // namespace

std::vector<std::string> UIEquipItemSelector::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string text = "Platform.UI.Text";
    return {button, text, "Platform.UI.LoopListView", "Platform.UI.ScrollRect", text, button, text};
}

void UIEquipItemSelector::GetBindComponents(Platform::Engine::GameObject& go)
{
    // Same order as the seven kinds in BindKinds, since each widget is fetched by its position.
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_VGridS_Items, m_SRect_EquipDesc, m_TxtM_EquipDesc,
                       m_Btn_Confirm, m_TxtM_Confirm);
}

void UIEquipItemSelector::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    std::weak_ptr<UIEquipItemSelector> weak = std::static_pointer_cast<UIEquipItemSelector>(shared_from_this());
    if (m_VGridS_Items) {
        StartFormList(m_VGridS_Items, weak, &UIEquipItemSelector::OnGetItemByRowColumn, "equipment chooser's grid");
    }
    HookFormButton(m_Btn_Close, weak, &UIEquipItemSelector::Btn_CloseEvent);
    HookFormButton(m_Btn_Confirm, weak, &UIEquipItemSelector::Btn_ConfirmEvent);
}

void UIEquipItemSelector::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    // Stored before the check, so a refused opening also drops the arguments of an earlier one,
    // and with them the earlier callback.
    param = userData.As<OpenEquipItemSelectorArgs>();
    if (!param) {
        Close(true, 0.0f, nullptr);
        return;
    }
    try {
        initSelection();
    } catch (const std::exception& e) {
        Platform::Core::Log::Warning(std::string("The equipment chooser could not list the knapsack: ") + e.what());
    }
}

bool UIEquipItemSelector::isItemValid(const Items::ItemStackPtr& stack) const
{
    // Dereferences param without a check; it relies on OnOpen having returned early when the
    // argument was of another type.
    return ChooserOffers(*param, stack);
}

void UIEquipItemSelector::initSelection()
{
    // Cleared first, otherwise a pick from an earlier opening could be confirmed and handed to the
    // new opener.
    selected = nullptr;
    CollectStacks(items, PlayerKnapsack(), [this](const Items::ItemStackPtr& stack) { return isItemValid(stack); });
    // With nothing to offer the form closes without a fade and only the notice tells why; the grid
    // is not rebound.
    if (items.empty()) {
        Close(true, 0.0f, nullptr);
        UIExtension::ShowToast(NothingToChoose, ToastMs);
        return;
    }
    RebindRows(m_VGridS_Items, items.size(), true);
    if (m_TxtM_EquipDesc) {
        // Nothing is picked yet, so the text of an earlier comparison must go.
        m_TxtM_EquipDesc->SetText("");
    }
}

std::shared_ptr<Platform::UI::LoopListViewItem>
UIEquipItemSelector::OnGetItemByRowColumn(Platform::UI::LoopListView& list, int index)
{
    std::weak_ptr<UIEquipItemSelector> weak = std::static_pointer_cast<UIEquipItemSelector>(shared_from_this());
    // The lambda borrows the local weak by reference, so it may run only during this call and must
    // not be stored.
    return NewListRow(
        list, items, index, CellTemplate, [this, &weak](Platform::Engine::GameObject& go, const auto& stack) {
            EquipCards::BindItemStack(go, stack, true);
            // Two separate marks: the stack is among those the opener passed as selected, or it is
            // the current pick. The pick is compared by pointer, so two stacks of the same item
            // are told apart.
            TintChooserCell(go, param && Holds(param->selected, stack), stack == selected);
            // The list reuses its cells, so the click has to be tied to the new stack each time a
            // cell is filled.
            RehookHeldRowClick(go.GetComponent<UIButtonSuper>(), weak, &UIEquipItemSelector::onSelectItem, stack);
        });
}

void UIEquipItemSelector::onSelectItem(const Items::ItemStackPtr& from)
{
    // Set before the refresh, because the cells compare their stack with this member to choose
    // their tint.
    selected = from;
    if (m_VGridS_Items && m_VGridS_Items->initialized()) {
        m_VGridS_Items->RefreshAllShownItem();
    }
    const auto item = from ? from->item() : nullptr;
    // The pick stands even when this returns; only the comparison text is left as it was.
    if (!item || item->ItemType != kEquipmentItemType || !param) {
        return;
    }
    Items::ItemStackPtr worn;
    if (param->EquipmentInventory) {
        for (const auto& stack : param->EquipmentInventory->Stacks()) {
            auto slot = std::dynamic_pointer_cast<Items::EquipmentItemStack>(stack);
            // The slot is found by number: a candidate with ItemSubType 3 is compared with the
            // slot whose equipmentType converts to 3. Stacks that are not equipment slots fail the
            // cast and are passed over, and the first match ends the search.
            if (slot && static_cast<int32_t>(slot->equipmentType) == item->ItemSubType) {
                worn = slot;
                break;
            }
        }
    }
    // An empty slot counts as nothing worn. The candidate's heading is then "装备属性"; with a worn
    // piece the text has two parts, headed "原属性" and "新属性".
    const std::string oldText = !worn || worn->Empty() ? std::string() : "原属性\n" + equipDescription(worn->item());
    const std::string newText = std::string(oldText.empty() ? "装备属性" : "新属性") + "\n" + equipDescription(item);
    if (m_TxtM_EquipDesc) {
        m_TxtM_EquipDesc->SetText(oldText + " \n\n" + newText);
    }
    if (m_SRect_EquipDesc) {
        // 1 is the top of the scroll range, so a new text is read from its beginning.
        m_SRect_EquipDesc->SetVerticalNormalizedPosition(1.0f);
    }
}

void UIEquipItemSelector::Btn_ConfirmEvent()
{
    // Taken before the close: the opener may open this form again from its answer.
    auto answer = param ? param->onSelect : nullptr;
    auto chosen = selected;
    if (answer) {
        // Called with null too when nothing was picked, so the opener's callback has to accept
        // that.
        answer(chosen);
    }
    Close();
}

void UIEquipItemSelector::Btn_CloseEvent()
{
    // Leaves without calling onSelect, so the opener gets no answer at all.
    Close();
}

} // namespace HotfixGamePlay::UI
