// Component factory for object templates.
#include "Platform/Framework/Template/ComponentFactory.h"

namespace Platform::Framework {

// Maps component type names to a pair of functions, one that adds the component to an object and
// one that fills it from JSON. Create() runs them in that order and puts the caller's location in
// front of a reader's error. The TemplateProperties helpers are meant for readers: they know
// neither file nor object, so they name only the key and leave the rest to Create().
ComponentFactory& ComponentFactory::Instance()
{
    static ComponentFactory factory;
    return factory;
}

void ComponentFactory::add(const std::string& typeName, Adder adder, Reader reader)
{
    m_Types[typeName] = Entry{std::move(adder), std::move(reader)};
}

std::vector<std::string> ComponentFactory::TypeNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_Types) {
        names.push_back(name);
    }
    return names;
}

std::shared_ptr<Platform::Engine::Component> ComponentFactory::Create(Platform::Engine::GameObject& object,
                                                                      const std::string& typeName,
                                                                      const nlohmann::json& properties,
                                                                      const std::string& where) const
{
    auto it = m_Types.find(typeName);
    if (it == m_Types.end()) {
        throw TemplateError(where + ": unknown component type '" + typeName + "'");
    }
    auto component = it->second.Add(object);
    // The component is already on the object when its reader runs, and a throw leaves it there.
    // Removing the object is up to the caller, as build() in ObjectTemplate.cpp does.
    if (it->second.Read) {
        try {
            it->second.Read(*component, properties);
        } catch (const TemplateError& e) {
            throw TemplateError(where + ": component '" + typeName + "': " + e.what());
        } catch (const nlohmann::json::exception& e) {
            // A reader that uses the JSON library directly can throw that library's exceptions;
            // they leave here as TemplateError too.
            throw TemplateError(where + ": component '" + typeName + "': " + e.what());
        }
    } else if (!properties.is_null() && !properties.empty()) {
        throw TemplateError(where + ": component '" + typeName + "' takes no properties");
    }
    return component;
}

namespace TemplateProperties {

namespace {
const nlohmann::json* find(const nlohmann::json& props, const char* key)
{
    // Properties that are not an object, null included, count as having no keys, so the helpers
    // return their fallback.
    if (!props.is_object()) {
        return nullptr;
    }
    auto it = props.find(key);
    return it == props.end() ? nullptr : &*it;
}
[[noreturn]] void wrongKind(const char* key, const char* wanted)
{
    throw TemplateError(std::string("property '") + key + "' must be " + wanted);
}
} // namespace

bool ReadBool(const nlohmann::json& props, const char* key, bool fallback)
{
    const auto* v = find(props, key);
    if (!v) {
        return fallback;
    }
    if (!v->is_boolean()) {
        wrongKind(key, "true or false");
    }
    return v->get<bool>();
}

int ReadInt(const nlohmann::json& props, const char* key, int fallback)
{
    const auto* v = find(props, key);
    if (!v) {
        return fallback;
    }
    // A number written as 2.0 is not an integer and is refused here, while ReadFloat takes both 2
    // and 2.0.
    if (!v->is_number_integer()) {
        wrongKind(key, "an integer");
    }
    return v->get<int>();
}

float ReadFloat(const nlohmann::json& props, const char* key, float fallback)
{
    const auto* v = find(props, key);
    if (!v) {
        return fallback;
    }
    if (!v->is_number()) {
        wrongKind(key, "a number");
    }
    return v->get<float>();
}

std::string ReadString(const nlohmann::json& props, const char* key, std::string fallback)
{
    const auto* v = find(props, key);
    if (!v) {
        return fallback;
    }
    if (!v->is_string()) {
        wrongKind(key, "a text");
    }
    return v->get<std::string>();
}

} // namespace TemplateProperties

} // namespace Platform::Framework
