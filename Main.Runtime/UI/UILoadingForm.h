// The launcher's loading view inside its root form: a progress bar with a light riding on the
// bar's end, and a tips label. Initialised on its object's first activation, not by the form
// manager.
#pragma once

#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Main.Runtime/UI/UIBaseForm.h"

#include <memory>
#include <string>

namespace Platform::Engine {
class RectTransform;
}
namespace Platform::UI {
class Image;
class Text;
} // namespace Platform::UI

namespace Main::Runtime {

class UILoadingForm : public UIBaseForm, public IBindComponents
{
public:
    // The light sits this many pixels left of the bar's fill end.
    static constexpr float kLightOffset = 4.0f;

    UILoadingForm() = default;
    UILoadingForm(const UILoadingForm& other) : UIBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void OnInit(const Platform::Core::Object& userData) override;

    // The bar's parent shows when totalProgress > 0; the tips show when not empty; the fill is
    // cur / total and the light sits at (frame width x fill - 4, 0, 0).
    void RefreshProgress(float curProgress, float totalProgress, const std::string& tips);
    // Hides the bar's parent, the tips and the light.
    void HideProgress();

    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_Progress;
    std::shared_ptr<Platform::UI::Image> m_Img_ProgressValue;
    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_ProgressLight;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Tips;
    // The light's effect: any component on the light's object other than its rectangle and its
    // graphics (the particle look comes with the template); null when it has none.
    std::shared_ptr<Platform::Engine::Component> loadingParticle;

protected:
    void Awake() override;
};

} // namespace Main::Runtime
