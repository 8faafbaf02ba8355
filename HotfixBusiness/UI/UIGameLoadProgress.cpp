// The asset check's progress panel.
#include "HotfixBusiness/UI/UIGameLoadProgress.h"

#include "HotfixFramework.Runtime/Asset/AssetObjectComponent.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/Widgets/UICircle.h"
#include "Main.Runtime/Assemblies/AssembliesComponent.h"
#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Procedure/ResourceUpdateComponent.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Framework/Component/BaseComponent.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/UI/Text/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace HotfixBusiness::UI {

using HotfixFramework::Runtime::GameEntry;

// Binds the panel's widgets and drives them through a group's check: the loader is switched on and
// off, and the ring and its label follow the share received. CheckAsset needs assetGroupName set
// beforehand and reads the resource group first, then the assemblies, whose answer arrives in a
// callback. ShowGameLoader produces a panel from the pool and hands it over through a task.
// Widgets that were not bound stay null, and the methods that use them test for that.
std::vector<std::string> UIGameLoadProgress::BindKinds() const
{
    const std::string rect = "Platform.Engine.RectTransform";
    // The order is the index order GetBindComponents reads: 0 is the download tip, 1 the loader.
    // Change both together.
    return {rect, rect};
}

void UIGameLoadProgress::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    m_Trans_DownLoadTip = tool->GetBindComponent<Platform::Engine::RectTransform>(0);
    m_Trans_LoaderProgress = tool->GetBindComponent<Platform::Engine::RectTransform>(1);
    // The ring and its label are the loader's own children.
    if (m_Trans_LoaderProgress) {
        if (auto loader = m_Trans_LoaderProgress->gameObject()) {
            progressCircle = loader->GetComponentInChildren<HotfixFramework::Runtime::UICircle>(true);
            progressText = loader->GetComponentInChildren<Platform::UI::Text>(true);
        }
    }
}

void UIGameLoadProgress::Awake()
{
    UIFixBaseForm::Awake();
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
}

// Binds again after Awake when the panel is opened as a form. Binding only assigns fields, so the
// repeat adds nothing twice.
void UIGameLoadProgress::OnInit(const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
}

void UIGameLoadProgress::setLoaderShown(bool shown)
{
    if (m_Trans_LoaderProgress && m_Trans_LoaderProgress->gameObject()) {
        m_Trans_LoaderProgress->gameObject()->SetActive(shown);
    }
}

void UIGameLoadProgress::OnStartLoad()
{
    setLoaderShown(true);
}

void UIGameLoadProgress::OnEndLoad()
{
    setLoaderShown(false);
}

void UIGameLoadProgress::ShowDownloadTip()
{
    setLoaderShown(false);
}

// The percent is truncated, not rounded: 0.756 gives 75 and 0.999 gives 99, so 100 means the share
// really reached 1. A share of 1.4 also gives 100.
std::string UIGameLoadProgress::ProgressText(float progress)
{
    // A share outside 0..1 (nothing to fetch, a count past the total) is not shown as such.
    const float shown = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
    // fmt treats only braces as special, so the percent signs come out as written.
    return fmt::format("{0}<size=70%>%</size>", static_cast<int>(shown * 100.0f));
}

void UIGameLoadProgress::UpdateProgress(float progress)
{
    if (progressCircle) {
        // std::clamp hands NaN back unchanged, so the finite test has to come first. Infinity
        // therefore empties the ring instead of filling it. ProgressText follows the same rule,
        // which keeps ring and label in step.
        progressCircle->SetFillAmount(std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f);
    }
    if (progressText) {
        progressText->SetText(ProgressText(progress));
    }
}

void UIGameLoadProgress::CheckAsset()
{
    auto base = GameEntry::Base();
    // With editor resources or without a group name there is nothing to look up, so the loader is
    // hidden and no error is logged.
    if ((base && base->EditorResourceMode()) || assetGroupName.empty()) {
        OnEndLoad();
        return;
    }
    auto resources = Platform::Framework::FrameworkComponents::Get<Main::Runtime::Procedure::ResourceUpdateComponent>();
    // A missing component and an unknown group both end up as nullopt and share the error path
    // below.
    auto group = resources ? resources->GetResourceGroup(assetGroupName) : std::nullopt;
    if (!group) {
        OnEndLoad();
        Main::Runtime::Logger::Error("has no resource group " + assetGroupName, true);
        return;
    }
    // A group that is not ready does not end the check; the assemblies are still asked below.
    if (!group->Ready) {
        ShowDownloadTip();
    }
    auto assemblies = Main::Runtime::GameEntryMain::Assemblies();
    if (!assemblies) {
        OnEndLoad();
        return;
    }
    // The callback holds the panel weakly so that a pending check does not keep it in memory.
    // Locking only proves that the C++ object exists, hence the extra IsAlive test before the
    // panel is touched.
    std::weak_ptr<UIGameLoadProgress> weak = std::static_pointer_cast<UIGameLoadProgress>(shared_from_this());
    assemblies->CheckAssemblies(assetGroupName, [weak](int32_t count, int64_t) {
        auto self = weak.lock();
        if (!self || !Platform::Engine::IsAlive(self)) {
            return;
        }
        count > 0 ? self->ShowDownloadTip() : self->OnEndLoad();
    });
}

Platform::Tasks::Task<std::shared_ptr<UIGameLoadProgress>>
UIGameLoadProgress::ShowGameLoader(std::shared_ptr<Platform::Engine::Transform> parent)
{
    Platform::Tasks::TaskCompletionSource<std::shared_ptr<UIGameLoadProgress>> source;
    auto pool = GameEntry::AssetObject();
    if (!pool) {
        source.TrySetCanceled();
        return source.GetTask();
    }
    auto loaded = [source, parent](bool success, const std::shared_ptr<Platform::Core::RefObject>& instance,
                                   int serialId) mutable {
        // A failed load and an instance that is no GameObject both become null here and cancel the
        // task.
        auto go = success ? std::dynamic_pointer_cast<Platform::Engine::GameObject>(instance) : nullptr;
        if (!go) {
            source.TrySetCanceled();
            return;
        }
        try {
            auto panel = go->GetComponent<UIGameLoadProgress>();
            if (!panel) {
                // Thrown inside the try so that the catch below returns the instance to the pool
                // before the task fails.
                throw std::runtime_error(std::string(kAssetPath) + ": the template has no UIGameLoadProgress");
            }
            // This is the id RecycleAsset takes, so whoever holds the panel can give it back
            // later.
            panel->serialId = serialId;
            if (parent) {
                go->transform()->SetParent(parent, false);
            }
            // Parent and active state are set before the result, so code waiting on the task
            // receives a panel already in place.
            go->SetActive(true);
            source.TrySetResult(panel);
        } catch (...) {
            // The pool is fetched anew because the load may finish after the component has gone.
            if (auto again = GameEntry::AssetObject()) {
                again->RecycleAsset(serialId);
            }
            source.TrySetException(std::current_exception());
        }
    };
    HotfixFramework::Runtime::AssetObjectComponentExtension::LoadGameObject(*pool, kAssetPath, kInstanceName,
                                                                            std::move(loaded));
    return source.GetTask();
}

} // namespace HotfixBusiness::UI
