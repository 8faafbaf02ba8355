// Type registry: module lists and look-ups by name and base type.
#include "Platform/Core/TypeRegistry.h"

#include <algorithm>

namespace Platform::Core {

// Stores class descriptions per module and answers look-ups by walking vectors in order. Each
// Assembly owns its TypeInfo entries through unique_ptr, so entry addresses survive later
// additions. TypeRegistry keeps bare pointers to assemblies, which must outlive their stay in it,
// and classes added after Load are still found because nothing is copied.
TypeInfo::TypeInfo(std::type_index type, std::string fullName, bool isAbstract)
    : m_Type(type), m_FullName(std::move(fullName)), m_IsAbstract(isAbstract)
{
    size_t dot = m_FullName.rfind('.');
    m_Name = dot == std::string::npos ? m_FullName : m_FullName.substr(dot + 1);
}

std::string TypeInfo::Namespace() const
{
    size_t dot = m_FullName.rfind('.');
    return dot == std::string::npos ? std::string() : m_FullName.substr(0, dot);
}

bool TypeInfo::IsAssignableTo(std::type_index base) const
{
    // Only the types recorded by addBase count. A real C++ base that was left out at registration
    // is not matched.
    return std::find(m_Bases.begin(), m_Bases.end(), base) != m_Bases.end();
}

TypeInfo& TypeInfo::Mark(std::string name, std::string value)
{
    // Marking the same name again replaces the earlier value.
    m_Marks[std::move(name)] = std::move(value);
    return *this;
}

bool TypeInfo::HasMark(std::string_view name) const
{
    return m_Marks.find(name) != m_Marks.end();
}

// An empty optional means the mark is absent; a mark set without a value returns an empty text
// instead.
std::optional<std::string> TypeInfo::GetMark(std::string_view name) const
{
    auto it = m_Marks.find(name);
    if (it == m_Marks.end()) {
        return std::nullopt;
    }
    return it->second;
}

TypeInfo& Assembly::add(std::unique_ptr<TypeInfo> info)
{
    // Uniqueness is checked on the full name within this assembly only. On a clash the new entry
    // is destroyed and the list stays unchanged.
    if (Find(info->FullName())) {
        throw std::logic_error("Assembly " + m_Name + ": type registered twice: " + info->FullName());
    }
    m_Types.push_back(std::move(info));
    return *m_Types.back();
}

const TypeInfo* Assembly::Find(std::string_view fullName) const
{
    for (const auto& t : m_Types) {
        if (t->FullName() == fullName) {
            return t.get();
        }
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance()
{
    static TypeRegistry registry;
    return registry;
}

bool TypeRegistry::Load(const Assembly& assembly)
{
    // Assemblies are matched by name, so a different object with an already loaded name is refused
    // too.
    if (FindAssembly(assembly.Name())) {
        return false;
    }
    m_Assemblies.push_back(&assembly);
    return true;
}

void TypeRegistry::Clear()
{
    // Drops only the pointers; the assemblies keep their types and can be loaded again.
    m_Assemblies.clear();
}

const Assembly* TypeRegistry::FindAssembly(std::string_view name) const
{
    for (const Assembly* a : m_Assemblies) {
        if (a->Name() == name) {
            return a;
        }
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::FindType(std::string_view fullName) const
{
    // If two assemblies hold the same full name, the one loaded first wins.
    for (const Assembly* a : m_Assemblies) {
        if (const TypeInfo* t = a->Find(fullName)) {
            return t;
        }
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::FindType(std::type_index type) const
{
    for (const Assembly* a : m_Assemblies) {
        for (const auto& t : a->Types()) {
            if (t->Type() == type) {
                return t.get();
            }
        }
    }
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::ConcreteTypesOf(std::type_index base) const
{
    std::vector<const TypeInfo*> out;
    for (const Assembly* a : m_Assemblies) {
        for (const auto& t : a->Types()) {
            // Base itself is included when it is concrete and registered, since Add lists each
            // class among its own bases.
            if (!t->IsAbstract() && t->IsAssignableTo(base)) {
                out.push_back(t.get());
            }
        }
    }
    return out;
}

} // namespace Platform::Core
