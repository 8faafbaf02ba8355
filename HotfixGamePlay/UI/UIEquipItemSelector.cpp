// The equipment chooser.
#include "HotfixGamePlay/UI/UIEquipItemSelector.h"

#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Items/EquipmentItemStack.h"
#include "HotfixGamePlay/Items/ItemEquipManager.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/UI/UIEquipCards.h"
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

constexpr int32_t kEquipmentItemType = 2;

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
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    using Platform::UI::Text;
    m_Btn_Close = tool->GetBindComponent<UIButtonSuper>(0);
    m_TxtM_Title = tool->GetBindComponent<Text>(1);
    m_VGridS_Items = tool->GetBindComponent<Platform::UI::LoopListView>(2);
    m_SRect_EquipDesc = tool->GetBindComponent<Platform::UI::ScrollRect>(3);
    m_TxtM_EquipDesc = tool->GetBindComponent<Text>(4);
    m_Btn_Confirm = tool->GetBindComponent<UIButtonSuper>(5);
    m_TxtM_Confirm = tool->GetBindComponent<Text>(6);
}

void UIEquipItemSelector::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    std::weak_ptr<UIEquipItemSelector> weak = std::static_pointer_cast<UIEquipItemSelector>(shared_from_this());
    if (m_VGridS_Items) {
        try {
            m_VGridS_Items->InitListView(
                0,
                [weak](Platform::UI::LoopListView& list, int index) -> std::shared_ptr<Platform::UI::LoopListViewItem> {
                    auto self = weak.lock();
                    return self ? self->OnGetItemByRowColumn(list, index) : nullptr;
                });
        } catch (const std::exception& e) {
            Platform::Core::Log::Error(std::string("The equipment chooser's grid cannot start: ") + e.what());
        }
    }
    const auto hook = [weak](const std::shared_ptr<UIButtonSuper>& button, void (UIEquipItemSelector::*handler)()) {
        if (!button) {
            return;
        }
        button->onClick().AddListener([weak, handler]() {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                ((*self).*handler)();
            }
        });
    };
    hook(m_Btn_Close, &UIEquipItemSelector::Btn_CloseEvent);
    hook(m_Btn_Confirm, &UIEquipItemSelector::Btn_ConfirmEvent);
}

void UIEquipItemSelector::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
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
    if (!stack || stack->Empty() || !stack->item()) {
        return false;
    }
    if (param->predictFunc) {
        return param->predictFunc(stack);
    }
    const auto& types = param->allowedSubItemTypes;
    return std::find(types.begin(), types.end(), stack->item()->ItemSubType) != types.end() &&
           stack->item()->ItemType == param->allowedItemType;
}

void UIEquipItemSelector::initSelection()
{
    selected = nullptr;
    items.clear();
    auto engine = Life::LifeEngine::GetInstance();
    auto life = engine ? engine->lifeData() : nullptr;
    if (life && life->knapsackInventory) {
        for (const auto& stack : life->knapsackInventory->Stacks()) {
            if (isItemValid(stack)) {
                items.push_back(stack);
            }
        }
    }
    if (items.empty()) {
        Close(true, 0.0f, nullptr);
        UIExtension::ShowToast(NothingToChoose, ToastMs);
        return;
    }
    if (m_VGridS_Items && m_VGridS_Items->initialized()) {
        m_VGridS_Items->SetListItemCount(static_cast<int>(items.size()), true);
        m_VGridS_Items->RefreshAllShownItem();
    }
    if (m_TxtM_EquipDesc) {
        m_TxtM_EquipDesc->SetText("");
    }
}

std::shared_ptr<Platform::UI::LoopListViewItem>
UIEquipItemSelector::OnGetItemByRowColumn(Platform::UI::LoopListView& list, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= items.size()) {
        return nullptr;
    }
    const Items::ItemStackPtr stack = items[static_cast<size_t>(index)];
    auto item = list.NewListViewItem(CellTemplate);
    auto go = item ? item->gameObject() : nullptr;
    if (!go) {
        return item;
    }
    EquipCards::BindItemStack(*go, stack, true);
    if (auto image = go->GetComponent<Platform::UI::Image>()) {
        const auto& taken = param ? param->selected : std::vector<Items::ItemStackPtr>{};
        if (std::find(taken.begin(), taken.end(), stack) != taken.end()) {
            image->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
        } else if (stack == selected) {
            image->SetColor({1.0f, 0.932f, 0.0f, 1.0f});
        } else {
            image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
    if (auto button = go->GetComponent<UIButtonSuper>()) {
        button->onClick().RemoveAllListeners();
        std::weak_ptr<UIEquipItemSelector> weak = std::static_pointer_cast<UIEquipItemSelector>(shared_from_this());
        button->onClick().AddListener([weak, stack]() {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                self->onSelectItem(stack);
            }
        });
    }
    return item;
}

void UIEquipItemSelector::onSelectItem(const Items::ItemStackPtr& from)
{
    selected = from;
    if (m_VGridS_Items && m_VGridS_Items->initialized()) {
        m_VGridS_Items->RefreshAllShownItem();
    }
    const auto item = from ? from->item() : nullptr;
    if (!item || item->ItemType != kEquipmentItemType || !param) {
        return;
    }
    Items::ItemStackPtr worn;
    if (param->EquipmentInventory) {
        for (const auto& stack : param->EquipmentInventory->Stacks()) {
            auto slot = std::dynamic_pointer_cast<Items::EquipmentItemStack>(stack);
            if (slot && static_cast<int32_t>(slot->equipmentType) == item->ItemSubType) {
                worn = slot;
                break;
            }
        }
    }
    const std::string oldText = !worn || worn->Empty() ? std::string() : "原属性\n" + equipDescription(worn->item());
    const std::string newText = std::string(oldText.empty() ? "装备属性" : "新属性") + "\n" + equipDescription(item);
    if (m_TxtM_EquipDesc) {
        m_TxtM_EquipDesc->SetText(oldText + " \n\n" + newText);
    }
    if (m_SRect_EquipDesc) {
        m_SRect_EquipDesc->SetVerticalNormalizedPosition(1.0f);
    }
}

void UIEquipItemSelector::Btn_ConfirmEvent()
{
    // Taken before the close: the opener may open this form again from its answer.
    auto answer = param ? param->onSelect : nullptr;
    auto chosen = selected;
    if (answer) {
        answer(chosen);
    }
    Close();
}

void UIEquipItemSelector::Btn_CloseEvent()
{
    Close();
}

} // namespace HotfixGamePlay::UI
