// The storeroom form.
#include "HotfixGamePlay/UI/UIInventoryPanel.h"

#include "HotfixCommon/Config/ConfigEnums.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Items/ItemUsageManager.h"
#include "HotfixGamePlay/Items/UsableItemStack.h"
#include "HotfixGamePlay/UI/ListFormBinding.h"
#include "HotfixGamePlay/UI/OpenItemDetailArgs.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemCards.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>

namespace HotfixGamePlay::UI {

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;

namespace {

// Shows the stacks of one inventory in a grid, filtered by the chosen tab, and opens a detail form
// for a clicked stack. OnOpen takes the inventory from the opening data and starts following its
// changes; each change, like each tab click, ends in refresh, which rebuilds the filtered list,
// the space text, the grid and the tab colours from the inventory and itemType. Closing ends the
// following and drops the list. The kind of item decides which detail form a click opens.
constexpr int32_t kAll = 0;

int32_t typeOf(const Items::ItemStackPtr& stack)
{
    // -1 marks a stack without an item and differs from kAll, so such a stack is not mistaken for
    // the all tab's value.
    return stack && stack->item() ? stack->item()->ItemType : -1;
}

} // namespace

std::vector<std::string> UIInventoryPanel::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string text = "Platform.UI.Text";
    // Ten kinds in the order GetBindComponents binds them: close button, title, five tab buttons,
    // grid, empty notice, space text. Both lists have to change together.
    return {button, text, button, button, button, button, button, "Platform.UI.LoopListView", text, text};
}

void UIInventoryPanel::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_Btn_Basic, m_Btn_Equip, m_Btn_Medicine, m_Btn_Material,
                       m_Btn_Skill, m_VGridS_Items, m_TxtM_Empty, m_TxtM_StackState);
}

void UIInventoryPanel::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    std::weak_ptr<UIInventoryPanel> weak = std::static_pointer_cast<UIInventoryPanel>(shared_from_this());
    HookFormButton(m_Btn_Close, weak, &UIInventoryPanel::Btn_CloseEvent);
    HookFormButton(m_Btn_Basic, weak, &UIInventoryPanel::Btn_BasicEvent);
    HookFormButton(m_Btn_Equip, weak, &UIInventoryPanel::Btn_EquipEvent);
    HookFormButton(m_Btn_Medicine, weak, &UIInventoryPanel::Btn_MedicineEvent);
    HookFormButton(m_Btn_Material, weak, &UIInventoryPanel::Btn_MaterialEvent);
    HookFormButton(m_Btn_Skill, weak, &UIInventoryPanel::Btn_SkillEvent);
    // A grid that is already running is not started a second time.
    if (m_VGridS_Items && !m_VGridS_Items->initialized()) {
        StartFormList(m_VGridS_Items, weak, &UIInventoryPanel::OnGetItemByIndex, "storeroom grid");
    }
}

void UIInventoryPanel::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    // Comes before the new inventory is taken, while m_Inventory and m_ChangeListener still belong
    // to the old one. Without it, a form opened twice with no close between could go on following
    // the first inventory.
    stopListening();
    if (!TakeInventory(std::static_pointer_cast<UIInventoryPanel>(shared_from_this()), userData,
                       &UIInventoryPanel::m_Inventory, m_ChangeListener, &UIInventoryPanel::refresh)) {
        ItemForms::CloseRefused(*this);
        return;
    }
    // Puts the default title back at each opening, so a title given through SetTitle has to be set
    // after the form is open.
    ItemForms::SetText(m_TxtM_Title, Title);
    refresh();
}

void UIInventoryPanel::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    stopListening();
}

void UIInventoryPanel::stopListening()
{
    StopFollowingInventory(m_Inventory, m_ChangeListener);
    // The filtered list holds shared pointers, so clearing it lets go of the stacks of an
    // inventory no longer followed.
    list.clear();
}

void UIInventoryPanel::SetTitle(const std::string& title)
{
    ItemForms::SetText(m_TxtM_Title, title);
}

bool UIInventoryPanel::isItemStackValid(const Items::ItemStackPtr& stack) const
{
    if (!stack || stack->Empty() || !stack->item()) {
        return false;
    }
    // The tab for everything lets any item type through; the others need an exact match.
    return itemType == kAll || typeOf(stack) == itemType;
}

void UIInventoryPanel::refresh()
{
    list.clear();
    // Counts apart from the filter. With a capacity of 20 and five filled stacks, two of them
    // medicine, the medicine tab lists two cards while the text reads 5/20. A stack that is not
    // empty but has no item counts as used and is not listed.
    int32_t used = 0;
    if (m_Inventory) {
        for (const auto& stack : m_Inventory->Stacks()) {
            if (stack && !stack->Empty()) {
                ++used;
            }
            if (isItemStackValid(stack)) {
                list.push_back(stack);
            }
        }
    }
    // Stacks in use over the whole inventory, whatever the tab.
    ItemForms::SetText(m_TxtM_StackState,
                       "空间 " + std::to_string(used) + "/" + std::to_string(m_Inventory ? m_Inventory->Capacity : 0));
    // Runs after the list is complete, because the grid fetches its cards from it by index; a
    // count of zero is what the empty notice is for.
    RebindRowsOrEmpty(m_VGridS_Items, m_TxtM_Empty, list.size());
    updateTabState();
}

void UIInventoryPanel::updateTabState()
{
    // Each pair must agree with the type its button's handler passes to showTab, or the wrong tab
    // would be highlighted. The pairs point at the button members rather than copying the shared
    // pointers.
    const std::pair<const std::shared_ptr<UIButtonSuper>*, int32_t> tabs[] = {
        {&m_Btn_Basic, kAll},
        {&m_Btn_Equip, static_cast<int32_t>(cfg::ItemType::Equipment)},
        {&m_Btn_Medicine, static_cast<int32_t>(cfg::ItemType::Medicine)},
        {&m_Btn_Material, static_cast<int32_t>(cfg::ItemType::Material)},
        {&m_Btn_Skill, static_cast<int32_t>(cfg::ItemType::Book)},
    };
    for (const auto& [button, type] : tabs) {
        // A tab whose widget was not bound is skipped, and the others are still coloured.
        if (!*button) {
            continue;
        }
        auto go = (*button)->gameObject();
        auto image = go ? go->GetComponent<Platform::UI::Image>() : nullptr;
        if (image) {
            // The chosen tab wears its button's pressed colour permanently, the rest their normal
            // one. All are set each time, which also clears the former choice.
            const auto& colours = (*button)->colors();
            image->SetColor(type == itemType ? colours.pressedColor : colours.normalColor);
        }
    }
}

void UIInventoryPanel::showTab(int32_t type)
{
    // Set before refresh, which reads it for both the filter and the tab colours. Opening and
    // closing leave it alone, so the form comes back on the tab used last.
    itemType = type;
    refresh();
}

void UIInventoryPanel::Btn_CloseEvent()
{
    Close();
}

void UIInventoryPanel::Btn_BasicEvent()
{
    showTab(kAll);
}

void UIInventoryPanel::Btn_EquipEvent()
{
    showTab(static_cast<int32_t>(cfg::ItemType::Equipment));
}

void UIInventoryPanel::Btn_MedicineEvent()
{
    showTab(static_cast<int32_t>(cfg::ItemType::Medicine));
}

void UIInventoryPanel::Btn_MaterialEvent()
{
    showTab(static_cast<int32_t>(cfg::ItemType::Material));
}

void UIInventoryPanel::Btn_SkillEvent()
{
    // The skill tab lists items of type Book.
    showTab(static_cast<int32_t>(cfg::ItemType::Book));
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIInventoryPanel::OnGetItemByIndex(Platform::UI::LoopListView& grid,
                                                                                   int index)
{
    std::weak_ptr<UIInventoryPanel> weak = std::static_pointer_cast<UIInventoryPanel>(shared_from_this());
    return NewCardRow<Card_Item_2>(grid, list, index, CardTemplate, [&weak](Card_Item_2& card, const auto& stack) {
        card.BindItemStack(stack);
        // The click is hooked anew each time a card is filled, bound to the stack it shows now, so
        // a reused card does not open its former stack.
        RehookRowClick(card.CardButton(), weak, &UIInventoryPanel::onItemClick, stack);
    });
}

Items::ItemStackPtr UIInventoryPanel::toUsableStack(const Items::ItemStackPtr& stack)
{
    // Null if no inventory is held; the caller then keeps the original stack.
    return m_Inventory ? Items::UsableItemStack::ReplaceInInventory(*m_Inventory, stack) : nullptr;
}

void UIInventoryPanel::onItemClick(const Items::ItemStackPtr& stack)
{
    auto ui = GameEntry::UI();
    if (!ui || !stack || !stack->item()) {
        return;
    }
    auto args = std::make_shared<OpenItemDetailArgs>();
    args->ItemStack = stack;
    args->Mutation = true;
    // Equipment is settled first, so it gets its own form and the usage lookup below is not
    // reached for it.
    if (typeOf(stack) == static_cast<int32_t>(cfg::ItemType::Equipment)) {
        args->CanBreak = true;
        UIExtension::OpenUIForm(*ui, HotfixCommon::EUIFormId::UIEquipmentDetail, Object(args));
        return;
    }
    auto usage = Items::ItemUsageManager::Instance().GetUsage(stack->item());
    if (usage && usage->Usable()) {
        // A stack that is already usable is passed on as it is. Any other is exchanged through the
        // inventory first; if that fails, a warning is logged and the usage form still opens, with
        // the original stack.
        if (!std::dynamic_pointer_cast<Items::UsableItemStack>(stack)) {
            if (auto usable = toUsableStack(stack)) {
                args->ItemStack = usable;
            } else {
                Platform::Core::Log::Warning("The stack of " + stack->item()->Name + " could not be made usable");
            }
        }
        UIExtension::OpenUIForm(*ui, HotfixCommon::EUIFormId::UIUsageDetail, Object(args));
        return;
    }
    // What is left, neither equipment nor usable, gets the plain detail form.
    UIExtension::OpenUIForm(*ui, HotfixCommon::EUIFormId::UIItemDetail, Object(args));
}

} // namespace HotfixGamePlay::UI
