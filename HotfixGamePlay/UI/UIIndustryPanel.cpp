// The industry forms.
#include "HotfixGamePlay/UI/UIIndustryPanel.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Items/IndustryStore.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/Industry_Item.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "HotfixGamePlay/Utils/GameEventHelper.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using HotfixCommon::ConstantUI;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;
using Platform::Tasks::Task;

namespace {

template <typename Form>
void hookButton(const std::shared_ptr<Form>& form, const std::shared_ptr<UIButtonSuper>& button,
                void (Form::*handler)())
{
    if (!button) {
        return;
    }
    std::weak_ptr<Form> weak = form;
    button->onClick().AddListener([weak, handler]() {
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
            ((*self).*handler)();
        }
    });
}

template <typename Form>
void initList(const std::shared_ptr<Form>& form, const std::shared_ptr<Platform::UI::LoopListView>& list,
              std::shared_ptr<Platform::UI::LoopListViewItem> (Form::*builder)(Platform::UI::LoopListView&, int))
{
    if (!list) {
        return;
    }
    std::weak_ptr<Form> weak = form;
    try {
        list->InitListView(0, [weak, builder](Platform::UI::LoopListView& view, int index) {
            auto self = weak.lock();
            return self ? ((*self).*builder)(view, index) : nullptr;
        });
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(std::string("The industry list cannot start: ") + e.what());
    }
}

void showCount(const std::shared_ptr<Platform::UI::LoopListView>& list, size_t count)
{
    if (list && list->initialized()) {
        list->SetListItemCount(static_cast<int>(count), true);
        list->RefreshAllShownItem();
    }
}

} // namespace

// ---- owned industries ----

std::vector<std::string> UIIndustryPanel::BindKinds() const
{
    return {"Main.Runtime.UIButtonSuper", "Platform.UI.Text", "Platform.UI.LoopListView", "Main.Runtime.UIButtonSuper",
            "Platform.UI.Text"};
}

void UIIndustryPanel::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    m_Btn_Close = tool->GetBindComponent<UIButtonSuper>(0);
    m_TxtM_Title = tool->GetBindComponent<Platform::UI::Text>(1);
    m_VListS_Industry = tool->GetBindComponent<Platform::UI::LoopListView>(2);
    m_Btn_Refresh = tool->GetBindComponent<UIButtonSuper>(3);
    m_TxtM_Refresh = tool->GetBindComponent<Platform::UI::Text>(4);
}

void UIIndustryPanel::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    auto self = std::static_pointer_cast<UIIndustryPanel>(shared_from_this());
    initList(self, m_VListS_Industry, &UIIndustryPanel::OnGetItemByIndex);
    hookButton(self, m_Btn_Close, &UIIndustryPanel::Btn_CloseEvent);
    hookButton(self, m_Btn_Refresh, &UIIndustryPanel::Btn_RefreshEvent);
    // Kept for the form object's life: a closed panel follows the changes too.
    m_OnIndustryChange = Main::Runtime::RegistFunction::Bind(self, &UIIndustryPanel::onIndustryChange);
    if (auto messenger = GameEntry::Messenger()) {
        messenger->RegisterEvent(EventName::GAME_INDUSTRY_CHANGE, m_OnIndustryChange);
    }
}

bool UIIndustryPanel::IndustryList(const Object& data, std::vector<Items::IndustryItemPtr>& out)
{
    if (!data.Is<Platform::Core::ObjectList>() || !data.ListPtr()) {
        return false;
    }
    std::vector<Items::IndustryItemPtr> items;
    for (const auto& entry : *data.ListPtr()) {
        auto item = entry.As<Items::IndustryItem>();
        if (!item) {
            return false;
        }
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

void UIIndustryPanel::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    if (!IndustryList(userData, m_IndustryItems)) {
        // At once: a fading close asked for during the opening would leave the form open.
        ItemForms::CloseRefused(*this);
        return;
    }
    refresh();
}

void UIIndustryPanel::refresh()
{
    showCount(m_VListS_Industry, m_IndustryItems.size());
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIIndustryPanel::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                  int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_IndustryItems.size()) {
        return nullptr;
    }
    auto item = list.NewListViewItem(CardTemplate);
    if (!item) {
        return nullptr;
    }
    if (auto card = item->gameObject() ? item->gameObject()->GetComponent<Industry_Item>() : nullptr) {
        card->BindIndustry(m_IndustryItems[static_cast<size_t>(index)]);
    }
    return item;
}

Object UIIndustryPanel::onIndustryChange(const Object& data)
{
    if (IndustryList(data, m_IndustryItems)) {
        refresh();
    }
    return Object();
}

void UIIndustryPanel::Btn_CloseEvent()
{
    Close();
}

void UIIndustryPanel::Btn_RefreshEvent()
{
    if (auto ui = GameEntry::UI()) {
        UIExtension::OpenOrRefocusUIForm(*ui, ConstantUI::EUIFormId::UIIndustryPurchase, Object());
    }
}

// ---- industries for sale ----

std::vector<std::string> UIIndustryPurchase::BindKinds() const
{
    return {"Main.Runtime.UIButtonSuper", "Platform.UI.Text", "Platform.UI.LoopListView"};
}

void UIIndustryPurchase::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    m_Btn_Close = tool->GetBindComponent<UIButtonSuper>(0);
    m_TxtM_Title = tool->GetBindComponent<Platform::UI::Text>(1);
    m_VListS_Industry = tool->GetBindComponent<Platform::UI::LoopListView>(2);
}

void UIIndustryPurchase::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    auto self = std::static_pointer_cast<UIIndustryPurchase>(shared_from_this());
    initList(self, m_VListS_Industry, &UIIndustryPurchase::OnGetItemByIndex);
    hookButton(self, m_Btn_Close, &UIIndustryPurchase::Btn_CloseEvent);
}

bool UIIndustryPurchase::isIndustryRuleValid(const std::shared_ptr<cfg::GamePlacePurchaseRule>& rule)
{
    if (!rule || rule->Level != 1) {
        return false;
    }
    auto engine = Life::LifeEngine::GetInstance();
    if (engine && engine->lifeIndustry() && engine->lifeIndustry()->ContainsIndustry(rule->Id)) {
        return false;
    }
    return Utils::GameEventHelper::IsConditionValid(rule->Condition, nullptr);
}

void UIIndustryPurchase::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    m_IndustryRules.clear();
    const auto tables = Items::ItemConfig::Tables();
    if (tables && tables->TbPlacePurchaseRule) {
        for (const auto& rule : tables->TbPlacePurchaseRule->DataList()) {
            if (isIndustryRuleValid(rule)) {
                m_IndustryRules.push_back(rule);
            }
        }
    }
    if (m_IndustryRules.empty()) {
        ItemForms::Toast(NothingToBuy);
        ItemForms::CloseRefused(*this);
        return;
    }
    refresh();
}

void UIIndustryPurchase::refresh()
{
    showCount(m_VListS_Industry, m_IndustryRules.size());
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIIndustryPurchase::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                     int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_IndustryRules.size()) {
        return nullptr;
    }
    auto item = list.NewListViewItem(CardTemplate);
    if (!item) {
        return nullptr;
    }
    if (auto card = item->gameObject() ? item->gameObject()->GetComponent<Industry_PurchaseItem>() : nullptr) {
        std::weak_ptr<UIIndustryPurchase> weak = std::static_pointer_cast<UIIndustryPurchase>(shared_from_this());
        card->BindIndustry(m_IndustryRules[static_cast<size_t>(index)],
                           [weak](const std::shared_ptr<cfg::GamePlacePurchaseRule>& rule) {
                               onPurchaseIndustry(weak, rule).Forget();
                           });
    }
    return item;
}

Task<void> UIIndustryPurchase::onPurchaseIndustry(std::weak_ptr<UIIndustryPurchase> self,
                                                  std::shared_ptr<cfg::GamePlacePurchaseRule> rule)
{
    if (!rule) {
        co_return;
    }
    auto args = std::make_shared<Platform::Core::ObjectList>();
    args->push_back(Object(rule->Id));
    try {
        co_await Expression::ExpressionExecutor::Execute("PurchasePlace", "", args, nullptr);
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(std::string("PurchasePlace failed: ") + e.what());
    }
    // Whatever the answer: the form closes once the agency owns the industry.
    auto engine = Life::LifeEngine::GetInstance();
    const bool owned = engine && engine->lifeIndustry() && engine->lifeIndustry()->ContainsIndustry(rule->Id);
    auto form = self.lock();
    if (owned && form && Platform::Engine::IsAlive(form)) {
        form->Close();
    }
}

void UIIndustryPurchase::Btn_CloseEvent()
{
    Close();
}

} // namespace HotfixGamePlay::UI
