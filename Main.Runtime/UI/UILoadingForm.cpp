// The launcher's loading view.
#include "Main.Runtime/UI/UILoadingForm.h"

#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>

namespace Main::Runtime {

using Platform::Engine::GameObject;
using Platform::Engine::RectTransform;

// Fills in and drives a view with a progress bar, a light and a tips label. Awake runs OnInit,
// which takes the four parts from the object's bind tool and then looks for the light's effect.
// RefreshProgress and HideProgress work on those parts, so they change nothing until that has
// happened. The order of kinds listed here has to match the indexes 0 to 3 read in
// GetBindComponents.
std::vector<std::string> UILoadingForm::BindKinds() const
{
    return {"Platform.Engine.RectTransform", "Platform.UI.Image", "Platform.Engine.RectTransform", "Platform.UI.Text"};
}

void UILoadingForm::GetBindComponents(GameObject& go)
{
    auto tool = go.GetComponent<ComponentAutoBindTool>();
    // Without the tool the four parts keep their present values, null on a new form, which is why
    // the later methods test each one.
    if (!tool) {
        return;
    }
    m_Trans_Progress = tool->GetBindComponent<RectTransform>(0);
    m_Img_ProgressValue = tool->GetBindComponent<Platform::UI::Image>(1);
    m_Trans_ProgressLight = tool->GetBindComponent<RectTransform>(2);
    m_TxtM_Tips = tool->GetBindComponent<Platform::UI::Text>(3);
}

void UILoadingForm::Awake()
{
    OnInit(Platform::Core::Object(shared_from_this()));
}

void UILoadingForm::OnInit(const Platform::Core::Object& userData)
{
    UIBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    // Cleared first, so a repeated initialisation cannot keep an effect from an earlier light.
    loadingParticle = nullptr;
    if (auto light = m_Trans_ProgressLight ? m_Trans_ProgressLight->gameObject() : nullptr) {
        // The first match in component order wins.
        for (const auto& component : light->components()) {
            if (component && !std::dynamic_pointer_cast<Platform::Engine::Transform>(component) &&
                !std::dynamic_pointer_cast<Platform::UI::Graphic>(component)) {
                loadingParticle = component;
                break;
            }
        }
    }
}

namespace {
void setActive(const std::shared_ptr<GameObject>& go, bool active)
{
    if (go) {
        go->SetActive(active);
    }
}
std::shared_ptr<GameObject> objectOf(const std::shared_ptr<Platform::Engine::Component>& c)
{
    return c ? c->gameObject() : nullptr;
}
} // namespace

void UILoadingForm::RefreshProgress(float curProgress, float totalProgress, const std::string& tips)
{
    if (auto bar = objectOf(m_Trans_Progress)) {
        setActive(bar->parent(), totalProgress > 0.0f);
    }
    setActive(objectOf(m_TxtM_Tips), !tips.empty());
    // A total of 0 leaves the bar hidden; its fill is then 0 rather than a division by zero.
    const float fill = totalProgress > 0.0f ? curProgress / totalProgress : 0.0f;
    if (m_Img_ProgressValue) {
        m_Img_ProgressValue->SetFillAmount(fill);
    }
    if (m_Trans_ProgressLight) {
        setActive(objectOf(m_Trans_ProgressLight), true);
        const float width = m_Trans_Progress ? m_Trans_Progress->rect().width : 0.0f;
        // The light follows the fill the image reports; without an image the ratio is clamped
        // here, so 3 of 2 counts as 1.
        const float shown = m_Img_ProgressValue ? m_Img_ProgressValue->fillAmount() : std::clamp(fill, 0.0f, 1.0f);
        // With 30 of 120 on a bar 400 wide, x is 400 x 0.25 - 4 = 96.
        m_Trans_ProgressLight->SetLocalPosition({width * shown - kLightOffset, 0.0f, 0.0f});
    }
    if (m_TxtM_Tips) {
        m_TxtM_Tips->SetText(tips);
    }
}

// Fill and text stay as they were; the next RefreshProgress sets both again.
void UILoadingForm::HideProgress()
{
    if (auto bar = objectOf(m_Trans_Progress)) {
        setActive(bar->parent(), false);
    }
    setActive(objectOf(m_TxtM_Tips), false);
    setActive(objectOf(m_Trans_ProgressLight), false);
}

} // namespace Main::Runtime
