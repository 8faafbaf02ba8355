// GameObject: a named node of a scene's hierarchy carrying components. Every object has a
// Transform (or a RectTransform for UI) as its first component. Objects are held by
// std::shared_ptr: a scene holds its roots, a parent its children, an object its components.
//
// Destroy is deferred to the end of the frame: until then the object still answers look-ups and
// IsAlive is true. Afterwards IsAlive is false for every pointer still held to it.
#pragma once

#include "Platform/Core/RefObject.h"
#include "Platform/Engine/Component.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Engine {

class Scene;
class SceneManager;
class Transform;

enum class TransformKind
{
    Plain, // Transform
    Rect,  // RectTransform, for objects laid out in a UI canvas
};

class GameObject : public Core::RefObject
{
    struct Key
    {
        explicit Key() = default;
    };

public:
    static constexpr const char* kUntagged = "Untagged";

    // Use Create; the key keeps construction inside the engine.
    GameObject(Key, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new active object: a root of the active scene, or the last child of `parent`.
    static std::shared_ptr<GameObject> Create(std::string name = "GameObject",
                                              const std::shared_ptr<GameObject>& parent = nullptr,
                                              TransformKind kind = TransformKind::Plain);

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    // 0..31.
    int layer() const { return m_Layer; }
    void SetLayer(int layer);
    // Unique per process, increasing in creation order.
    int64_t instanceId() const { return m_InstanceId; }

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    // Runs Awake / OnEnable or OnDisable on every object whose activity in the hierarchy changes.
    void SetActive(bool active);

    // The Engine::hierarchyVersion() of the last change of this object's own place in the tree
    // (parent, sibling order), activity, children or active components, and of the last such
    // change of it or anything below it (0: none). What is built from one subtree (a canvas's
    // layout) stays good while these and its parents' own ones are older; a scene load or unload
    // changes everything (Engine::sceneChangeVersion).
    uint64_t treeVersion() const { return m_TreeVersion; }
    uint64_t subtreeTreeVersion() const { return m_SubtreeTreeVersion; }

    // The scene this object's root belongs to (null once destroyed).
    Scene* scene() const { return m_Scene; }

    std::shared_ptr<Transform> transform() const;

    // --- hierarchy ---
    std::shared_ptr<GameObject> parent() const;
    // Null parent: becomes a root of its scene. worldPositionStays keeps the world position,
    // angle and scale by adjusting the local values; otherwise the local values are kept.
    void SetParent(const std::shared_ptr<GameObject>& parent, bool worldPositionStays = true);
    size_t childCount() const { return m_Children.size(); }
    std::shared_ptr<GameObject> GetChild(size_t index) const;
    const std::vector<std::shared_ptr<GameObject>>& children() const { return m_Children; }
    // Index among the parent's children (or the scene's roots).
    int GetSiblingIndex() const;
    // Clamped into range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // True for descendants of `ancestor` and for `ancestor` itself.
    bool IsChildOf(const GameObject& ancestor) const;
    // A descendant by a '/'-separated path of child names ("Panel/Btn_Close"), inactive ones
    // included; the first child of each name is taken. Null when a segment is missing.
    std::shared_ptr<GameObject> FindChild(std::string_view path) const;

    // --- components ---
    // Runs Awake (and OnEnable) at once when this object is active in the hierarchy.
    template <typename T, typename... A> std::shared_ptr<T> AddComponent(A&&... args);
    template <typename T> std::shared_ptr<T> GetComponent() const;
    template <typename T> std::vector<std::shared_ptr<T>> GetComponents() const;
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <typename T> std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <typename T> std::shared_ptr<T> GetComponentInParent() const;
    template <typename T> std::shared_ptr<T> GetOrAddComponent();
    const std::vector<std::shared_ptr<Component>>& components() const { return m_Components; }

    // --- look-ups over the loaded scenes (active objects only) ---
    // Without '/': the first active object of that name anywhere. With '/': a path of names from
    // a root ("ZarnGF/Customs"; a leading '/' is allowed). Scenes are searched active scene first,
    // then in load order, the survivors last.
    static std::shared_ptr<GameObject> Find(std::string_view path);
    // Every active object of that name, in the order Find searches.
    static std::vector<std::shared_ptr<GameObject>> FindAll(std::string_view name);
    static std::shared_ptr<GameObject> FindWithTag(std::string_view tag);
    static std::vector<std::shared_ptr<GameObject>> FindGameObjectsWithTag(std::string_view tag);

    // A deep copy (the object, its children, their components) named "<name>(Clone)", placed as a
    // root of the active scene or as the last child of `parent`, keeping the original's local
    // transform values. Awake / OnEnable run on the copy once all of it is built. Throws
    // std::logic_error when a component cannot be copied, and then nothing is created.
    static std::shared_ptr<GameObject> Instantiate(const std::shared_ptr<GameObject>& original,
                                                   const std::shared_ptr<GameObject>& parent = nullptr);
    // The same for the object of `component`; returns the copy's matching component.
    template <typename T>
    requires std::derived_from<T, Component>
    static std::shared_ptr<T> Instantiate(const std::shared_ptr<T>& component,
                                          const std::shared_ptr<GameObject>& parent = nullptr);

    // Destroys at the end of the frame in which `delaySeconds` of scaled time have passed (0: this
    // frame). Children go with their parent. Null or already destroyed: nothing happens.
    static void Destroy(const std::shared_ptr<GameObject>& object, float delaySeconds = 0.0f);
    static void Destroy(const std::shared_ptr<Component>& component, float delaySeconds = 0.0f);
    // OnDisable (where active and enabled) on the whole subtree, then OnDestroy (where Awake ran),
    // then the objects leave the hierarchy: at once between frames, and at the end of the frame
    // when asked for during one (a listener must not free the control whose listeners are being
    // walked). For tools, tests and shutdown.
    static void DestroyImmediate(const std::shared_ptr<GameObject>& object);
    static void DestroyImmediate(const std::shared_ptr<Component>& component);
    // Moves a root object to the survivors, which scene loads leave alone. A non-root object is
    // not moved (a warning is logged): it lives or dies with its root.
    static void DontDestroyOnLoad(const std::shared_ptr<GameObject>& object);

    // "<name>".
    std::string ToString() const override { return m_Name; }

private:
    friend class Component;
    friend class Transform;
    friend class RectTransform;
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Application;
    friend class UpdateList;
    friend bool IsAlive(const GameObject* object);

    static std::shared_ptr<GameObject> createDetached(std::string name, TransformKind kind);
    static std::shared_ptr<GameObject> cloneTree(const GameObject& original);
    std::shared_ptr<GameObject> self() const;
    void requireAlive(const char* operation) const;
    void attachComponent(const std::shared_ptr<Component>& component, const Component::Traits& traits);
    void installTransform(const std::shared_ptr<Transform>& transform, const Component::Traits& traits);
    // Puts a detached object under `parent` (or the active scene) and brings it to life.
    void attachAsNew(const std::shared_ptr<GameObject>& parent);
    // The parent's children, or the scene's roots (null for an object outside any scene).
    std::vector<std::shared_ptr<GameObject>>* siblingList() const;
    // This object's index in its sibling list, from a cached index that is checked and, when the
    // list changed, renumbered for the whole list. False when the object is in no sibling list.
    bool siblingPosition(size_t& position) const;
    void setSceneRecursive(Scene* scene);
    // Recomputes activity in the hierarchy for this subtree and runs the callbacks that follow.
    void refreshActivity();
    void collectSubtree(std::vector<std::shared_ptr<GameObject>>& out);
    static void destroyNow(std::shared_ptr<GameObject> object);
    static void destroyComponentNow(std::shared_ptr<Component> component);
    static std::shared_ptr<GameObject> findInTree(const std::shared_ptr<GameObject>& node, std::string_view name);

    // Stamps treeVersion() here and subtreeTreeVersion() up the parent chain with the current
    // hierarchy version (called right after the change counted it).
    void noteTreeChange();

    std::string m_Name;
    std::string m_Tag = kUntagged;
    uint64_t m_TreeVersion = 0;
    uint64_t m_SubtreeTreeVersion = 0;
    int m_Layer = 0;
    int64_t m_InstanceId;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Destroying = false;
    bool m_Destroyed = false;
    Scene* m_Scene = nullptr;
    // Plain pointer: the parent holds this object through m_Children.
    GameObject* m_Parent = nullptr;
    Transform* m_Transform = nullptr;
    // A cache for siblingPosition: right when the sibling list has it at this index.
    size_t m_SiblingIndex = 0;
    std::vector<std::shared_ptr<GameObject>> m_Children;
    std::vector<std::shared_ptr<Component>> m_Components;
};

// The engine's test for an "empty" object: false for null and for destroyed objects and
// components (including components of a destroyed object).
bool IsAlive(const GameObject* object);
bool IsAlive(const Component* component);
template <typename T> bool IsAlive(const std::shared_ptr<T>& object)
{
    return IsAlive(object.get());
}
template <typename T> bool IsAlive(const std::weak_ptr<T>& object)
{
    return IsAlive(object.lock().get());
}
template <typename T> bool IsDestroyed(const T& object)
{
    return !IsAlive(object);
}

// --- GameObject templates ---

template <typename T, typename... A> std::shared_ptr<T> GameObject::AddComponent(A&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must derive Platform::Engine::Component");
    static_assert(!std::is_base_of_v<Transform, T>, "every GameObject has its Transform already");
    requireAlive("AddComponent");
    auto component = std::make_shared<T>(std::forward<A>(args)...);
    attachComponent(component, Component::TraitsOf<T>());
    return component;
}

template <typename T> std::shared_ptr<T> GameObject::GetComponent() const
{
    for (const auto& c : m_Components) {
        if (c->template IsA<T>()) {
            return Component::CastKnown<T>(c);
        }
    }
    return nullptr;
}

template <typename T> std::vector<std::shared_ptr<T>> GameObject::GetComponents() const
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& c : m_Components) {
        if (c->template IsA<T>()) {
            found.push_back(Component::CastKnown<T>(c));
        }
    }
    return found;
}

template <typename T> std::shared_ptr<T> GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !m_ActiveInHierarchy) {
        return nullptr;
    }
    if (auto own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : m_Children) {
        if (auto found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T> std::vector<std::shared_ptr<T>> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<std::shared_ptr<T>> found;
    if (!includeInactive && !m_ActiveInHierarchy) {
        return found;
    }
    for (auto& c : GetComponents<T>()) {
        found.push_back(std::move(c));
    }
    for (const auto& child : m_Children) {
        for (auto& c : child->GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(std::move(c));
        }
    }
    return found;
}

template <typename T> std::shared_ptr<T> GameObject::GetComponentInParent() const
{
    for (const GameObject* node = this; node != nullptr; node = node->m_Parent) {
        if (auto found = node->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T> std::shared_ptr<T> GameObject::GetOrAddComponent()
{
    if (auto existing = GetComponent<T>()) {
        return existing;
    }
    return AddComponent<T>();
}

template <typename T>
requires std::derived_from<T, Component> std::shared_ptr<T>
GameObject::Instantiate(const std::shared_ptr<T>& component, const std::shared_ptr<GameObject>& parent)
{
    if (!IsAlive(component.get())) {
        throw std::invalid_argument("Instantiate: the component is null or destroyed");
    }
    const GameObject& original = *component->m_Owner;
    size_t index = 0;
    while (original.m_Components[index].get() != component.get()) {
        ++index;
    }
    auto copy = Instantiate(original.self(), parent);
    return std::dynamic_pointer_cast<T>(copy->m_Components.at(index));
}

// --- Component forwards ---

template <typename T, typename... A> std::shared_ptr<T> Component::AddComponent(A&&... args) const
{
    return owner().template AddComponent<T>(std::forward<A>(args)...);
}
template <typename T> std::shared_ptr<T> Component::GetComponent() const
{
    return owner().template GetComponent<T>();
}
template <typename T> std::vector<std::shared_ptr<T>> Component::GetComponents() const
{
    return owner().template GetComponents<T>();
}
template <typename T> std::shared_ptr<T> Component::GetComponentInChildren(bool includeInactive) const
{
    return owner().template GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::shared_ptr<T> Component::GetComponentInParent() const
{
    return owner().template GetComponentInParent<T>();
}
template <typename T> std::shared_ptr<T> Component::GetOrAddComponent() const
{
    return owner().template GetOrAddComponent<T>();
}

} // namespace Platform::Engine
