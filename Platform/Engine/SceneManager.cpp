// SceneManager: scene bookkeeping and the synchronous scene load.
#include "Platform/Engine/SceneManager.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"

#include <map>
#include <stdexcept>

namespace Platform::Engine {

namespace {

// The survivors' scene is kept apart from Loaded: LoadScene destroys what Loaded lists, so the
// survivors stay untouched without a special case.
struct SceneState
{
    std::vector<std::shared_ptr<Scene>> Loaded; // load order
    std::shared_ptr<Scene> Active;
    std::shared_ptr<Scene> Survivors;
    std::map<std::string, SceneManager::SceneBuilder> Registered;
    CallbackList<Scene&> LoadedListeners;
    bool Loading = false;
};

SceneState& state()
{
    static SceneState s;
    return s;
}

// Destroys every root of `scene` (and what OnDestroy callbacks create there meanwhile). A scene
// whose roots refuse to go after many passes is emptied by force, with an error logged.
void destroyAllRoots(Scene& scene, std::vector<std::shared_ptr<GameObject>>& roots)
{
    constexpr int kMaxPasses = 16;
    // An OnDestroy callback may create new roots in the scene being emptied; the next pass
    // destroys those. The limit stops callbacks that create objects without end.
    for (int pass = 0; pass < kMaxPasses && !roots.empty(); ++pass) {
        // Iterates over a copy because destroying a root changes the live list. The copy also
        // keeps each object alive until the pass is over.
        const auto snapshot = roots;
        for (const auto& root : snapshot) {
            GameObject::DestroyImmediate(root);
        }
    }
    if (!roots.empty()) {
        Core::Log::Error("scene '" + scene.name() + "': objects kept being created while it was destroyed; " +
                         std::to_string(roots.size()) + " dropped");
        roots.clear();
    }
}

} // namespace

void SceneManager::RegisterScene(std::string name, SceneBuilder builder)
{
    state().Registered[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name)
{
    return state().Registered.contains(name);
}

std::shared_ptr<Scene> SceneManager::GetActiveScene()
{
    auto& s = state();
    // The start scene also goes into Loaded, so the first LoadScene destroys and replaces it like
    // any other. No builder or listener runs for it, even if a scene of that name is registered.
    if (!s.Active) {
        s.Active = std::make_shared<Scene>(kStartSceneName);
        s.Loaded.push_back(s.Active);
    }
    return s.Active;
}

std::shared_ptr<Scene> SceneManager::GetSceneByName(const std::string& name)
{
    // With two scenes of one name the active one wins, then the one loaded first. Unlike
    // GetActiveScene, this creates nothing.
    for (const auto& scene : GetScenesInSearchOrder()) {
        if (scene->name() == name) {
            return scene;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<Scene>> SceneManager::GetLoadedScenes()
{
    return state().Loaded;
}

std::vector<std::shared_ptr<Scene>> SceneManager::GetScenesInSearchOrder()
{
    auto& s = state();
    std::vector<std::shared_ptr<Scene>> order;
    order.reserve(s.Loaded.size() + 1);
    if (s.Active) {
        order.push_back(s.Active);
    }
    for (const auto& scene : s.Loaded) {
        if (scene != s.Active) {
            order.push_back(scene);
        }
    }
    if (s.Survivors) {
        order.push_back(s.Survivors);
    }
    return order;
}

uint64_t SceneManager::searchRank(const Scene* scene)
{
    // Must give the same order as GetScenesInSearchOrder. With A, B and C loaded and B active, B
    // ranks 0, A 1 and C 3; the gap at 2 does no harm, as only the order counts.
    auto& s = state();
    if (scene == s.Active.get()) {
        return 0;
    }
    if (scene == s.Survivors.get()) {
        return UINT64_MAX;
    }
    for (size_t i = 0; i < s.Loaded.size(); ++i) {
        if (s.Loaded[i].get() == scene) {
            return i + 1;
        }
    }
    // Not loaded: after every loaded scene, before the survivors.
    return UINT64_MAX - 1;
}

Scene& SceneManager::survivorScene()
{
    auto& s = state();
    if (!s.Survivors) {
        s.Survivors = std::make_shared<Scene>(kSurvivorSceneName);
    }
    return *s.Survivors;
}

void SceneManager::LoadScene(const std::string& name)
{
    auto& s = state();
    // Both checks come before anything is destroyed, so a call that throws leaves the current
    // scenes as they were.
    auto it = s.Registered.find(name);
    if (it == s.Registered.end()) {
        throw std::invalid_argument("LoadScene: scene '" + name + "' is not registered");
    }
    if (s.Loading) {
        throw std::logic_error("LoadScene('" + name + "'): called while another scene is loading");
    }
    // A copy, because callbacks run during the load may register this name again, which would
    // replace the stored function while it is running.
    const SceneBuilder builder = it->second;
    s.Loading = true;
    // The destructor clears the flag on every way out. Without it, one exception from a builder
    // would make each later LoadScene throw. The flag is still set while listeners run, so they
    // cannot start another load.
    struct Done
    {
        ~Done() { state().Loading = false; }
    } done;

    const auto old = s.Loaded;
    for (const auto& scene : old) {
        destroyAllRoots(*scene, scene->m_Roots);
    }
    // A second loop, so OnDestroy callbacks still see isLoaded() as true for all the old scenes
    // until the last root is gone.
    for (const auto& scene : old) {
        scene->m_Loaded = false;
    }
    auto scene = std::make_shared<Scene>(name);
    // The new scene becomes active before the builder runs, so objects the builder creates land in
    // it. If the builder throws, this scene stays active with what was built so far, and the
    // listeners are not called.
    s.Loaded.assign(1, scene);
    s.Active = scene;
    Engine::markDirty();
    if (builder) {
        builder(*scene);
    }
    s.LoadedListeners.Invoke("scene-loaded listener", *scene);
}

CallbackId SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener, int order)
{
    return state().LoadedListeners.Add(std::move(listener), order);
}

bool SceneManager::RemoveSceneLoadedListener(CallbackId id)
{
    return state().LoadedListeners.Remove(id);
}

void SceneManager::shutdown()
{
    auto& s = state();
    // The survivors' scene comes last in this order, so its objects outlast those of the loaded
    // scenes. The returned list is a copy and holds the scenes while their roots are destroyed.
    for (const auto& scene : GetScenesInSearchOrder()) {
        destroyAllRoots(*scene, scene->m_Roots);
        scene->m_Loaded = false;
    }
    // Cleared only after the destruction above, so OnDestroy callbacks can still query scenes.
    // Afterwards scenes and listeners have to be registered again, and GetActiveScene makes a new
    // start scene.
    s.Loaded.clear();
    s.Active.reset();
    s.Survivors.reset();
    s.Registered.clear();
    s.LoadedListeners.Clear();
    Engine::markDirty();
}

} // namespace Platform::Engine
