// The launcher's UI helpers over the framework's UI component: the form instance root with its
// screen scaler, the UI camera, UI groups with the system's group helper, closing forms, and the
// routines that fade a form's opacity or smooth a slider's value.
#pragma once

#include "Main.Runtime/UI/UIRoutine.h"
#include "Platform/Framework/UI/UIComponent.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform::UI {
class CanvasGroup;
class CanvasScaler;
class Slider;
} // namespace Platform::UI

namespace Main::Runtime {

class UIBaseForm;
class UIInitRootForm;

class UIExtension
{
public:
    static constexpr const char* m_UIGroupHelperTypeName = "Main.Runtime.ZarnUIGroupHelper";
    static constexpr const char* kUICameraName = "UICamera";
    static constexpr const char* kUIInitRootFormName = "UIInitRootForm";
    // The engine layer of UI objects ("UI").
    static constexpr int kUILayer = 5;
    // The layout size the forms are made for (the instance root's scaler).
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    // The UI component's child "UI Form Instances"; null without a UI component.
    static std::shared_ptr<Platform::Engine::GameObject> InstanceRoot();
    static std::shared_ptr<Platform::Engine::GameObject> GetInstanceRoot() { return InstanceRoot(); }
    // The framework's form manager (the UI component); null when there is none.
    static std::shared_ptr<Platform::Framework::UIComponent> UIManager();
    // The UI component's child "UICamera"; null when it has none.
    static std::shared_ptr<Platform::Engine::GameObject> UICamera();
    static std::shared_ptr<Platform::Engine::GameObject> GetUICamera() { return UICamera(); }
    // Makes the instance root the screen-sized canvas with its scaler that every form lies in (the
    // launcher's root form before the game's groups exist, the groups' forms after), once.
    static void EnsureInstanceRootCanvas(const std::shared_ptr<Platform::Engine::GameObject>& instanceRoot);
    // The screen scaler on the instance root (null when it has none).
    static std::shared_ptr<Platform::UI::CanvasScaler> GetCanvasScalar();
    static void ReloadCanvasScalar(float resolution_x, float resolution_y);

    // isDefaultUIGroupHelper: the UI component adds the group with its configured helper.
    // Otherwise a "Main.Runtime.ZarnUIGroupHelper" is made for it, named "UI Group - <name>", on
    // the UI layer under the instance root. False when the name exists (no helper is made) or no
    // helper can be had.
    static bool AddUIGroup(const std::string& uiGroupName, int depth, bool isDefaultUIGroupHelper);
    // The same on a given UI component.
    static bool AddUIGroup(Platform::Framework::UIComponent& ui, const std::string& uiGroupName, int depth,
                           bool isDefaultUIGroupHelper);
    // Closes the group's current (top) form; nothing when the group or its form is missing.
    static void CloseUIWithUIGroup(const std::string& uiGroupName);
    // Closes the form through the UI component (no fade). std::invalid_argument when the form is
    // not open; std::logic_error without a UI component.
    static void CloseUIForm(UIBaseForm& uiForm);
    // Activates the instance root's child "UIInitRootForm" when there is one.
    static void OpenUIInitRootForm();

    // The launcher's root form once its first activation initialised it; null before that and
    // once its object is gone.
    static std::shared_ptr<UIInitRootForm> ZarnUIInitRootForm();

    // Seconds a fade step adds to its elapsed time, given the fade's duration. The default adds
    // the whole duration, so every fade reaches its target in its first step and finishes at the
    // end of the frame it started in: a fading close has closed the form by the end of the frame
    // in which it was asked for, and an opening form is fully visible at once. Tests and callers
    // that want to see the fade pass a clock (such as the frame's unscaled time); null restores
    // the default. Returns the previous clock.
    using FadeClock = std::function<double(double durationSeconds)>;
    static FadeClock SetFadeClock(FadeClock clock);

private:
    // Looked up on first use and kept; held weakly, so that a destroyed one is looked up again.
    static inline std::weak_ptr<Platform::Engine::GameObject> m_InstanceRoot;
    static inline std::weak_ptr<Platform::UI::CanvasScaler> m_CanvasScalar;
    static inline std::weak_ptr<Platform::Engine::GameObject> m_UICamera;
    // No custom group helper: groups get a helper of m_UIGroupHelperTypeName.
    static inline std::shared_ptr<Platform::Framework::UIGroupHelperBase> m_CustomUIGroupHelper;

public:
    // Fades the group's alpha to `targetAlpha` over `duration` seconds; `onDone` runs once the
    // target is set exactly. The routine ends early when the group's object is destroyed.
    static std::shared_ptr<UIRoutine> FadeToAlpha(const std::shared_ptr<Platform::UI::CanvasGroup>& canvasGroup,
                                                  float targetAlpha, float duration,
                                                  std::function<void()> onDone = nullptr);
    // The same for a slider's value.
    static std::shared_ptr<UIRoutine> SmoothValue(const std::shared_ptr<Platform::UI::Slider>& slider,
                                                  float targetValue, float duration,
                                                  std::function<void()> onDone = nullptr);
};

} // namespace Main::Runtime
