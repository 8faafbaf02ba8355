// The pending-wait tables and the event handlers that complete them.
#include "HotfixFramework.Runtime/Awaitable/AwaitableExtensions.h"

#include "HotfixFramework.Runtime/Awaitable/AwaitDataWrap.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"
#include "Platform/Framework/Entity/EntityEvents.h"
#include "Platform/Framework/Scene/SceneEvents.h"
#include "Platform/Framework/UI/UIEvents.h"
#include "Platform/Framework/WebRequest/WebRequestEvents.h"

#include <map>
#include <set>

namespace HotfixFramework::Runtime {

using namespace Platform::Framework;
using Platform::Core::Object;
using Platform::Tasks::TaskCompletionSource;

namespace {

using WebWrap = AwaitDataWrap<std::shared_ptr<WebResult>>;
using DownloadWrap = AwaitDataWrap<std::shared_ptr<DownLoadResult>>;

// Lives for the whole run, as the waits it tracks may.
struct State
{
    // Keyed by the serial id that OpenUIForm returns, so the same form asset can be awaited
    // several times at once.
    std::map<int, TaskCompletionSource<std::shared_ptr<UIForm>>> UIFormTcs;
    // Keyed by the entity id the caller chose, which allows one pending show per entity;
    // ShowEntityAsync enforces this.
    std::map<int, TaskCompletionSource<std::shared_ptr<Entity>>> EntityTcs;
    std::map<std::string, TaskCompletionSource<bool>> SceneTcs;
    // The sources of web requests travel in their user data, not here. This set tells awaited
    // requests from others and shows when the last one has ended.
    std::set<int> WebSerialIDs;
    // Results of finished requests stay here until WebSerialIDs is empty; then those nobody else
    // holds go back to the pool.
    std::vector<std::shared_ptr<WebResult>> DelayReleaseWebResult;
    std::vector<std::shared_ptr<WebWrap>> DelayReleaseWebWrap;
    std::set<int> DownloadSerialIds;
    std::vector<std::shared_ptr<DownLoadResult>> DelayReleaseDownloadResult;
    std::vector<std::shared_ptr<DownloadWrap>> DelayReleaseDownloadWrap;
};

// Built on first use and never moved, so its address can also serve as the owner of the event
// subscriptions in subscribeOnce.
State& state()
{
    static State s;
    return s;
}

// Gives back to the pool the records only this list still holds. A record a caller (or a queued
// event) still holds is left to them: it is freed when they let go, and never cleared or handed
// to another caller under them.
template <typename R> void releaseUnheld(std::vector<std::shared_ptr<R>>& list)
{
    // The records are taken out first, so the shared list is already empty while they are being
    // released.
    auto records = std::move(list);
    list.clear();
    for (auto& r : records) {
        // A count of 1 means the local vector is the sole holder. Any other record is merely
        // dropped from the list here.
        if (r.use_count() == 1) {
            ReferencePool::Release(std::move(r));
        }
    }
}

// Takes a wait's source out of its table, then completes it: the awaiting code may resume inside
// the completion and start another wait on the same key.
template <typename Map, typename Key, typename Complete>
void completeSource(Map& table, const Key& key, Complete complete)
{
    auto it = table.find(key);
    // Ends up here for operations started without the awaitable calls, whose events reach these
    // handlers too.
    if (it == table.end()) {
        return;
    }
    // The move has to precede the erase, which destroys the map's element.
    auto source = std::move(it->second);
    table.erase(it);
    complete(source);
}

void onOpenUIFormSuccess(const Platform::Core::RefObject*, const GameEventArgs& e)
{
    const auto& args = static_cast<const OpenUIFormSuccessEventArgs&>(e);
    // The form's own serial id is preferred; the one in the event serves when it carries no form,
    // and the wait then yields null.
    const int serialId = args.Form ? args.Form->SerialId() : args.SerialId;
    completeSource(state().UIFormTcs, serialId, [&](auto& source) { source.TrySetResult(args.Form); });
}

void onOpenUIFormFailure(const Platform::Core::RefObject*, const GameEventArgs& e)
{
    const auto& args = static_cast<const OpenUIFormFailureEventArgs&>(e);
    // The error comes out of the awaiting code as a GameFrameworkException, unlike web requests
    // and downloads, which report failure inside their result.
    completeSource(state().UIFormTcs, args.SerialId,
                   [&](auto& source) { source.TrySetException(GameFrameworkException(args.ErrorMessage)); });
}

void onShowEntitySuccess(const Platform::Core::RefObject*, const GameEventArgs& e)
{
    const auto& args = static_cast<const ShowEntitySuccessEventArgs&>(e);
    completeSource(state().EntityTcs, args.EntityId, [&](auto& source) { source.TrySetResult(args.ShownEntity); });
}

void onShowEntityFailure(const Platform::Core::RefObject*, const GameEventArgs& e)
{
    const auto& args = static_cast<const ShowEntityFailureEventArgs&>(e);
    completeSource(state().EntityTcs, args.EntityId,
                   [&](auto& source) { source.TrySetException(GameFrameworkException(args.ErrorMessage)); });
}

void onLoadSceneSuccess(const Platform::Core::RefObject*, const GameEventArgs& e)
{
    const auto& args = static_cast<const LoadSceneSuccessEventArgs&>(e);
    // The task yields true or throws; it never yields false, so callers learn of a failed load
    // from the exception alone.
    completeSource(state().SceneTcs, args.SceneAssetName, [&](auto& source) { source.TrySetResult(true); });
}

void onLoadSceneFailure(const Platform::Core::RefObject*, const GameEventArgs& e)
{
    const auto& args = static_cast<const LoadSceneFailureEventArgs&>(e);
    completeSource(state().SceneTcs, args.SceneAssetName,
                   [&](auto& source) { source.TrySetException(GameFrameworkException(args.ErrorMessage)); });
}

// One end of an awaited request or download: completes its wait with `make(callerUserData)`, then,
// once none of them is outstanding, recycles the records nobody holds.
template <typename Result, typename Make>
void finishAwaited(int serialId, const Object& userData, std::set<int>& serials,
                   std::vector<std::shared_ptr<Result>>& results,
                   std::vector<std::shared_ptr<AwaitDataWrap<std::shared_ptr<Result>>>>& wraps, Make make)
{
    // Decided by the id before the user data is looked at, so requests of other callers pass
    // through untouched.
    if (serials.count(serialId) == 0) {
        return; // queued without the awaitable calls
    }
    if (auto wrap = userData.As<AwaitDataWrap<std::shared_ptr<Result>>>()) {
        // The source leaves the wrap before it completes, and goes before the recycling below:
        // its task keeps a reference to the result.
        std::shared_ptr<Result> result;
        // Builds the result and parks it together with its wrap. It runs before the source
        // completes, so the lists already hold both when the awaiting code resumes.
        auto record = [&] {
            result = make(wrap->UserData);
            results.push_back(result);
            wraps.push_back(wrap);
        };
        // A wrap whose source is already gone completes nothing, but its result and the wrap are
        // still parked.
        if (wrap->Source) {
            auto source = std::move(*wrap->Source);
            wrap->Source.reset();
            record();
            source.TrySetResult(std::move(result));
        } else {
            record();
        }
    }
    // The id leaves only after the completion, so the set cannot run empty while the awaiting code
    // resumes. If request 7 ends and the resumed code starts 8, the set goes from {7, 8} to {8}
    // and recycling waits for 8.
    serials.erase(serialId);
    if (serials.empty()) {
        releaseUnheld(results);
        releaseUnheld(wraps);
    }
}

void onWebRequestSuccess(const Platform::Core::RefObject*, const GameEventArgs& e)
{
    const auto& args = static_cast<const WebRequestSuccessEventArgs&>(e);
    auto& s = state();
    finishAwaited(args.SerialId, args.UserData, s.WebSerialIDs, s.DelayReleaseWebResult, s.DelayReleaseWebWrap,
                  [&](const Object& callerData) {
                      // The result gets the caller's own user data, taken out of the wrap, so the
                      // wrap itself stays hidden from the awaiting code.
                      auto result = WebResult::Create(args.Bytes, false, {}, callerData);
                      result->StatusCode = args.StatusCode;
                      return result;
                  });
}

void onWebRequestFailure(const Platform::Core::RefObject*, const GameEventArgs& e)
{
    const auto& args = static_cast<const WebRequestFailureEventArgs&>(e);
    auto& s = state();
    finishAwaited(args.SerialId, args.UserData, s.WebSerialIDs, s.DelayReleaseWebResult, s.DelayReleaseWebWrap,
                  [&](const Object& callerData) {
                      // A failed request still completes the task normally, so callers have to
                      // check the result's error state. The regular bytes stay absent, and
                      // whatever body came with the failure goes into ErrorBytes.
                      auto result = WebResult::Create(std::nullopt, true, args.ErrorMessage, callerData);
                      result->ErrorBytes = args.Bytes;
                      result->StatusCode = args.StatusCode;
                      return result;
                  });
}

void onDownloadSuccess(const Platform::Core::RefObject*, const GameEventArgs& e)
{
    const auto& args = static_cast<const DownloadSuccessEventArgs&>(e);
    auto& s = state();
    // Carries no content, just the absence of an error and the caller's user data.
    finishAwaited(args.SerialId, args.UserData, s.DownloadSerialIds, s.DelayReleaseDownloadResult,
                  s.DelayReleaseDownloadWrap,
                  [](const Object& callerData) { return DownLoadResult::Create(false, {}, callerData); });
}

void onDownloadFailure(const Platform::Core::RefObject*, const GameEventArgs& e)
{
    const auto& args = static_cast<const DownloadFailureEventArgs&>(e);
    auto& s = state();
    // As with web requests, a failure is handed over as a result and nothing is thrown at the
    // awaiting code.
    finishAwaited(
        args.SerialId, args.UserData, s.DownloadSerialIds, s.DelayReleaseDownloadResult, s.DelayReleaseDownloadWrap,
        [&](const Object& callerData) { return DownLoadResult::Create(true, args.ErrorMessage, callerData); });
}

void subscribeOnce(EventComponent& events, int id, const char* method, EventHandler::Function function)
{
    // The state's fixed address and the method name are the same on each call, which lets Check
    // recognise a handler that is already subscribed.
    EventHandler handler(&state(), method, std::move(function));
    if (!events.Check(id, handler)) {
        events.Subscribe(id, std::move(handler));
    }
}

} // namespace

// The waits of this class are completed solely by the handlers subscribed here, so this has to run
// before the first awaitable call or its task stays pending. Calling it again adds no second
// subscription.
void AwaitableExtensions::SubscribeEvent()
{
    auto events = FrameworkComponents::Get<EventComponent>();
    if (!events) {
        throw std::logic_error("AwaitableExtensions.SubscribeEvent: there is no event component");
    }
    subscribeOnce(*events, OpenUIFormSuccessEventArgs::EventId, "OnOpenUIFormSuccess", onOpenUIFormSuccess);
    subscribeOnce(*events, OpenUIFormFailureEventArgs::EventId, "OnOpenUIFormFailure", onOpenUIFormFailure);
    subscribeOnce(*events, ShowEntitySuccessEventArgs::EventId, "OnShowEntitySuccess", onShowEntitySuccess);
    subscribeOnce(*events, ShowEntityFailureEventArgs::EventId, "OnShowEntityFailure", onShowEntityFailure);
    subscribeOnce(*events, LoadSceneSuccessEventArgs::EventId, "OnLoadSceneSuccess", onLoadSceneSuccess);
    subscribeOnce(*events, LoadSceneFailureEventArgs::EventId, "OnLoadSceneFailure", onLoadSceneFailure);
    subscribeOnce(*events, WebRequestSuccessEventArgs::EventId, "OnWebRequestSuccess", onWebRequestSuccess);
    subscribeOnce(*events, WebRequestFailureEventArgs::EventId, "OnWebRequestFailure", onWebRequestFailure);
    subscribeOnce(*events, DownloadSuccessEventArgs::EventId, "OnDownloadSuccess", onDownloadSuccess);
    subscribeOnce(*events, DownloadFailureEventArgs::EventId, "OnDownloadFailure", onDownloadFailure);
}

Platform::Tasks::Task<std::shared_ptr<UIForm>>
AwaitableExtensions::OpenUIFormAsync(UIComponent& uiComponent, const std::string& uiFormAssetName,
                                     const std::string& uiGroupName, int priority, bool pauseCoveredUIForm,
                                     Object userData)
{
    // The open completes on a later frame, so recording the serial id after the call is in time.
    const int serialId =
        uiComponent.OpenUIForm(uiFormAssetName, uiGroupName, priority, pauseCoveredUIForm, std::move(userData));
    // Copies of a source share one wait: the copy in the table completes the task returned from
    // this one.
    TaskCompletionSource<std::shared_ptr<UIForm>> source;
    state().UIFormTcs.emplace(serialId, source);
    return source.GetTask();
}

Platform::Tasks::Task<std::shared_ptr<Entity>>
AwaitableExtensions::ShowEntityAsync(EntityComponent& entityComponent, int entityId, EntityLogicType entityLogicType,
                                     const std::string& entityAssetName, const std::string& entityGroupName,
                                     int priority, Object userData)
{
    auto& table = state().EntityTcs;
    // Checked up front because emplace keeps an existing entry: a second source for the same id
    // would be dropped silently and its task would never complete.
    if (table.count(entityId) != 0) {
        throw std::invalid_argument("ShowEntityAsync: a show of entity " + std::to_string(entityId) +
                                    " is already pending");
    }
    // The numbers apply just to a group first named here; an existing group keeps its own
    // settings. Doing this before the table entry is made means a failure here leaves nothing to
    // undo.
    if (!entityComponent.HasEntityGroup(entityGroupName)) {
        entityComponent.AddEntityGroup(entityGroupName, 60.0f, 60, 60.0f, 60);
    }
    TaskCompletionSource<std::shared_ptr<Entity>> source;
    // Entered before the call, so an outcome reported while ShowEntity is still running finds its
    // wait.
    table.emplace(entityId, source);
    try {
        entityComponent.ShowEntity(entityId, std::move(entityLogicType), entityAssetName, entityGroupName, priority,
                                   std::move(userData));
    } catch (...) {
        // Refused by the component: no event will come for it.
        table.erase(entityId);
        // This function is no coroutine, so the exception reaches the caller at the call itself
        // and not at the co_await.
        throw;
    }
    return source.GetTask();
}

Platform::Tasks::Task<bool> AwaitableExtensions::LoadSceneAsync(SceneComponent& sceneComponent,
                                                                const std::string& sceneAssetName)
{
    auto& table = state().SceneTcs;
    // The asset name is the only key the load events offer, so two pending loads of one scene
    // could not be told apart.
    if (table.count(sceneAssetName) != 0) {
        throw std::invalid_argument("LoadSceneAsync: a load of scene '" + sceneAssetName + "' is already pending");
    }
    TaskCompletionSource<bool> source;
    table.emplace(sceneAssetName, source);
    try {
        sceneComponent.LoadScene(sceneAssetName);
    } catch (...) {
        // Without this, a refused load would block later loads of the same scene as "already
        // pending".
        table.erase(sceneAssetName);
        throw;
    }
    return source.GetTask();
}

Platform::Tasks::Task<AwaitableExtensions::WebResultPtr>
AwaitableExtensions::AddWebRequestAsync(WebRequestComponent& webRequestComponent, const std::string& webRequestUri,
                                        std::shared_ptr<const WebForm> wwwForm, Object userdata)
{
    HttpRequest request;
    request.Uri = webRequestUri;
    // A null form leaves the method at HttpRequest's default; a form, even one without fields,
    // makes it a POST.
    if (wwwForm) {
        request.Method = HttpMethod::Post;
        request.Form = std::move(wwwForm);
    }
    return addWebRequest(webRequestComponent, std::move(request), std::move(userdata));
}

Platform::Tasks::Task<AwaitableExtensions::WebResultPtr>
AwaitableExtensions::AddWebRequestAsync(WebRequestComponent& webRequestComponent, const std::string& webRequestUri,
                                        std::vector<uint8_t> postData, Object userdata)
{
    HttpRequest request;
    request.Uri = webRequestUri;
    // Set regardless of the data, so an empty vector is still sent as a POST.
    request.Method = HttpMethod::Post;
    request.Body = std::move(postData);
    return addWebRequest(webRequestComponent, std::move(request), std::move(userdata));
}

Platform::Tasks::Task<AwaitableExtensions::WebResultPtr>
AwaitableExtensions::AddWebRequestAsync(WebRequestComponent& webRequestComponent, HttpRequest request, Object userdata)
{
    return addWebRequest(webRequestComponent, std::move(request), std::move(userdata));
}

Platform::Tasks::Task<AwaitableExtensions::WebResultPtr>
AwaitableExtensions::addWebRequest(WebRequestComponent& web, HttpRequest request, Object userdata)
{
    TaskCompletionSource<WebResultPtr> source;
    // The wrap carries the caller's data and a copy of the source through the framework;
    // finishAwaited gets it back from the event's user data and completes the task returned below.
    auto wrap = WebWrap::Create(std::move(userdata), source);
    int serialId = 0;
    try {
        serialId = web.AddWebRequest(std::move(request), std::string(), 0, Object(wrap));
    } catch (...) {
        // No serial id has been recorded yet, so the wrap is all there is to give back before the
        // error goes on to the caller.
        ReferencePool::Release(std::move(wrap));
        throw;
    }
    // finishAwaited ignores ids missing from this set, so without this entry the task would never
    // complete.
    state().WebSerialIDs.insert(serialId);
    return source.GetTask();
}

Platform::Tasks::Task<AwaitableExtensions::DownLoadResultPtr>
AwaitableExtensions::AddDownloadAsync(DownloadComponent& downloadComponent, const std::string& downloadPath,
                                      const std::string& downloadUri, Object userdata)
{
    TaskCompletionSource<DownLoadResultPtr> source;
    auto wrap = DownloadWrap::Create(std::move(userdata), source);
    int serialId = 0;
    try {
        // Follows the same path as addWebRequest: the wrap goes along as user data, and the
        // returned id marks the download as awaited.
        serialId = downloadComponent.AddDownload(downloadPath, downloadUri, std::string(), 0, Object(wrap));
    } catch (...) {
        ReferencePool::Release(std::move(wrap));
        throw;
    }
    state().DownloadSerialIds.insert(serialId);
    return source.GetTask();
}

// A request still counts while its awaiting code is being resumed, since its id is erased after
// the completion.
size_t AwaitableExtensions::PendingWebRequestCount()
{
    return state().WebSerialIDs.size();
}

// Grows with each finished request and drops to 0 with the last pending one. With two awaited, the
// first to end leaves 1 pending and 1 delayed; the second leaves 0 and 0, unless resumed code has
// started another.
size_t AwaitableExtensions::DelayedWebResultCount()
{
    return state().DelayReleaseWebResult.size();
}

size_t AwaitableExtensions::PendingDownloadCount()
{
    return state().DownloadSerialIds.size();
}

// Follows the downloads alone: pending web requests do not hold these results back.
size_t AwaitableExtensions::DelayedDownloadResultCount()
{
    return state().DelayReleaseDownloadResult.size();
}

} // namespace HotfixFramework::Runtime
