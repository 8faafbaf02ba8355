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
#include "HotfixGamePlay/UI/ListFormBinding.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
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

// ---- owned industries ----

std::vector<std::string> UIIndustryPanel::BindKinds() const
{
    // Shows the owned industries in one form and sells new ones in another. The first form takes
    // its list from the opening data and later from the industry change event, both checked by
    // IndustryList, then rebinds its rows. The second builds its own list from the purchase rule
    // table on opening, and a click on a card runs the purchase expression and closes the form if
    // the industry is then owned. In both, OnInit must bind the widgets before lists and buttons
    // are hooked, and a form with nothing valid to show closes itself from OnOpen.
    return {"Main.Runtime.UIButtonSuper", "Platform.UI.Text", "Platform.UI.LoopListView", "Main.Runtime.UIButtonSuper",
            "Platform.UI.Text"};
}

void UIIndustryPanel::GetBindComponents(Platform::Engine::GameObject& go)
{
    // Widgets are matched by position, so this order has to follow BindKinds: button, text, list,
    // button, text. Changing one without the other would hand a widget of the wrong kind to a
    // field.
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_VListS_Industry, m_Btn_Refresh, m_TxtM_Refresh);
}

void UIIndustryPanel::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    auto self = std::static_pointer_cast<UIIndustryPanel>(shared_from_this());
    // The list and button handlers get a weak pointer, so hooking them does not make the form own
    // itself through its own widgets.
    std::weak_ptr<UIIndustryPanel> weak = self;
    StartFormList(m_VListS_Industry, weak, &UIIndustryPanel::OnGetItemByIndex, "industry list");
    HookFormButton(m_Btn_Close, weak, &UIIndustryPanel::Btn_CloseEvent);
    HookFormButton(m_Btn_Refresh, weak, &UIIndustryPanel::Btn_RefreshEvent);
    // Kept for the form object's life: a closed panel follows the changes too.
    m_OnIndustryChange = Main::Runtime::RegistFunction::Bind(self, &UIIndustryPanel::onIndustryChange);
    if (auto messenger = GameEntry::Messenger()) {
        messenger->RegisterEvent(EventName::GAME_INDUSTRY_CHANGE, m_OnIndustryChange);
    }
}

bool UIIndustryPanel::IndustryList(const Object& data, std::vector<Items::IndustryItemPtr>& out)
{
    // The type is tested before the list pointer is read, so data of another type, or a boxed null
    // list, is refused here.
    if (!data.Is<Platform::Core::ObjectList>() || !data.ListPtr()) {
        return false;
    }
    // Industries are gathered in a local list and moved to the caller at the end. One entry of a
    // wrong type or null thus refuses the whole list and leaves the caller's old one as it was; an
    // empty list is accepted and empties it.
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
    // Reached with an empty list too: an agency that owns nothing gets an open form without rows,
    // unlike the purchase form, which closes.
    refresh();
}

void UIIndustryPanel::refresh()
{
    RebindRows(m_VListS_Industry, m_IndustryItems.size(), true);
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIIndustryPanel::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                  int index)
{
    // Row `index` shows the industry at that position of m_IndustryItems, so the row count given
    // in refresh must come from the same vector.
    return NewCardRow<Industry_Item>(list, m_IndustryItems, index, CardTemplate,
                                     [](Industry_Item& card, const auto& industry) { card.BindIndustry(industry); });
}

Object UIIndustryPanel::onIndustryChange(const Object& data)
{
    // The event carries the full new list, which replaces the old one. Data that is not such a
    // list is ignored, and the rows shown so far stay.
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
    // Despite its name this button does not reload the list: it opens the purchase form, or
    // refocuses it, with no data. An industry bought there gets back to this form through the
    // change event.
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
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_VListS_Industry);
}

void UIIndustryPurchase::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    auto self = std::static_pointer_cast<UIIndustryPurchase>(shared_from_this());
    std::weak_ptr<UIIndustryPurchase> weak = self;
    StartFormList(m_VListS_Industry, weak, &UIIndustryPurchase::OnGetItemByIndex, "industry list");
    // No change event is registered here: the offers are worked out in OnOpen, and a finished
    // purchase is noticed by onPurchaseIndustry itself.
    HookFormButton(m_Btn_Close, weak, &UIIndustryPurchase::Btn_CloseEvent);
}

bool UIIndustryPurchase::isIndustryRuleValid(const std::shared_ptr<cfg::GamePlacePurchaseRule>& rule)
{
    // Higher levels of an industry are not offered as a purchase; a null rule is refused by the
    // same test, before its fields are read.
    if (!rule || rule->Level != 1) {
        return false;
    }
    auto engine = Life::LifeEngine::GetInstance();
    // Without a running engine or its industry store nothing counts as owned, and the condition
    // below alone decides.
    if (engine && engine->lifeIndustry() && engine->lifeIndustry()->ContainsIndustry(rule->Id)) {
        return false;
    }
    return Utils::GameEventHelper::IsConditionValid(rule->Condition, nullptr);
}

void UIIndustryPurchase::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    // The form object can be opened again, so the last opening's offers go first; otherwise they
    // would be listed twice. With rules of level 1, 1 and 2, the first of them owned and the
    // second's condition true, one offer is left.
    m_IndustryRules.clear();
    const auto tables = Items::ItemConfig::Tables();
    if (tables && tables->TbPlacePurchaseRule) {
        for (const auto& rule : tables->TbPlacePurchaseRule->DataList()) {
            if (isIndustryRuleValid(rule)) {
                m_IndustryRules.push_back(rule);
            }
        }
    }
    // A missing table ends here as well, since it leaves the list empty. The player is told why
    // before the form goes away, and no rows are bound.
    if (m_IndustryRules.empty()) {
        ItemForms::Toast(NothingToBuy);
        ItemForms::CloseRefused(*this);
        return;
    }
    refresh();
}

void UIIndustryPurchase::refresh()
{
    RebindRows(m_VListS_Industry, m_IndustryRules.size(), true);
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIIndustryPurchase::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                     int index)
{
    std::weak_ptr<UIIndustryPurchase> weak = std::static_pointer_cast<UIIndustryPurchase>(shared_from_this());
    return NewCardRow<Industry_PurchaseItem>(
        list, m_IndustryRules, index, CardTemplate, [&weak](Industry_PurchaseItem& card, const auto& rule) {
            // The click handler copies the weak pointer, because it runs long after this
            // function's local is gone. The outer lambda may refer to the local, as it fills the
            // card during this call.
            card.BindIndustry(rule, [weak](const std::shared_ptr<cfg::GamePlacePurchaseRule>& chosen) {
                // The purchase runs detached from the click, so nobody awaits its result and
                // failures have to be dealt with inside it.
                onPurchaseIndustry(weak, chosen).Forget();
            });
        });
}

// Static, with both parameters by value: the coroutine frame keeps its own copies across the wait.
// A reference to the caller's rule, or use of `this`, could dangle once the form or its row is
// gone.
Task<void> UIIndustryPurchase::onPurchaseIndustry(std::weak_ptr<UIIndustryPurchase> self,
                                                  std::shared_ptr<cfg::GamePlacePurchaseRule> rule)
{
    if (!rule) {
        co_return;
    }
    // The expression takes the rule's id as its single argument.
    auto args = std::make_shared<Platform::Core::ObjectList>();
    args->push_back(Object(rule->Id));
    try {
        // An exception is logged and goes no further, as no caller would receive it. The ownership
        // test below still runs, so a purchase that went through before the throw closes the form.
        co_await Expression::ExpressionExecutor::Execute("PurchasePlace", "", args, nullptr);
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(std::string("PurchasePlace failed: ") + e.what());
    }
    // Whatever the answer: the form closes once the agency owns the industry.
    auto engine = Life::LifeEngine::GetInstance();
    const bool owned = engine && engine->lifeIndustry() && engine->lifeIndustry()->ContainsIndustry(rule->Id);
    // Locked after the wait, so a pending purchase does not keep the form in memory. The pointer
    // may still be valid when the engine object is destroyed, hence the IsAlive test. If the
    // purchase was refused the form stays open with the same offers.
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
