// Remote bundles: the request queue, fetching with the MD5 check, opening, pooling and showing.
#include "HotfixFramework.Runtime/Asset/RemoteLoadBundleComponent.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Utils/FileUtils.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Component/ObjectPoolComponent.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace HotfixFramework::Runtime {

using Platform::Core::RefObject;
using Platform::Engine::GameObject;
using Platform::Engine::IsAlive;
using namespace Platform::Framework;

namespace {

// Reads the whole file in binary mode, so line endings come through unchanged and ParseVersionList
// has to strip a trailing '\r' itself. A file that cannot be opened throws, while an empty one
// gives an empty string. Both callers run it inside a try block.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path);
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Removes all entries equal to the value; a value that is not in the list leaves it unchanged.
void eraseValue(std::vector<std::string>& list, const std::string& value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

} // namespace

// Fills an object taken from the ReferencePool rather than a new one. finishRequest gives it back
// there, so code that needs a field after that point must have copied it first.
std::shared_ptr<BundleDownInfo> BundleDownInfo::Create(std::string downUrl, std::string localUrl,
                                                       std::shared_ptr<EntityData> userData,
                                                       BundleSuccessAction successAction,
                                                       BundleFailureAction failureAction)
{
    auto info = ReferencePool::Acquire<BundleDownInfo>();
    info->downUrl = std::move(downUrl);
    info->localUrl = std::move(localUrl);
    info->userData = std::move(userData);
    info->successAction = std::move(successAction);
    info->failureAction = std::move(failureAction);
    return info;
}

// Drops the callbacks and the entity data as well as the strings, so a pooled request keeps
// nothing of its last caller alive.
void BundleDownInfo::Clear()
{
    downUrl.clear();
    localUrl.clear();
    userData.reset();
    successAction = nullptr;
    failureAction = nullptr;
}

std::shared_ptr<AssetBundleInstanceObject>
AssetBundleInstanceObject::Create(std::string name, std::shared_ptr<Asset> asset, std::shared_ptr<RefObject> instance)
{
    if (!asset) {
        throw std::invalid_argument("Asset is invalid.");
    }
    return std::make_shared<AssetBundleInstanceObject>(std::move(name), std::move(asset), std::move(instance));
}

// Destroys the scene object only while it is still alive, because it may already have been
// destroyed elsewhere. An instance that is not a GameObject merely loses this reference.
void AssetBundleInstanceObject::Release(bool /*isShutdown*/)
{
    if (auto object = std::dynamic_pointer_cast<GameObject>(m_Instance); object && IsAlive(object)) {
        GameObject::Destroy(object);
    }
    m_Instance.reset();
    m_AssetObject.reset();
}

// Splits each line at its colons and keeps the first two parts. "door.ab:9f3c:120" maps "door.ab"
// to "9f3c", and the third part is ignored. The lines "a:1", "b:2", "a:3", "c:4" give only a=1 and
// b=2, since the second "a" stops the reading before "c" is reached.
std::map<std::string, std::string> RemoteLoadBundleComponent::ParseVersionList(const std::string& text)
{
    std::map<std::string, std::string> versions;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // getline cuts at '\n' only, so a file with Windows line endings would otherwise leave
        // '\r' at the end of the last part, and a two-part line's MD5 would then match no computed
        // one.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::vector<std::string> parts;
        size_t start = 0;
        for (;;) {
            size_t colon = line.find(':', start);
            // Without a further colon the rest of the line is the last part. An empty line
            // therefore gives one empty part and is skipped below, while "a:" gives two parts and
            // maps "a" to an empty string.
            parts.push_back(line.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
            if (colon == std::string::npos) {
                break;
            }
            start = colon + 1;
        }
        if (parts.size() < 2) {
            continue;
        }
        if (versions.count(parts[0]) != 0) {
            break; // a repeated name ends the list, keeping what came before
        }
        versions[parts[0]] = parts[1];
    }
    return versions;
}

void RemoteLoadBundleComponent::Awake()
{
    FrameworkComponent::Awake();
}

// Prepares the pool and then subscribes to the download events. Both roots must be set before this
// runs, because the setters only store them and nothing else calls subscribe.
void RemoteLoadBundleComponent::Start()
{
    if (auto pools = FrameworkComponents::Get<ObjectPoolComponent>()) {
        ObjectPoolBase::Options options;
        // One pooled instance serves one holder at a time, so two entities showing the same bundle
        // get two separate objects.
        options.AllowMultiSpawn = false;
        options.AutoReleaseInterval = 10.0f;
        options.Capacity = 16;
        options.ExpireTime = 2.0f;
        options.Priority = 0;
        auto& manager = pools->Manager();
        m_InstancePool = manager.GetObjectPool<AssetBundleInstanceObject>(kPoolName);
        // A pool already registered under this name is reused, so creation happens only the first
        // time.
        if (!m_InstancePool) {
            m_InstancePool = manager.CreateObjectPool<AssetBundleInstanceObject>(kPoolName, options);
        }
        // The component's own settings are applied to a found pool and a new one alike, replacing
        // the option values above: with the defaults, the expiry goes from 2 to 60 seconds and the
        // release interval from 10 to 5. The component's setters only store their values, so a
        // change made after this point does not reach the pool.
        m_InstancePool->SetPriority(m_InstancePriority);
        m_InstancePool->SetExpireTime(m_InstanceExpireTime);
        // A negative capacity is raised to 0 first, since converting it straight to size_t would
        // give a huge number.
        m_InstancePool->SetCapacity(static_cast<size_t>(std::max(0, m_InstanceCapacity)));
        m_InstancePool->SetAutoReleaseInterval(m_InstanceAutoReleaseInterval);
    } else {
        Main::Runtime::Logger::Error("RemoteLoadBundleComponent: no object pool component; nothing can be pooled",
                                     false);
    }
    if (!m_BundleInstanceRoot || !m_BundleGroupInstanceRoot) {
        return;
    }
    subscribe();
}

void RemoteLoadBundleComponent::SetBundleInstanceRoot(std::shared_ptr<Platform::Engine::Transform> root)
{
    m_BundleInstanceRoot = std::move(root);
}

void RemoteLoadBundleComponent::SetBundleGroupInstanceRoot(std::shared_ptr<Platform::Engine::Transform> root)
{
    m_BundleGroupInstanceRoot = std::move(root);
}

// Does nothing when already subscribed, so a handler is not registered twice. Without an event
// component the flag stays false and a later call can still subscribe.
void RemoteLoadBundleComponent::subscribe()
{
    auto events = GameEntry::Event();
    if (!events || m_Subscribed) {
        return;
    }
    // The handlers capture a plain this pointer and do not keep the component alive, which is why
    // OnDestroy has to remove them.
    events->Subscribe(DownloadSuccessEventArgs::EventId,
                      EventHandler(this, "OnDownloadSuccess",
                                   [this](const RefObject*, const GameEventArgs& e) { onDownloadSuccess(e); }));
    events->Subscribe(DownloadFailureEventArgs::EventId,
                      EventHandler(this, "OnDownloadFailure",
                                   [this](const RefObject*, const GameEventArgs& e) { onDownloadFailure(e); }));
    m_Subscribed = true;
}

void RemoteLoadBundleComponent::unsubscribe()
{
    if (!m_Subscribed) {
        return;
    }
    m_Subscribed = false;
    auto events = GameEntry::Event();
    if (!events) {
        return;
    }
    // The handlers built here carry an empty function: they serve only to find the registered
    // ones, which are identified by the owner and the name. The names must therefore stay the same
    // as in subscribe.
    auto none = [](const RefObject*, const GameEventArgs&) {};
    for (auto [id, name] : {std::pair{DownloadSuccessEventArgs::EventId, "OnDownloadSuccess"},
                            std::pair{DownloadFailureEventArgs::EventId, "OnDownloadFailure"}}) {
        EventHandler handler(this, name, none);
        // Checking first avoids unsubscribing a handler that the event component no longer holds.
        if (events->Check(id, handler)) {
            events->Unsubscribe(id, handler);
        }
    }
}

// Unsubscribes before emptying the tables, so that no download event can reach a component already
// taken apart.
void RemoteLoadBundleComponent::OnDestroy()
{
    unsubscribe();
    m_InstancePool.reset();
    dicLoadeds.clear();
    listLoadingUrl.clear();
    m_DicServerVersion.clear();
    FrameworkComponent::OnDestroy();
}

// Joins the base URL and the file name without adding a separator, so baseUrl must bring its own
// trailing slash. The outcome arrives later in onDownloadSuccess, which fills the version map;
// until then the map is empty and fetch downloads each bundle even if a copy is on the device.
void RemoteLoadBundleComponent::InitDownloadAssetInfo(const std::string& baseUrl)
{
    const std::string url = baseUrl + BundleVersionList;
    auto local = Main::Runtime::FileUtils::GetAssetBundleLocalPathByUrl(url);
    auto downloads = GameEntry::Download();
    if (!local || !downloads) {
        Main::Runtime::Logger::Error("RemoteLoadBundleComponent: cannot download the version list " + url, false);
        return;
    }
    // Every "//" becomes "/".
    std::string path;
    path.reserve(local->size());
    for (char c : *local) {
        // Compares with the last character written, not the last one read, so a run of any length
        // shrinks to one slash: "a///b" becomes "a/b".
        if (!(c == '/' && !path.empty() && path.back() == '/')) {
            path.push_back(c);
        }
    }
    try {
        // The null request marks this download as the version list when its event comes back.
        curDownLoadId = downloads->AddDownload(
            path, url, {}, 0, Platform::Core::Object(std::make_shared<DownloadInfo>(BundleVersionList, nullptr)));
    } catch (const std::exception& e) {
        Main::Runtime::Logger::Error("RemoteLoadBundleComponent: " + url + ": " + e.what(), false);
    }
}

// Only queues the request; Update starts it in a later step. For a rejected URL the failure
// callback runs before this call returns, so a caller must be ready for it at that moment.
void RemoteLoadBundleComponent::ShowAsset(const std::string& url, std::shared_ptr<EntityData> userData,
                                          BundleSuccessAction successAction, BundleFailureAction failureAction)
{
    if (url.empty()) {
        if (failureAction) {
            failureAction(kEmptyUrl);
        }
        return;
    }
    // The bundle lives in the bundle folder under its URL's last part; an address whose last part
    // is no plain file name would point at the folder or above it.
    auto local = Main::Runtime::FileUtils::GetAssetBundleLocalPathByUrl(url);
    if (!local) {
        Main::Runtime::Logger::Error("RemoteLoadBundleComponent: no file name in " + url, false);
        if (failureAction) {
            failureAction(kDownloadFailed);
        }
        return;
    }
    taskDownInfos.push_back(
        BundleDownInfo::Create(url, *local, std::move(userData), std::move(successAction), std::move(failureAction)));
}

// Starts at most one queued request per call. The flag is cleared while a request is being started
// and is set again on each normal path: when the request is parked, when finishRequest runs, or
// just before fetch. Downloads can therefore overlap even though starts are spaced out.
void RemoteLoadBundleComponent::Update()
{
    if (taskDownInfos.empty() || !m_IsLastLoadFinish) {
        return;
    }
    m_IsLastLoadFinish = false;
    auto request = taskDownInfos.front();
    taskDownInfos.pop_front();
    // Counted as in progress from here until finishRequest, which keeps the loading form open for
    // parked requests too.
    m_listObjectLoadings.push_back(request);
    const std::string& path = request->localUrl;
    // The match is on the local path, not the URL, because two downloads writing to the same file
    // would clash. The parked request is picked up by onDownloadSuccess or failAll.
    if (std::find(listLoadingUrl.begin(), listLoadingUrl.end(), path) != listLoadingUrl.end()) {
        Main::Runtime::Logger::Info("资源正在下载 Url:" + request->downUrl, false);
        m_listLoadingFinishDownInfos[path].push_back(request);
        m_IsLastLoadFinish = true;
        return;
    }
    showLoading(true);
    if (showAtOnce(request)) {
        return;
    }
    // Recorded before fetch, because fetch may finish or fail at once and then has to find the
    // path in order to remove it.
    listLoadingUrl.push_back(path);
    m_IsLastLoadFinish = true;
    fetch(request);
}

// Builds a fresh instance from the template and puts it into the pool under the bundle's local
// path, the same key that showAtOnce spawns by. An asset of another kind throws.
std::shared_ptr<RefObject> RemoteLoadBundleComponent::instantiate(const std::string& path,
                                                                  const std::shared_ptr<Asset>& asset)
{
    auto objectTemplate = std::dynamic_pointer_cast<ObjectTemplate>(asset);
    if (!objectTemplate) {
        throw std::invalid_argument("bundle '" + path + "' holds no object template");
    }
    std::shared_ptr<RefObject> instance = objectTemplate->Instantiate(gameObject());
    if (m_InstancePool) {
        // The true registers the instance as already in use, so the pool does not hand it to
        // another request while the caller is about to show it.
        m_InstancePool->Register(AssetBundleInstanceObject::Create(path, asset, instance), true);
    }
    return instance;
}

// Tries the two quick ways in order: a free pooled instance, then a new instance of a template
// opened earlier. Returns false only when neither exists, and the request is then still open; on
// true it has been answered and finished.
bool RemoteLoadBundleComponent::showAtOnce(const Request& request)
{
    const std::string& path = request->localUrl;
    std::shared_ptr<RefObject> instance;
    if (m_InstancePool) {
        while (auto pooled = m_InstancePool->Spawn(path)) {
            auto object = std::dynamic_pointer_cast<GameObject>(pooled->Instance());
            // A pooled object may have been destroyed with its scene. It is given back and then
            // released from the pool, in that order because it was just spawned, and the loop asks
            // for another one.
            if (object && !IsAlive(object)) {
                m_InstancePool->Unspawn(pooled->Target().get());
                m_InstancePool->ReleaseObject(pooled->Target().get());
                continue;
            }
            instance = pooled->Instance();
            break;
        }
    }
    if (!instance) {
        auto loaded = dicLoadeds.find(path);
        if (loaded == dicLoadeds.end()) {
            return false;
        }
        instance = instantiate(path, loaded->second);
    }
    showInstance(instance, request);
    return true;
}

// Uses the copy on the device only if the version list names the file and the MD5 is equal. An
// absent file, an unlisted name or a different hash all lead to a download.
void RemoteLoadBundleComponent::fetch(const Request& request)
{
    const std::string& path = request->localUrl;
    std::error_code ec;
    // The error_code form reports a file system error as false instead of throwing, so such a path
    // goes on to the download.
    if (std::filesystem::is_regular_file(path, ec)) {
        try {
            const std::string md5 = Main::Runtime::FileUtils::Md5ByPathName(path);
            const std::string name = std::filesystem::path(path).filename().string();
            auto server = m_DicServerVersion.find(name);
            if (server != m_DicServerVersion.end() && server->second == md5) {
                fetchSuccess(request);
                return;
            }
        } catch (const std::exception& e) {
            Main::Runtime::Logger::Error("RemoteLoadBundleComponent: " + path + ": " + e.what(), false);
            // Everyone waiting for the path is answered before the exception travels on to the
            // caller; otherwise their entries would stay in the waiting lists.
            failAll(request);
            throw;
        }
    }
    startDownload(request);
}

void RemoteLoadBundleComponent::startDownload(const Request& request)
{
    auto downloads = GameEntry::Download();
    if (!downloads) {
        Main::Runtime::Logger::Error("RemoteLoadBundleComponent: no download component", false);
        failAll(request);
        return;
    }
    try {
        // The request travels as the download's user data, which is how the event handlers find
        // their way back to it.
        curDownLoadId =
            downloads->AddDownload(request->localUrl, request->downUrl, {}, 0,
                                   Platform::Core::Object(std::make_shared<DownloadInfo>(request->localUrl, request)));
    } catch (const std::exception& e) {
        Main::Runtime::Logger::Error("RemoteLoadBundleComponent: " + request->downUrl + ": " + e.what(), false);
        failAll(request);
    }
}

// Receives the success of every download in the framework, so the user data decides: other types
// are ignored, a null request means the version list, and anything else is a bundle.
void RemoteLoadBundleComponent::onDownloadSuccess(const GameEventArgs& e)
{
    const auto& args = static_cast<const DownloadSuccessEventArgs&>(e);
    auto info = args.UserData.As<DownloadInfo>();
    if (!info) {
        return;
    }
    if (!info->BundleDownInfo) {
        if (info->name != BundleVersionList) {
            return;
        }
        try {
            // The map is replaced as a whole and only after the file was read, so a failed read
            // leaves the earlier versions in force.
            m_DicServerVersion = ParseVersionList(readText(args.DownloadPath));
        } catch (const std::exception& ex) {
            Main::Runtime::Logger::Error("RemoteLoadBundleComponent: " + args.DownloadPath + ": " + ex.what(), false);
        }
        return;
    }
    auto request = info->BundleDownInfo;
    const std::string path = info->name;
    // A downloaded bundle must be the one the version list names before it is opened.
    const std::string name = std::filesystem::path(path).filename().string();
    if (auto server = m_DicServerVersion.find(name); server != m_DicServerVersion.end()) {
        const std::string md5 = Main::Runtime::FileUtils::Md5ByPathName(path);
        if (md5 != server->second) {
            Main::Runtime::Logger::Error("RemoteLoadBundleComponent: " + path + ": MD5 " + md5 +
                                             " is not the version list's " + server->second,
                                         false);
            failAll(request);
            return;
        }
    }
    // The waiters are taken out of the map before anyone is answered, so callbacks run with no
    // entry left for this path. If nobody waited, the lookup creates an empty list, which the next
    // line removes.
    auto waiting = std::move(m_listLoadingFinishDownInfos[path]);
    m_listLoadingFinishDownInfos.erase(path);
    // The first request starts the opening and the waiters then join it. With requests A, B and C
    // for one new bundle, A calls openBundle, B and C are added to its opening list, and each ends
    // up with its own instance.
    fetchSuccess(request);
    for (const auto& waiter : waiting) {
        fetchSuccess(waiter);
    }
}

void RemoteLoadBundleComponent::onDownloadFailure(const GameEventArgs& e)
{
    const auto& args = static_cast<const DownloadFailureEventArgs&>(e);
    auto info = args.UserData.As<DownloadInfo>();
    if (!info || !info->BundleDownInfo) {
        return; // the version list's failures are only the framework's log
    }
    Main::Runtime::Logger::Warning(
        "RemoteLoadBundleComponent: " + info->BundleDownInfo->downUrl + ": " + args.ErrorMessage, false);
    failAll(info->BundleDownInfo);
}

// Moves a request from the download stage to the opening stage. The file on the device is ready at
// this point, so the path leaves the downloading list first.
void RemoteLoadBundleComponent::fetchSuccess(const Request& request)
{
    const std::string path = request->localUrl;
    eraseValue(listLoadingUrl, path);
    if (showAtOnce(request)) {
        return;
    }
    if (auto opening = m_listBundleLoadingFinishInfos.find(path); opening != m_listBundleLoadingFinishInfos.end()) {
        opening->second.push_back(request);
        Main::Runtime::Logger::Info("资源正在加载 Url:" + path, false);
        return;
    }
    // Creates an empty list whose mere presence marks the path as being opened; later requests
    // find it above and wait instead of opening the file again.
    m_listBundleLoadingFinishInfos[path];
    openBundle(std::static_pointer_cast<RemoteLoadBundleComponent>(shared_from_this()), request).Forget();
}

// Takes its arguments by value, since the coroutine goes on after its caller has returned. The
// weak pointer lets the component be destroyed during the wait, and the check after the wait ends
// the work in that case.
Platform::Tasks::Task<void> RemoteLoadBundleComponent::openBundle(std::weak_ptr<RemoteLoadBundleComponent> weak,
                                                                  Request request)
{
    // Opening the bundle takes a frame, as an asynchronous open does.
    co_await Platform::Tasks::NextFrame();
    auto self = weak.lock();
    if (!self || !IsAlive(self)) {
        co_return;
    }
    // A copy, because showInstance finishes the request and returns it to its pool while the path
    // is still needed for the waiters.
    const std::string path = request->localUrl;
    std::shared_ptr<ObjectTemplate> objectTemplate;
    std::shared_ptr<RefObject> instance;
    try {
        // The bundle's own asset: its root object carries the bundle's name (the file name
        // without its extensions). Templates are data; nothing in them runs as code.
        std::string bundleName = std::filesystem::path(path).filename().string();
        // Cuts at the first dot: "door.ab.bytes" gives "door". A name without a dot is kept whole,
        // as npos then serves as the length.
        bundleName = bundleName.substr(0, bundleName.find('.'));
        objectTemplate = ObjectTemplate::Parse(path, readText(path), path);
        if (objectTemplate->Root().Name != bundleName) {
            throw std::runtime_error("the bundle holds no asset named '" + bundleName + "'");
        }
        instance = self->instantiate(path, objectTemplate);
    } catch (const std::exception& e) {
        Main::Runtime::Logger::Warning("Load bundle '" + path + "' failure: " + e.what(), false);
        self->failAll(request);
        co_return;
    }
    // Stored only after parsing, the name check and the first instantiation have succeeded, so a
    // broken bundle is not remembered and the next request tries again.
    self->dicLoadeds[path] = objectTemplate;
    self->showInstance(instance, request);
    auto waiting = std::move(self->m_listBundleLoadingFinishInfos[path]);
    self->m_listBundleLoadingFinishInfos.erase(path);
    for (const auto& waiter : waiting) {
        try {
            // Each waiter gets its own instance. An exception here fails that one waiter and the
            // loop carries on, unlike the catch above, where failAll answers everyone.
            self->showInstance(self->instantiate(path, objectTemplate), waiter);
        } catch (const std::exception& e) {
            Main::Runtime::Logger::Warning("Load bundle '" + path + "' failure: " + e.what(), false);
            if (waiter->failureAction) {
                waiter->failureAction(kDownloadFailed);
            }
            self->finishRequest(waiter);
        }
    }
}

// Activates the instance, records it under its entity id and answers the caller. Pooled instances
// need the activation because HideAsset switched them off.
void RemoteLoadBundleComponent::showInstance(const std::shared_ptr<RefObject>& instance, const Request& request)
{
    // Requests without entity data share id 0, so showing a second one of them hides the first.
    const int entityId = request->userData ? request->userData->Id() : 0;
    if (auto object = std::dynamic_pointer_cast<GameObject>(instance)) {
        object->SetActive(true);
        if (m_BundleInstanceRoot) {
            object->SetParent(m_BundleInstanceRoot->gameObject(), true);
        }
    }
    // One shown instance per entity id: a second show of the id replaces the first.
    if (auto old = m_AssetObjectToLoad.find(entityId); old != m_AssetObjectToLoad.end() && old->second != instance) {
        // Must come before the new instance is stored, because HideAsset looks up the id and would
        // otherwise hide the new one.
        HideAsset(entityId);
    }
    m_AssetObjectToLoad[entityId] = instance;
    // Both are copied before finishRequest returns the request to the pool, where Clear empties
    // these fields. The callback comes last, when the component's lists are already up to date.
    auto success = request->successAction;
    auto data = request->userData;
    finishRequest(request);
    if (success) {
        success(instance, data);
    }
}

void RemoteLoadBundleComponent::failAll(const Request& request)
{
    const std::string path = request->localUrl;
    eraseValue(listLoadingUrl, path);
    // Gathers the request and the waiters of both stages, and removes their lists before the first
    // callback runs. The copied pointers keep the requests valid through the loop.
    std::vector<Request> everyone{request};
    for (auto* waiting : {&m_listLoadingFinishDownInfos, &m_listBundleLoadingFinishInfos}) {
        if (auto it = waiting->find(path); it != waiting->end()) {
            everyone.insert(everyone.end(), it->second.begin(), it->second.end());
            waiting->erase(it);
        }
    }
    for (const auto& r : everyone) {
        // Taken out first because finishRequest gives the request back to its pool.
        auto failure = r->failureAction;
        finishRequest(r);
        if (failure) {
            failure(kDownloadFailed);
        }
    }
}

void RemoteLoadBundleComponent::showLoading(bool open)
{
    // The notice is only a courtesy: when it cannot be shown the request goes on.
    auto ui = GameEntry::UI();
    if (!ui) {
        return;
    }
    try {
        if (open) {
            UIExtension::OpenUILoadingOneForm(*ui, 10, nullptr);
        } else {
            UIExtension::CloseUILoadingOneForm(*ui);
        }
    } catch (const std::exception& e) {
        Main::Runtime::Logger::Warning(std::string("RemoteLoadBundleComponent: the loading form: ") + e.what(), false);
    }
}

// The common end of each started request, successful or not. Closes the loading form once no
// started request remains, lets Update start the next one and returns the request to the pool, so
// it must be called once per request and its fields not used afterwards.
void RemoteLoadBundleComponent::finishRequest(const Request& request)
{
    auto it = std::find(m_listObjectLoadings.begin(), m_listObjectLoadings.end(), request);
    if (it != m_listObjectLoadings.end()) {
        m_listObjectLoadings.erase(it);
    }
    if (m_listObjectLoadings.empty()) {
        showLoading(false);
    }
    m_IsLastLoadFinish = true;
    ReferencePool::Release(request);
}

// Switches the object off and returns it to the pool, so a later request for the same bundle can
// reuse it. An unknown id is ignored.
void RemoteLoadBundleComponent::HideAsset(int entityId)
{
    auto it = m_AssetObjectToLoad.find(entityId);
    if (it == m_AssetObjectToLoad.end()) {
        return;
    }
    // Holds a reference of its own, since erasing the map entry drops the one stored there.
    auto instance = it->second;
    m_AssetObjectToLoad.erase(it);
    if (auto object = std::dynamic_pointer_cast<GameObject>(instance); object && IsAlive(object)) {
        object->SetActive(false);
    }
    Unspawn(instance);
}

// Gives an instance back to the pool without switching it off or removing its entity id; HideAsset
// does both before calling this.
void RemoteLoadBundleComponent::Unspawn(const std::shared_ptr<RefObject>& target)
{
    if (m_InstancePool && target) {
        m_InstancePool->Unspawn(target.get());
    }
}

} // namespace HotfixFramework::Runtime
