// The inventory and small item cards.
#include "HotfixGamePlay/UI/UIItemCards.h"

#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

void UIItemCardBase::ensureBound()
{
    if (m_Bound) {
        return;
    }
    auto go = gameObject();
    if (!go) {
        return;
    }
    m_Bound = true;
    GetBindComponents(*go);
    m_CardButton = go->GetComponent<Main::Runtime::UIButtonSuper>();
}

std::vector<std::string> Card_Item_2::BindKinds() const
{
    return {"Platform.UI.Text", "Platform.UI.Text", "Platform.UI.Text"};
}

void Card_Item_2::GetBindComponents(Platform::Engine::GameObject& go)
{
    borderImage = go.GetComponent<Platform::UI::Image>();
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    m_TxtM_Name = tool->GetBindComponent<Platform::UI::Text>(0);
    m_TxtM_Type = tool->GetBindComponent<Platform::UI::Text>(1);
    m_TxtM_Count = tool->GetBindComponent<Platform::UI::Text>(2);
}

void Card_Item_2::BindItemStack(const Items::ItemStackPtr& stack)
{
    ensureBound();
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
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    m_TxtM_Name = tool->GetBindComponent<Platform::UI::Text>(0);
    m_TxtM_Number = tool->GetBindComponent<Platform::UI::Text>(1);
}

void Card_Item_3::BindItemStack(const Items::ItemStackPtr& stack, bool indicateQuality)
{
    ensureBound();
    const auto item = stack ? stack->item() : nullptr;
    const std::string name = item ? item->Name : std::string();
    ItemForms::SetText(m_TxtM_Name, indicateQuality ? ItemForms::Coloured(item, name) : name);
    ItemForms::SetText(m_TxtM_Number, ItemForms::CountText(stack ? stack->Count() : 0));
}

} // namespace HotfixGamePlay::UI
