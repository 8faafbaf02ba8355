// The loosely typed value: construction, equality and debug rendering.
#include "Platform/Core/Object.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Env.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Platform::Core {

// Backs the loosely typed value with its pointer constructors, checked access, equality and
// rendering. Everything here branches on the variant's active index, which Kind() casts straight
// to ObjectKind, so the enum and the variant's alternatives must keep the same order. Access to
// the wrong kind ends in throwBadAccess, while DebugString walks nested lists and dictionaries by
// calling itself and leaves plain numbers and bools to Convert.
std::string DemangledName(const char* mangled)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && readable) ? readable : mangled;
    // The demangler allocates its result with malloc, so it is released with free, and only after
    // the text was copied into name. On failure the pointer is null, which free accepts.
    std::free(readable);
    return name;
}

std::string RefObject::ToString() const
{
    // typeid on a dereferenced polymorphic object gives the runtime class, so a derived class that
    // does not override this still shows its own name.
    return DemangledName(typeid(*this).name());
}

const char* ObjectKindName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Null:
        return "null";
    case ObjectKind::Bool:
        return "bool";
    case ObjectKind::Int32:
        return "int";
    case ObjectKind::Int64:
        return "long";
    case ObjectKind::Float:
        return "float";
    case ObjectKind::Double:
        return "double";
    case ObjectKind::Text:
        return "text";
    case ObjectKind::List:
        return "list";
    case ObjectKind::Dict:
        return "dictionary";
    case ObjectKind::Ref:
        return "object";
    }
    return "?";
}

Object::Object(ObjectListPtr value)
{
    // A null pointer leaves the value Null instead of making a List, because Get<ObjectList>()
    // dereferences the held pointer without checking it.
    if (value) {
        m_Value = std::move(value);
    }
}

Object::Object(ObjectList value) : m_Value(std::make_shared<ObjectList>(std::move(value)))
{
}

Object::Object(ObjectDictPtr value)
{
    if (value) {
        m_Value = std::move(value);
    }
}

bool Object::IsNumber() const
{
    switch (Kind()) {
    case ObjectKind::Int32:
    case ObjectKind::Int64:
    case ObjectKind::Float:
    case ObjectKind::Double:
        return true;
    default:
        return false;
    }
}

const ObjectListPtr& Object::ListPtr() const
{
    if (auto* p = std::get_if<ObjectListPtr>(&m_Value)) {
        return *p;
    }
    throwBadAccess("list");
}

const ObjectDictPtr& Object::DictPtr() const
{
    if (auto* p = std::get_if<ObjectDictPtr>(&m_Value)) {
        return *p;
    }
    throwBadAccess("dictionary");
}

// Get passes the wanted kind's name: Get<std::string>() on an int reports "Object holds int, not
// text".
void Object::throwBadAccess(const char* wanted) const
{
    throw BadObjectAccess(std::string("Object holds ") + ObjectKindName(Kind()) + ", not " + wanted);
}

void Object::throwOutOfRange(uint64_t value)
{
    throw std::out_of_range("Object: the unsigned value " + std::to_string(value) +
                            " is past the long range (at most 9223372036854775807)");
}

std::string Object::textOf(const char* value)
{
    if (value == nullptr) {
        throw std::invalid_argument("Object: a null text pointer is not a text");
    }
    return std::string(value);
}

bool operator==(const Object& a, const Object& b)
{
    // The variant compares the active index first, then the values. Two Nulls are equal, and a
    // float or double NaN is unequal even to itself.
    return a.m_Value == b.m_Value;
}

std::string Object::DebugString() const
{
    switch (Kind()) {
    case ObjectKind::Null:
        return "null";
    case ObjectKind::Text: {
        std::string s = "\"";
        s.append(Get<std::string>()).append("\"");
        return s;
    }
    case ObjectKind::List: {
        std::string s = "[";
        const auto& list = Get<ObjectList>();
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) {
                s.append(", ");
            }
            s.append(list[i].DebugString());
        }
        return s + "]";
    }
    case ObjectKind::Dict: {
        std::string s = "{";
        bool first = true;
        for (const auto& [k, v] : Get<Env>()) {
            if (!first) {
                s.append(", ");
            }
            s.append("\"").append(k).append("\": ").append(v.DebugString());
            first = false;
        }
        return s + "}";
    }
    case ObjectKind::Ref:
        return std::string("<").append(std::get<RefPtr>(m_Value)->ToString()).append(">");
    case ObjectKind::Int64:
        // The suffix keeps kinds apart in logs: a long gets L and a float gets f, while int and
        // double stay bare.
        return Convert::ToText(*this) + "L";
    case ObjectKind::Float:
        return Convert::ToText(*this) + "f";
    default:
        return Convert::ToText(*this);
    }
}

} // namespace Platform::Core
