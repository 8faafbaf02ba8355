// The short name of a C++ type, as the system names classes in logs, singleton objects and form
// look-ups: namespaces and template arguments dropped ("Main::Runtime::SingletonMono<Foo>" ->
// "SingletonMono").
#pragma once

#include "Platform/Core/RefObject.h"

#include <string>
#include <string_view>

namespace HotfixCommon {

std::string ShortTypeName(std::string_view demangled);

template <typename T> std::string ShortTypeNameOf()
{
    return ShortTypeName(Platform::Core::TypeNameOf<T>());
}

} // namespace HotfixCommon
