// Property values and collections: caps, Change, notifications, the HitPoint cap upkeep, 32-bit
// wrapping, declarations, random generation, names and the stored form.
#include "HotfixGamePlay/Life/LifeProperty.h"
#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "HotfixGamePlay/Life/LifePropertyFactory.h"
#include "HotfixGamePlay/Life/PropertyHelper.h"
#include "HotfixGamePlay/Life/PropertyValue.h"
#include "LifeTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

using namespace HotfixGamePlay::Life;
using Platform::Core::ScriptedRandom;

// The cap an uncapped kind carries: with it, clamping a 32-bit value can never lower it.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Keeps the kind of each notification in the order raised. The listener holds a plain pointer to
// this object, so a Journal must stay in place for as long as the life it listens to can still
// raise.
struct Journal
{
    std::vector<SubPropertyType> Kinds;
    void Listen(LifeProperty& life)
    {
        life.onPropertyChange().Add([this](SubPropertyType t) { Kinds.push_back(t); });
    }
};

TEST(PropertyValueTest, CapsAtCreationAndThroughWrites)
{
    LifeProperty life;
    Journal journal;
    journal.Listen(life);
    ASSERT_TRUE(life.AddProperty(SubPropertyType::Energy, 10));
    ASSERT_TRUE(life.AddProperty(SubPropertyType::Prestige, 0));
    // Adding a kind notifies too, once per kind, so the journal is already filled before the first
    // write.
    EXPECT_EQ(journal.Kinds, (std::vector{SubPropertyType::Energy, SubPropertyType::Prestige}));
    auto energy = life.GetProperty(SubPropertyType::Energy);
    EXPECT_EQ(energy->value(), 10);
    EXPECT_EQ(energy->max(), 10);
    // Energy is a capped kind and takes its starting value 10 as its cap; Prestige is not, so its
    // cap is the largest 32-bit number although it starts at 0.
    EXPECT_EQ(life.GetProperty(SubPropertyType::Prestige)->max(), kMax);
    EXPECT_EQ(energy->owner(), &life);

    // Adding a held kind changes nothing and raises nothing.
    journal.Kinds.clear();
    EXPECT_FALSE(life.AddProperty(SubPropertyType::Energy, 15));
    EXPECT_EQ(energy->value(), 10);
    EXPECT_TRUE(journal.Kinds.empty());

    life.AddProperty(SubPropertyType::Loyalty, 40);
    auto loyalty = life.GetProperty(SubPropertyType::Loyalty);
    loyalty->SetValue(30);
    // Only the upper end is limited: 50 is cut to the cap of 40, while -5 below is stored as it
    // is.
    loyalty->SetValue(50);
    EXPECT_EQ(loyalty->value(), 40);
    loyalty->SetValue(-5);
    EXPECT_EQ(loyalty->value(), -5);
    // A cap written through max is kept as written and does not touch the value.
    loyalty->SetMax(-10);
    EXPECT_EQ(loyalty->max(), -10);
    EXPECT_EQ(loyalty->value(), -5);
    // The lowered cap takes effect at the next value write: the smaller of 0 and -10 is stored.
    loyalty->SetValue(0);
    EXPECT_EQ(loyalty->value(), -10);

    // Change on a capped kind moves value and cap together, so 120 gets past the old cap of 10,
    // where SetValue(120) would have stopped at 10.
    energy->Change(120);
    EXPECT_EQ(energy->value(), 120);
    EXPECT_EQ(energy->max(), 120);
    life.AddProperty(SubPropertyType::Strength, 5);
    journal.Kinds.clear();
    // On an uncapped kind the same call writes only the value; the cap stays at the largest
    // number, and the listener hears of it once.
    EXPECT_TRUE(life.ChangeProperty(SubPropertyType::Strength, 120));
    EXPECT_EQ(life.GetProperty(SubPropertyType::Strength)->max(), kMax);
    EXPECT_EQ(journal.Kinds, std::vector{SubPropertyType::Strength});
    EXPECT_EQ(life.GetProperty(SubPropertyType::Strength)->ToString(), "120");

    // A kind that was never added is not created on demand: the lookup gives null and the change
    // reports false.
    EXPECT_EQ(life.GetProperty(SubPropertyType::Wealth), nullptr);
    EXPECT_FALSE(life.ChangeProperty(SubPropertyType::Wealth, 5));
    // Numbers outside the declared kinds are treated as absent or refused, with no exception.
    EXPECT_EQ(life.GetProperty(static_cast<SubPropertyType>(22)), nullptr);
    EXPECT_FALSE(life.AddProperty(static_cast<SubPropertyType>(-1), 1));

    // Kinds stay in the order they were added.
    std::vector<SubPropertyType> order;
    // The refused calls above left no entry behind: neither Wealth nor a second Energy appears.
    for (const auto& [kind, value] : life.propertys()) {
        order.push_back(kind);
    }
    EXPECT_EQ(order, (std::vector{SubPropertyType::Energy, SubPropertyType::Prestige, SubPropertyType::Loyalty,
                                  SubPropertyType::Strength}));
}

// A PropertyValue is shared and can live longer than its LifeProperty, to which it points back.
// The collection has to clear that pointer when it is destroyed, or the later Change would notify
// through a dangling owner.
TEST(PropertyValueTest, AValueOutlivingItsCollectionStopsNotifying)
{
    std::shared_ptr<PropertyValue> kept;
    {
        LifeProperty life;
        life.AddProperty(SubPropertyType::Agile, 3);
        kept = life.GetProperty(SubPropertyType::Agile);
    }
    EXPECT_EQ(kept->owner(), nullptr);
    kept->Change(4);
    EXPECT_EQ(kept->value(), 4);
}

using LifeTests::fighter;

TEST(CapUpkeepTest, HitPointFollowsBasePointCapAndStrength)
{
    LifeProperty life;
    // The HitPoint cap is the BasePoint cap plus 50 for each point of Strength: 600 + 50 * 10 =
    // 1100.
    fighter(life, 600, 10);
    auto hp = life.GetProperty(SubPropertyType::HitPoint);
    EXPECT_EQ(hp->value(), 1100);
    EXPECT_EQ(hp->max(), 1100);
    life.ChangeProperty(SubPropertyType::Strength, 11);
    EXPECT_EQ(hp->value(), 1150);
    EXPECT_EQ(hp->max(), 1150);
    // This writes the cap of BasePoint as well as its value, and the cap is what the upkeep reads:
    // 400 + 50 * 11 = 950.
    life.ChangeProperty(SubPropertyType::BasePoint, 400);
    EXPECT_EQ(hp->value(), 950);
    EXPECT_EQ(hp->max(), 950);

    // Wounded: the value moves by the cap's change and may go below 0.
    hp->SetValue(100);
    // The cap drops from 950 to 400 + 50 * 1 = 450, a change of -500, and the wounded value takes
    // the same step: 100 - 500 = -400.
    life.ChangeProperty(SubPropertyType::Strength, 1);
    EXPECT_EQ(hp->max(), 450);
    EXPECT_EQ(hp->value(), -400);

    // Adding the upkeep again does not double it.
    life.AddCapUpkeep();
    // One point of Strength must still be worth a single step of 50, for the cap (450 to 500) and
    // for the value (-400 to -350).
    life.ChangeProperty(SubPropertyType::Strength, 2);
    EXPECT_EQ(hp->max(), 500);
    EXPECT_EQ(hp->value(), -350);

    // Other kinds are ignored.
    life.AddProperty(SubPropertyType::Dodge, 1);
    EXPECT_EQ(hp->max(), 500);
}

TEST(CapUpkeepTest, SumsWrapAt32BitsWithoutOverflow)
{
    LifeProperty life;
    fighter(life, kMax - 10, 0);
    auto hp = life.GetProperty(SubPropertyType::HitPoint);
    life.ChangeProperty(SubPropertyType::Strength, 1);
    // (2^31 - 11) + 50 wraps to -2^31 + 39.
    EXPECT_EQ(hp->max(), kMin + 39);
    // 50 * (2^31 - 1) leaves -50 modulo 2^32, so the cap ends at 2^31 - 61. The expected number is
    // worked out in uint32_t because overflow of a signed integer is undefined behaviour in C++.
    life.ChangeProperty(SubPropertyType::Strength, kMax);
    EXPECT_EQ(hp->max(), static_cast<int32_t>(static_cast<uint32_t>(kMax - 10) + 50u * static_cast<uint32_t>(kMax)));
}

TEST(PropertyHelperTest, Declarations)
{
    EXPECT_EQ(PropertyHelper::GetPropertyName(SubPropertyType::FistSkill), "斧法");
    EXPECT_EQ(PropertyHelper::GetPropertyName(SubPropertyType::BasePoint), "基础生命值");
    EXPECT_EQ(PropertyHelper::GetPropertyName(SubPropertyType::UnLimited), "潜能");
    // A number without a declared kind is shown as its decimal text.
    EXPECT_EQ(PropertyHelper::GetPropertyName(static_cast<SubPropertyType>(22)), "22");
    int capped = 0;
    // Counting over the whole range catches a kind that becomes capped, or stops being capped, by
    // accident.
    for (int32_t i = 0; i < kSubPropertyTypeCount; ++i) {
        capped += PropertyHelper::IsLimitMax(static_cast<SubPropertyType>(i)) ? 1 : 0;
    }
    EXPECT_EQ(capped, 4);
    EXPECT_TRUE(PropertyHelper::IsLimitMax(SubPropertyType::Loyalty));
    EXPECT_FALSE(PropertyHelper::IsLimitMax(static_cast<SubPropertyType>(-3)));
    // The second argument makes the match ignore case; without it the differently cased text finds
    // nothing.
    EXPECT_EQ(ParseSubPropertyType("unlimited", true), SubPropertyType::UnLimited);
    EXPECT_EQ(ParseSubPropertyType("unlimited", false), std::nullopt);
    EXPECT_EQ(SubPropertyTypeName(SubPropertyType::MedicineSkill), "MedicineSkill");

    EXPECT_FALSE(PropertyHelper::IsFrozen(SubPropertyType::Wealth));
    // The frozen flags are static and outlive this test, so Wealth is set back at the end;
    // otherwise later tests in the same process would find it frozen.
    PropertyHelper::SetFrozen(SubPropertyType::Wealth, true);
    EXPECT_TRUE(PropertyHelper::IsFrozen(SubPropertyType::Wealth));
    // Setting a flag for an undeclared kind is ignored, so reading it back still gives false.
    PropertyHelper::SetFrozen(static_cast<SubPropertyType>(40), true);
    EXPECT_FALSE(PropertyHelper::IsFrozen(static_cast<SubPropertyType>(40)));
    PropertyHelper::SetFrozen(SubPropertyType::Wealth, false);
}

TEST(PropertyHelperTest, ChineseNamesDrawFromTheWholeTables)
{
    const auto& first = PropertyHelper::FirstNames();
    const auto& last = PropertyHelper::LastNameCharacters();
    ASSERT_EQ(first.size(), 159u);
    ASSERT_EQ(last.size(), 527u);
    // The 527 entries hold only 156 different characters. The repeats belong to the table: they
    // make some characters likelier, and removing them would shift the index of the entries after
    // them.
    EXPECT_EQ(std::set<std::string>(last.begin(), last.end()).size(), 156u);
    EXPECT_EQ(first.back(), "虞");
    EXPECT_EQ(last.front(), "震");
    EXPECT_EQ(last.back(), "幼");

    ScriptedRandom random;
    // A name takes three draws: one index into the first table, then two into the second. 158 and
    // 526 are the last valid indexes, so both tables are reached to their ends.
    random.QueueInt(158).QueueInt(0).QueueInt(526);
    EXPECT_EQ(PropertyHelper::GetChineseName(random), "虞震幼");
    // An entry may have two characters, which gives a name of four. Its index is searched for, so
    // the test does not depend on where the entry stands.
    const auto situ = std::find(first.begin(), first.end(), "司徒") - first.begin();
    random.QueueInt(static_cast<int32_t>(situ)).QueueInt(1).QueueInt(2);
    EXPECT_EQ(PropertyHelper::GetChineseName(random), "司徒南洛");
}

TEST(LifePropertyFactoryTest, BudgetsAndFixedKinds)
{
    // Random(0): no budget anywhere; BasePoint drawn, HitPoint equal to it.
    ScriptedRandom zero;
    // The eight zeros answer the three attack kinds and the five skills; 640 is left for
    // BasePoint. With a total of 0 the range of the skill budget is empty and takes no number from
    // the queue.
    for (int i = 0; i < 8; ++i) {
        zero.QueueInt(0);
    }
    zero.QueueInt(640);
    auto empty = LifePropertyFactory::Random(0, zero);
    for (auto kind : {SubPropertyType::Strength, SubPropertyType::Dodge, SubPropertyType::Agile,
                      SubPropertyType::SwordSkill, SubPropertyType::KnifeSkill, SubPropertyType::StickSkill,
                      SubPropertyType::BowSkill, SubPropertyType::FistSkill}) {
        EXPECT_EQ(empty->GetProperty(kind)->value(), 0);
    }
    EXPECT_EQ(empty->GetProperty(SubPropertyType::BasePoint)->value(), 640);
    EXPECT_EQ(empty->GetProperty(SubPropertyType::HitPoint)->value(), 640);
    EXPECT_EQ(empty->GetProperty(SubPropertyType::HitPoint)->max(), 640);
    // Defense and UnLimited get fixed values without a draw, and a kind the factory does not set,
    // such as Prestige, is absent rather than 0.
    EXPECT_EQ(empty->GetProperty(SubPropertyType::Defense)->value(), 20);
    EXPECT_EQ(empty->GetProperty(SubPropertyType::UnLimited)->value(), 0);
    EXPECT_EQ(empty->GetProperty(SubPropertyType::Prestige), nullptr);
    // Nothing left in the queue shows that the factory made exactly the expected draws; one more
    // or one fewer would shift the later answers to the wrong kinds.
    EXPECT_EQ(zero.PendingInts(), 0u);

    // Random(10): skill budget 15; Strength 8 leaves 2 for Dodge (exactly) and 0 for Agile.
    ScriptedRandom ten;
    // The attack kinds share a budget equal to the total: 10 - 8 - 2 = 0. A kind still draws when
    // its budget is used up, so the zero for Agile must be queued.
    ten.QueueInt(15).QueueInt(8).QueueInt(2).QueueInt(0);
    // The skills spend their own budget in order: 15 - 10 - 4 - 1 = 0, which leaves 0 for the last
    // two.
    ten.QueueInt(10).QueueInt(4).QueueInt(1).QueueInt(0).QueueInt(0);
    ten.QueueInt(500);
    auto life = LifePropertyFactory::Random(10, ten);
    EXPECT_EQ(life->GetProperty(SubPropertyType::Strength)->value(), 8);
    EXPECT_EQ(life->GetProperty(SubPropertyType::Dodge)->value(), 2);
    EXPECT_EQ(life->GetProperty(SubPropertyType::Agile)->value(), 0);
    EXPECT_EQ(life->GetProperty(SubPropertyType::SwordSkill)->value(), 10);
    EXPECT_EQ(life->GetProperty(SubPropertyType::KnifeSkill)->value(), 4);
    EXPECT_EQ(life->GetProperty(SubPropertyType::StickSkill)->value(), 1);
    // 500 from BasePoint plus 50 * 8 from Strength.
    EXPECT_EQ(life->GetProperty(SubPropertyType::HitPoint)->value(), 900);
    // The upkeep is attached: +1 Strength gives +50 life points.
    life->ChangeProperty(SubPropertyType::Strength, 9);
    EXPECT_EQ(life->GetProperty(SubPropertyType::HitPoint)->value(), 950);

    // The draws stay inside their ranges.
    Platform::Core::Random seeded(7);
    // The fixed seed repeats the same 200 lives on each run, so a failure can be reproduced.
    for (int i = 0; i < 200; ++i) {
        auto r = LifePropertyFactory::Random(40, seeded);
        int attack = 0;
        for (auto kind : {SubPropertyType::Strength, SubPropertyType::Dodge, SubPropertyType::Agile}) {
            const int v = r->GetProperty(kind)->value();
            attack += v;
            EXPECT_LE(v, 24);
        }
        // Only the three attack kinds are summed here; the skills draw on a separate budget, which
        // may be larger than the total.
        EXPECT_LE(attack, 40);
        const int base = r->GetProperty(SubPropertyType::BasePoint)->value();
        EXPECT_GE(base, 500);
        EXPECT_LE(base, 799);
    }
}

// The save streams the collection straight into its text; the bytes must be those the JSON value
// gives at the same depth (tabs, member order, numbers at both ends of the range, left-out zeros).
TEST(LifePropertyStoredForm, StreamedTextIsTheJsonValuesText)
{
    using HotfixFramework::Runtime::Json::detail::TextOut;
    LifeProperty every;
    // Adding the kinds from last to first makes the stored order differ from the declared one, so
    // a writer that walks the declaration would fail. The values run from negative to positive,
    // and kind 7 starts at 0, a value that is left out of the text.
    for (int32_t kind = kSubPropertyTypeCount - 1; kind >= 0; --kind) {
        every.AddProperty(static_cast<SubPropertyType>(kind), kind * 1000 - 7000);
    }
    every.GetProperty(SubPropertyType::Strength)->SetMax(0);
    // The cap must be lowered first or last on purpose: SetMax leaves the value alone, so the
    // smallest number has to be written to both.
    every.GetProperty(SubPropertyType::Dodge)->SetMax(kMin);
    every.GetProperty(SubPropertyType::Dodge)->SetValue(kMin);
    every.GetProperty(SubPropertyType::Agile)->SetValue(0);
    LifeProperty one;
    one.AddProperty(SubPropertyType::Loyalty, 0);
    // With value and cap both 0, only the Type member remains to be written.
    one.GetProperty(SubPropertyType::Loyalty)->SetMax(0);
    const LifeProperty none;
    for (const LifeProperty* life : std::initializer_list<const LifeProperty*>{&every, &one, &none}) {
        for (int depth : {0, 3}) {
            // The text already there must survive: both writers append to it. Depth 3 checks the
            // indentation of a collection nested inside a larger save.
            std::string streamed = "x";
            TextOut streamOut(streamed);
            streamOut.Depth = depth;
            life->WriteText(streamOut);
            std::string expected = "x";
            TextOut valueOut(expected);
            valueOut.Depth = depth;
            valueOut.Value(life->ToJson());
            EXPECT_EQ(streamed, expected) << "depth " << depth << ", " << life->propertys().size() << " kinds";
        }
    }
}

TEST(LifePropertyStoredForm, RoundTripAndClampingOnRead)
{
    LifeProperty life;
    life.AddProperty(SubPropertyType::Strength, 12);
    life.AddProperty(SubPropertyType::Loyalty, 1000);
    // Writing 0 makes the value member disappear while the cap of 1000 stays, so the two must be
    // left out independently.
    life.GetProperty(SubPropertyType::Loyalty)->SetValue(0);
    const auto json = life.ToJson();
    // Comparing the dumped text also fixes the member order, which an ordered JSON value keeps as
    // inserted.
    EXPECT_EQ(json.dump(), "{\"propertys\":{\"Strength\":{\"Type\":\"Strength\",\"max\":2147483647,\"value\":12},"
                           "\"Loyalty\":{\"Type\":\"Loyalty\",\"max\":1000}}}");

    auto read = LifeProperty::FromJson(json);
    EXPECT_EQ(read->GetProperty(SubPropertyType::Strength)->value(), 12);
    EXPECT_EQ(read->GetProperty(SubPropertyType::Strength)->max(), kMax);
    EXPECT_EQ(read->GetProperty(SubPropertyType::Loyalty)->value(), 0);
    EXPECT_EQ(read->GetProperty(SubPropertyType::Loyalty)->max(), 1000);
    // Reading does not connect the values to their collection; OnLoadFromJson does, and until then
    // their writes notify nobody.
    EXPECT_EQ(read->GetProperty(SubPropertyType::Strength)->owner(), nullptr);
    read->OnLoadFromJson();
    EXPECT_EQ(read->GetProperty(SubPropertyType::Strength)->owner(), read.get());

    // A value above its stored cap is clamped; a missing cap reads 0.
    auto clamped = PropertyValue::FromJson(nlohmann::ordered_json::parse(R"({"Type":"Energy","max":5,"value":9})"));
    // The cap has to be known before the value is limited, whatever the member order: the smaller
    // of 9 and 5 is kept.
    EXPECT_EQ(clamped->value(), 5);
    auto noCap = PropertyValue::FromJson(nlohmann::ordered_json::parse(R"({"Type":"Energy","value":9})"));
    // A cap of 0 is left out on writing, so a missing one has to read as 0, and 9 is then cut to
    // 0.
    EXPECT_EQ(noCap->value(), 0);

    // Broken saves name what is wrong.
    const char* broken[] = {
        R"({"propertys":{"Strength":{"Type":"Strength","value":"x"}}})",
        R"({"propertys":{"Power":{"Type":"Strength"}}})",
        R"({"propertys":{"Strength":{"Type":"Agile"}}})",
        R"({"propertys":{"Strength":{"Type":"Strength","max":4294967296}}})",
        R"({"propertys":[]})",
    };
    // In turn: text where a number belongs, an unknown kind as key, a key that disagrees with its
    // Type, a cap of 2^32 that would become 0 if cut to 32 bits, and an array in place of the
    // object.
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // The texts are all valid JSON, so the error comes from FromJson. The JSON library's own
        // exceptions do not derive from std::runtime_error, so one that escaped unconverted would
        // fail the test.
        EXPECT_THROW(LifeProperty::FromJson(nlohmann::ordered_json::parse(text)), std::runtime_error);
    }
}

} // namespace
