// The industry cards.
#include "HotfixGamePlay/UI/Industry_Item.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/UI/CardBinding.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

// Fills the cards for owned and purchasable industries over one shared set of widgets.
// BindIndustry makes sure the widgets are bound, stores what the card shows and then writes the
// labels through refresh. A press goes through the base's hook to the derived card's
// Btn_ActionsEvent, which on a purchase card hands the stored rule to the stored callback.
std::vector<std::string> IndustryCardBase::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    return {text, text, text, text, text, "Main.Runtime.UIButtonSuper"};
}

void IndustryCardBase::GetBindComponents(Platform::Engine::GameObject& go)
{
    // The widgets are matched by position, so this order must stay in step with BindKinds: five
    // texts, then the button.
    BindWidgetsByIndex(go, m_TxtM_Name, m_TxtM_Type, m_TxtM_Level, m_TxtM_Count, m_TxtM_Description, m_Btn_Actions);
}

void IndustryCardBase::Awake()
{
    ensureBound();
}

void IndustryCardBase::ensureBound()
{
    // The hooked member is virtual, so the press runs the derived card's override. Awake and
    // BindIndustry both come through here, and m_Bound is the mark they share.
    CardBinding::BindOnce(*this, m_Bound, nullptr,
                          {{&IndustryCardBase::m_Btn_Actions, &IndustryCardBase::Btn_ActionsEvent}});
}

void IndustryCardBase::setText(const std::shared_ptr<Platform::UI::Text>& label, const std::string& text)
{
    ItemForms::SetText(label, text);
}

std::string IndustryCardBase::IndustryTypeName(int32_t industryType)
{
    switch (static_cast<Items::IndustryType>(industryType)) {
    case Items::IndustryType::Restaurant:
        return "Restaurant";
    }
    // A kind without a case falls out of the switch and is shown as its number.
    return std::to_string(industryType);
}

void Industry_Item::BindIndustry(const Items::IndustryItemPtr& industry)
{
    ensureBound();
    m_Item = industry;
    refresh();
}

void Industry_Item::refresh()
{
    // Binding null leaves the labels as the last industry set them.
    if (!m_Item) {
        return;
    }
    setText(m_TxtM_Name, m_Item->place ? m_Item->place->Name : std::string());
    setText(m_TxtM_Type, IndustryTypeName(static_cast<int32_t>(m_Item->industryType)));
    setText(m_TxtM_Description, m_Item->rule ? m_Item->rule->Description : std::string());
    setText(m_TxtM_Level, "");
}

void Industry_PurchaseItem::BindIndustry(const std::shared_ptr<cfg::GamePlacePurchaseRule>& rule,
                                         PurchaseAction callback)
{
    ensureBound();
    m_IndustryRule = rule;
    m_OnPurchase = std::move(callback);
    refresh();
}

void Industry_PurchaseItem::refresh()
{
    if (!m_IndustryRule) {
        return;
    }
    const auto tables = Items::ItemConfig::Tables();
    // The rule holds only the place's id, so the name is looked up; missing tables or an unknown
    // place give an empty name, and the other labels are still filled.
    const auto place = tables && tables->TbPlace ? tables->TbPlace->GetOrDefault(m_IndustryRule->PlaceId) : nullptr;
    setText(m_TxtM_Name, place ? place->Name : std::string());
    setText(m_TxtM_Type, IndustryTypeName(m_IndustryRule->IndustryType));
    setText(m_TxtM_Description, m_IndustryRule->Description);
    setText(m_TxtM_Level, "");
}

void Industry_PurchaseItem::Btn_ActionsEvent()
{
    if (m_OnPurchase && m_IndustryRule) {
        // A copy: the purchase may rebind this card.
        const auto rule = m_IndustryRule;
        const auto action = m_OnPurchase;
        action(rule);
    }
}

} // namespace HotfixGamePlay::UI
