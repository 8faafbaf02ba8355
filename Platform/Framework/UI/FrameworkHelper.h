// The base of the framework's pluggable helpers (form helper, group helpers, entity helpers) and
// how a helper is made from its class's full name, so that a module can hand the framework its
// own helper class ("Main.Runtime.ZarnUIFormHelper") by name.
#pragma once

#include "Platform/Core/Log.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/GameFrameworkLog.h"

#include <memory>
#include <string>

namespace Platform::Framework {

// A helper owns one scene object (its place in the hierarchy: a group's root, for instance). The
// object is made by FrameworkHelper::Create or given with Attach.
class HelperBase : public Platform::Core::RefObject
{
public:
    const std::shared_ptr<Platform::Engine::GameObject>& GameObject() const { return m_GameObject; }
    // Gives the helper its object; OnAttached runs once the object is set.
    void Attach(std::shared_ptr<Platform::Engine::GameObject> object)
    {
        m_GameObject = std::move(object);
        OnAttached();
    }

protected:
    virtual void OnAttached() {}

private:
    std::shared_ptr<Platform::Engine::GameObject> m_GameObject;
};

// The framework's own helper classes ("Platform.Framework.DefaultUIFormHelper", ...), listed in
// FrameworkHelperAssembly.cpp. Looked up after the loaded assemblies.
const Platform::Core::Assembly& FrameworkHelperAssembly();

class FrameworkHelper
{
public:
    // The class registered under `fullName`: the loaded assemblies first, then the framework's
    // own helper list. Null when neither has it.
    static const Platform::Core::TypeInfo* FindType(const std::string& fullName)
    {
        if (const auto* t = Platform::Core::TypeRegistry::Instance().FindType(fullName)) {
            return t;
        }
        return FrameworkHelperAssembly().Find(fullName);
    }

    // A helper of class `typeName` seen as T; with an empty name, `customHelper` itself. The new
    // helper gets a scene object of its own named after the class (an Attach-ed custom helper
    // keeps its object). Null, with a warning naming what is wrong, when no helper can be had.
    template <typename T>
    static std::shared_ptr<T> Create(const std::string& typeName, std::shared_ptr<T> customHelper = nullptr)
    {
        static_assert(std::is_base_of_v<HelperBase, T>, "FrameworkHelper::Create: T must derive HelperBase");
        std::shared_ptr<T> helper;
        if (!typeName.empty()) {
            const auto* type = FindType(typeName);
            if (!type) {
                GameFrameworkLog::Warning("Can not find helper type '" + typeName + "'.");
                return nullptr;
            }
            helper = type->CreateAs<T>();
            if (!helper) {
                GameFrameworkLog::Warning("Type '" + Platform::Core::TypeNameOf<T>() + "' is not assignable from '" +
                                          typeName + "' (or it is abstract).");
                return nullptr;
            }
        } else if (!customHelper) {
            GameFrameworkLog::Warning("You must set custom helper with '" + Platform::Core::TypeNameOf<T>() +
                                      "' type first.");
            return nullptr;
        } else {
            helper = std::move(customHelper);
        }
        if (!helper->GameObject()) {
            helper->Attach(Platform::Engine::GameObject::Create(typeName.empty() ? "Custom Helper" : typeName));
        }
        return helper;
    }
};

} // namespace Platform::Framework
