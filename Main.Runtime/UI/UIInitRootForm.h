// The launcher's root form: the one object that sits ready, inactive, under the form instance root
// before the game's forms exist. It holds three child views (the launch view, the loading view and
// the launcher's dialog) and is shown and hidden by its object's active state, never through the
// form manager. Its first activation runs its initialisation, after which the launcher procedures
// and the boot procedures reach it through Instance().
#pragma once

#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Main.Runtime/UI/UIBaseForm.h"

#include <memory>
#include <string>

namespace Platform::Engine {
class RectTransform;
}

namespace Main::Runtime {

class UILoadingForm;
namespace UI {
class UIDialogForm;
}

class UIInitRootForm : public UIBaseForm, public IBindComponents
{
public:
    static constexpr const char* kTemplateFile = "UI/UIInitRoot/UIInitRootForm.prefab.json";

    UIInitRootForm() = default;
    UIInitRootForm(const UIInitRootForm& other) : UIBaseForm(other) {}

    // The initialised root form; null before its first activation and once its object is gone.
    static std::shared_ptr<UIInitRootForm> Instance();

    // Instantiates the root form's template (kTemplateFile in the installation's read-only data)
    // inactive under `instanceRoot`, named "UIInitRootForm", unless one is there already. Throws
    // the template reader's error naming the file when it is missing or unreadable.
    static std::shared_ptr<Platform::Engine::GameObject>
    Install(const std::shared_ptr<Platform::Engine::GameObject>& instanceRoot);

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;

    // Activates the dialog (its first activation initialises it) and shows the request.
    void OnOpenUIDialogForm(const Platform::Core::Object& userData);
    // Hides the loading view. The flag is not consulted: the hand-over's call with true leaves the
    // loading view hidden as well, since the game's own forms take over from there.
    void OnOpenLoadingForm(bool isOpen);
    // Both do nothing: the game-load check reports progress through its own form.
    void OnRefreshLoadingProgress(float curProgress, float totalProgress, const std::string& tips);
    void OnHideLoadingProgress();
    void OnOpenLaunchView(bool isLandscape);
    // Hides the launch view and the loading view.
    void OnCloseLaunchView();
    // Shows the loading view and hides the dialog.
    void CloseAllView();

    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_LaunchView;
    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_LoadingForm;
    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_UIDialogForm;
    std::shared_ptr<Main::Runtime::UILoadingForm> UILoadingForm;
    std::shared_ptr<UI::UIDialogForm> UIDialogForm;

protected:
    // Runs the initialisation with the form itself as its user data.
    void Awake() override;

private:
    static inline std::weak_ptr<UIInitRootForm> instance;
};

} // namespace Main::Runtime
