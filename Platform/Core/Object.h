// The one loosely typed value the game passes around: command arguments, environments, results,
// messenger payloads and expression values all travel as Object.
#pragma once

#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Core {

class Object;
class Env;

// Lists and dictionaries are held by shared reference, as the game's code expects: a command that
// changes a list it was handed changes the caller's list too.
using ObjectList = std::vector<Object>;
using ObjectListPtr = std::shared_ptr<ObjectList>;
using ObjectDictPtr = std::shared_ptr<Env>;
using RefPtr = std::shared_ptr<RefObject>;

enum class ObjectKind
{
    Null,
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    Text,
    List,
    Dict,
    Ref,
};

const char* ObjectKindName(ObjectKind kind);

// Thrown by typed access to an Object of another kind.
class BadObjectAccess : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

class Object
{
public:
    Object() = default;
    Object(std::nullptr_t) {}
    Object(bool value) : m_Value(value) {}
    Object(int32_t value) : m_Value(value) {}
    Object(int64_t value) : m_Value(value) {}
    Object(float value) : m_Value(value) {}
    Object(double value) : m_Value(value) {}
    Object(std::string value) : m_Value(std::move(value)) {}
    // A null pointer is refused (std::invalid_argument): it is no text, and reading it would crash.
    Object(const char* value) : m_Value(textOf(value)) {}
    Object(ObjectListPtr value);
    Object(ObjectList value);
    Object(ObjectDictPtr value);
    template <typename T>
    requires std::is_base_of_v<RefObject, T> Object(std::shared_ptr<T> value)
    {
        if (value) {
            m_Value = RefPtr(std::move(value));
        }
    }
    // Plain `int` and `long` literals pick the matching fixed-width kind. An unsigned value past
    // the long range throws std::out_of_range rather than wrapping to a negative number.
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, int32_t> &&
             !std::is_same_v<T, int64_t> && sizeof(T) <= 8) Object(T value)
    {
        if constexpr (sizeof(T) <= 4 && std::is_signed_v<T>) {
            m_Value = static_cast<int32_t>(value);
        } else {
            if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8) {
                if (value > static_cast<T>(std::numeric_limits<int64_t>::max())) {
                    throwOutOfRange(static_cast<uint64_t>(value));
                }
            }
            m_Value = static_cast<int64_t>(value);
        }
    }

    ObjectKind Kind() const { return static_cast<ObjectKind>(m_Value.index()); }
    bool IsNull() const { return Kind() == ObjectKind::Null; }
    bool IsNumber() const;

    // Kind tests: value kinds (bool, int32_t, int64_t, float, double, std::string, ObjectList, Env)
    // or any RefObject-derived class, tested with a dynamic cast.
    template <typename T> bool Is() const;

    // Typed access to a value kind; throws BadObjectAccess on another kind.
    template <typename T> const T& Get() const;
    template <typename T> T& Get();

    // Reference access: the held RefObject cast to T, or null when the value is not a T.
    template <typename T> std::shared_ptr<T> As() const
    {
        if (auto* ref = std::get_if<RefPtr>(&m_Value)) {
            return std::dynamic_pointer_cast<T>(*ref);
        }
        return nullptr;
    }

    const ObjectListPtr& ListPtr() const;
    const ObjectDictPtr& DictPtr() const;

    // Identity for references, lists and dictionaries; value equality for the rest. Numbers of
    // different kinds are different values (a boxed int is not a boxed long).
    friend bool operator==(const Object& a, const Object& b);

    // A short readable rendering for logs and test failures.
    std::string DebugString() const;

private:
    using Storage = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, ObjectListPtr,
                                 ObjectDictPtr, RefPtr>;
    template <typename T> static constexpr int IndexOf();
    [[noreturn]] void throwBadAccess(const char* wanted) const;
    [[noreturn]] static void throwOutOfRange(uint64_t value);
    static std::string textOf(const char* value);

    Storage m_Value;
};

template <typename T> constexpr int Object::IndexOf()
{
    if constexpr (std::is_same_v<T, bool>) {
        return 1;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return 2;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return 3;
    } else if constexpr (std::is_same_v<T, float>) {
        return 4;
    } else if constexpr (std::is_same_v<T, double>) {
        return 5;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return 6;
    } else if constexpr (std::is_same_v<T, ObjectList>) {
        return 7;
    } else if constexpr (std::is_same_v<T, Env>) {
        return 8;
    } else {
        return -1;
    }
}

template <typename T> bool Object::Is() const
{
    if constexpr (IndexOf<T>() >= 0) {
        return static_cast<int>(m_Value.index()) == IndexOf<T>();
    } else {
        static_assert(std::is_base_of_v<RefObject, T>, "Object::Is<T>: T must be a value kind or a RefObject");
        return As<T>() != nullptr;
    }
}

template <typename T> const T& Object::Get() const
{
    constexpr int index = IndexOf<T>();
    static_assert(index >= 0, "Object::Get<T>: T must be a value kind; use As<T>() for references");
    if (static_cast<int>(m_Value.index()) != index) {
        throwBadAccess(ObjectKindName(static_cast<ObjectKind>(index)));
    }
    if constexpr (index == 7) {
        return *std::get<ObjectListPtr>(m_Value);
    } else if constexpr (index == 8) {
        return *std::get<ObjectDictPtr>(m_Value);
    } else {
        return std::get<index>(m_Value);
    }
}

template <typename T> T& Object::Get()
{
    return const_cast<T&>(static_cast<const Object&>(*this).Get<T>());
}

// Builds a shared list from values: MakeList(1, "a", 2.5).
template <typename... Args> ObjectListPtr MakeList(Args&&... args)
{
    auto list = std::make_shared<ObjectList>();
    list->reserve(sizeof...(Args));
    (list->emplace_back(std::forward<Args>(args)), ...);
    return list;
}

} // namespace Platform::Core
