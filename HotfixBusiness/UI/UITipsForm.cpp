// The floating tip.
#include "HotfixBusiness/UI/UITipsForm.h"

#include "Main.Runtime/Messenger/MessengerInfo.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Platform/Core/Convert.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixBusiness::UI {

using Main::Runtime::MessengerInfo;
using Platform::Engine::GameObject;
using Platform::Tween::Tween;
namespace Convert = Platform::Core::Convert;

// Shows one floating tip from a MessengerInfo bag: param1 is the text, param2 its colour and
// param3 whether the background image is drawn. OnInit binds the widgets; OnOpen fills them,
// starts the rise and schedules the close. The form closes at once when it is opened without a
// bag.
std::vector<std::string> UITipsForm::BindKinds() const
{
    return {"Platform.UI.Image", "Platform.UI.Text"};
}

void UITipsForm::GetBindComponents(GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    m_Img_bg = tool->GetBindComponent<Platform::UI::Image>(0);
    m_TxtM_Content = tool->GetBindComponent<Platform::UI::Text>(1);
}

void UITipsForm::OnInit(const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
}

void UITipsForm::OnOpen(const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    auto bag = userData.As<MessengerInfo>();
    if (!bag) {
        Close();
        return;
    }
    if (m_TxtM_Content) {
        m_TxtM_Content->SetText(Convert::ToText(bag->param1));
        // A colour that does not parse falls back to white, so the text still appears.
        m_TxtM_Content->SetColor(
            Platform::Engine::Color::Parse(Convert::ToText(bag->param2)).value_or(Platform::Engine::Color::White()));
    }
    if (m_Img_bg) {
        auto t = m_Img_bg->transform();
        // A rise left from an earlier opening is stopped before the position is reset; otherwise
        // it could go on moving the background.
        Tween::Kill(t);
        t->SetLocalPosition({0.0f, 0.0f, 0.0f});
        m_Img_bg->SetEnabled(Convert::ToBoolean(bag->param3));
        // The canvas's world is its pixels (y up); the camera's world height maps onto it.
        float screenHeight = Main::Runtime::UIExtension::kReferenceHeight;
        if (auto root = Main::Runtime::UIExtension::InstanceRoot()) {
            // Only a positive height replaces the reference height. A height of 0 would make the
            // target 0 and the tip would not rise.
            if (auto rect = std::dynamic_pointer_cast<Platform::Engine::RectTransform>(root->transform());
                rect && rect->rect().height > 0) {
                screenHeight = rect->rect().height;
            }
        }
        const float half = screenHeight / 2.0f;
        // For a root 1080 high, half is 540 and the target is 540 + 3 / 5 * 540 = 864, which is
        // 80% of the height counted from the bottom edge.
        Tween::DOMoveY(t, half + kRiseWorldHeight / kCameraHalfHeightUnits * half, kRiseSeconds);
    }
    // A weak reference lets the form go before the delay ends; the callback then does nothing.
    std::weak_ptr<UITipsForm> weak = std::static_pointer_cast<UITipsForm>(shared_from_this());
    AfterDelay(kLifeMs, [weak]() {
        if (auto self = weak.lock()) {
            self->Close();
        }
    });
}

} // namespace HotfixBusiness::UI
