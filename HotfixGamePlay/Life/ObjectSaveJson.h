// The stored form of loosely typed values (an event's environment): every value that is not null
// is wrapped with its concrete type, {"<>RealType": name, "<>Object": value}, so a boxed int reads
// back as an int and a boxed long as a long. A game object is written through the save's type
// registry and reads back as a new object holding the stored members; a type the registry does
// not know cannot be stored.
#pragma once

#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/Object.h"

#include "Platform/Core/RefObject.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace HotfixGamePlay::Life {

class ObjectSaveJson
{
public:
    // Null for a null value; the wrapper otherwise. Throws SaveJsonError naming `path` for a game
    // object whose type is not a registered save type.
    static HotfixFramework::Runtime::Json::JsonValue Write(const Platform::Core::Object& value,
                                                           const std::string& path);
    // The counterpart of Write; throws SaveJsonError naming `path` and the problem.
    static Platform::Core::Object Read(const HotfixFramework::Runtime::Json::JsonValue& json, const std::string& path);

    // An environment as a JSON object of wrapped values, in its order (a null value as null).
    static HotfixFramework::Runtime::Json::JsonValue WriteEnv(const Platform::Core::Env& env, const std::string& path);
    static Platform::Core::EnvPtr ReadEnv(const HotfixFramework::Runtime::Json::JsonValue& json,
                                          const std::string& path);

    // Lets environments hold game objects of type T, stored under T's save type name.
    template <typename T>
    requires HotfixFramework::Runtime::Json::SaveRecordType<T> && std::is_base_of_v<Platform::Core::RefObject, T>
    static void RegisterRefType()
    {
        namespace json = HotfixFramework::Runtime::Json;
        registerRefType(
            typeid(T), json::detail::recordTypeName<T>(),
            [](Platform::Core::RefObject& value) { return json::detail::write(static_cast<T&>(value)); },
            [](const json::JsonValue& body, const std::string& path) -> Platform::Core::RefPtr {
                auto record = std::make_shared<T>();
                json::detail::read(body, *record, path);
                return record;
            });
    }

private:
    using RefWriter = std::function<HotfixFramework::Runtime::Json::JsonValue(Platform::Core::RefObject&)>;
    using RefReader =
        std::function<Platform::Core::RefPtr(const HotfixFramework::Runtime::Json::JsonValue&, const std::string&)>;
    static void registerRefType(const std::type_info& type, std::string name, RefWriter writer, RefReader reader);
};

} // namespace HotfixGamePlay::Life
