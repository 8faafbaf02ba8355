// RemoteLoadBundleComponent: shows objects that come as single-asset bundles from a server. A
// bundle is a data-only object template file (assets, never code) whose root object is named
// after the file. Each request downloads the bundle to the device unless a copy whose MD5 matches
// the server's version list is there, opens it, instantiates its asset under the instance root and
// hands the instance to the caller with the request's entity data. Requests start one a frame;
// requests for a bundle that is downloading or opening wait for it and every one of them is
// answered; instances are pooled by the bundle's local path. While requests are in progress the
// single loading form is shown.
#pragma once

#include "HotfixFramework.Runtime/Entity/EntityData.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Event/GameEventArgs.h"
#include "Platform/Framework/Pool/ObjectBase.h"
#include "Platform/Framework/Pool/ObjectPoolBase.h"
#include "Platform/Framework/Pool/ReferencePool.h"
#include "Platform/Framework/Resource/ResourceManager.h"
#include "Platform/Tasks/Task.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Engine {
class Transform;
}

namespace HotfixFramework::Runtime {

using BundleSuccessAction =
    std::function<void(const std::shared_ptr<Platform::Core::RefObject>& instance, const std::shared_ptr<EntityData>&)>;
using BundleFailureAction = std::function<void(const std::string& message)>;

// One request.
class BundleDownInfo : public Platform::Framework::IReference, public Platform::Core::RefObject
{
public:
    std::string downUrl;
    std::string localUrl;
    std::shared_ptr<EntityData> userData;
    BundleSuccessAction successAction;
    BundleFailureAction failureAction;

    static std::shared_ptr<BundleDownInfo> Create(std::string downUrl, std::string localUrl,
                                                  std::shared_ptr<EntityData> userData,
                                                  BundleSuccessAction successAction, BundleFailureAction failureAction);
    void Clear() override;
};

// The user data of a framework download: the version list ("BundleVersionList.dat", no request)
// or a bundle (its local path and the request).
class DownloadInfo : public Platform::Core::RefObject
{
public:
    DownloadInfo(std::string name, std::shared_ptr<BundleDownInfo> request)
        : name(std::move(name)), BundleDownInfo(std::move(request))
    {
    }
    std::string name;
    std::shared_ptr<HotfixFramework::Runtime::BundleDownInfo> BundleDownInfo;
};

// A pooled instance: named after the bundle's local path, holding the bundle's asset.
class AssetBundleInstanceObject : public Platform::Framework::ObjectBase
{
public:
    AssetBundleInstanceObject(std::string name, std::shared_ptr<Platform::Framework::Asset> asset,
                              std::shared_ptr<Platform::Core::RefObject> instance)
        : ObjectBase(std::move(name), instance), m_AssetObject(std::move(asset)), m_Instance(std::move(instance))
    {
    }
    // std::invalid_argument "Asset is invalid." without an asset.
    static std::shared_ptr<AssetBundleInstanceObject> Create(std::string name,
                                                             std::shared_ptr<Platform::Framework::Asset> asset,
                                                             std::shared_ptr<Platform::Core::RefObject> instance);
    const std::shared_ptr<Platform::Core::RefObject>& Instance() const { return m_Instance; }
    // Destroys the instance.
    void Release(bool isShutdown) override;

private:
    std::shared_ptr<Platform::Framework::Asset> m_AssetObject;
    std::shared_ptr<Platform::Core::RefObject> m_Instance;
};

class RemoteLoadBundleComponent : public Platform::Framework::FrameworkComponent
{
public:
    static constexpr const char* kPoolName = "Asset Bundle Pool";
    static constexpr const char* BundleVersionList = "BundleVersionList.dat";
    static constexpr const char* kEmptyUrl = "下载地址为空";
    static constexpr const char* kDownloadFailed = "下载资源失败";

    RemoteLoadBundleComponent() = default;
    RemoteLoadBundleComponent(const RemoteLoadBundleComponent&) = delete;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Downloads the version list from baseUrl + "BundleVersionList.dat" to the bundle folder.
    void InitDownloadAssetInfo(const std::string& baseUrl);
    // Queues a request; an empty URL, or one whose last part is no plain file name, fails at once.
    void ShowAsset(const std::string& url, std::shared_ptr<EntityData> userData, BundleSuccessAction successAction,
                   BundleFailureAction failureAction);
    void HideAsset(int entityId);
    void Unspawn(const std::shared_ptr<Platform::Core::RefObject>& target);
    bool IsLoadingAsset(int /*serialId*/) const { return false; }

    const std::shared_ptr<Platform::Engine::Transform>& BundleInstanceRoot() const { return m_BundleInstanceRoot; }
    const std::shared_ptr<Platform::Engine::Transform>& BundleGroupInstanceRoot() const
    {
        return m_BundleGroupInstanceRoot;
    }
    void SetBundleInstanceRoot(std::shared_ptr<Platform::Engine::Transform> root);
    void SetBundleGroupInstanceRoot(std::shared_ptr<Platform::Engine::Transform> root);

    // The version list's lines "name:md5[:...]"; lines with fewer parts are skipped, and a name
    // met a second time ends the reading there.
    static std::map<std::string, std::string> ParseVersionList(const std::string& text);
    const std::map<std::string, std::string>& ServerVersion() const { return m_DicServerVersion; }
    // Requests in progress (the loading form stays while there is one).
    size_t LoadingCount() const { return m_listObjectLoadings.size(); }

    float InstanceAutoReleaseInterval() const { return m_InstanceAutoReleaseInterval; }
    void SetInstanceAutoReleaseInterval(float seconds) { m_InstanceAutoReleaseInterval = seconds; }
    int InstanceCapacity() const { return m_InstanceCapacity; }
    void SetInstanceCapacity(int capacity) { m_InstanceCapacity = capacity; }
    float InstanceExpireTime() const { return m_InstanceExpireTime; }
    void SetInstanceExpireTime(float seconds) { m_InstanceExpireTime = seconds; }
    int InstancePriority() const { return m_InstancePriority; }
    void SetInstancePriority(int priority) { m_InstancePriority = priority; }

private:
    using Request = std::shared_ptr<BundleDownInfo>;
    void subscribe();
    void unsubscribe();
    bool showAtOnce(const Request& request);
    void fetch(const Request& request);
    void fetchSuccess(const Request& request);
    void showInstance(const std::shared_ptr<Platform::Core::RefObject>& instance, const Request& request);
    // The request and everything waiting for its path are answered with the failure.
    void failAll(const Request& request);
    void finishRequest(const Request& request);
    void showLoading(bool open);
    void startDownload(const Request& request);
    std::shared_ptr<Platform::Core::RefObject> instantiate(const std::string& path,
                                                           const std::shared_ptr<Platform::Framework::Asset>& asset);
    static Platform::Tasks::Task<void> openBundle(std::weak_ptr<RemoteLoadBundleComponent> weak, Request request);
    void onDownloadSuccess(const Platform::Framework::GameEventArgs& e);
    void onDownloadFailure(const Platform::Framework::GameEventArgs& e);

    std::shared_ptr<Platform::Engine::Transform> m_BundleInstanceRoot;
    std::shared_ptr<Platform::Engine::Transform> m_BundleGroupInstanceRoot;
    std::map<std::string, std::string> m_DicServerVersion;
    std::deque<Request> taskDownInfos;
    bool m_IsLastLoadFinish = true;
    std::vector<Request> m_listObjectLoadings;
    std::vector<std::string> listLoadingUrl;
    std::map<std::string, std::vector<Request>> m_listLoadingFinishDownInfos;
    std::map<std::string, std::vector<Request>> m_listBundleLoadingFinishInfos;
    std::map<std::string, std::shared_ptr<Platform::Framework::Asset>> dicLoadeds;
    std::map<int, std::shared_ptr<Platform::Core::RefObject>> m_AssetObjectToLoad;
    int curDownLoadId = -1;
    std::shared_ptr<Platform::Framework::ObjectPool<AssetBundleInstanceObject>> m_InstancePool;
    float m_InstanceAutoReleaseInterval = 5.0f;
    int m_InstanceCapacity = 16;
    float m_InstanceExpireTime = 60.0f;
    int m_InstancePriority = 0;
    bool m_Subscribed = false;
};

} // namespace HotfixFramework::Runtime
