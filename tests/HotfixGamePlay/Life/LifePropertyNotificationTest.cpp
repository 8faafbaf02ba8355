// What a listener of a character's properties sees: one notification per write of a value or a
// cap, raised after the write; the HitPoint cap upkeep after a cap change on BasePoint and after a
// life is read back; and the exact ranges of the random generation (skills up to 19, the skill
// budget from total to twice total minus one).
#include "HotfixGamePlay/Life/LifeProperty.h"
#include "HotfixGamePlay/Life/LifePropertyFactory.h"
#include "HotfixGamePlay/Life/PropertyValue.h"
#include "LifeTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace HotfixGamePlay::Life;

// (kind, value, cap) as each listener call saw them.
using Seen = std::tuple<SubPropertyType, int32_t, int32_t>;

struct Witness
{
    std::vector<Seen> Calls;
    void Listen(LifeProperty& life)
    {
        life.onPropertyChange().Add([this, &life](SubPropertyType kind) {
            auto value = life.GetProperty(kind);
            Calls.emplace_back(kind, value ? value->value() : -1, value ? value->max() : -1);
        });
    }
};

TEST(PropertyNotificationTest, EveryWriteOfAValueOrACapNotifiesOnceAfterTheWrite)
{
    LifeProperty life;
    life.AddProperty(SubPropertyType::Energy, 10);
    Witness witness;
    witness.Listen(life);
    auto energy = life.GetProperty(SubPropertyType::Energy);

    energy->SetValue(4);
    energy->SetValue(30); // clamped to the cap, still a write
    energy->SetValue(10); // the same value again, still a write
    energy->SetMax(25);   // the value is not touched
    energy->SetValue(30);
    energy->Change(7); // one notification for value and cap together
    EXPECT_EQ(witness.Calls, (std::vector<Seen>{{SubPropertyType::Energy, 4, 10},
                                                {SubPropertyType::Energy, 10, 10},
                                                {SubPropertyType::Energy, 10, 10},
                                                {SubPropertyType::Energy, 10, 25},
                                                {SubPropertyType::Energy, 25, 25},
                                                {SubPropertyType::Energy, 7, 7}}));

    // A value without owner (a world-scene animal) notifies nobody and keeps the same rules.
    PropertyValue loose(SubPropertyType::Loyalty, 40, nullptr);
    loose.SetValue(50);
    loose.SetMax(60);
    EXPECT_EQ(loose.value(), 40);
    EXPECT_EQ(loose.max(), 60);
    EXPECT_EQ(witness.Calls.size(), 6u);
}

using LifeTests::fighter;

TEST(PropertyNotificationTest, HitPointFollowsACapWrittenOnBasePoint)
{
    LifeProperty life;
    fighter(life, 600, 10);
    Witness witness;
    witness.Listen(life);
    auto hp = life.GetProperty(SubPropertyType::HitPoint);
    auto base = life.GetProperty(SubPropertyType::BasePoint);
    hp->SetValue(700); // wounded: 700 of 1100

    // Equipment raising the BasePoint cap: the cap and the current life points move by 100.
    base->SetMax(700);
    EXPECT_EQ(hp->max(), 1200);
    EXPECT_EQ(hp->value(), 800);
    EXPECT_EQ(base->value(), 600) << "the BasePoint value itself is not touched";
    // The listener added after the upkeep sees the BasePoint write last: the upkeep's two HitPoint
    // writes (cap, then value) come first, inside the BasePoint write.
    EXPECT_EQ(witness.Calls, (std::vector<Seen>{{SubPropertyType::HitPoint, 700, 1100},
                                                {SubPropertyType::HitPoint, 700, 1200},
                                                {SubPropertyType::HitPoint, 800, 1200},
                                                {SubPropertyType::BasePoint, 600, 700}}));

    // A value write on BasePoint leaves the cap as it is, so HitPoint stays.
    base->SetValue(100);
    EXPECT_EQ(hp->max(), 1200);
    EXPECT_EQ(hp->value(), 800);
    // Taking the equipment off lowers both again; the cap follows Strength's value, not its cap.
    base->SetMax(600);
    EXPECT_EQ(hp->max(), 1100);
    EXPECT_EQ(hp->value(), 700);
    life.GetProperty(SubPropertyType::Strength)->SetMax(3);
    EXPECT_EQ(hp->max(), 1100);
    life.GetProperty(SubPropertyType::Strength)->SetValue(2);
    EXPECT_EQ(hp->max(), 700);
    EXPECT_EQ(hp->value(), 300);
}

TEST(PropertyNotificationTest, TheUpkeepComesBackWithALifeReadFromItsSave)
{
    LifeProperty life;
    fighter(life, 600, 10);
    life.GetProperty(SubPropertyType::HitPoint)->SetValue(900);
    const auto saved = life.ToJson();

    auto read = LifeProperty::FromJson(saved);
    auto hp = read->GetProperty(SubPropertyType::HitPoint);
    EXPECT_EQ(hp->value(), 900);
    EXPECT_EQ(hp->max(), 1100);
    // Before OnLoadFromJson nothing notifies and HitPoint does not follow.
    read->ChangeProperty(SubPropertyType::Strength, 11);
    EXPECT_EQ(hp->max(), 1100);
    read->ChangeProperty(SubPropertyType::Strength, 10);

    read->OnLoadFromJson();
    Witness witness;
    witness.Listen(*read);
    read->ChangeProperty(SubPropertyType::Strength, 12);
    EXPECT_EQ(hp->max(), 1200);
    EXPECT_EQ(hp->value(), 1000);
    read->GetProperty(SubPropertyType::BasePoint)->SetMax(500);
    EXPECT_EQ(hp->max(), 1100);
    EXPECT_EQ(hp->value(), 900);
    // Reading twice adds no second upkeep: one Strength write moves HitPoint once.
    read->OnLoadFromJson();
    read->ChangeProperty(SubPropertyType::Strength, 13);
    EXPECT_EQ(hp->max(), 1150);
    EXPECT_EQ(hp->value(), 950);
    EXPECT_EQ(std::get<0>(witness.Calls.front()), SubPropertyType::HitPoint);
}

// Records every integer draw as its half-open range and answers its largest or smallest value.
class RecordingRandom final : public Platform::Core::IRandom
{
public:
    explicit RecordingRandom(bool largest) : m_Largest(largest) {}
    int32_t Range(int32_t a, int32_t b) override
    {
        Draws.emplace_back(a, b);
        if (b <= a) {
            return a;
        }
        return m_Largest ? b - 1 : a;
    }
    float Range(float, float) override { throw std::logic_error("no float draw expected"); }

    std::vector<std::pair<int32_t, int32_t>> Draws;

private:
    bool m_Largest;
};

int32_t valueOf(const LifeProperty& life, SubPropertyType kind)
{
    return life.GetProperty(kind)->value();
}

TEST(LifePropertyFactoryRangesTest, SkillsReachNineteenAndTheSkillBudgetStopsBelowTwiceTheTotal)
{
    RecordingRandom largest(true);
    auto life = LifePropertyFactory::Random(40, largest);
    // Draws in order, each as [from, to): skill budget 40..79; Strength, Dodge, Agile up to 24
    // while the attack budget lasts; the five skills up to 19 while the skill budget lasts;
    // BasePoint 500..799.
    EXPECT_EQ(largest.Draws,
              (std::vector<std::pair<int32_t, int32_t>>{
                  {40, 80}, {4, 25}, {4, 17}, {0, 1}, {4, 20}, {4, 20}, {4, 20}, {4, 20}, {3, 4}, {500, 800}}));
    EXPECT_EQ(valueOf(*life, SubPropertyType::Strength), 24);
    EXPECT_EQ(valueOf(*life, SubPropertyType::Dodge), 16);
    EXPECT_EQ(valueOf(*life, SubPropertyType::Agile), 0);
    EXPECT_EQ(valueOf(*life, SubPropertyType::SwordSkill), 19);
    EXPECT_EQ(valueOf(*life, SubPropertyType::KnifeSkill), 19);
    EXPECT_EQ(valueOf(*life, SubPropertyType::StickSkill), 19);
    EXPECT_EQ(valueOf(*life, SubPropertyType::BowSkill), 19);
    EXPECT_EQ(valueOf(*life, SubPropertyType::FistSkill), 3) << "79 - 4 x 19 is what is left";
    EXPECT_EQ(valueOf(*life, SubPropertyType::BasePoint), 799);
    EXPECT_EQ(valueOf(*life, SubPropertyType::HitPoint), 799 + 50 * 24);
    EXPECT_EQ(life->GetProperty(SubPropertyType::HitPoint)->max(), 799 + 50 * 24);

    RecordingRandom smallest(false);
    auto low = LifePropertyFactory::Random(40, smallest);
    EXPECT_EQ(smallest.Draws.front(), (std::pair<int32_t, int32_t>{40, 80}));
    for (auto kind : {SubPropertyType::Strength, SubPropertyType::Dodge, SubPropertyType::Agile,
                      SubPropertyType::SwordSkill, SubPropertyType::KnifeSkill, SubPropertyType::StickSkill,
                      SubPropertyType::BowSkill, SubPropertyType::FistSkill}) {
        EXPECT_EQ(valueOf(*low, kind), 4);
    }

    // A total of 0: no skill budget is drawn (the range is empty), every kind gets 0.
    RecordingRandom none(true);
    auto zero = LifePropertyFactory::Random(0, none);
    EXPECT_EQ(none.Draws.front(), (std::pair<int32_t, int32_t>{0, 0}));
    EXPECT_EQ(valueOf(*zero, SubPropertyType::SwordSkill), 0);
    EXPECT_EQ(valueOf(*zero, SubPropertyType::HitPoint), 799);
}

} // namespace
