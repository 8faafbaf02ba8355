// Component types that object templates may name: each type name maps to a constructor (adding
// the component to an object) and a property reader (filling its fields from the template's
// JSON). The framework's own components register here, and each module registers its component
// classes from its registration file under their full names.
#pragma once

#include "Platform/Engine/GameObject.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::Framework {

// A template that cannot be read or built; the message names the file, the object and the field.
class TemplateError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ComponentFactory
{
public:
    using Adder = std::function<std::shared_ptr<Platform::Engine::Component>(Platform::Engine::GameObject&)>;
    using Reader = std::function<void(Platform::Engine::Component&, const nlohmann::json& properties)>;

    static ComponentFactory& Instance();

    // Registers T under `typeName`; `reader` fills a new T from the template's "properties"
    // (none: the template may give no properties). Registering a name again replaces it.
    template <typename T>
    void Register(const std::string& typeName, std::function<void(T&, const nlohmann::json&)> reader = nullptr)
    {
        Reader r;
        if (reader) {
            r = [reader](Platform::Engine::Component& c, const nlohmann::json& props) {
                reader(static_cast<T&>(c), props);
            };
        }
        add(typeName, [](Platform::Engine::GameObject& go) { return go.AddComponent<T>(); }, std::move(r));
    }

    bool Has(const std::string& typeName) const { return m_Types.count(typeName) != 0; }
    std::vector<std::string> TypeNames() const;

    // Adds a component of `typeName` to `object` and reads its properties; `where` names the file
    // and object for the error message.
    std::shared_ptr<Platform::Engine::Component> Create(Platform::Engine::GameObject& object, const std::string& typeName,
                                                        const nlohmann::json& properties, const std::string& where) const;

private:
    struct Entry
    {
        Adder Add;
        Reader Read;
    };
    void add(const std::string& typeName, Adder adder, Reader reader);
    std::map<std::string, Entry> m_Types;
};

// Property reading helpers for readers: a missing key keeps the field's value; a key of the
// wrong kind throws TemplateError naming the key.
namespace TemplateProperties {
bool ReadBool(const nlohmann::json& props, const char* key, bool fallback);
int ReadInt(const nlohmann::json& props, const char* key, int fallback);
float ReadFloat(const nlohmann::json& props, const char* key, float fallback);
std::string ReadString(const nlohmann::json& props, const char* key, std::string fallback);
} // namespace TemplateProperties

} // namespace Platform::Framework
