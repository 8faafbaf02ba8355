// A cast of battle objects that tries the object's exact type first: fighters and effects are
// nearly always exactly the class asked for, and a dynamic cast searches the bases every time.
#pragma once

#include "Platform/Core/Object.h"

#include <memory>
#include <typeinfo>
#include <utility>

namespace HotfixGamePlay::Battle {

// Whether `type` is T's type_info itself. The same type has one type_info in the program, so equal
// addresses tell it without comparing names; a false answer says nothing (a type of a module
// loaded apart has a type_info of its own), and callers then ask as they otherwise would.
template <typename T> bool IsExactly(const std::type_info& type)
{
    return &type == &typeid(T);
}

// std::dynamic_pointer_cast<T>(p), by a static cast when p's object is exactly a T.
template <typename T, typename U> std::shared_ptr<T> ExactOrDynamicCast(std::shared_ptr<U> p)
{
    if (p && IsExactly<T>(typeid(*p))) {
        return std::static_pointer_cast<T>(std::move(p));
    }
    return std::dynamic_pointer_cast<T>(std::move(p));
}

// value.As<T>(), by a static cast when the value holds exactly a T.
template <typename T> std::shared_ptr<T> ExactOrDynamicAs(const Platform::Core::Object& value)
{
    return ExactOrDynamicCast<T>(value.As<Platform::Core::RefObject>());
}

} // namespace HotfixGamePlay::Battle
