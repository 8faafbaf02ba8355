// The stored form of loosely typed values.
#include "HotfixGamePlay/Life/ObjectSaveJson.h"

#include "Platform/Core/RefObject.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace HotfixGamePlay::Life {

using HotfixFramework::Runtime::Json::JsonValue;
using HotfixFramework::Runtime::Json::kObjectKey;
using HotfixFramework::Runtime::Json::kRealTypeKey;
using Platform::Core::Object;
using Platform::Core::ObjectKind;
namespace detail = HotfixFramework::Runtime::Json::detail;

namespace {

// These two names are written into saves and compared exactly by Read, so changing one makes lists
// or dictionaries in existing saves fail to load.
constexpr const char* kListType = "List<Object>";
constexpr const char* kDictType = "Dictionary<String,Object>";

// An Int32 of 7 becomes {"<>RealType": "Int32", "<>Object": 7}. The value is taken by value and
// moved in, so a large nested list handed over with std::move is not copied again.
JsonValue wrap(const char* type, JsonValue value)
{
    JsonValue wrapper = JsonValue::object();
    wrapper[kRealTypeKey] = type;
    wrapper[kObjectKey] = std::move(value);
    return wrapper;
}

// Shared by Single and Double. Fail has to leave by throwing, since the empty result would
// otherwise be dereferenced below.
double readNumber(const JsonValue& json, const std::string& path)
{
    auto number = detail::NumberOf(json);
    if (!number) {
        detail::Fail(path, "expected a number, found " + detail::Describe(json));
    }
    return *number;
}

// The type-erased handlers of one registered type. Write casts its argument straight to that type
// without a check, so it may only be given an object found under the same type index.
struct RefType
{
    std::string Name;
    std::function<JsonValue(Platform::Core::RefObject&)> Write;
    std::function<Platform::Core::RefPtr(const JsonValue&, const std::string&)> Read;
};

// Writing starts from an object's type and uses ByType. Reading starts from a stored name, goes
// through ByName to the type index and from there into ByType, so each name needs its partner
// entry. Mutex guards both maps.
struct RefTypes
{
    std::mutex Mutex;
    std::unordered_map<std::type_index, RefType> ByType;
    std::unordered_map<std::string, std::type_index> ByName;
};

// The registry is built on first use, so registration works even during static initialisation,
// whatever order the source files are initialised in.
RefTypes& refTypes()
{
    static RefTypes types;
    return types;
}

} // namespace

void ObjectSaveJson::registerRefType(const std::type_info& type, std::string name, RefWriter writer, RefReader reader)
{
    auto& types = refTypes();
    std::lock_guard lock(types.Mutex);
    auto taken = types.ByName.find(name);
    // Registering the same type again under its name passes and replaces the handlers. A different
    // type under a taken name is refused before either map changes.
    if (taken != types.ByName.end() && taken->second != std::type_index(type)) {
        throw HotfixFramework::Runtime::Json::SaveJsonError("ObjectSaveJson: the name " + name +
                                                            " is taken by another type");
    }
    // The name is copied here and moved away in the next statement, so these two cannot trade
    // places.
    types.ByName.insert_or_assign(name, std::type_index(type));
    types.ByType.insert_or_assign(std::type_index(type),
                                  RefType{std::move(name), std::move(writer), std::move(reader)});
}

JsonValue ObjectSaveJson::Write(const Object& value, const std::string& path)
{
    switch (value.Kind()) {
    case ObjectKind::Null:
        return nullptr;
    case ObjectKind::Bool:
        return wrap("Boolean", value.Get<bool>());
    case ObjectKind::Int32:
        return wrap("Int32", value.Get<int32_t>());
    case ObjectKind::Int64:
        return wrap("Int64", value.Get<int64_t>());
    case ObjectKind::Float:
        return wrap("Single", detail::FloatValue(value.Get<float>()));
    case ObjectKind::Double:
        return wrap("Double", detail::DoubleValue(value.Get<double>()));
    case ObjectKind::Text:
        return wrap("String", value.Get<std::string>());
    case ObjectKind::List: {
        JsonValue array = JsonValue::array();
        size_t index = 0;
        // The index becomes part of the path, so a failure in the third element of "Env" is
        // reported at "Env[2]". Nested lists and dictionaries extend the path the same way.
        for (const auto& element : value.Get<Platform::Core::ObjectList>()) {
            array.push_back(Write(element, path + "[" + std::to_string(index++) + "]"));
        }
        return wrap(kListType, std::move(array));
    }
    case ObjectKind::Dict:
        return wrap(kDictType, WriteEnv(value.Get<Platform::Core::Env>(), path));
    case ObjectKind::Ref: {
        auto ref = value.As<Platform::Core::RefObject>();
        RefType type;
        {
            auto& types = refTypes();
            std::lock_guard lock(types.Mutex);
            // The match is on the object's exact type: an object of a class derived from a
            // registered one is not found and fails here.
            auto it = types.ByType.find(std::type_index(typeid(*ref)));
            if (it == types.ByType.end()) {
                detail::Fail(path, std::string("the game object type ") + typeid(*ref).name() +
                                       " is not a registered save type");
            }
            // The entry is copied so that its writer runs after the lock is released. The mutex is
            // not recursive, and a writer that came back to the registry for a nested object would
            // block on it.
            type = it->second;
        }
        return wrap(type.Name.c_str(), type.Write(*ref));
    }
    }
    // Each case above returns or throws, so this is reached only for a kind the switch does not
    // list.
    detail::Fail(path, "a value of an unknown kind");
}

Object ObjectSaveJson::Read(const JsonValue& json, const std::string& path)
{
    if (json.is_null()) {
        return {};
    }
    // The tests run left to right: the keys are known to exist before the type name is looked up,
    // and the unchecked lookups below rely on that. A bare 7 without its wrapper is refused.
    if (!json.is_object() || !json.contains(kRealTypeKey) || !json.contains(kObjectKey) ||
        !json[kRealTypeKey].is_string()) {
        detail::Fail(path, std::string("expected a value wrapped with its type in ") + kRealTypeKey + ", found " +
                               detail::Describe(json));
    }
    const std::string type = json[kRealTypeKey].get<std::string>();
    const JsonValue& body = json[kObjectKey];
    if (type == "Boolean") {
        if (!body.is_boolean()) {
            detail::Fail(path, "expected true or false, found " + detail::Describe(body));
        }
        return Object(body.get<bool>());
    }
    if (type == "Int32") {
        return Object(detail::readInteger<int32_t>(body, path));
    }
    if (type == "Int64") {
        return Object(detail::readInteger<int64_t>(body, path));
    }
    if (type == "Single") {
        return Object(static_cast<float>(readNumber(body, path)));
    }
    if (type == "Double") {
        return Object(readNumber(body, path));
    }
    if (type == "String") {
        if (!body.is_string()) {
            detail::Fail(path, "expected a text, found " + detail::Describe(body));
        }
        return Object(body.get<std::string>());
    }
    if (type == kListType) {
        if (!body.is_array()) {
            detail::Fail(path, "expected a list, found " + detail::Describe(body));
        }
        Platform::Core::ObjectList list;
        size_t index = 0;
        for (const auto& element : body) {
            list.push_back(Read(element, path + "[" + std::to_string(index++) + "]"));
        }
        return Object(std::move(list));
    }
    if (type == kDictType) {
        return Object(ReadEnv(body, path));
    }
    // Registered names are tried only after the built-in ones, so a record registered as "Int32"
    // would be read as an integer. The type must be registered before a save that contains it is
    // read.
    RefType refType;
    {
        auto& types = refTypes();
        std::lock_guard lock(types.Mutex);
        auto it = types.ByName.find(type);
        if (it == types.ByName.end()) {
            detail::Fail(path, "unknown type '" + type + "' in " + kRealTypeKey);
        }
        // The entry must exist, because registerRefType fills both maps under one lock. As in
        // Write, it is copied so that the reader runs unlocked.
        refType = types.ByType.at(it->second);
    }
    return Object(refType.Read(body, path));
}

JsonValue ObjectSaveJson::WriteEnv(const Platform::Core::Env& env, const std::string& path)
{
    JsonValue object = JsonValue::object();
    // A key whose value is null is still written, with null as its value, so the key itself is not
    // lost from the save.
    for (const auto& [key, value] : env) {
        object[key] = Write(value, path + "[" + key + "]");
    }
    return object;
}

// An empty object gives an environment without entries, while null in its place is an error. The
// first bad element throws, so no half-filled environment is returned.
Platform::Core::EnvPtr ObjectSaveJson::ReadEnv(const JsonValue& json, const std::string& path)
{
    if (!json.is_object()) {
        detail::Fail(path, "expected a dictionary, found " + detail::Describe(json));
    }
    auto env = std::make_shared<Platform::Core::Env>();
    for (const auto& [key, element] : json.items()) {
        env->Set(key, Read(element, path + "[" + key + "]"));
    }
    return env;
}

} // namespace HotfixGamePlay::Life
