// The type registry that stands in for reflection. Each module lists its classes in one
// registration file (<Module>/Assembly.cpp), in declaration order, with their full names, the
// base types they can be looked up by, a factory and marks such as a command's registered name.
// Queries walk modules in load order, then classes in declaration order: the order can be read.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Platform::Core {

class TypeInfo
{
public:
    TypeInfo(std::type_index type, std::string fullName, bool isAbstract);

    std::type_index Type() const { return m_Type; }
    // "HotfixGamePlay.Procedure.ProcedureNewGame"
    const std::string& FullName() const { return m_FullName; }
    // "ProcedureNewGame": the part after the last '.'.
    const std::string& Name() const { return m_Name; }
    // Namespace part of the full name ("HotfixGamePlay.Procedure").
    std::string Namespace() const;
    bool IsAbstract() const { return m_IsAbstract; }
    const std::string& AssemblyName() const { return m_AssemblyName; }

    // True for the class itself and every base it was registered with.
    bool IsAssignableTo(std::type_index base) const;
    template <typename Base> bool IsAssignableTo() const { return IsAssignableTo(typeid(Base)); }

    // A new instance seen as Base; null for abstract classes or a base it was not registered with.
    template <typename Base> std::shared_ptr<Base> CreateAs() const
    {
        auto it = m_Factories.find(std::type_index(typeid(Base)));
        if (it == m_Factories.end()) {
            return nullptr;
        }
        return std::any_cast<const std::function<std::shared_ptr<Base>()>&>(it->second)();
    }

    // Marks are named texts attached at registration ("Command" -> "NextMonth").
    TypeInfo& Mark(std::string name, std::string value = {});
    bool HasMark(std::string_view name) const;
    std::optional<std::string> GetMark(std::string_view name) const;
    const std::map<std::string, std::string, std::less<>>& Marks() const { return m_Marks; }

    // Registration helpers used by Assembly::Add.
    template <typename Cls, typename Base> void addBase()
    {
        m_Bases.emplace_back(typeid(Base));
        if constexpr (!std::is_abstract_v<Cls> && std::is_default_constructible_v<Cls>) {
            std::function<std::shared_ptr<Base>()> f = [] { return std::shared_ptr<Base>(std::make_shared<Cls>()); };
            m_Factories.emplace(std::type_index(typeid(Base)), std::move(f));
        }
    }
    void setAssemblyName(std::string name) { m_AssemblyName = std::move(name); }

private:
    std::type_index m_Type;
    std::string m_FullName;
    std::string m_Name;
    std::string m_AssemblyName;
    bool m_IsAbstract;
    std::vector<std::type_index> m_Bases;
    std::map<std::type_index, std::any> m_Factories;
    std::map<std::string, std::string, std::less<>> m_Marks;
};

// One module: its name ("HotfixGamePlay") and its classes in declaration order.
class Assembly
{
public:
    explicit Assembly(std::string name) : m_Name(std::move(name)) {}
    Assembly(const Assembly&) = delete;
    Assembly& operator=(const Assembly&) = delete;

    const std::string& Name() const { return m_Name; }

    // Registers Cls under its full name, findable as itself and as each of Bases (list every base
    // that queries will use, indirect ones included). Returns the entry for marks.
    template <typename Cls, typename... Bases> TypeInfo& Add(std::string fullName)
    {
        static_assert((std::is_base_of_v<Bases, Cls> && ...), "Assembly::Add: Cls must derive every listed base");
        auto info = std::make_unique<TypeInfo>(typeid(Cls), std::move(fullName), std::is_abstract_v<Cls>);
        info->setAssemblyName(m_Name);
        info->template addBase<Cls, Cls>();
        (info->template addBase<Cls, Bases>(), ...);
        return add(std::move(info));
    }

    const std::vector<std::unique_ptr<TypeInfo>>& Types() const { return m_Types; }
    const TypeInfo* Find(std::string_view fullName) const;

private:
    TypeInfo& add(std::unique_ptr<TypeInfo> info);

    std::string m_Name;
    std::vector<std::unique_ptr<TypeInfo>> m_Types;
};

// The loaded assemblies, in load order.
class TypeRegistry
{
public:
    static TypeRegistry& Instance();

    // Adds an assembly; loading the same assembly twice keeps the first (returns false).
    bool Load(const Assembly& assembly);
    void Clear();

    const std::vector<const Assembly*>& Assemblies() const { return m_Assemblies; }
    const Assembly* FindAssembly(std::string_view name) const;

    const TypeInfo* FindType(std::string_view fullName) const;
    const TypeInfo* FindType(std::type_index type) const;
    template <typename T> const TypeInfo* FindType() const { return FindType(std::type_index(typeid(T))); }

    // Every concrete class assignable to Base, in assembly order then declaration order.
    std::vector<const TypeInfo*> ConcreteTypesOf(std::type_index base) const;
    template <typename Base> std::vector<const TypeInfo*> ConcreteTypesOf() const
    {
        return ConcreteTypesOf(typeid(Base));
    }

private:
    std::vector<const Assembly*> m_Assemblies;
};

} // namespace Platform::Core
