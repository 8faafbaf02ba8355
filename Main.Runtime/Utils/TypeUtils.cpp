// Collection type tests over the value model and the type registry.
#include "Main.Runtime/Utils/TypeUtils.h"

#include "Platform/Core/Env.h"
#include "Platform/Core/TypeRegistry.h"

namespace Main::Runtime {

namespace {

bool registeredAs(std::type_index type, std::type_index mark)
{
    // FindType yields a null pointer for a type the registry does not know; such a type simply
    // carries no mark.
    const auto* info = Platform::Core::TypeRegistry::Instance().FindType(type);
    return info && info->IsAssignableTo(mark);
}

} // namespace

bool TypeUtils::IsArray(std::type_index type)
{
    return type == std::type_index(typeid(Platform::Core::ObjectList));
}

bool TypeUtils::IsList(std::type_index type)
{
    return IsArray(type) || registeredAs(type, typeid(IList));
}

bool TypeUtils::IsDictionary(std::type_index type)
{
    return type == std::type_index(typeid(Platform::Core::Env)) || registeredAs(type, typeid(IDictionary));
}

bool TypeUtils::IsEnumerable(std::type_index type)
{
    // The narrower tests come first, so a class registered only as IList or IDictionary counts as
    // enumerable without relying on an IEnumerable entry.
    return IsList(type) || IsDictionary(type) || registeredAs(type, typeid(IEnumerable));
}

std::type_index TypeUtils::TypeOf(const Platform::Core::Object& value)
{
    using Platform::Core::ObjectKind;
    switch (value.Kind()) {
    case ObjectKind::Null:
        // void stands for "no type" and matches neither value-model collection, so a null value
        // can be passed on to the tests above.
        return typeid(void);
    case ObjectKind::Bool:
        return typeid(bool);
    case ObjectKind::Int32:
        return typeid(int32_t);
    case ObjectKind::Int64:
        return typeid(int64_t);
    case ObjectKind::Float:
        return typeid(float);
    case ObjectKind::Double:
        return typeid(double);
    case ObjectKind::Text:
        return typeid(std::string);
    case ObjectKind::List:
        return typeid(Platform::Core::ObjectList);
    case ObjectKind::Dict:
        return typeid(Platform::Core::Env);
    case ObjectKind::Ref: {
        auto ref = value.As<Platform::Core::RefObject>();
        // typeid applied to a reference to a polymorphic object yields its run-time class, which
        // is what the registry look-up needs, rather than the static RefObject.
        const auto& held = *ref;
        return typeid(held);
    }
    }
    // Reached only for a kind outside the cases. The switch has no default label, so compilers can
    // warn when a new ObjectKind is not handled.
    return typeid(void);
}

} // namespace Main::Runtime
