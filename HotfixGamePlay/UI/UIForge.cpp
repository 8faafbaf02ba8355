// The forge forms.
#include "HotfixGamePlay/UI/UIForge.h"

#include "HotfixCommon/Config/ConfigEnums.h"
#include "HotfixCommon/Config/TbForgeRule.h"
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/UI/ModalFormBinding.h"
#include "HotfixGamePlay/UI/OpenForgeItemSelectorArgs.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemCards.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Controls/Dropdown.h"
#include "Platform/UI/Controls/Toggle.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>

namespace HotfixGamePlay::UI {

using HotfixCommon::EUIFormId;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;

namespace {

// The forge type whose display name is `name` (the table's names, and the weapon forge's own
// option), or 0 when no type has it.
int32_t forgeTypeNamed(const std::string& name)
{
    // The table is searched first and the weapon option is only the fallback: if the table named a
    // type with the same label, the table's type would win.
    for (const auto& [type, label] : cfg::TbForgeRule::ForgeTypeName()) {
        if (label == name) {
            return type;
        }
    }
    return name == UIForge::WeaponOptionName ? static_cast<int32_t>(cfg::ForgeType::Weapon) : 0;
}

} // namespace

std::vector<std::string> UIForge::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string text = "Platform.UI.Text";
    // The order is the binding contract with GetBindComponents, which assigns the widgets by
    // index. The three leading entries are the close button and the two texts.
    return {button, text, text, "Platform.UI.Dropdown", "Platform.UI.LoopListView", button, "Platform.UI.Toggle"};
}

void UIForge::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_TxtM_Description, m_TDrop_ForgeType, m_HListS_Selection,
                       m_Btn_Confirm, m_Tog_Multiple);
}

int UIForge::SlotCount(int32_t forgeType)
{
    // Every change of forge type goes through this number: resetSlots sizes both the selection and
    // the card list by it.
    return forgeType == static_cast<int32_t>(cfg::ForgeType::ZhiYao) ? 3 : 1;
}

void UIForge::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    // The callbacks below capture this weak pointer, so the widgets do not keep the form alive.
    const auto weak = ModalForm::Start(*this);
    // A list that is already set up is not started a second time.
    if (m_HListS_Selection && !m_HListS_Selection->initialized()) {
        StartFormList(m_HListS_Selection, weak, &UIForge::OnGetItemByIndex, "forge slots' list");
        // Tested again because the start may not have succeeded. The single row is a placeholder
        // until OnOpen: nothing is selected yet, so OnGetItemByIndex finds index 0 out of range
        // and gives the empty card.
        if (m_HListS_Selection->initialized()) {
            m_HListS_Selection->SetListItemCount(1, true);
        }
    }
    if (m_TDrop_ForgeType) {
        m_TDrop_ForgeType->onValueChanged().AddListener([weak](int optionIdx) {
            // Holding the pointer is not enough: the form object can still be referenced after the
            // engine has destroyed it, so both are checked.
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                self->onForgeTypeChange(optionIdx);
            }
        });
    }
}

void UIForge::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    if (auto args = userData.As<OpenForgeArgs>()) {
        // The opener's object is kept, not a copy, and onForgeTypeChange writes the chosen type
        // into it. An opener that reuses its arguments therefore sees the last choice.
        param = args;
        initSelection();
    }
}

void UIForge::initSelection()
{
    // Done before the dropdown is touched, so the slots fit the type even when there is no
    // dropdown or its value does not change.
    resetSlots();
    if (!m_TDrop_ForgeType) {
        return;
    }
    // -1 (the dropdown shows its first option) when no option names the form's forge type.
    int value = -1;
    const auto& options = m_TDrop_ForgeType->options();
    for (size_t i = 0; i < options.size(); ++i) {
        const int32_t type = forgeTypeNamed(options[i]);
        // The test for 0 matters: an option with an unknown label also yields 0 and would
        // otherwise match a form opened with type 0.
        if (type != 0 && type == param->ForgeType) {
            value = static_cast<int>(i);
            break;
        }
    }
    m_TDrop_ForgeType->SetValue(value);
}

void UIForge::onForgeTypeChange(int optionIdx)
{
    // The sign is checked before the cast, since -1, which initSelection can set, would turn into
    // a huge unsigned index.
    if (!param || !m_TDrop_ForgeType || optionIdx < 0 ||
        static_cast<size_t>(optionIdx) >= m_TDrop_ForgeType->options().size()) {
        return;
    }
    const int32_t type = forgeTypeNamed(m_TDrop_ForgeType->options()[static_cast<size_t>(optionIdx)]);
    // An option that names no forge type leaves the type and the picked stacks untouched.
    if (type == 0) {
        return;
    }
    param->ForgeType = type;
    // The new type may have another number of slots than the one opened with: the list follows it,
    // so that every slot can be filled and none beyond the type's own is shown.
    resetSlots();
}

void UIForge::resetSlots()
{
    const int slots = param ? SlotCount(param->ForgeType) : 1;
    // Earlier picks are dropped, as the chooser filtered them for the previous type. Medicine
    // making gives three nulls, any other type one. This comes before the list is resized, because
    // the list reads this vector when it builds a card.
    selected.assign(static_cast<size_t>(slots), nullptr);
    if (m_HListS_Selection && m_HListS_Selection->initialized()) {
        m_HListS_Selection->SetListItemCount(slots, true);
    }
    refresh();
}

void UIForge::refresh()
{
    if (m_HListS_Selection && m_HListS_Selection->initialized()) {
        m_HListS_Selection->RefreshAllShownItem();
    }
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIForge::OnGetItemByIndex(Platform::UI::LoopListView& list, int idx)
{
    if (idx < 0) {
        return nullptr;
    }
    const Items::ItemStackPtr stack =
        static_cast<size_t>(idx) < selected.size() ? selected[static_cast<size_t>(idx)] : nullptr;
    // A slot can still hold a stack whose content is gone; it is drawn as empty, like a null one.
    const bool filled = stack && !stack->Empty();
    auto item = list.NewListViewItem(filled ? FilledTemplate : EmptyTemplate);
    auto go = item ? item->gameObject() : nullptr;
    if (!go) {
        return item;
    }
    std::weak_ptr<UIForge> weak = std::static_pointer_cast<UIForge>(shared_from_this());
    // The click carries the slot index, so a card shown for another slot needs its handler set
    // again. Empty and filled cards both open the chooser, which lets a filled slot be changed.
    ItemForms::Rehook(go->GetComponent<UIButtonSuper>(), [weak, idx]() {
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
            self->onOpenSelectList(idx);
        }
    });
    if (filled) {
        if (auto card = go->GetComponent<Card_Item_3>()) {
            card->BindItemStack(stack, true);
        }
    }
    ModalForm::SizeSlot(*go, SlotWidth, SlotHeight);
    return item;
}

void UIForge::onOpenSelectList(int idx)
{
    auto ui = GameEntry::UI();
    if (!ui || !param) {
        return;
    }
    auto args = std::make_shared<OpenForgeItemSelectorArgs>();
    // One slot takes one stack, and onSelect accepts only an answer of exactly one.
    args->count = 1;
    std::weak_ptr<UIForge> weak = std::static_pointer_cast<UIForge>(shared_from_this());
    // The slot index travels with the request, as the chooser's answer does not say which slot
    // asked.
    args->onSelect = [weak, idx](const std::vector<Items::ItemStackPtr>& list) {
        if (auto self = weak.lock()) {
            self->onSelect(list, idx);
        }
    };
    // The stacks of the other slots show grey in the chooser.
    for (const auto& stack : selected) {
        if (stack) {
            args->selected.push_back(stack);
        }
    }
    // Worked out at each opening, so the filter follows the forge type chosen at that moment.
    args->allowedSubItemTypes = getValidMaterialSubType();
    args->allowedItemType = MaterialItemType;
    UIExtension::OpenOrRefocusUIForm(*ui, EUIFormId::UIForgeItemSelector, Object(args));
}

bool UIForge::isForgeRuleValid(const cfg::GameForgeRule& rule) const
{
    // Without a param no rule matches, so no sub-type is gathered.
    return param && rule.ForgeType == param->ForgeType;
}

std::vector<int32_t> UIForge::getValidMaterialSubType() const
{
    std::vector<int32_t> subTypes;
    const auto tables = Items::ItemConfig::Tables();
    if (!tables || !tables->TbForgeRule) {
        return subTypes;
    }
    for (const auto& rule : tables->TbForgeRule->DataList()) {
        if (!rule || !isForgeRuleValid(*rule)) {
            continue;
        }
        for (const int32_t subType : rule->RequiredSubItemType) {
            // The linear search removes duplicates while keeping table order: rules that require
            // {1, 2} and {2, 3} give {1, 2, 3}.
            if (std::find(subTypes.begin(), subTypes.end(), subType) == subTypes.end()) {
                subTypes.push_back(subType);
            }
        }
    }
    return subTypes;
}

// The forge type may have changed since the chooser was opened, so the index is checked against
// the present slots. An answer for slot 2 of medicine making is dropped once the form has a
// one-slot type, where the size is 1.
void UIForge::onSelect(const std::vector<Items::ItemStackPtr>& from, int idx)
{
    // Confirming the chooser with nothing picked leaves the slot as it was.
    if (from.size() != 1 || idx < 0 || static_cast<size_t>(idx) >= selected.size()) {
        return;
    }
    selected[static_cast<size_t>(idx)] = from.front();
    refresh();
}

void UIForge::Btn_CloseEvent()
{
    Close();
}

void UIForge::Btn_ConfirmEvent()
{
    if (!param) {
        return;
    }
    // Records each slot's item before forging, with null for an empty slot, so that index i means
    // the same slot here and in the selection. The list sent to the command leaves out empty slots
    // and cannot serve for this comparison.
    std::vector<Items::GameItemPtr> before;
    Platform::Core::ObjectList stacks;
    for (const auto& stack : selected) {
        before.push_back(stack ? stack->item() : nullptr);
        if (stack && !stack->Empty()) {
            stacks.push_back(Object(stack));
        }
    }
    auto args = std::make_shared<Platform::Core::ObjectList>();
    // The command takes its arguments by position: forge type, stacks, then the toggle as 1 or 0.
    // A missing toggle counts as 0.
    args->push_back(Object(param->ForgeType));
    args->push_back(Object(std::move(stacks)));
    args->push_back(Object(static_cast<int32_t>(m_Tog_Multiple && m_Tog_Multiple->isOn() ? 1 : 0)));
    // "DoForge" does all its work before it returns: the slots can be checked right after.
    Expression::ExpressionExecutor::Execute("DoForge", "", args, nullptr).Forget();
    for (size_t i = 0; i < selected.size(); ++i) {
        const auto& stack = selected[i];
        // A slot is cleared when its stack no longer holds the item it had. With items a, none and
        // b before, and a used up, slot 0 differs and is emptied, slot 1 is null both times, and
        // slot 2 still holds b and keeps its stack. A stack that only shrank keeps its item and
        // stays.
        if ((stack ? stack->item() : nullptr) != before[i]) {
            selected[i] = nullptr;
        }
    }
    // Redraws even if no slot was cleared, since a stack that stays may have a new count to show.
    refresh();
}

} // namespace HotfixGamePlay::UI
