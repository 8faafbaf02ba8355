// Scene: a named set of root objects. The SceneManager owns the scenes; a scene is unloaded only
// after every object in it has been destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform::Engine {

class GameObject;

class Scene
{
public:
    explicit Scene(std::string name) : m_Name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_Name; }
    // False once the scene has been unloaded (a later load of the same name is a new Scene).
    bool isLoaded() const { return m_Loaded; }
    size_t rootCount() const { return m_Roots.size(); }
    // The root objects in sibling order.
    const std::vector<std::shared_ptr<GameObject>>& GetRootGameObjects() const { return m_Roots; }

private:
    friend class GameObject;
    friend class SceneManager;

    std::string m_Name;
    bool m_Loaded = true;
    std::vector<std::shared_ptr<GameObject>> m_Roots;
};

} // namespace Platform::Engine
