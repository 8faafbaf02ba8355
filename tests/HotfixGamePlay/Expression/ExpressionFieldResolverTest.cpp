// The field registry: the property fields read the player's life at each evaluation, unknown
// names and letter cases are unknown, and field classes marked in an assembly are registered.
#include "HotfixGamePlay/Expression/ExpressionFieldResolver.h"
#include "HotfixGamePlay/Expression/CommandResolverHandler.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/IFieldResolver.h"
#include "HotfixGamePlay/Life/LifeProperty.h"
#include "Platform/Core/TypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using HotfixGamePlay::Expression::ExpressionFieldResolver;
using HotfixGamePlay::Expression::ExpressionHelper;
using HotfixGamePlay::Life::LifeProperty;
using HotfixGamePlay::Life::SubPropertyType;
using Platform::Core::Object;

int g_Resolves = 0;

class SeasonField : public HotfixGamePlay::Expression::FieldResolver
{
public:
    Object Resolve() override
    {
        ++g_Resolves;
        return Object(int32_t{3});
    }
};

// Marked but not a field: skipped.
class NotAField
{
};

const Platform::Core::Assembly& testAssembly()
{
    static Platform::Core::Assembly assembly("ExpressionFieldTests");
    static const bool registered = [] {
        assembly
            .Add<SeasonField, HotfixGamePlay::Expression::FieldResolver, HotfixGamePlay::Expression::IFieldResolver>(
                "ExpressionFieldTests.SeasonField")
            .Mark(HotfixGamePlay::Expression::FieldResolverHandler::MarkName, "Season");
        assembly.Add<NotAField>("ExpressionFieldTests.NotAField")
            .Mark(HotfixGamePlay::Expression::FieldResolverHandler::MarkName, "NotAField");
        return true;
    }();
    (void)registered;
    return assembly;
}

class FieldRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ExpressionFieldResolver::Reset();
        Platform::Core::TypeRegistry::Instance().Load(testAssembly());
        ExpressionFieldResolver::Initialize();
        g_Resolves = 0;
    }
    void TearDown() override { ExpressionFieldResolver::Reset(); }
};

TEST_F(FieldRegistry, PropertyFieldsFirstInKindOrderThenFieldClasses)
{
    const std::vector<std::string> properties = {
        "BasePoint",     "HitPoint",   "Energy",     "Loyalty",   "Strength",   "Defense",       "Dodge",    "Agile",
        "Comprehension", "SwordSkill", "KnifeSkill", "FistSkill", "StickSkill", "MedicineSkill", "BowSkill", "Literary",
        "Kindness",      "Sleek",      "Fortune",    "Wealth",    "Prestige",   "UnLimited"};
    // Other assemblies loaded into the type registry by earlier tests of this process may add
    // their own field classes after the properties; this test's class is among them once.
    const auto checkNames = [&properties] {
        const auto names = ExpressionFieldResolver::Names();
        ASSERT_GT(names.size(), properties.size());
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + properties.size()), properties);
        EXPECT_EQ(std::count(names.begin(), names.end(), "Season"), 1);
    };
    checkNames();
    EXPECT_FALSE(ExpressionFieldResolver::IsRegistered("NotAField"));

    // Initialize twice registers once (the field's instance is not replaced or doubled).
    const auto before = ExpressionFieldResolver::Names();
    ExpressionFieldResolver::Initialize();
    checkNames();
    EXPECT_EQ(ExpressionFieldResolver::Names(), before);
    EXPECT_TRUE(ExpressionFieldResolver::Resolve("Season") == Object(int32_t{3}));
    EXPECT_EQ(g_Resolves, 1);
    EXPECT_TRUE(ExpressionFieldResolver::Resolve("season").IsNull());
}

TEST_F(FieldRegistry, PropertyFieldsReadThePlayersLifeAtEachEvaluation)
{
    // No game: every property reads 0.
    EXPECT_TRUE(ExpressionFieldResolver::Resolve("Prestige") == Object(int32_t{0}));
    EXPECT_EQ(ExpressionHelper::ExecuteExpression("Prestige==0", nullptr), Object(true));

    auto life = std::make_shared<LifeProperty>();
    life->AddProperty(SubPropertyType::Prestige, 39);
    life->AddProperty(SubPropertyType::Strength, 12);
    ExpressionFieldResolver::SetPlayerPropertySource([&life] { return life; });

    EXPECT_EQ(ExpressionHelper::ExecuteExpression("Prestige>=40", nullptr), Object(false));
    life->GetProperty(SubPropertyType::Prestige)->Change(40);
    EXPECT_EQ(ExpressionHelper::ExecuteExpression("Prestige>=40", nullptr), Object(true));
    EXPECT_EQ(ExpressionHelper::ExecuteExpression("(Strength?[11, 12]&prestige>=0)", nullptr), Object(false));
    EXPECT_EQ(ExpressionHelper::ExecuteExpression("(Strength?[11, 12])", nullptr), Object(true));
    // A kind the player's life does not hold reads 0, so conditions on it still work.
    EXPECT_TRUE(ExpressionFieldResolver::Resolve("Wealth") == Object(int32_t{0}));
    EXPECT_EQ(ExpressionHelper::ExecuteExpression("(Wealth<1)", nullptr), Object(true));

    // The source yielding no life (game ended): 0 again.
    life.reset();
    EXPECT_TRUE(ExpressionFieldResolver::Resolve("Prestige") == Object(int32_t{0}));
}

} // namespace
