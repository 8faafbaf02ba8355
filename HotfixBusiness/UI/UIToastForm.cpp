// The toast.
#include "HotfixBusiness/UI/UIToastForm.h"

#include "Main.Runtime/Messenger/MessengerInfo.h"
#include "Platform/Core/Convert.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixBusiness::UI {

using Main::Runtime::MessengerInfo;
using Platform::Engine::GameObject;
using Platform::Tween::Tween;

// Fills a toast from its MessengerInfo bag, pops it in and schedules its close. OnInit finds the
// widgets; OnOpen sets them anew on each opening, stopping older tweens before it starts its own.
// OnClose stops tweens on the icon after the base has closed. Opening without a bag closes the
// form at once.
std::vector<std::string> UIToastForm::BindKinds() const
{
    // Index order for GetBindComponents: blocker, background, icon, text. The two images share a
    // kind, so swapping them would go unnoticed by type.
    return {"Platform.UI.RawImage", "Platform.UI.Image", "Platform.UI.Image", "Platform.UI.Text"};
}

void UIToastForm::GetBindComponents(GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    m_Rimg_Blocker = tool->GetBindComponent<Platform::UI::RawImage>(0);
    m_Img_bg = tool->GetBindComponent<Platform::UI::Image>(1);
    m_Img_Icon = tool->GetBindComponent<Platform::UI::Image>(2);
    m_TxtM_Content = tool->GetBindComponent<Platform::UI::Text>(3);
}

void UIToastForm::OnInit(const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
        // The canvas group is not in the bind list; it is searched for among the object's
        // children, and without one the toast only scales.
        m_canvas = go->GetComponentInChildren<Platform::UI::CanvasGroup>(true);
    }
}

void UIToastForm::OnOpen(const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    auto bag = userData.As<MessengerInfo>();
    if (!bag) {
        Close();
        return;
    }
    if (m_Img_bg) {
        m_Img_bg->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        m_Img_bg->SetEnabled(true);
    }
    if (m_TxtM_Content) {
        m_TxtM_Content->SetText(Platform::Core::Convert::ToText(bag->param1));
        // A colour text that does not parse gives white.
        m_TxtM_Content->SetColor(Platform::Engine::Color::Parse(Platform::Core::Convert::ToText(bag->param2))
                                     .value_or(Platform::Engine::Color::White()));
    }
    if (m_Img_Icon) {
        m_Img_Icon->SetEnabled(Platform::Core::Convert::ToBoolean(bag->param4));
    }
    if (auto t = transform()) {
        // Killing comes before the reset: a pop still running from an earlier opening could
        // otherwise overwrite the zero scale and compete with the new tween.
        Tween::Kill(t);
        t->SetLocalScale({0.0f, 0.0f, 0.0f});
        Tween::DOScale(t, 1.0f, kPopSeconds);
    }
    if (m_canvas) {
        Tween::Kill(m_canvas);
        // Opacity starts at 0 together with the scale and runs for the same time, so both reach 1
        // at once.
        m_canvas->SetAlpha(0.0f);
        Tween::DOFade(m_canvas, 1.0f, kPopSeconds);
    }
    if (m_Rimg_Blocker) {
        // Decides whether the blocker takes touches or lets them pass to what lies beneath the
        // toast.
        m_Rimg_Blocker->SetRaycastTarget(Platform::Core::Convert::ToBoolean(bag->param3));
    }
    const int timeout = Platform::Core::Convert::ToInt32(bag->param5);
    // A time-out of 0 or less sets no timer, so the toast stays until something else closes it.
    // With 3000 it closes after 3 s, of which the first 0.3 s are the pop.
    if (timeout > 0) {
        // Held weakly so that the waiting timer does not prolong the form's life.
        std::weak_ptr<UIToastForm> weak = std::static_pointer_cast<UIToastForm>(shared_from_this());
        AfterDelay(timeout, [weak]() {
            if (auto self = weak.lock()) {
                self->Close();
            }
        });
    }
    // The icon never shows: its object is hidden whatever the flag enabled above.
    if (m_Img_Icon) {
        if (auto icon = m_Img_Icon->gameObject()) {
            icon->SetActive(false);
        }
    }
}

void UIToastForm::OnClose(bool isShutdown, const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    if (m_Img_Icon) {
        // The transform and the image are separate tween targets, so each needs its own Kill. The
        // scale and fade tweens are stopped in OnOpen instead.
        Tween::Kill(m_Img_Icon->transform());
        Tween::Kill(m_Img_Icon);
    }
}

} // namespace HotfixBusiness::UI
