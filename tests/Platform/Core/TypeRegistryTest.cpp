// The type registry: declaration order, base queries, factories and marks.
#include "Platform/Core/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace Platform::Core;

namespace {

// Registers a small class family in two assemblies and queries the registry by base type, by name
// and by C++ type. The fixture loads the second assembly before the first, so the expected order
// can come neither from names nor from the order in which types were added across assemblies.
// Found entries also act as factories and carry marks as key and value.
class ProcedureBase
{
public:
    virtual ~ProcedureBase() = default;
    virtual std::string Id() const = 0;
};
class ProcedureA : public ProcedureBase
{
public:
    std::string Id() const override { return "A"; }
};
class ProcedureB : public ProcedureBase
{
public:
    std::string Id() const override { return "B"; }
};
class ProcedureC : public ProcedureBase
{
public:
    std::string Id() const override { return "C"; }
};
class Unrelated
{
};

class TypeRegistryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The base is abstract, so it can be found by name but must not appear among the concrete
        // types.
        first.Add<ProcedureBase>("First.ProcedureBase");
        first.Add<ProcedureB, ProcedureBase>("First.Procedure.ProcedureB");
        // Sits between two procedures to show that a base query skips types outside the family.
        first.Add<Unrelated>("First.Unrelated");
        first.Add<ProcedureA, ProcedureBase>("First.Procedure.ProcedureA").Mark("Command", "DoA");
        second.Add<ProcedureC, ProcedureBase>("Second.ProcedureC");
        // Load order decides module order: ProcedureC comes first although its assembly was filled
        // last.
        registry.Load(second);
        registry.Load(first);
    }

    // Members are destroyed in reverse order, so both assemblies outlive the registry declared
    // after them.
    Assembly first{"First"};
    Assembly second{"Second"};
    TypeRegistry registry;
};

TEST_F(TypeRegistryTest, ConcreteTypesInModuleThenDeclarationOrder)
{
    std::vector<std::string> names;
    for (const TypeInfo* t : registry.ConcreteTypesOf<ProcedureBase>()) {
        names.push_back(t->FullName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Second.ProcedureC", "First.Procedure.ProcedureB",
                                               "First.Procedure.ProcedureA"}));
}

TEST_F(TypeRegistryTest, FindCreateAndMarks)
{
    const TypeInfo* a = registry.FindType("First.Procedure.ProcedureA");
    ASSERT_NE(a, nullptr);
    // The full name is split at its last dot: ProcedureA is the name and First.Procedure the
    // namespace.
    EXPECT_EQ(a->Name(), "ProcedureA");
    EXPECT_EQ(a->Namespace(), "First.Procedure");
    EXPECT_EQ(a->AssemblyName(), "First");
    EXPECT_EQ(a->GetMark("Command"), "DoA");
    EXPECT_FALSE(a->HasMark("Field"));
    auto created = a->CreateAs<ProcedureBase>();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Id(), "A");
    // Asking the factory for a type that is not a base of the created class gives null, not an
    // exception.
    EXPECT_EQ(a->CreateAs<Unrelated>(), nullptr);
    EXPECT_EQ(registry.FindType<ProcedureA>(), a);
    EXPECT_EQ(registry.FindType("First.Procedure.Missing"), nullptr);
    EXPECT_EQ(registry.FindType<ProcedureBase>()->CreateAs<ProcedureBase>(), nullptr); // abstract
}

TEST_F(TypeRegistryTest, AssembliesLoadOnceAndNamesAreUnique)
{
    // Loading the same assembly again reports false and leaves the count at two.
    EXPECT_FALSE(registry.Load(first));
    EXPECT_EQ(registry.Assemblies().size(), 2u);
    EXPECT_THROW(first.Add<ProcedureA>("First.Procedure.ProcedureA"), std::logic_error);
}

} // namespace
