// Test helpers for the agency's people and money: the item fixture plus generation rules, traits,
// places and a messenger, a command that hands out prepared item usages, and hand-made fighters.
#pragma once

#include "../Items/ItemsTestSupport.h"
#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Items/ItemUsage.h"
#include "HotfixGamePlay/Items/ItemUsageEffect.h"
#include "HotfixGamePlay/Items/ItemUsageToast.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Platform/Core/Convert.h"

#include <map>
#include <string>
#include <vector>

namespace RecruitTests {

using HotfixGamePlay::Items::ItemUsage;
using HotfixGamePlay::Items::ItemUsagePtr;
using HotfixGamePlay::Life::SubPropertyType;
using HotfixGamePlay::Recruit::RecruitCharacter;
using HotfixGamePlay::Recruit::RecruitCharacterPtr;
using Platform::Core::Object;

// "TestUsage@[n]": the usage prepared under n (null when none), as the item closer would build it.
class TestUsageCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    // The work is done at once and returned as an already finished task, so a test can read the
    // result without running the engine. The name and the environment are ignored; the first
    // argument alone decides what comes back.
    Platform::Tasks::Task<Object> Resolve(std::string, Platform::Core::ObjectListPtr args,
                                          Platform::Core::EnvPtr) override
    {
        // A null or empty argument list falls back to key 0 rather than failing, so a bare
        // "TestUsage" finds whatever is prepared under 0, or null.
        const int32_t key = args && !args->empty() ? Platform::Core::Convert::ToInt32((*args)[0]) : 0;
        const auto it = Usages.find(key);
        return Platform::Tasks::Task<Object>::FromResult(it == Usages.end() ? Object() : Object(it->second));
    }
    // Read at the moment the command is resolved, not when it is registered, so a test may add or
    // replace entries at any time before the expression runs.
    std::map<int32_t, ItemUsagePtr> Usages;
};

// "TestBool@[b]": a boolean, for generation-rule conditions.
class TestBoolCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Object> Resolve(std::string, Platform::Core::ObjectListPtr args,
                                          Platform::Core::EnvPtr) override
    {
        // No argument means false. Otherwise the first argument is converted to a whole number and
        // compared with 0, so "TestBool@[0]" is false and "TestBool@[2]" is true.
        const bool value = args && !args->empty() && Platform::Core::Convert::ToInt32((*args)[0]) != 0;
        return Platform::Tasks::Task<Object>::FromResult(Object(value));
    }
};

// Builds one skill table row in which just the id, skill type and damage type vary. The name
// follows the id (id 11 gives "技能11"), and the attack range is 5 to 10 in each row, so tests can
// tell skills apart by id without caring about their strength.
inline nlohmann::json SkillRow(int id, int skillType, int damageType)
{
    return {{"Id", id},
            {"SkillType", skillType},
            {"Name", "技能" + std::to_string(id)},
            {"Cost", ""},
            {"DamageType", damageType},
            {"QualityLevel", 0},
            {"EffectDescription", "造成{$DamageRange}点伤害"},
            {"Effect", ""},
            {"MinAttack", 5},
            {"MaxAttack", 10},
            {"Level", 1},
            {"NextLevelId", 0}};
}

// Fixture base for tests that need people, traits and money. SetUp prepares the services, while
// the recruit tables are left to InstallRecruitTables, which a test calls itself with the rules it
// wants. A derived fixture that overrides SetUp has to call this one first, because Messenger and
// Usages do not exist before it.
class RecruitTest : public ItemsTests::ItemsTest
{
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        // A fixed seed, set anew for each test, keeps random draws repeatable and independent of
        // which tests ran before.
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(20261231));
        Usages = std::make_shared<TestUsageCommand>();
        // The registered command is the same object as the Usages member, so entries put into
        // Usages->Usages later are seen by expressions without registering again.
        HotfixGamePlay::Expression::ExpressionCommandResolver::Register("TestUsage", Usages);
        HotfixGamePlay::Expression::ExpressionCommandResolver::Register("TestBool",
                                                                        std::make_shared<TestBoolCommand>());
        m_MessengerRoot = Platform::Engine::GameObject::Create("Messenger");
        Messenger = m_MessengerRoot->AddComponent<Main::Runtime::MessengerComponent>();
        // The callback captures this fixture, so it must be taken out again before the fixture
        // goes away. Text and duration are joined into one string: "abc" shown for 1500 ms is
        // recorded as "abc/1500".
        HotfixGamePlay::Items::ItemUsageToast::SetNotifier(
            [this](const std::string& text, int32_t ms) { Toasts.push_back(text + "/" + std::to_string(ms)); });
    }

    void TearDown() override
    {
        // Cleared first, while the fixture is still whole; a notifier left behind would write into
        // the Toasts of a destroyed test.
        HotfixGamePlay::Items::ItemUsageToast::SetNotifier(nullptr);
        Messenger.reset();
        m_MessengerRoot.reset();
        ItemsTest::TearDown();
    }

    // Ids 1 to 3 are of skill type 1 with damage types 1, 2 and 0; ids 11 to 16 are of skill type
    // 3, all with damage type 0. Tests pick skills by these ids, so changing a row changes what
    // they mean.
    nlohmann::json SkillRows() override
    {
        return nlohmann::json::array({SkillRow(1, 1, 1), SkillRow(2, 1, 2), SkillRow(3, 1, 0), SkillRow(11, 3, 0),
                                      SkillRow(12, 3, 0), SkillRow(13, 3, 0), SkillRow(14, 3, 0), SkillRow(15, 3, 0),
                                      SkillRow(16, 3, 0)});
    }

    // A hired fighter by hand: the given properties, a character record with no skill.
    RecruitCharacterPtr MakeFighter(int32_t id, const std::vector<std::pair<SubPropertyType, int32_t>>& props)
    {
        auto role = std::make_shared<RecruitCharacter>();
        role->LifeData = std::make_shared<HotfixGamePlay::Life::LifeData>();
        role->LifeData->name = "镖师" + std::to_string(id);
        role->LifeData->property = std::make_shared<HotfixGamePlay::Life::LifeProperty>();
        for (const auto& [type, value] : props) {
            role->LifeData->property->AddProperty(type, value);
        }
        role->Character = std::make_shared<cfg::GameCharacter>(id, role->LifeData->name);
        // Emplacing without arguments makes the skill list present but without entries, which is
        // different from leaving it unset.
        role->Character->Skills.emplace();
        return role;
    }

    // The property is dereferenced without a check, so it must be one the role was given, for
    // example in the list passed to MakeFighter.
    int32_t Value(const RecruitCharacterPtr& role, SubPropertyType type) const
    {
        return role->GetLifeProperty()->GetProperty(type)->value();
    }
    int32_t Max(const RecruitCharacterPtr& role, SubPropertyType type) const
    {
        return role->GetLifeProperty()->GetProperty(type)->max();
    }

    // Builds one generation rule row. The condition is expression text such as "TestBool@[1]",
    // which the command registered in SetUp answers. Lower and upper bounds are written as given,
    // so the caller keeps each minimum at or below its maximum.
    static nlohmann::json GenRule(int id, float probability, const std::string& condition, int specialProps,
                                  std::vector<int> equips, std::vector<int> skills, int minPoints, int maxPoints,
                                  int minSalary, int maxSalary)
    {
        return {{"Id", id},
                {"Probability", probability},
                {"Condision", condition},
                {"SpecialPropCount", specialProps},
                {"Equips", equips},
                {"Skills", skills},
                {"MinPropertyCount", minPoints},
                {"MaxPropertyCount", maxPoints},
                {"MinSalary", minSalary},
                {"MaxSalary", maxSalary}};
    }

    // Generation rules, traits (trait 1's effect is the prepared usage 10: Energy +100) and two
    // places.
    void InstallRecruitTables(const nlohmann::json& rules)
    {
        Tables->TbCharacterGenRule = ItemsTests::MakeTable<cfg::TbCharacterGenRule>(rules);
        // The three probabilities add up to 1 (0.5 + 0.25 + 0.25). Traits 2 and 3 have an empty
        // effect, so trait 1 is the one that names a command.
        Tables->TbCharacterSpecialProp = ItemsTests::MakeTable<cfg::TbCharacterSpecialProp>(nlohmann::json::array({
            {{"Id", 1},
             {"Name", "天生神力"},
             {"EffectDescription", ""},
             {"Effect", "TestUsage@[10]"},
             {"Probability", 0.5}},
            {{"Id", 2}, {"Name", "过目不忘"}, {"EffectDescription", ""}, {"Effect", ""}, {"Probability", 0.25}},
            {{"Id", 3}, {"Name", "福星高照"}, {"EffectDescription", ""}, {"Effect", ""}, {"Probability", 0.25}},
        }));
        // One place with commands and one without. The empty list is spelled out as a JSON array
        // because bare braces would not give one.
        Tables->TbPlace = ItemsTests::MakeTable<cfg::TbPlace>(nlohmann::json::array({
            {{"Id", 10},
             {"PlaceType", 1},
             {"Name", "长安"},
             {"Commands", {1, 2}},
             {"Description", "都城"},
             {"Parent", 0}},
            {{"Id", 11},
             {"PlaceType", 1},
             {"Name", "洛阳"},
             {"Commands", nlohmann::json::array()},
             {"Description", ""},
             {"Parent", 0}},
        }));
        auto energy = std::make_shared<HotfixGamePlay::Items::ItemChangePropertyEffect>();
        energy->changes.Add(SubPropertyType::Energy, 100);
        auto usage = std::make_shared<ItemUsage>();
        usage->UseLimit = 1;
        usage->effects = {energy};
        // The key has to match the 10 in trait 1's "TestUsage@[10]"; under another key the effect
        // would resolve to null.
        Usages->Usages[10] = usage;
    }

    std::shared_ptr<TestUsageCommand> Usages;
    std::shared_ptr<Main::Runtime::MessengerComponent> Messenger;
    // Toasts in the order they were raised, each as "text/milliseconds".
    std::vector<std::string> Toasts;

private:
    std::shared_ptr<Platform::Engine::GameObject> m_MessengerRoot;
};

} // namespace RecruitTests
