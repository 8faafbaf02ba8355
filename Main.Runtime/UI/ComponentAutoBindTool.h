// The ordered widget list of a form template. The template's root carries this component with
// its list ("m_BindComs": one entry per widget, in the order the form binds them: the field's
// name, the object's path from the root, the component's kind); forms read their widgets by
// index. A kind is a component type name as templates spell it ("Platform.UI.Button"); the
// kinds a list may name are registered once (RegisterKind) from the registration files.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/GameObject.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Main::Runtime {

class ComponentAutoBindTool : public Platform::Engine::Component
{
public:
    struct BindEntry
    {
        std::string Field; // "m_Btn_Close"
        std::string Path;  // from the root; empty: the root itself
        std::string Kind;  // "Platform.UI.Button"
    };

    static constexpr const char* kInvalidIndex = "索引无效";
    static constexpr const char* kInvalidType = "类型无效";

    ComponentAutoBindTool() = default;
    // A copy looks its components up again on its own object.
    ComponentAutoBindTool(const ComponentAutoBindTool& other) : Component(other), m_Entries(other.m_Entries) {}

    const std::vector<BindEntry>& Entries() const { return m_Entries; }
    void SetEntries(std::vector<BindEntry> entries);

    // The bound components in list order (looked up on first use); an entry whose object or
    // component is missing holds nothing.
    const std::vector<std::weak_ptr<Platform::Engine::Component>>& BindComs();

    // The component at `index` as T. A negative index or one past the list logs "索引无效" to
    // the error log; a missing, destroyed or other-typed component logs "类型无效"; both give null.
    template <typename T> std::shared_ptr<T> GetBindComponent(int index)
    {
        auto component = at(index);
        if (!component.first) {
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<T>(component.second);
        if (!typed || !Platform::Engine::IsAlive(component.second)) {
            logInvalidType(index);
            return nullptr;
        }
        return typed;
    }

    // --- kinds ---
    template <typename T> static void RegisterKind(const std::string& kind)
    {
        kinds()[kind] = [](const Platform::Engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }
    static bool HasKind(const std::string& kind) { return kinds().count(kind) != 0; }
    // The first component of `object` of that kind, or null (also for an unknown kind).
    static std::shared_ptr<Platform::Engine::Component> FindComponent(const Platform::Engine::GameObject& object,
                                                                      const std::string& kind);

    // The template reader: "m_BindComs": [{"field": ..., "path": ..., "kind": ...}]. An entry of
    // an unknown kind, or one without a field name, is refused naming the entry.
    static void ReadProperties(ComponentAutoBindTool& tool, const nlohmann::json& properties);

private:
    using KindMatcher = std::function<bool(const Platform::Engine::Component&)>;
    static std::map<std::string, KindMatcher>& kinds();
    // {index valid, component}
    std::pair<bool, std::shared_ptr<Platform::Engine::Component>> at(int index);
    void logInvalidType(int index) const;
    void resolve();

    std::vector<BindEntry> m_Entries;
    std::vector<std::weak_ptr<Platform::Engine::Component>> m_BindComs;
    bool m_Resolved = false;
};

// What binds its widgets from a ComponentAutoBindTool: the kinds it reads, by index, in order
// (the conformance test holds every template's list against them), and the binding itself.
class IBindComponents
{
public:
    virtual ~IBindComponents() = default;
    virtual std::vector<std::string> BindKinds() const = 0;
    virtual void GetBindComponents(Platform::Engine::GameObject& go) = 0;
};

} // namespace Main::Runtime
