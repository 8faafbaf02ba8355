// Makes an engine object from the object template its component class names (PrefabResource or
// PrefabResourceWithArgs) and hands back the new object's T component:
//   PrefabLoader<T>::Create(parent), PrefabLoader<T>::CreateAsync(parent)
//   PrefabLoader<T, T2>::Create(arg, parent), PrefabLoader<T, T2>::CreateAsync(arg, parent)
// Both forms read the packaged copy only (never a downloaded one in the read-write folder); the
// synchronous form reads it at once, the asynchronous one on the next frame.
#pragma once

#include "HotfixCommon/Utils/ShortTypeName.h"
#include "HotfixGamePlay/Utils/Pool/PackagedResources.h"
#include "HotfixGamePlay/Utils/Pool/PrefabResource.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/Tasks/Task.h"

#include <concepts>
#include <memory>
#include <string>

namespace HotfixGamePlay::Utils {

namespace PrefabLoading {

// The packaged template at `path`, read on the next frame: null when there is no such file; a
// failed read or parse fails the task with a message naming the file.
Platform::Tasks::Task<std::shared_ptr<Platform::Framework::ObjectTemplate>> LoadTemplateAsync(std::string path);

// A template whose root lacks the wanted component: its instance is destroyed and the warning names
// the file and the class.
void RejectInstance(const Platform::Framework::ObjectTemplate& objectTemplate,
                    const std::shared_ptr<Platform::Engine::GameObject>& instance, const std::string& typeName);

template <typename T>
std::shared_ptr<T> Instantiate(const Platform::Framework::ObjectTemplate& objectTemplate,
                               const std::shared_ptr<Platform::Engine::GameObject>& parent)
{
    auto instance = objectTemplate.Instantiate(parent);
    auto component = instance->template GetComponent<T>();
    if (!component) {
        RejectInstance(objectTemplate, instance, HotfixCommon::ShortTypeNameOf<T>());
    }
    return component;
}

inline void LogNotSupported(const std::string& typeName)
{
    Platform::Core::Log::Info("Type " + typeName + " is not supported.");
}

} // namespace PrefabLoading

template <typename T, typename... TArg> class PrefabLoader;

template <typename T> class PrefabLoader<T>
{
    static_assert(std::derived_from<T, Platform::Engine::Component>, "PrefabLoader: T must be a component");

public:
    // Null (with a log line) when T has no PrefabPath or no template is at its path.
    static std::shared_ptr<T> Create(const std::shared_ptr<Platform::Engine::GameObject>& parent)
    {
        if constexpr (!HasPrefabResource<T>) {
            PrefabLoading::LogNotSupported(HotfixCommon::ShortTypeNameOf<T>());
            return nullptr;
        } else {
            auto objectTemplate = PackagedResources::LoadTemplate(PrefabResource<T>::Path());
            if (!objectTemplate) {
                Platform::Core::Log::Warning("Cant Find Prefab " + HotfixCommon::ShortTypeNameOf<T>());
                return nullptr;
            }
            return PrefabLoading::Instantiate<T>(*objectTemplate, parent);
        }
    }

    static Platform::Tasks::Task<std::shared_ptr<T>> CreateAsync(std::shared_ptr<Platform::Engine::GameObject> parent)
    {
        if constexpr (!HasPrefabResource<T>) {
            PrefabLoading::LogNotSupported(HotfixCommon::ShortTypeNameOf<T>());
            co_return nullptr;
        } else {
            auto objectTemplate = co_await PrefabLoading::LoadTemplateAsync(PrefabResource<T>::Path());
            if (!objectTemplate) {
                Platform::Core::Log::Warning("Load ui prefab " + HotfixCommon::ShortTypeNameOf<T>() + " failed.");
                co_return nullptr;
            }
            co_return PrefabLoading::Instantiate<T>(*objectTemplate, parent);
        }
    }
};

// T2: the argument's type (the game uses 64-bit integers and Object); it is passed to the path
// format as an Object.
template <typename T, typename T2> class PrefabLoader<T, T2>
{
    static_assert(std::derived_from<T, Platform::Engine::Component>, "PrefabLoader: T must be a component");

public:
    static std::shared_ptr<T> Create(const T2& arg, const std::shared_ptr<Platform::Engine::GameObject>& parent)
    {
        if constexpr (!HasPrefabResourceWithArgs<T>) {
            PrefabLoading::LogNotSupported(HotfixCommon::ShortTypeNameOf<T>());
            return nullptr;
        } else {
            auto objectTemplate =
                PackagedResources::LoadTemplate(PrefabResourceWithArgs<T>::Path(Platform::Core::Object(arg)));
            if (!objectTemplate) {
                Platform::Core::Log::Warning("Cant Find Prefab " + HotfixCommon::ShortTypeNameOf<T>());
                return nullptr;
            }
            return PrefabLoading::Instantiate<T>(*objectTemplate, parent);
        }
    }

    // A missing template gives null without a log line.
    static Platform::Tasks::Task<std::shared_ptr<T>> CreateAsync(T2 arg,
                                                                 std::shared_ptr<Platform::Engine::GameObject> parent)
    {
        if constexpr (!HasPrefabResourceWithArgs<T>) {
            PrefabLoading::LogNotSupported(HotfixCommon::ShortTypeNameOf<T>());
            co_return nullptr;
        } else {
            auto objectTemplate =
                co_await PrefabLoading::LoadTemplateAsync(PrefabResourceWithArgs<T>::Path(Platform::Core::Object(arg)));
            if (!objectTemplate) {
                co_return nullptr;
            }
            co_return PrefabLoading::Instantiate<T>(*objectTemplate, parent);
        }
    }
};

} // namespace HotfixGamePlay::Utils
