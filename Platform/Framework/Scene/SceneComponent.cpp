// Scene loading by asset name, reported through framework events.
#include "Platform/Framework/Scene/SceneComponent.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/SceneManager.h"
#include "Platform/Engine/Time.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Scene/SceneEvents.h"
#include "Platform/Framework/Template/ObjectTemplate.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Platform::Framework {

namespace {

// Turns load and unload calls into queued requests, which Update takes as a list and hands one by
// one to runLoad or runUnload. A load first makes sure the engine's scene manager knows the
// scene's short name, registering it from a template file if needed, then asks for the load and
// reports from its completion callback. The state queries answer from the request queue and the
// list of loaded asset names, not from the engine. Outcomes leave as framework events with a null
// sender and are dropped when there is no event component.
void fire(std::shared_ptr<GameEventArgs> e)
{
    if (auto events = FrameworkComponents::Get<EventComponent>()) {
        events->Fire(nullptr, std::move(e));
    }
}

bool contains(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

std::string SceneComponent::SceneNameOf(const std::string& sceneAssetName)
{
    size_t slash = sceneAssetName.find_last_of('/');
    std::string file = slash == std::string::npos ? sceneAssetName : sceneAssetName.substr(slash + 1);
    // Cuts at the first dot, so "Scenes/World.unity" and "Scenes/World.unity.json" both give
    // "World". Folders are lost too, so scene files need names that differ before that dot.
    size_t dot = file.find('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

void SceneComponent::LoadScene(const std::string& sceneAssetName, Platform::Core::Object userData)
{
    if (sceneAssetName.empty()) {
        throw std::invalid_argument("LoadScene: the scene asset name is empty");
    }
    // The three checks cover the queue and the loaded list, so an asset has at most one request
    // waiting. To reload a scene, its unload must have run in an Update first.
    if (SceneIsLoading(sceneAssetName) || SceneIsUnloading(sceneAssetName) || SceneIsLoaded(sceneAssetName)) {
        throw std::invalid_argument("LoadScene: scene asset '" + sceneAssetName +
                                    "' is already loaded, being loaded or being unloaded");
    }
    m_Requests.push_back(
        Request{false, sceneAssetName, std::move(userData), Platform::Engine::Time::realtimeSinceStartup()});
}

void SceneComponent::UnloadScene(const std::string& sceneAssetName, Platform::Core::Object userData)
{
    // A scene counts as loaded once runLoad has asked the engine for it, so an unload can be
    // queued before the success event. The full asset name must match, not the short scene name.
    if (!SceneIsLoaded(sceneAssetName) || SceneIsUnloading(sceneAssetName)) {
        throw std::invalid_argument("UnloadScene: scene asset '" + sceneAssetName + "' is not loaded");
    }
    m_Requests.push_back(
        Request{true, sceneAssetName, std::move(userData), Platform::Engine::Time::realtimeSinceStartup()});
}

bool SceneComponent::SceneIsLoaded(const std::string& sceneAssetName) const
{
    return contains(m_Loaded, sceneAssetName);
}

// True only while the request waits in the queue. Once Update has taken it, the scene is reported
// by SceneIsLoaded instead, even though the engine may still be working on it.
bool SceneComponent::SceneIsLoading(const std::string& sceneAssetName) const
{
    return std::any_of(m_Requests.begin(), m_Requests.end(),
                       [&](const Request& r) { return !r.Unload && r.AssetName == sceneAssetName; });
}

bool SceneComponent::SceneIsUnloading(const std::string& sceneAssetName) const
{
    return std::any_of(m_Requests.begin(), m_Requests.end(),
                       [&](const Request& r) { return r.Unload && r.AssetName == sceneAssetName; });
}

std::vector<std::string> SceneComponent::GetLoadingSceneAssetNames() const
{
    std::vector<std::string> names;
    for (const auto& r : m_Requests) {
        if (!r.Unload) {
            names.push_back(r.AssetName);
        }
    }
    return names;
}

std::vector<std::string> SceneComponent::GetUnloadingSceneAssetNames() const
{
    std::vector<std::string> names;
    for (const auto& r : m_Requests) {
        if (r.Unload) {
            names.push_back(r.AssetName);
        }
    }
    return names;
}

void SceneComponent::Update()
{
    // Requests made during this frame's updates wait for the next frame (the list is taken now).
    auto requests = std::move(m_Requests);
    // A moved-from vector has no promised content; clearing it makes sure that no request runs
    // twice.
    m_Requests.clear();
    // Requests run in the order they were made, loads and unloads mixed.
    for (const auto& r : requests) {
        if (r.Unload) {
            runUnload(r);
        } else {
            runLoad(r);
        }
    }
}

// Registers the scene if needed, asks the engine for it and arranges the report. Standard
// exceptions from parsing or from the engine become failure events instead of leaving Update.
void SceneComponent::runLoad(const Request& r)
{
    using Platform::Engine::SceneManager;
    const std::string sceneName = SceneNameOf(r.AssetName);
    std::string error;
    // A registered name skips the file altogether, so a scene file is parsed for its first load
    // and later loads reuse that registration.
    if (!SceneManager::IsRegistered(sceneName)) {
        // A scene file: its top-level objects become the scene's roots.
        auto resources = FrameworkComponents::Get<ResourceComponent>();
        // Without a resource component the path stays empty and the load fails just as for a
        // missing file.
        auto file = resources ? resources->Manager().FindAssetFile(r.AssetName) : std::filesystem::path();
        if (file.empty()) {
            error = "scene asset '" + r.AssetName + "' does not exist";
        } else {
            std::ifstream in(file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            try {
                auto scene = ObjectTemplate::Parse(r.AssetName, text.str(), file.string());
                SceneManager::RegisterScene(sceneName, [scene](Platform::Engine::Scene&) {
                    for (const auto& node : scene->Root().Children) {
                        // Each child gets a template of its own, keeping the scene's name and
                        // source file, so that no object is made for the template's root node.
                        ObjectTemplate(scene->Name(), scene->SourceFile(), node, {}).Instantiate();
                    }
                });
            } catch (const std::exception& e) {
                error = e.what();
            }
        }
    }
    // Captures nothing, so the copy held by onDone stays valid after this call has returned.
    auto fail = [](const Request& request, const std::string& message) {
        auto e = std::make_shared<LoadSceneFailureEventArgs>();
        e->SceneAssetName = request.AssetName;
        e->ErrorMessage = "Load scene failure: " + message;
        e->UserData = request.UserData;
        fire(std::move(e));
    };
    // Leaves before the loaded list is touched: a missing or malformed scene file does not disturb
    // what is loaded now.
    if (!error.empty()) {
        fail(r, error);
        return;
    }
    // Asked for from this update, the load itself runs at the end of the frame; the events follow
    // its outcome. Loading a scene replaces the scenes loaded before it; the name counts as loaded
    // from now on, so that it cannot be asked for twice meanwhile.
    const std::vector<std::string> before = m_Loaded;
    // With A loaded and B asked for, the list goes from {A} to {B}; the copy in `before` brings
    // {A} back if B fails.
    m_Loaded.assign(1, r.AssetName);
    // Held weakly so that a pending load neither keeps the component alive nor reaches into a
    // destroyed one. The component must be owned by a shared_ptr for shared_from_this to work.
    std::weak_ptr<SceneComponent> weak = std::static_pointer_cast<SceneComponent>(shared_from_this());
    // The request is captured by copy, because the list it sits in belongs to Update and is gone
    // once that returns.
    auto onDone = [weak, r, before, fail](std::exception_ptr failure) {
        if (failure) {
            // When the component is gone there is no list to restore, but the failure event is
            // still fired.
            if (auto self = weak.lock()) {
                self->m_Loaded = before;
            }
            std::string message = "unknown error";
            // An exception_ptr can only be read by rethrowing it; anything that is not a
            // std::exception keeps the "unknown error" text.
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                message = e.what();
            } catch (...) {
            }
            fail(r, message);
            return;
        }
        auto e = std::make_shared<LoadSceneSuccessEventArgs>();
        e->SceneAssetName = r.AssetName;
        // Counted from the LoadScene call, so the wait for the next Update is included.
        e->Duration = static_cast<float>(Platform::Engine::Time::realtimeSinceStartup() - r.RequestTime);
        e->UserData = r.UserData;
        fire(std::move(e));
    };
    try {
        SceneManager::LoadScene(sceneName, onDone);
    } catch (const std::exception& e) {
        // Here the engine refused the request by throwing directly, so the list is restored and
        // the failure reported at once.
        m_Loaded = before;
        fail(r, e.what());
    }
}

// Reports success even when the engine has no scene of that name. The scene's registration is left
// alone, so it can be loaded again.
void SceneComponent::runUnload(const Request& r)
{
    using Platform::Engine::SceneManager;
    auto scene = SceneManager::GetSceneByName(SceneNameOf(r.AssetName));
    if (scene) {
        // Walks a copy of the roots, so the loop holds even if destroying an object changes the
        // scene's own list.
        for (const auto& root : std::vector(scene->GetRootGameObjects())) {
            Platform::Engine::GameObject::Destroy(root);
        }
    }
    // Removes nothing when a load run earlier in the same Update has already replaced the list.
    m_Loaded.erase(std::remove(m_Loaded.begin(), m_Loaded.end(), r.AssetName), m_Loaded.end());
    auto e = std::make_shared<UnloadSceneSuccessEventArgs>();
    e->SceneAssetName = r.AssetName;
    e->UserData = r.UserData;
    fire(std::move(e));
}

} // namespace Platform::Framework
