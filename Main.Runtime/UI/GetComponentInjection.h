// Fields filled by attribute: a behaviour lists its marked fields (IComponentInjectable), each
// with a GetComponentAttribute saying where the component comes from (the behaviour's own object,
// anywhere in the loaded scenes, or a named object), and the injector fills them across every
// behaviour of the loaded scenes. Nothing in the system marks a field yet.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Main::Runtime {

enum class GetComponentFrom
{
    Self = 0,
    SceneObject = 1,
    TargetGameObject = 2,
};

class GetComponentAttribute
{
public:
    explicit GetComponentAttribute(GetComponentFrom address, std::string targetName = {})
        : m_ComponentAddress(address), m_TargetName(std::move(targetName))
    {
    }
    GetComponentFrom ComponentAddress() const { return m_ComponentAddress; }
    const std::string& TargetName() const { return m_TargetName; }

private:
    GetComponentFrom m_ComponentAddress;
    std::string m_TargetName;
};

// One marked field: its attribute, its declared type and access to its value.
struct ComponentField
{
    std::string Name;
    GetComponentAttribute Attribute;
    // The first component of the field's type on an object, or null.
    std::function<std::shared_ptr<Platform::Engine::Component>(const Platform::Engine::GameObject&)> FindOn;
    std::function<std::shared_ptr<Platform::Engine::Component>()> Get;
    // Takes a component of the field's type (another type is ignored).
    std::function<void(const std::shared_ptr<Platform::Engine::Component>&)> Set;
};

// A field of type std::shared_ptr<T> marked with `attribute`.
template <typename T>
ComponentField MakeComponentField(std::string name, GetComponentAttribute attribute, std::shared_ptr<T>& field)
{
    ComponentField f{std::move(name), std::move(attribute), nullptr, nullptr, nullptr};
    f.FindOn = [](const Platform::Engine::GameObject& go) -> std::shared_ptr<Platform::Engine::Component> {
        return go.GetComponent<T>();
    };
    f.Get = [&field]() -> std::shared_ptr<Platform::Engine::Component> { return field; };
    f.Set = [&field](const std::shared_ptr<Platform::Engine::Component>& c) {
        if (auto typed = std::dynamic_pointer_cast<T>(c)) {
            field = std::move(typed);
        }
    };
    return f;
}

// A behaviour with marked fields.
class IComponentInjectable
{
public:
    virtual ~IComponentInjectable() = default;
    // The marked fields; the accessors refer to this object and are used at once.
    virtual std::vector<ComponentField> GetComponentFields() = 0;
};

template <typename T, typename J> struct MonoHolder
{
    T t;
    J j;
};

class GetComponentInjection
{
public:
    using Behaviours = std::vector<std::shared_ptr<Platform::Engine::Component>>;
    using Single = std::function<void(const GetComponentAttribute&, ComponentField&, Platform::Engine::Component&)>;
    using Multiple = std::function<void(const GetComponentAttribute&, ComponentField&,
                                        MonoHolder<std::shared_ptr<Platform::Engine::Component>, Behaviours>)>;

    static Single SingleObjectClassifier;
    static Multiple MultipleObjectClassifier;

    // Adds the single-object handler (Self and SceneObject addresses) and injects.
    static void InjectScriptReferences();
    // Adds the target-object handler (TargetGameObject) and injects.
    static void InjectGameObjectReferences();
    // Visits every marked field of every behaviour in the loaded scenes (inactive objects
    // included) with the handlers that are set.
    static void Inject();

    // Every component of the loaded scenes, scene by scene, objects depth first.
    static Behaviours AllBehaviours();
};

} // namespace Main::Runtime
