// A floating tip (form UITipsForm, id 3): its background rises over 2 s and the tip closes itself
// after 4 s of game time. Any number can be on screen at once.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"

namespace Platform::UI {
class Image;
class Text;
} // namespace Platform::UI

namespace HotfixBusiness::UI {

class UITipsForm : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr int kLifeMs = 4000;
    static constexpr float kRiseSeconds = 2.0f;
    // Where the background rises to, in the UI camera's world units: the camera shows 5 units
    // from the screen's middle to its top edge, so 3 is three fifths of the way up.
    static constexpr float kRiseWorldHeight = 3.0f;
    static constexpr float kCameraHalfHeightUnits = 5.0f;

    UITipsForm() = default;
    UITipsForm(const UITipsForm& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void OnInit(const Platform::Core::Object& userData) override;
    void OnOpen(const Platform::Core::Object& userData) override;

    std::shared_ptr<Platform::UI::Image> m_Img_bg;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Content;
};

} // namespace HotfixBusiness::UI
