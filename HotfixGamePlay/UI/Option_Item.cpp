// The dialogue form's option row.
#include "HotfixGamePlay/UI/Option_Item.h"

#include "HotfixGamePlay/UI/CardBinding.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

std::vector<std::string> Option_Item::BindKinds() const
{
    return {"Main.Runtime.UIButtonSuper"};
}

// The label has no entry in BindKinds. It is looked up beneath the button instead, so the button
// has to be bound first, and m_Text stays null when there is no button.
void Option_Item::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Option);
    if (m_Btn_Option) {
        if (auto buttonObject = m_Btn_Option->gameObject()) {
            m_Text = buttonObject->GetComponentInChildren<Platform::UI::Text>(true);
        }
    }
}

void Option_Item::Awake()
{
    ensureBound();
}

void Option_Item::ensureBound()
{
    if (CardBinding::BindOnce(*this, m_Bound) && m_Btn_Option) {
        m_Btn_Option->onClick().AddListener([]() {});
    }
}

void Option_Item::BindOption(const std::string& text, std::function<void()> onSelect)
{
    // A row may be given its option before Awake has run; m_Bound keeps the two paths from binding
    // twice.
    ensureBound();
    ItemForms::SetText(m_Text, text);
    if (m_Btn_Option) {
        // Listeners add up, so the old ones go first. With an empty onSelect the button ends up
        // with no listener and a click does nothing.
        m_Btn_Option->onClick().RemoveAllListeners();
        if (onSelect) {
            m_Btn_Option->onClick().AddListener(std::move(onSelect));
        }
    }
}

} // namespace HotfixGamePlay::UI
