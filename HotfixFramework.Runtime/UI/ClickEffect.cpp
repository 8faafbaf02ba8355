// The touch-following effect.
#include "HotfixFramework.Runtime/UI/ClickEffect.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Camera/CameraComponent.h"
#include "HotfixFramework.Runtime/UI/UIClickEffect.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "Platform/Engine/Time.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/Tasks/Task.h"

namespace HotfixFramework::Runtime {

using Platform::Engine::Input;
using Platform::Engine::TouchPhase;

namespace {

// Shows an effect form under the first active touch and closes it when no active touch is left.
// Each frame Update passes that touch to UpdateClickEffect, which opens or refocuses the form and
// keeps its serial id. The form may appear later, so takeForm polls once per frame and stores its
// logic in clickEffect, provided effectSerialID still names the same form.
bool active(const Platform::Engine::Touch& touch)
{
    return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

// Waits for the form to appear and takes its logic; a later touch's serial id supersedes this one.
Platform::Tasks::Task<> takeForm(std::weak_ptr<ClickEffect> weak, int serialId)
{
    const double due = Platform::Engine::Time::time() + ClickEffect::kFormWaitMs / 1000.0;
    while (true) {
        auto self = weak.lock();
        auto ui = GameEntry::UI();
        if (!self || !Platform::Engine::IsAlive(self) || !ui) {
            co_return;
        }
        // Also ends at the time limit; GetUIForm may then give no form, and clickEffect becomes
        // null.
        if (ui->HasUIForm(serialId) || Platform::Engine::Time::time() >= due) {
            break;
        }
        // Dropped before suspending so that the wait does not keep the effect alive between
        // frames.
        self.reset();
        co_await Platform::Tasks::NextFrame();
    }
    auto self = weak.lock();
    auto ui = GameEntry::UI();
    if (!self || !ui || self->effectSerialID != serialId) {
        co_return;
    }
    auto form = ui->GetUIForm(serialId);
    self->clickEffect = form ? form->LogicAs<UIClickEffect>() : nullptr;
}

} // namespace

void ClickEffect::Awake()
{
    SingletonMono<ClickEffect>::Awake();
    if (auto camera = GameEntry::Camera()) {
        uiCamera = camera->UICamera();
    }
}

bool ClickEffect::isTouchScreen()
{
    for (int i = 0; i < Input::touchCount(); ++i) {
        if (active(Input::GetTouch(i))) {
            return true;
        }
    }
    return false;
}

void ClickEffect::Update()
{
    for (int i = 0; i < Input::touchCount(); ++i) {
        const auto touch = Input::GetTouch(i);
        if (active(touch)) {
            UpdateClickEffect(touch);
            return;
        }
    }
    // If the touch ends before the form is taken, the id is kept: takeForm can still store the
    // logic, and a later Update closes it. Zeroing the id makes the close happen once.
    if (effectSerialID != 0 && clickEffect) {
        clickEffect->CloseAsync();
        effectSerialID = 0;
    }
}

void ClickEffect::UpdateClickEffect(const Platform::Engine::Touch& touch)
{
    auto ui = GameEntry::UI();
    if (!ui) {
        return;
    }
    // The canvases' world is their pixels (y up), the coordinates touches come in: the UI
    // camera's screen-to-world point is the touch itself at the camera's depth.
    Platform::Core::ObjectList world{Platform::Core::Object(touch.position.x), Platform::Core::Object(touch.position.y),
                                     Platform::Core::Object(kTouchDepth)};
    effectSerialID = UIExtension::OpenOrRefocusUIForm(*ui, HotfixCommon::EUIFormId::UIClickEffect,
                                                      Platform::Core::Object(std::move(world)));
    if (effectSerialID == 0) {
        return;
    }
    // The serial ids are compared because clickEffect may still hold the logic of an earlier,
    // closed form.
    if (clickEffect && clickEffect->Form() && clickEffect->Form()->SerialId() == effectSerialID) {
        return; // already taken; the refocus moved it
    }
    takeForm(std::static_pointer_cast<ClickEffect>(shared_from_this()), effectSerialID).Forget();
}

} // namespace HotfixFramework::Runtime
