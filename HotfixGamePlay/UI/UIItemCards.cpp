// The inventory and small item cards.
#include "HotfixGamePlay/UI/UIItemCards.h"

#include "HotfixGamePlay/UI/CardBinding.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

// Fills item cards from a stack, binding each card's widgets on first need. The base keeps the
// m_Bound flag and the card's button; each card type supplies its widget kinds and the matching
// bind call. Awake, CardButton and BindItemStack all go through ensureBound, so a card can be
// filled or hooked before its Awake has run. A copied card starts unbound and so looks up its own
// widgets.
void UIItemCardBase::ensureBound()
{
    CardBinding::BindOnce(*this, m_Bound, &UIItemCardBase::m_CardButton);
}

std::vector<std::string> Card_Item_2::BindKinds() const
{
    return {"Platform.UI.Text", "Platform.UI.Text", "Platform.UI.Text"};
}

void Card_Item_2::GetBindComponents(Platform::Engine::GameObject& go)
{
    borderImage = go.GetComponent<Platform::UI::Image>();
    BindWidgetsByIndex(go, m_TxtM_Name, m_TxtM_Type, m_TxtM_Count);
}

void Card_Item_2::BindItemStack(const Items::ItemStackPtr& stack)
{
    ensureBound();
    // A null stack is allowed and resets a reused card: its item is null too, the name is empty
    // and the count reads "x0".
    const auto item = stack ? stack->item() : nullptr;
    ItemForms::SetText(m_TxtM_Name, ItemForms::Coloured(item, item ? item->Name : std::string()));
    ItemForms::SetText(m_TxtM_Type, ItemForms::Coloured(item, ItemForms::TypeName(item)));
    ItemForms::SetText(m_TxtM_Count, ItemForms::CountText(stack ? stack->Count() : 0));
}

std::vector<std::string> Card_Item_3::BindKinds() const
{
    return {"Platform.UI.Text", "Platform.UI.Text"};
}

void Card_Item_3::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_TxtM_Name, m_TxtM_Number);
}

void Card_Item_3::BindItemStack(const Items::ItemStackPtr& stack, bool indicateQuality)
{
    ensureBound();
    const auto item = stack ? stack->item() : nullptr;
    const std::string name = item ? item->Name : std::string();
    // Without the quality flag the bare name is shown, with no colour tag around it.
    ItemForms::SetText(m_TxtM_Name, indicateQuality ? ItemForms::Coloured(item, name) : name);
    ItemForms::SetText(m_TxtM_Number, ItemForms::CountText(stack ? stack->Count() : 0));
}

} // namespace HotfixGamePlay::UI
