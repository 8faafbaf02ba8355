// The binding demonstration behaviour and the survivor marker.
#include "Main.Runtime/UI/AutoBindTest.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/Dropdown.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/Text.h"

namespace Main::Runtime {

// Binds five widgets of a template by position and reacts to its button. Start fetches them
// through GetBindComponents and then hooks the button, whose clicks reach OnBtnClick to update the
// label and toggle an image. The indexes 0 to 4 used for binding must stay in the order of the
// kinds listed here.
std::vector<std::string> AutoBindTest::BindKinds() const
{
    return {"Platform.UI.Button", "Platform.UI.Dropdown", "Platform.UI.Image", "Platform.UI.Image", "Platform.UI.Text"};
}

void AutoBindTest::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<ComponentAutoBindTool>();
    // Without the tool the widget members stay as they were, which is why later code tests them
    // before use.
    if (!tool) {
        return;
    }
    m_Btn_Test2 = tool->GetBindComponent<Platform::UI::Button>(0);
    m_Drop_Test4 = tool->GetBindComponent<Platform::UI::Dropdown>(1);
    m_Img_Test1 = tool->GetBindComponent<Platform::UI::Image>(2);
    m_Img_Test4 = tool->GetBindComponent<Platform::UI::Image>(3);
    m_Txt_Test3 = tool->GetBindComponent<Platform::UI::Text>(4);
}

void AutoBindTest::Start()
{
    auto go = gameObject();
    if (!go) {
        return;
    }
    GetBindComponents(*go);
    if (m_Btn_Test2) {
        // The listener holds a weak pointer so that the button does not keep this component in
        // memory. The IsAlive test covers a component the engine has destroyed while something
        // still holds a pointer to it.
        std::weak_ptr<AutoBindTest> weak = std::static_pointer_cast<AutoBindTest>(shared_from_this());
        m_Listener = m_Btn_Test2->onClick().AddListener([weak]() {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                self->OnBtnClick();
            }
        });
    }
}

void AutoBindTest::OnBtnClick()
{
    ++count;
    if (m_Txt_Test3) {
        m_Txt_Test3->SetText("点击了按钮" + std::to_string(count) + "次");
    }
    if (m_Img_Test1) {
        if (auto image = m_Img_Test1->gameObject()) {
            image->SetActive(!image->activeSelf());
        }
    }
}

void DontDestoryGameObject::Awake()
{
    if (auto go = gameObject()) {
        Platform::Engine::GameObject::DontDestroyOnLoad(go);
    }
}

} // namespace Main::Runtime
