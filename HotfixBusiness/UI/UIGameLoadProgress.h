// The asset check's progress panel: a ring that fills with the share of the bytes received and a
// label with the whole percent, shown while a group's files come in; a download tip in place of
// the ring when the group still has files to fetch before a game. The check finds it in the
// procedure data ("progressIndicator"); ShowGameLoader makes one from its pooled template.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>

namespace Platform::Engine {
class RectTransform;
class Transform;
} // namespace Platform::Engine

namespace Platform::UI {
class Text;
}

namespace HotfixFramework::Runtime {
class UICircle;
}

namespace HotfixBusiness::UI {

class UIGameLoadProgress : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* kAssetPath =
        "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIPrefabs/UIGameLoadProgress.prefab";
    static constexpr const char* kInstanceName = "UIGameLoadProgress";

    UIGameLoadProgress() = default;
    UIGameLoadProgress(const UIGameLoadProgress& other) : UIFixBaseForm(other), assetGroupName(other.assetGroupName) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    // Binds when the object is made, so that a panel that is never opened as a form works too.
    void Awake() override;
    void OnInit(const Platform::Core::Object& userData) override;

    // Shows the download tip when the group (assetGroupName) still has resources or modules to
    // fetch, and ends the loader otherwise.
    void CheckAsset();
    void OnStartLoad();
    void OnEndLoad();
    void ShowDownloadTip();
    // `progress` 0..1: the ring's fill and the whole percent on the label.
    void UpdateProgress(float progress);
    void updateAnimPosition() {}

    // A panel from the pooled template under `parent` (its local placement kept), active. The task
    // is cancelled when the template does not load as a scene object; a failure while setting it
    // up gives the instance back to the pool and fails the task with that error.
    static Platform::Tasks::Task<std::shared_ptr<UIGameLoadProgress>>
    ShowGameLoader(std::shared_ptr<Platform::Engine::Transform> parent);

    // The label's text for a progress.
    static std::string ProgressText(float progress);

    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_DownLoadTip;
    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_LoaderProgress;
    std::shared_ptr<HotfixFramework::Runtime::UICircle> progressCircle;
    std::shared_ptr<Platform::UI::Text> progressText;
    std::string assetGroupName;
    int serialId = 0;

private:
    void setLoaderShown(bool shown);
};

} // namespace HotfixBusiness::UI
