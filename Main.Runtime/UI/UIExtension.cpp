// Launcher UI helpers.
#include "Main.Runtime/UI/UIExtension.h"

#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/UI/UIBaseForm.h"
#include "Main.Runtime/UI/UIInitRootForm.h"
#include "Main.Runtime/UI/ZarnUIGroupHelper.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Framework/UI/DefaultUIFormHelper.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/Framework/UI/UIGroupHelperBase.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Controls/Slider.h"

#include <algorithm>
#include <stdexcept>

namespace Main::Runtime {

using Platform::Engine::GameObject;
using Platform::Engine::IsAlive;

namespace {

// A function-local static is built on first use, so the clock is ready even when it is set during
// another file's static initialisation.
UIExtension::FadeClock& fadeClock()
{
    static UIExtension::FadeClock clock;
    return clock;
}

// With no clock set, a fade of 0.3 seconds adds 0.3 in one step; a clock returning 0.1 spreads the
// same fade over several.
double fadeStep(double duration)
{
    const auto& clock = fadeClock();
    return clock ? clock(duration) : duration;
}

// The shared body of the fade and the smoothed value: elapsed grows by the fade clock each step,
// the value follows start + clamp(elapsed / duration) x (target - start), and the last step sets
// the target exactly.
std::shared_ptr<UIRoutine> runTowards(std::function<bool()> alive, std::function<float()> get,
                                      std::function<void(float)> set, float target, float duration,
                                      std::function<void()> onDone, std::weak_ptr<GameObject> owner)
{
    struct State
    {
        double Elapsed = 0.0;
        float Start = 0.0f;
    };
    // Shared because std::function may copy the step; every copy must advance the same elapsed
    // time.
    auto state = std::make_shared<State>();
    // The start value is read once, before the routine is started. get is not captured by the
    // step, so a strong pointer inside it is released when this function returns.
    state->Start = get();
    return UIRoutine::Start(
        [state, alive, set, target, duration, onDone]() {
            // Checked first on every step: a destroyed target ends the routine without running
            // onDone.
            if (!alive()) {
                return false;
            }
            // Tested before time is added, so completion takes one more step than reaching the
            // target. With duration 0.5 and a clock of 0.25, the steps give t = 0.5, then t = 1,
            // and the third sets the exact target and runs onDone. A duration of 0 finishes in the
            // first step.
            if (state->Elapsed >= duration) {
                set(target);
                if (onDone) {
                    onDone();
                }
                return false;
            }
            state->Elapsed += fadeStep(duration);
            // The clamp stops an overshoot: duration 0.5 with a clock of 0.4 reaches 0.8 on the
            // second step, a ratio of 1.6, which is cut to 1.
            const double t = duration > 0.0 ? std::clamp(state->Elapsed / duration, 0.0, 1.0) : 1.0;
            set(static_cast<float>(state->Start + t * (target - state->Start)));
            return true;
        },
        std::move(owner));
}

} // namespace

// The clock is shared by all fades and read on each step, so a change also affects routines
// already running. Pass the returned clock back in to restore it.
UIExtension::FadeClock UIExtension::SetFadeClock(FadeClock clock)
{
    auto previous = std::move(fadeClock());
    fadeClock() = std::move(clock);
    return previous;
}

std::shared_ptr<UIRoutine> UIExtension::FadeToAlpha(const std::shared_ptr<Platform::UI::CanvasGroup>& canvasGroup,
                                                    float targetAlpha, float duration, std::function<void()> onDone)
{
    // A null group throws instead of returning a null routine, so callers must check before
    // fading.
    if (!canvasGroup) {
        throw std::invalid_argument("FadeToAlpha: no canvas group");
    }
    // The step holds the group weakly, so a running fade does not keep a closed form's group in
    // memory. The strong capture in the getter lasts only for the initial read.
    std::weak_ptr<Platform::UI::CanvasGroup> weak = canvasGroup;
    return runTowards([weak]() { return IsAlive(weak); }, [canvasGroup]() { return canvasGroup->alpha(); },
                      [weak](float v) {
                          if (auto g = weak.lock()) {
                              g->SetAlpha(v);
                          }
                      },
                      targetAlpha, duration, std::move(onDone), canvasGroup->gameObject());
}

// Works as FadeToAlpha does, on the same fade clock: with the default clock the slider jumps to
// its value instead of gliding.
std::shared_ptr<UIRoutine> UIExtension::SmoothValue(const std::shared_ptr<Platform::UI::Slider>& slider,
                                                    float targetValue, float duration, std::function<void()> onDone)
{
    if (!slider) {
        throw std::invalid_argument("SmoothValue: no slider");
    }
    std::weak_ptr<Platform::UI::Slider> weak = slider;
    return runTowards([weak]() { return IsAlive(weak); }, [slider]() { return slider->value(); },
                      [weak](float v) {
                          if (auto s = weak.lock()) {
                              s->SetValue(v);
                          }
                      },
                      targetValue, duration, std::move(onDone), slider->gameObject());
}

std::shared_ptr<Platform::Framework::UIComponent> UIExtension::UIManager()
{
    return GameEntryMain::UI();
}

std::shared_ptr<GameObject> UIExtension::InstanceRoot()
{
    // The lock alone is not enough: an object can be destroyed in the engine while something still
    // holds a pointer to it, and then it must be looked up again.
    if (auto kept = m_InstanceRoot.lock(); kept && IsAlive(kept)) {
        return kept;
    }
    auto ui = GameEntryMain::UI();
    if (!ui) {
        return nullptr;
    }
    auto root =
        ui->gameObject() ? ui->gameObject()->FindChild(Platform::Framework::UIComponent::kInstanceRootName) : nullptr;
    // A failed lookup stores an empty pointer, so a miss is not remembered and the next call
    // searches again.
    m_InstanceRoot = root;
    return root;
}

std::shared_ptr<GameObject> UIExtension::UICamera()
{
    if (auto kept = m_UICamera.lock(); kept && IsAlive(kept)) {
        return kept;
    }
    auto ui = GameEntryMain::UI();
    if (!ui || !ui->gameObject()) {
        return nullptr;
    }
    // Searched by name below the UI component's object, then kept under the same rules as the
    // instance root.
    auto camera = ui->gameObject()->FindChild(kUICameraName);
    m_UICamera = camera;
    return camera;
}

std::shared_ptr<Platform::UI::CanvasScaler> UIExtension::GetCanvasScalar()
{
    if (auto kept = m_CanvasScalar.lock(); kept && IsAlive(kept)) {
        return kept;
    }
    // Goes through InstanceRoot, so after the root is replaced the scaler is taken from the new
    // one. A scaler added later by EnsureInstanceRootCanvas is found on the next call.
    auto root = InstanceRoot();
    auto scaler = root ? root->GetComponent<Platform::UI::CanvasScaler>() : nullptr;
    m_CanvasScalar = scaler;
    return scaler;
}

void UIExtension::EnsureInstanceRootCanvas(const std::shared_ptr<GameObject>& instanceRoot)
{
    if (!IsAlive(instanceRoot)) {
        return;
    }
    instanceRoot->GetOrAddComponent<Platform::UI::Canvas>();
    // The reference size is set only on a scaler made here. A size set through ReloadCanvasScalar
    // therefore survives the next AddUIGroup, which calls this method again.
    if (!instanceRoot->GetComponent<Platform::UI::CanvasScaler>()) {
        instanceRoot->AddComponent<Platform::UI::CanvasScaler>()->SetReferenceResolution(
            {kReferenceWidth, kReferenceHeight});
    }
}

void UIExtension::ReloadCanvasScalar(float resolution_x, float resolution_y)
{
    if (auto scaler = GetCanvasScalar()) {
        scaler->SetReferenceResolution({resolution_x, resolution_y});
    }
}

bool UIExtension::AddUIGroup(const std::string& uiGroupName, int depth, bool isDefaultUIGroupHelper)
{
    auto ui = GameEntryMain::UI();
    if (!ui) {
        throw std::logic_error("AddUIGroup('" + uiGroupName + "'): no UI component");
    }
    return AddUIGroup(*ui, uiGroupName, depth, isDefaultUIGroupHelper);
}

bool UIExtension::AddUIGroup(Platform::Framework::UIComponent& ui, const std::string& uiGroupName, int depth,
                             bool isDefaultUIGroupHelper)
{
    if (isDefaultUIGroupHelper) {
        return ui.AddUIGroup(uiGroupName, depth);
    }
    // Tested before anything is created, so a duplicate name leaves no stray helper or object
    // behind.
    if (ui.HasUIGroup(uiGroupName)) {
        return false;
    }
    // The helper is made from its registered type name. An unknown type and a failed creation both
    // end in the warning below and a false result.
    const auto* type = Platform::Framework::FrameworkHelper::FindType(m_UIGroupHelperTypeName);
    auto helper = type ? type->CreateAs<Platform::Framework::UIGroupHelperBase>() : nullptr;
    if (!helper) {
        Platform::Core::Log::Warning(std::string("Can not create UI group helper '") + m_UIGroupHelperTypeName +
                                     "' for group '" + uiGroupName + "'.");
        return false;
    }
    // The group's root is a UI rectangle, so that it can stretch over the instance root, which is
    // the screen-sized canvas (with its scaler) that every group's layer sorts within.
    auto root = ui.InstanceRoot();
    // Must come before the group object is made, so that its rectangle is parented to a root that
    // already has a canvas. With no live root this does nothing and the group object gets no
    // parent.
    EnsureInstanceRootCanvas(root);
    auto object = GameObject::Create("UI Group - " + uiGroupName, IsAlive(root) ? root : nullptr,
                                     Platform::Engine::TransformKind::Rect);
    object->SetLayer(kUILayer);
    object->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    helper->Attach(object);
    // If the component refuses the group, its object is removed at once; otherwise an empty "UI
    // Group - " object would stay under the root.
    if (!ui.AddUIGroup(uiGroupName, depth, helper)) {
        GameObject::DestroyImmediate(object);
        return false;
    }
    // Start is called by hand, and only once the component has accepted the group; other helper
    // types are left as they are.
    if (auto zarn = std::dynamic_pointer_cast<ZarnUIGroupHelper>(helper)) {
        zarn->Start();
    }
    return true;
}

void UIExtension::CloseUIWithUIGroup(const std::string& uiGroupName)
{
    auto ui = GameEntryMain::UI();
    if (!ui) {
        return;
    }
    auto* group = ui->GetUIGroup(uiGroupName);
    if (!group) {
        return;
    }
    // Only the current form is closed; other forms in the group stay open. An empty group is a
    // no-op.
    if (auto form = group->CurrentUIForm()) {
        ui->CloseUIForm(form->SerialId());
    }
}

void UIExtension::CloseUIForm(UIBaseForm& uiForm)
{
    auto ui = GameEntryMain::UI();
    // Unlike CloseUIWithUIGroup, which returns quietly, a missing UI component is an error here,
    // because the caller holds a form it expects to be closed.
    if (!ui) {
        throw std::logic_error("CloseUIForm: no UI component");
    }
    ui->CloseUIForm(uiForm.Form());
}

void UIExtension::OpenUIInitRootForm()
{
    auto root = InstanceRoot();
    if (!root) {
        return;
    }
    // A missing root or child is passed over silently, so callers cannot tell from this call
    // whether the form was shown.
    if (auto form = root->FindChild(kUIInitRootFormName)) {
        form->SetActive(true);
    }
}

std::shared_ptr<UIInitRootForm> UIExtension::ZarnUIInitRootForm()
{
    // Nothing is cached here; the root form class tracks its own instance, so callers should test
    // the result for null each time.
    return UIInitRootForm::Instance();
}

} // namespace Main::Runtime
