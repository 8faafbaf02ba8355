// The ordered widget list of form templates.
#include "Main.Runtime/UI/ComponentAutoBindTool.h"

#include "Platform/Core/Log.h"
#include "Platform/Framework/Template/ComponentFactory.h"

namespace Main::Runtime {

using Platform::Engine::Component;
using Platform::Engine::GameObject;

// Turns a template's ordered widget list into components that are fetched by index. ReadProperties
// checks the list and passes it to SetEntries; the first BindComs call then looks up each path and
// kind, and later calls reuse the result. Kinds are matched by predicates in this process-wide
// map, so a kind must be registered before a template that names it is read.
std::map<std::string, ComponentAutoBindTool::KindMatcher>& ComponentAutoBindTool::kinds()
{
    static std::map<std::string, KindMatcher> registered;
    return registered;
}

std::shared_ptr<Component> ComponentAutoBindTool::FindComponent(const GameObject& object, const std::string& kind)
{
    auto it = kinds().find(kind);
    if (it == kinds().end()) {
        return nullptr;
    }
    for (const auto& component : object.components()) {
        // The first match in component order wins. Null also stands for an unregistered kind, so
        // the caller can't tell the two apart.
        if (component && it->second(*component)) {
            return component;
        }
    }
    return nullptr;
}

void ComponentAutoBindTool::SetEntries(std::vector<BindEntry> entries)
{
    m_Entries = std::move(entries);
    m_BindComs.clear();
    m_Resolved = false;
}

void ComponentAutoBindTool::resolve()
{
    m_BindComs.clear();
    auto root = gameObject();
    for (const auto& entry : m_Entries) {
        std::shared_ptr<GameObject> target = entry.Path.empty() ? root : (root ? root->FindChild(entry.Path) : nullptr);
        // A widget that isn't found still adds a null entry. This keeps positions equal to those
        // in m_Entries, so a missing widget 1 does not shift widget 2.
        m_BindComs.push_back(target ? FindComponent(*target, entry.Kind) : nullptr);
    }
    // Without an engine object the lookup isn't final, and the next BindComs call repeats it.
    m_Resolved = root != nullptr;
}

const std::vector<std::weak_ptr<Component>>& ComponentAutoBindTool::BindComs()
{
    if (!m_Resolved) {
        resolve();
    }
    return m_BindComs;
}

std::pair<bool, std::shared_ptr<Component>> ComponentAutoBindTool::at(int index)
{
    const auto& list = BindComs();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        Platform::Core::Log::Error(kInvalidIndex);
        return {false, nullptr};
    }
    // True means only that the index is in range; the component is still null when it was not
    // found or no longer exists.
    return {true, list[static_cast<size_t>(index)].lock()};
}

void ComponentAutoBindTool::logInvalidType(int /*index*/) const
{
    Platform::Core::Log::Error(kInvalidType);
}

void ComponentAutoBindTool::ReadProperties(ComponentAutoBindTool& tool, const nlohmann::json& properties)
{
    using Platform::Framework::TemplateError;
    if (!properties.is_object() || !properties.contains("m_BindComs")) {
        return;
    }
    const auto& list = properties["m_BindComs"];
    if (!list.is_array()) {
        throw TemplateError("property 'm_BindComs' must be a list");
    }
    // Filled locally and handed over at the end, so an error in a later entry leaves the tool's
    // present list unchanged.
    std::vector<BindEntry> entries;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        const std::string where = "m_BindComs[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            throw TemplateError(where + " must be an object");
        }
        BindEntry entry;
        // A missing key reads as an empty string. An empty path is valid and means the tool's own
        // object, while an empty field is rejected below.
        entry.Field = e.value("field", std::string());
        entry.Path = e.value("path", std::string());
        entry.Kind = e.value("kind", std::string());
        if (entry.Field.empty()) {
            throw TemplateError(where + " needs a \"field\" name");
        }
        if (!HasKind(entry.Kind)) {
            throw TemplateError(where + " (" + entry.Field + "): unknown kind '" + entry.Kind + "'");
        }
        entries.push_back(std::move(entry));
    }
    tool.SetEntries(std::move(entries));
}

} // namespace Main::Runtime
