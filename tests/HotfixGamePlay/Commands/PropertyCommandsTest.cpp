// "ChangeProperty" and "RecoveryProperty" on the player and on a hired recruit named through
// "characters": what changes, the result and its text, the skipped pairs, and amounts that would
// pass the ends of the 32-bit range.
#include "EventCommandsTestSupport.h"

#include "HotfixGamePlay/Commands/PropertyCommands.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Life/PropertyHelper.h"
#include "HotfixGamePlay/Life/PropertyValue.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"

#include <limits>

using namespace EventCommandsTests;
using HotfixGamePlay::Commands::ChangePropertyCommand;
using HotfixGamePlay::Life::SubPropertyType;
using Platform::Core::MakeEnv;
using Platform::Core::MakeList;

namespace {

// Runs the two property commands on the player's life and on hired recruits, and reads the
// property values before and after. The arguments are pairs of a property name and an amount; the
// "characters" entry of the environment picks a recruit, and without a match the player is the
// target. ChangeProperty answers an object that lists the change per kind and turns into text,
// while RecoveryProperty answers null. Hire has to come before a command that names the recruit,
// since the id is looked up among the hired.
class PropertyCommandsTest : public EventCommandsTest
{
protected:
    // Hires a fighter whose character record has the id.
    std::shared_ptr<HotfixGamePlay::Recruit::RecruitCharacter> Hire(int32_t characterId)
    {
        // The recruit goes straight into the hired list without the hiring command, so no salary
        // is charged and no offer is needed.
        auto recruit = std::make_shared<HotfixGamePlay::Recruit::RecruitCharacter>();
        recruit->Character = std::make_shared<cfg::GameCharacter>();
        recruit->Character->Id = characterId;
        recruit->LifeData = HotfixGamePlay::Life::LifeData::Create(40);
        Engine()->lifeRecruit()->RecruitedCharacters().push_back(recruit);
        return recruit;
    }

    static std::shared_ptr<HotfixGamePlay::Life::PropertyValue> Of(const HotfixGamePlay::Life::LifeData& life,
                                                                   SubPropertyType type)
    {
        // Gives the shared value object itself, so a test can hold it and read the new number
        // after a command. It is null when the life has no such property.
        return life.property->GetProperty(type);
    }

    static Platform::Core::EnvPtr Characters(int32_t id)
    {
        // The id is wrapped in a list, the form in which the commands take "characters".
        return MakeEnv({{"characters", Object(Platform::Core::ObjectList{Object(id)})}});
    }
};

TEST_F(PropertyCommandsTest, ChangePropertyOnARecruitMovesValueAndCapAndDescribesTheChange)
{
    auto engine = NewGame();
    // Recruit 3 is hired ahead of recruit 5, so a command that took the first of the hired instead
    // of looking up the id would change the wrong one.
    Hire(3);
    auto recruit = Hire(5);
    auto loyalty = Of(*recruit->LifeData, SubPropertyType::Loyalty);
    const int32_t value = loyalty->value();
    const int32_t playerLoyalty = Of(*engine->lifeData(), SubPropertyType::Loyalty)->value();

    const Object result = Done(Run("ChangeProperty", "", MakeList(std::string("Loyalty"), -100.0), Characters(5)));
    EXPECT_EQ(loyalty->value(), value - 100);
    EXPECT_EQ(loyalty->max(), value - 100) << "a capped kind's cap moves with its value";
    EXPECT_EQ(Of(*engine->lifeData(), SubPropertyType::Loyalty)->value(), playerLoyalty);
    auto change = result.As<ChangePropertyCommand::PropertyChangeResult>();
    ASSERT_TRUE(change);
    // The sign is set apart by spaces and the amount follows without its own minus.
    EXPECT_EQ(change->ToString(), "【心情】 - 100");
    // A placeholder holding the result shows its text.
    EXPECT_EQ(HotfixGamePlay::Expression::ExpressionHelper::InjectedExpression("结果：{$r}", MakeEnv({{"$r", result}})),
              "结果：【心情】 - 100");

    // The next call without "characters", and one naming nobody hired, change the player.
    Done(Run("ChangeProperty", "", MakeList(std::string("loyalty"), 7.0)));
    // Names match in any case, so 7 and 3 both reach the player's loyalty and make the 10 expected
    // below. Nobody hired has the id 77, and that falls back to the player instead of failing.
    Done(Run("ChangeProperty", "", MakeList(std::string("LOYALTY"), 3.0), Characters(77)));
    EXPECT_EQ(Of(*engine->lifeData(), SubPropertyType::Loyalty)->value(), playerLoyalty + 10);
    EXPECT_EQ(loyalty->value(), value - 100);
}

TEST_F(PropertyCommandsTest, ChangePropertySkipsWhatCannotChangeAndSumsPerKind)
{
    auto engine = NewGame();
    auto& life = *engine->lifeData();
    // A wallet that mirrors the wealth property freezes it (for the whole process: put back below).
    const bool wasFrozen = HotfixGamePlay::Life::PropertyHelper::IsFrozen(SubPropertyType::Wealth);
    HotfixGamePlay::Life::PropertyHelper::SetFrozen(SubPropertyType::Wealth, true);
    // The life may have no wealth property, and then 0 stands in for it.
    const int32_t wealth = Of(life, SubPropertyType::Wealth) ? Of(life, SubPropertyType::Wealth)->value() : 0;
    struct Case
    {
        const char* name;
        Platform::Core::ObjectListPtr args;
        const char* text;
    };
    // Amounts are summed per kind before the text is made: Strength 3 - 3 is 0 and leaves no
    // entry. In the last case Defense comes first with 2 + 1 = 3, as its first pair leads, and
    // Strength 4.5 loses its fraction and counts as 4.
    const std::vector<Case> cases = {
        {"a change undone", MakeList(std::string("Strength"), 3.0, std::string("Strength"), -3.0), ""},
        {"frozen wealth", MakeList(std::string("Wealth"), 100.0), ""},
        {"zero, unknown name, a number as name",
         MakeList(std::string("Strength"), 0.0, std::string("Nonsense"), 5.0, 4, 5.0), ""},
        {"two kinds in first-change order",
         MakeList(std::string("Defense"), 2.0, std::string("Strength"), 4.5, std::string("Defense"), 1.0),
         "【防御】 + 3 【体魄】 + 4"},
    };
    // The cases share one life and their changes add up on it. That does not matter here, because
    // each text tells only the change made by its own call.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Object result = Done(Run("ChangeProperty", "", c.args));
        auto change = result.As<ChangePropertyCommand::PropertyChangeResult>();
        ASSERT_TRUE(change);
        EXPECT_EQ(change->ToString(), c.text);
    }
    HotfixGamePlay::Life::PropertyHelper::SetFrozen(SubPropertyType::Wealth, wasFrozen);
    if (auto value = Of(life, SubPropertyType::Wealth)) {
        EXPECT_EQ(value->value(), wealth) << "a frozen kind is left alone";
    }

    // A missing amount fails after the pairs before it were applied.
    const int32_t strength = Of(life, SubPropertyType::Strength)->value();
    // Pairs are applied one by one with no rollback: Strength gets its 1, then Defense has no
    // amount and the task ends faulted.
    EXPECT_TRUE(Run("ChangeProperty", "", MakeList(std::string("Strength"), 1.0, std::string("Defense"))).IsFaulted());
    EXPECT_EQ(Of(life, SubPropertyType::Strength)->value(), strength + 1);
    // An amount that is not a number fails the command, whereas an unknown name is only skipped.
    EXPECT_TRUE(Run("ChangeProperty", "", MakeList(std::string("Strength"), std::string("many"))).IsFaulted());
}

TEST_F(PropertyCommandsTest, AmountsPastTheIntegerRangeStopAtItsEnds)
{
    auto engine = NewGame();
    auto strength = Of(*engine->lifeData(), SubPropertyType::Strength);
    const Object result = Done(Run(
        "ChangeProperty", "", MakeList(std::string("Strength"), 2147483647.0, std::string("Strength"), 2147483647.0)));
    EXPECT_EQ(strength->value(), std::numeric_limits<int32_t>::max());
    auto change = result.As<ChangePropertyCommand::PropertyChangeResult>();
    ASSERT_TRUE(change);
    // Both pairs name one kind, so they share one entry. Their sum, 4294967294, does not fit in 32
    // bits and stops at the maximum just as the value does.
    ASSERT_EQ(change->changes().size(), 1u);
    EXPECT_EQ(change->changes()[0].second, std::numeric_limits<int32_t>::max());

    auto hit = Of(*engine->lifeData(), SubPropertyType::HitPoint);
    // Two pairs are needed to pass the lower end from any start: even 2147483647 - 4294967296
    // gives -2147483649, one below the minimum.
    Done(Run("RecoveryProperty", "",
             MakeList(std::string("HitPoint"), -2147483648.0, std::string("HitPoint"), -2147483648.0)));
    EXPECT_EQ(hit->value(), std::numeric_limits<int32_t>::min());
}

TEST_F(PropertyCommandsTest, RecoveryPropertyStaysWithinTheCapAndYieldsNull)
{
    auto engine = NewGame();
    auto recruit = Hire(5);
    auto hit = Of(*recruit->LifeData, SubPropertyType::HitPoint);
    // Fixed numbers make the results below independent of what a new life starts with.
    hit->SetMax(500);
    hit->SetValue(500);
    // 500 + 1000 stops at the cap of 500, and the cap itself stays, whereas ChangeProperty moves
    // the cap along with the value.
    EXPECT_EQ(Done(Run("RecoveryProperty", "", MakeList(std::string("HitPoint"), 1000.0), Characters(5))), Object());
    EXPECT_EQ(hit->value(), 500);
    EXPECT_EQ(hit->max(), 500);
    Done(Run("RecoveryProperty", "", MakeList(std::string("hitpoint"), -700.0), Characters(5)));
    EXPECT_EQ(hit->value(), -200) << "no lower bound";
    EXPECT_EQ(hit->max(), 500);
    // From below zero the full amount counts: -200 + 300 = 100.
    Done(Run("RecoveryProperty", "", MakeList(std::string("HitPoint"), 300.0), Characters(5)));
    EXPECT_EQ(hit->value(), 100);
}

} // namespace
