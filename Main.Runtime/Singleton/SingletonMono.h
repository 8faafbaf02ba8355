// The process-wide single engine component of type T, on an engine object of its own named after
// T's short type name, created on first use and kept across scene loads. The first T component
// to be created becomes the instance; later ones live on but are not the instance.
#pragma once

#include "Main.Runtime/Log/Logger.h"
#include "Platform/Engine/Application.h"
#include "Platform/Engine/Component.h"
#include "Platform/Engine/GameObject.h"

#include <memory>

namespace Main::Runtime {

template <typename T> class SingletonMono : public Platform::Engine::Component
{
public:
    // The instance, created when there is none and the engine is running; empty when the engine
    // is not running and none exists.
    static std::shared_ptr<T> Instance()
    {
        if (auto existing = GetInstance()) {
            return existing;
        }
        if (!Platform::Engine::Application::isPlaying()) {
            return nullptr;
        }
        auto object = Platform::Engine::GameObject::Create(ShortTypeNameOf<T>());
        auto component = object->template AddComponent<T>();
        // Awake has registered it unless an override forgot the base behaviour.
        if (!GetInstance()) {
            slot() = component;
        }
        Platform::Engine::GameObject::DontDestroyOnLoad(object);
        return GetInstance();
    }

    // The instance as it stands; never creates. A destroyed instance counts as empty.
    static std::shared_ptr<T> GetInstance()
    {
        auto held = slot().lock();
        return Platform::Engine::IsAlive(held.get()) ? held : nullptr;
    }

    virtual void OnInit() {}

    // Destroys the instance's engine object and empties the instance; the next Instance() makes
    // a new one.
    virtual void OnClear()
    {
        if (auto held = GetInstance()) {
            Platform::Engine::GameObject::Destroy(held->gameObject());
        }
        slot().reset();
    }

protected:
    // The creation hook: the first component of T becomes the instance. Overrides call it.
    void Awake() override
    {
        if (!GetInstance()) {
            slot() = std::dynamic_pointer_cast<T>(shared_from_this());
        }
    }

private:
    // Held weakly: the engine owns the component, and a destroyed one must read as empty.
    static std::weak_ptr<T>& slot()
    {
        static std::weak_ptr<T> instance;
        return instance;
    }
};

} // namespace Main::Runtime
