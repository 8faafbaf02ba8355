// Static operations found by name, in place of reflection over static methods: a module
// registers its entry points with its registration list ("HotfixFramework.Runtime.AppMain",
// "Entrance"), and the launcher looks them up in the main logic module.
#pragma once

#include "Platform/Core/Object.h"

#include <functional>
#include <string>

namespace Main::Runtime::Procedure {

class StaticOperations
{
public:
    using Operation = std::function<void(const Platform::Core::ObjectList& arguments)>;

    // A second registration of the same name replaces the first.
    static void Register(const std::string& typeFullName, const std::string& operationName, Operation operation);
    // The operation, or null.
    static Operation Find(const std::string& typeFullName, const std::string& operationName);
};

} // namespace Main::Runtime::Procedure
