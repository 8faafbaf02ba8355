// Small engine helpers of the launcher: a component that keeps its object across scene loads
// (optionally only the first object of each name), a get-or-add for components, and a pair holder.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/GameObject.h"

#include <memory>
#include <set>
#include <string>

namespace Main::Runtime::Utils {

class DontDestroy : public Platform::Engine::Component
{
public:
    DontDestroy() = default;
    explicit DontDestroy(bool unique) : uniq(unique) {}

    // Set from the scene or template data: true keeps only the first object of each name.
    bool uniq = false;

    void Awake() override;

    // Names of the objects kept so far, for the whole process.
    static std::set<std::string>& instances();
};

class BehaviourHelper
{
public:
    // The T component on the component's object, added when there is none.
    template <typename T> static std::shared_ptr<T> GetOrAddComponent(const Platform::Engine::Component& component)
    {
        return component.GetOrAddComponent<T>();
    }
};

} // namespace Main::Runtime::Utils

namespace Main::Runtime {

// A pair of two objects: a component together with its field list, for instance.
template <typename T, typename J> struct MonoHolder
{
    MonoHolder(T tValue, J jValue) : t(std::move(tValue)), j(std::move(jValue)) {}
    T t;
    J j;
};

} // namespace Main::Runtime
