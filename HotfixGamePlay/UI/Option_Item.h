// One option row of the dialogue form: a button whose label is the option's text. The row is
// made from the list's "Option_Item" template and rebound for each option it shows, so a reused
// row never keeps an earlier option's action.
#pragma once

#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform::UI {
class Text;
}
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class Option_Item : public Platform::Engine::Component, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Option_Item";

    Option_Item() = default;
    // A copy (a row made from the template) binds its own widgets.
    Option_Item(const Option_Item&) : Platform::Engine::Component() {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void Awake() override;
    // Shows `text` and makes `onSelect` the button's only click listener.
    void BindOption(const std::string& text, std::function<void()> onSelect);

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Option;
    std::shared_ptr<Platform::UI::Text> m_Text;

private:
    void ensureBound();
    bool m_Bound = false;
};

} // namespace HotfixGamePlay::UI
