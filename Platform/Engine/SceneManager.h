// SceneManager: the loaded scenes, the active one, and scene loading. Loading a scene destroys
// every object except the survivors (objects passed to GameObject::DontDestroyOnLoad, kept in a
// scene of their own), then makes the new scene active and builds its content.
#pragma once

#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Engine {

class SceneManager
{
public:
    // The scene objects go to before any scene is loaded.
    static constexpr const char* kStartSceneName = "Main";
    // The survivors' scene; it is never unloaded by a scene load.
    static constexpr const char* kSurvivorSceneName = "DontDestroyOnLoad";

    // Builds a scene's objects when it is loaded (GameObject::Create puts them in the new scene).
    using SceneBuilder = std::function<void(Scene&)>;

    // Makes `name` loadable; an empty builder loads an empty scene. Registering again replaces.
    static void RegisterScene(std::string name, SceneBuilder builder = {});
    static bool IsRegistered(const std::string& name);

    // Synchronous: destroys every object of every loaded scene except the survivors (OnDisable,
    // OnDestroy as for DestroyImmediate), unloads those scenes, makes a new scene `name` active,
    // runs its builder, then the scene-loaded listeners. Loading the active scene's name reloads
    // it. Throws std::invalid_argument for a scene never registered and std::logic_error when
    // called from inside a load.
    static void LoadScene(const std::string& name);

    // Created on first use (kStartSceneName) when nothing is loaded yet.
    static std::shared_ptr<Scene> GetActiveScene();
    // A loaded scene by name (the survivors' scene included once it exists); null when none.
    static std::shared_ptr<Scene> GetSceneByName(const std::string& name);
    // Loaded scenes in load order, without the survivors' scene.
    static std::vector<std::shared_ptr<Scene>> GetLoadedScenes();
    // Loaded scenes in search order: the active scene first, then load order, survivors last.
    static std::vector<std::shared_ptr<Scene>> GetScenesInSearchOrder();

    static CallbackId AddSceneLoadedListener(std::function<void(Scene&)> listener, int order = 0);
    static bool RemoveSceneLoadedListener(CallbackId id);

private:
    friend class GameObject;
    friend class Engine;
    friend class UpdateList;

    static Scene& survivorScene();
    // A scene's place in search order as a number that sorts that way (survivors highest).
    static uint64_t searchRank(const Scene* scene);
    // Destroys every object of every scene (survivors too) and forgets scenes, registrations and
    // listeners.
    static void shutdown();
};

} // namespace Platform::Engine
