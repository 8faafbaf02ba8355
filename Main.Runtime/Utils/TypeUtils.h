// The launcher's collection type tests, used by the logger's collection dump. A type is tested
// against the value model's collections (the Object list is an array and a list, the environment
// a dictionary) and against the collection interfaces a registered class was listed with in its
// module's registration file.
#pragma once

#include "Platform/Core/Object.h"

#include <typeindex>

namespace Main::Runtime {

// Marks for classes of the type registry: a class registered as assignable to one of these is
// seen as that kind of collection.
class IEnumerable
{
public:
    virtual ~IEnumerable() = default;
};
class IList : public IEnumerable
{
};
class IDictionary : public IEnumerable
{
};

class TypeUtils
{
public:
    // The value model's fixed sequence: the Object list.
    static bool IsArray(std::type_index type);
    // An array, or a registered class marked IList.
    static bool IsList(std::type_index type);
    // The environment (text-keyed dictionary), or a registered class marked IDictionary.
    static bool IsDictionary(std::type_index type);
    // An array, a list, a dictionary, or a registered class marked IEnumerable.
    static bool IsEnumerable(std::type_index type);

    // The type a value holds: the Object list, the environment, the referenced class, or the
    // plain value's own type (bool, int32_t, ..., std::string); void for null.
    static std::type_index TypeOf(const Platform::Core::Object& value);
};

} // namespace Main::Runtime
