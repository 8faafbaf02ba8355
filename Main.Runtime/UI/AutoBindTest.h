// A behaviour that shows the widget binding at work: it binds five widgets of its template by
// index and counts the clicks of its button in its label.
#pragma once

#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/Component.h"
#include "Platform/UI/UIEvent.h"

#include <memory>

namespace Platform::UI {
class Button;
class Dropdown;
class Image;
class Text;
} // namespace Platform::UI

namespace Main::Runtime {

class AutoBindTest : public Platform::Engine::Component, public IBindComponents
{
public:
    AutoBindTest() = default;
    // A copy binds its own widgets when it starts.
    AutoBindTest(const AutoBindTest& other) : Component(other), count(other.count) {}

    std::shared_ptr<Platform::UI::Button> m_Btn_Test2;
    std::shared_ptr<Platform::UI::Dropdown> m_Drop_Test4;
    std::shared_ptr<Platform::UI::Image> m_Img_Test1;
    std::shared_ptr<Platform::UI::Image> m_Img_Test4;
    std::shared_ptr<Platform::UI::Text> m_Txt_Test3;
    int count = 0;

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void Start() override;
    // Counts the click, shows "点击了按钮N次" and toggles the first image's object.
    void OnBtnClick();

private:
    Platform::UI::ListenerId m_Listener = 0;
};

// Keeps its object across scene loads from the moment the object is made.
class DontDestoryGameObject : public Platform::Engine::Component
{
public:
    void Awake() override;
};

} // namespace Main::Runtime
