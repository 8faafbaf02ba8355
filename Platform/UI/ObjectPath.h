// Paths from one UI object to another, as templates name the parts of a control ("Viewport/
// Content", "../Group"): '/'-separated child names, ".." for the parent, "" for the object itself.
#pragma once

#include "Platform/Engine/GameObject.h"

#include <memory>
#include <string>
#include <string_view>

namespace Platform::UI {

// Null when a step is missing.
std::shared_ptr<Platform::Engine::GameObject> ResolveObjectPath(Platform::Engine::GameObject& from,
                                                                std::string_view path);

// The component T of the object at `path`; null when the object or the component is missing.
template <typename T> std::shared_ptr<T> ResolveComponentPath(Platform::Engine::GameObject& from, std::string_view path)
{
    auto object = ResolveObjectPath(from, path);
    return object ? object->GetComponent<T>() : nullptr;
}

// The full path of an object from its root ("Canvas/Panel/Button"), as GameObject::Find takes it.
std::string FullPathOf(const Platform::Engine::GameObject& object);

} // namespace Platform::UI
