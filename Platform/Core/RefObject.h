// Base of every game object that can travel inside an Object value (recruits, teams, inventories, forms).
#pragma once

#include <memory>
#include <string>

namespace Platform::Core {

class RefObject : public std::enable_shared_from_this<RefObject>
{
public:
    RefObject() = default;
    RefObject(const RefObject&) = default;
    RefObject& operator=(const RefObject&) = default;
    virtual ~RefObject() = default;

    // Text shown when the object is converted to text; defaults to the demangled class name.
    virtual std::string ToString() const;
};

// The readable (demangled) name of a C++ type, e.g. "Platform::Core::RefObject".
std::string DemangledName(const char* mangled);

template <typename T> std::string TypeNameOf()
{
    return DemangledName(typeid(T).name());
}

} // namespace Platform::Core
