// The framework's long operations as awaitable tasks: form opens, entity shows, scene loads and
// web requests and downloads complete from their framework events (SubscribeEvent must have run),
// asset loads from the resource manager's callbacks. Main thread only.
#pragma once

#include "HotfixFramework.Runtime/Awaitable/DownLoadResult.h"
#include "HotfixFramework.Runtime/Awaitable/WebResult.h"
#include "Platform/Core/Object.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/Entity/Entity.h"
#include "Platform/Framework/Entity/EntityComponent.h"
#include "Platform/Framework/GameFrameworkException.h"
#include "Platform/Framework/Scene/SceneComponent.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/Framework/WebRequest/WebForm.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/Tasks/WhenAll.h"

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace HotfixFramework::Runtime {

class AwaitableExtensions
{
public:
    template <typename T> using Task = Platform::Tasks::Task<T>;
    using WebResultPtr = std::shared_ptr<WebResult>;
    using DownLoadResultPtr = std::shared_ptr<DownLoadResult>;

    // Subscribes the ten event handlers on the event component, each only when it is not
    // subscribed yet. std::logic_error when there is no event component.
    static void SubscribeEvent();

    // Fails (GameFrameworkException) with the framework's error text of the open.
    static Task<std::shared_ptr<Platform::Framework::UIForm>>
    OpenUIFormAsync(Platform::Framework::UIComponent& uiComponent, const std::string& uiFormAssetName,
                    const std::string& uiGroupName, int priority, bool pauseCoveredUIForm,
                    Platform::Core::Object userData);

    // Adds the group when missing (60 s auto-release interval, capacity 60, 60 s expire time,
    // priority 60). std::invalid_argument while a show of the same id is pending; nothing starts.
    static Task<std::shared_ptr<Platform::Framework::Entity>>
    ShowEntityAsync(Platform::Framework::EntityComponent& entityComponent, int entityId,
                    Platform::Framework::EntityLogicType entityLogicType, const std::string& entityAssetName,
                    const std::string& entityGroupName, int priority, Platform::Core::Object userData);

    // std::invalid_argument while a load of the same scene is pending; nothing starts.
    static Task<bool> LoadSceneAsync(Platform::Framework::SceneComponent& sceneComponent,
                                     const std::string& sceneAssetName);

    // The asset as a T; fails with the resource manager's error text, or with the type-mismatch
    // text when the asset is not a T.
    template <typename T>
    static Task<std::shared_ptr<T>> LoadAssetAsync(Platform::Framework::ResourceComponent& resourceComponent,
                                                   const std::string& assetName);
    // All loads start at once; the assets in name order, none without a name list. Fails with the
    // first failure in name order, once every load has finished.
    template <typename T>
    static Task<std::optional<std::vector<std::shared_ptr<T>>>>
    LoadAssetsAsync(Platform::Framework::ResourceComponent& resourceComponent,
                    const std::optional<std::vector<std::string>>& assetNames);

    // Never fail: a failed request gives a result with IsError and the error text. The result
    // belongs to the caller; it goes back to the pool only once nobody holds it.
    static Task<WebResultPtr> AddWebRequestAsync(Platform::Framework::WebRequestComponent& webRequestComponent,
                                                 const std::string& webRequestUri,
                                                 std::shared_ptr<const Platform::Framework::WebForm> wwwForm,
                                                 Platform::Core::Object userdata);
    static Task<WebResultPtr> AddWebRequestAsync(Platform::Framework::WebRequestComponent& webRequestComponent,
                                                 const std::string& webRequestUri, std::vector<uint8_t> postData,
                                                 Platform::Core::Object userdata);
    // Any request the component takes (method, body, headers such as a Content-Type): the header
    // rules apply to its headers as to any caller's.
    static Task<WebResultPtr> AddWebRequestAsync(Platform::Framework::WebRequestComponent& webRequestComponent,
                                                 Platform::Framework::HttpRequest request,
                                                 Platform::Core::Object userdata);
    static Task<DownLoadResultPtr> AddDownloadAsync(Platform::Framework::DownloadComponent& downloadComponent,
                                                    const std::string& downloadPath, const std::string& downloadUri,
                                                    Platform::Core::Object userdata);

    // Awaited web requests and downloads not finished yet, and results handed out since none was
    // outstanding.
    static size_t PendingWebRequestCount();
    static size_t DelayedWebResultCount();
    static size_t PendingDownloadCount();
    static size_t DelayedDownloadResultCount();

private:
    template <typename T>
    static Task<std::optional<std::vector<std::shared_ptr<T>>>>
    whenAllInOrder(std::vector<Task<std::shared_ptr<T>>> loads);
    static Task<WebResultPtr> addWebRequest(Platform::Framework::WebRequestComponent& web,
                                            Platform::Framework::HttpRequest request, Platform::Core::Object userdata);
};

template <typename T>
Platform::Tasks::Task<std::shared_ptr<T>>
AwaitableExtensions::LoadAssetAsync(Platform::Framework::ResourceComponent& resourceComponent,
                                    const std::string& assetName)
{
    using namespace Platform::Framework;
    Platform::Tasks::TaskCompletionSource<std::shared_ptr<T>> source;
    LoadAssetCallbacks callbacks;
    callbacks.Success = [source](const std::string& name, const std::shared_ptr<Asset>& asset, float,
                                 const Platform::Core::Object&) mutable {
        if (!asset) {
            source.TrySetException(GameFrameworkException("Load asset '" + name + "' failure: no asset was loaded."));
            return;
        }
        if (auto typed = std::dynamic_pointer_cast<T>(asset)) {
            source.TrySetResult(std::move(typed));
            return;
        }
        source.TrySetException(GameFrameworkException(
            fmt::format("Load asset failure load type is {0} but asset type is {1}.",
                        Platform::Core::DemangledName(typeid(*asset).name()), Platform::Core::TypeNameOf<T>())));
    };
    callbacks.Failure = [source](const std::string&, LoadResourceStatus, const std::string& errorMessage,
                                 const Platform::Core::Object&) mutable {
        source.TrySetException(GameFrameworkException(errorMessage));
    };
    callbacks.CheckType = false; // judged above, with the message callers know
    resourceComponent.Manager().LoadAsset<T>(assetName, std::move(callbacks));
    return source.GetTask();
}

template <typename T>
Platform::Tasks::Task<std::optional<std::vector<std::shared_ptr<T>>>>
AwaitableExtensions::LoadAssetsAsync(Platform::Framework::ResourceComponent& resourceComponent,
                                     const std::optional<std::vector<std::string>>& assetNames)
{
    using Result = std::optional<std::vector<std::shared_ptr<T>>>;
    if (!assetNames) {
        return Task<Result>::FromResult(Result());
    }
    std::vector<Task<std::shared_ptr<T>>> loads;
    loads.reserve(assetNames->size());
    for (const auto& name : *assetNames) {
        loads.push_back(LoadAssetAsync<T>(resourceComponent, name));
    }
    return whenAllInOrder<T>(std::move(loads));
}

template <typename T>
Platform::Tasks::Task<std::optional<std::vector<std::shared_ptr<T>>>>
AwaitableExtensions::whenAllInOrder(std::vector<Task<std::shared_ptr<T>>> loads)
{
    // Waits for every load, then reports the first failure in name order (WhenAll's own failure
    // is the first in time).
    try {
        co_await Platform::Tasks::WhenAll(loads);
    } catch (...) {
    }
    std::vector<std::shared_ptr<T>> assets;
    assets.reserve(loads.size());
    for (const auto& load : loads) {
        assets.push_back(load.Result()); // rethrows that load's failure
    }
    co_return std::optional<std::vector<std::shared_ptr<T>>>(std::move(assets));
}

} // namespace HotfixFramework::Runtime
