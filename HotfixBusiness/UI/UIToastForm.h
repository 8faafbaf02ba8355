// The toast (form UIToastForm, id 1): a short line that pops in (scale and opacity from 0 to 1
// over 0.3 s) and closes itself after its time-out of game time. The bag (MessengerInfo) holds
// the text, its colour, whether the blocker takes touches, the icon flag and the time-out (ms).
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"

namespace Platform::UI {
class CanvasGroup;
class Image;
class RawImage;
class Text;
} // namespace Platform::UI

namespace HotfixBusiness::UI {

class UIToastForm : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr float kPopSeconds = 0.3f;

    UIToastForm() = default;
    UIToastForm(const UIToastForm& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void OnInit(const Platform::Core::Object& userData) override;
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;

    std::shared_ptr<Platform::UI::RawImage> m_Rimg_Blocker;
    std::shared_ptr<Platform::UI::Image> m_Img_bg;
    std::shared_ptr<Platform::UI::Image> m_Img_Icon;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Content;
    // Not used.
    bool _roundedCorners = false;
    std::shared_ptr<Platform::UI::CanvasGroup> m_canvas;
};

} // namespace HotfixBusiness::UI
