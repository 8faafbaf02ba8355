// The base of everything attached to a GameObject: the per-frame callbacks the engine calls, the
// enabled flag, and short-cuts to the owner's component look-ups.
//
// Lifecycle, as the engine runs it:
// - Awake: once, when the component is added to an object that is active in the hierarchy, or
//   else when its object first becomes active. It runs even when the component is disabled.
// - OnEnable: right after Awake (and on every later enable) when the component is enabled and its
//   object active in the hierarchy. OnDisable: when either stops being true, and before OnDestroy.
// - Start: once, at the start of the Update phase of the first frame the component is enabled in,
//   before any Update of that frame.
// - Update / LateUpdate: every frame while active and enabled. A component added or enabled during
//   a frame (in Update, a continuation, LateUpdate or a hook) gets its Start and first Update in
//   the next frame; one disabled during a frame gets no further calls that frame. One destroyed
//   during a frame (Destroy, or DestroyImmediate asked for inside a frame stage) keeps its calls
//   until it goes at the end of the frame.
// - OnDestroy: when the component or its object is destroyed, only if Awake ran.
// A callback that throws is logged (error sink) and the frame goes on.
//
// Instantiate copies components with their copy constructor: AddComponent<T> records how to copy
// a T, so every copyable component can be cloned without writing anything. The copy is
// member-wise (references to other objects are shared, not remapped); a component that must not
// be copied that way deletes its copy constructor, and instantiating its object then throws.
// The engine's own state (owner, lifecycle flags) is never copied: a clone starts fresh.
#pragma once

#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform::Engine {

class GameObject;
class Transform;
class Engine;
class Application;
class UpdateList;
struct UpdateListChunk;

class Component : public Core::RefObject
{
public:
    Component() = default;
    ~Component() override;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    bool enabled() const { return m_Enabled; }
    // Fires OnEnable / OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed (OnEnable ran, OnDisable not).
    bool isActiveAndEnabled() const { return m_ActiveAndEnabled; }
    // Out of the frame's Update calls until woken (see SetUpdateParked).
    bool updateParked() const { return m_UpdateParked; }

    // Empty once the component (or its object) is destroyed.
    std::shared_ptr<GameObject> gameObject() const;
    std::shared_ptr<Transform> transform() const;
    // The owner's name and tag ("" once destroyed).
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Forwards to the owner (see GameObject); they throw std::logic_error once destroyed.
    template <typename T, typename... A> std::shared_ptr<T> AddComponent(A&&... args) const;
    template <typename T> std::shared_ptr<T> GetComponent() const;
    template <typename T> std::vector<std::shared_ptr<T>> GetComponents() const;
    template <typename T> std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::shared_ptr<T> GetComponentInParent() const;
    template <typename T> std::shared_ptr<T> GetOrAddComponent() const;

    // "<object name> (<class name>)".
    std::string ToString() const override;

    // Whether this component is a T (its class or one of its bases). The answer depends on the two
    // classes alone, so it is worked out once per pair and read from a table afterwards: component
    // look-ups run thousands of times a frame, and a failed dynamic_cast compares type names.
    template <typename T> bool IsA() const;
    // `component` as a T, once IsA<T>() said it is one.
    template <typename T> static std::shared_ptr<T> CastKnown(const std::shared_ptr<Component>& component);
    // A small value (0 to 254) that depends on this component's class alone, such as what a walk
    // over every component needs to know of each: `compute` runs once per class, later calls read
    // the table IsA keeps. `Tag` names the value (a type used for nothing else).
    template <typename Tag> uint8_t ClassValue(uint8_t (*compute)(const Component&)) const;

protected:
    // The owner without a reference count (null once destroyed), for derived engine components.
    GameObject* gameObjectPtr() const noexcept { return m_Owner; }
    // The owner's transform the same way (null once destroyed).
    Transform* transformPtr() const noexcept;
    // Takes this component out of the frame's Update calls while it has nothing to do (true), or
    // puts it back (false); a parked component costs a frame nothing. Put back during input
    // handling or between frames, it is called in that frame at its place, as if it had never
    // been parked; put back later in a frame, from the next one.
    void SetUpdateParked(bool parked);

    // What a derived class's copy constructor calls: copies the enabled flag, nothing of the
    // engine's state.
    Component(const Component& other) : Core::RefObject(other), m_Enabled(other.m_Enabled) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Application;
    friend class UpdateList;
    friend bool IsAlive(const Component* component);

    using Cloner = std::shared_ptr<Component> (*)(const Component&);

    // The IsA answers of one component class, by the slot of the class asked about: 0 not asked
    // yet, 1 yes, 2 no (a ClassValue: 0 not worked out yet, else the value plus one). One table
    // per class, made on first use and kept for the process; main thread only, like every
    // component look-up.
    struct KindAnswers
    {
        std::vector<uint8_t> Answers;
    };
    static size_t nextKindSlot();
    template <typename T> static size_t kindSlot()
    {
        static const size_t slot = nextKindSlot();
        return slot;
    }
    KindAnswers& kindAnswers() const;

    // What AddComponent<T> learns about T at compile time.
    struct Traits
    {
        Cloner Clone = nullptr;
        bool WantsUpdate = true;
        bool WantsLateUpdate = true;
    };
    template <typename T> static Traits TraitsOf();

    // Where an update list holds this component (see UpdateList); no chunk when not listed.
    struct ListPlace
    {
        UpdateListChunk* Chunk = nullptr;
        uint32_t Index = 0;
    };

    GameObject& owner() const; // throws std::logic_error once destroyed
    // Awake when due, then OnEnable when enabled and the object is active in the hierarchy.
    void activate();
    // OnDisable when it is active and enabled.
    void deactivate();
    void destroyCallbacks();
    std::shared_ptr<Component> self();

    // Plain pointer: the owner holds this component, and clears it when it goes.
    GameObject* m_Owner = nullptr;
    Traits m_Traits;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_ActiveAndEnabled = false;
    bool m_Destroying = false; // OnDisable / OnDestroy under way
    bool m_Destroyed = false;
    // The engine's update-list bookkeeping: this component's place in the Update and LateUpdate
    // lists, whether a change of it waits for the lists, and whether its object moved in the
    // hierarchy since (so its place must be found again).
    ListPlace m_ListPlaces[2];
    bool m_ListChangeQueued = false;
    bool m_ListMoved = false;
    bool m_UpdateParked = false;
    // This component's class's IsA table, found on the first look-up.
    mutable KindAnswers* m_Kind = nullptr;

    bool listed() const { return m_ListPlaces[0].Chunk != nullptr || m_ListPlaces[1].Chunk != nullptr; }
};

template <typename T> Component::Traits Component::TraitsOf()
{
    Traits traits;
    if constexpr (std::is_copy_constructible_v<T>) {
        traits.Clone = [](const Component& original) -> std::shared_ptr<Component> {
            return std::make_shared<T>(static_cast<const T&>(original));
        };
    }
    // Components that do not override Update / LateUpdate stay out of the per-frame lists. When
    // the override cannot be seen from here (private, overloaded), the component is dispatched.
    if constexpr (requires { &T::Update; }) {
        traits.WantsUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        traits.WantsLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    }
    return traits;
}

template <typename T> bool Component::IsA() const
{
    if constexpr (std::is_base_of_v<T, Component>) {
        return true;
    }
    const size_t slot = kindSlot<T>();
    KindAnswers& kind = m_Kind != nullptr ? *m_Kind : kindAnswers();
    if (slot < kind.Answers.size() && kind.Answers[slot] != 0) {
        return kind.Answers[slot] == 1;
    }
    const bool yes = dynamic_cast<const T*>(this) != nullptr;
    if (slot >= kind.Answers.size()) {
        kind.Answers.resize(slot + 1, 0);
    }
    kind.Answers[slot] = yes ? 1 : 2;
    return yes;
}

template <typename Tag> uint8_t Component::ClassValue(uint8_t (*compute)(const Component&)) const
{
    const size_t slot = kindSlot<Tag>();
    KindAnswers& kind = m_Kind != nullptr ? *m_Kind : kindAnswers();
    if (slot < kind.Answers.size() && kind.Answers[slot] != 0) {
        return static_cast<uint8_t>(kind.Answers[slot] - 1);
    }
    const uint8_t value = compute(*this);
    if (slot >= kind.Answers.size()) {
        kind.Answers.resize(slot + 1, 0);
    }
    kind.Answers[slot] = static_cast<uint8_t>(value + 1);
    return value;
}

template <typename T> std::shared_ptr<T> Component::CastKnown(const std::shared_ptr<Component>& component)
{
    // A class that derives Component plainly is reached without a run-time search; an interface or
    // a virtual base needs the cast.
    if constexpr (requires(Component * c) { static_cast<T*>(c); }) {
        return std::static_pointer_cast<T>(component);
    } else {
        return std::dynamic_pointer_cast<T>(component);
    }
}

} // namespace Platform::Engine

// The template members above are defined after GameObject.
#include "Platform/Engine/GameObject.h"
