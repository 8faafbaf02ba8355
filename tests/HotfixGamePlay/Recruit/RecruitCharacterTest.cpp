// Making fighters from generation rules (ids, salary and point bounds, traits, skills, forged and
// worn starting equipment, trait usages) and a fighter's saved form.
#include "HotfixFramework.Runtime/Config/ConfigSaveRecords.h"
#include "HotfixGamePlay/Items/EquipmentInventory.h"
#include "RecruitTestSupport.h"

#include <set>

namespace RecruitTests {
namespace {

using HotfixFramework::Runtime::Json::SaveJson;

// Builds fighters from four generation rules and checks them both fresh and after a round trip
// through JSON. SetUp installs the rules, Rule looks one up by id, and each test hands it to
// RecruitCharacter::Create together with the two counters. Create advances those counters, so the
// order of creations inside a test decides which ids it can expect.
class RecruitCharacterTest : public RecruitTest
{
protected:
    void SetUp() override
    {
        RecruitTest::SetUp();
        // The fourth argument of a rule is the number of traits asked for and the last two are its
        // salary bounds. Rules 1 and 2 leave one possible salary, rule 3 leaves two, and rule 4
        // asks for more traits than the table holds.
        InstallRecruitTables(nlohmann::json::array({
            GenRule(1, 1.0f, "", 3, {ItemsTests::kSwordTemplate, ItemsTests::kHelmetA}, {3, 11}, 20, 21, 10, 11),
            GenRule(2, 1.0f, "", 0, {}, {}, 5, 5, 10, 10),
            GenRule(3, 1.0f, "", 2, {}, {}, 5, 9, 7, 9),
            GenRule(4, 1.0f, "", 9, {}, {}, 5, 6, 1, 2),
        }));
    }

    const cfg::GameCharacterGenRule& Rule(int id) const { return *Tables->TbCharacterGenRule->Get(id); }

    std::vector<int32_t> SkillIds(const RecruitCharacterPtr& role) const
    {
        std::vector<int32_t> ids;
        for (const auto& s : *role->Character->Skills) {
            ids.push_back(s->Id);
        }
        return ids;
    }

    // Create changes both counters through the caller's variables. googletest builds a new fixture
    // object per test, so they start at 0 each time.
    int32_t CharacterCounter = 0;
    int32_t ForgeCounter = 0;
};

TEST_F(RecruitCharacterTest, ACandidateTakesTheNextIdItsRulesBoundsSkillsAndWornEquipment)
{
    auto role = RecruitCharacter::Create(Rule(1), CharacterCounter, ForgeCounter);
    EXPECT_EQ(CharacterCounter, 1);
    // The counter is raised before it is used: 0 becomes 1, which is added to 900000000.
    EXPECT_EQ(role->Character->Id, 900000001);
    EXPECT_EQ(role->Character->Name, role->LifeData->name);
    EXPECT_FALSE(role->isPlayer);
    EXPECT_EQ(role->Salary, 10);
    EXPECT_EQ(SkillIds(role), (std::vector<int32_t>{3, 11}));
    // The template is forged (80000001), the plain helmet handed out as it is; both are worn.
    EXPECT_EQ(ForgeCounter, 2);
    const auto weapon = role->LifeData->equipInventory->FindEquipStack(7);
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(weapon->item(), nullptr);
    EXPECT_EQ(weapon->item()->Id, 80000001);
    EXPECT_EQ(role->LifeData->equipInventory->FindEquipStack(1)->item()->Id, ItemsTests::kHelmetA);
    EXPECT_EQ(role->LifeData->equipInventory->Character(), role);
    // All three traits, none twice; the first trait's usage ran once on the new fighter.
    ASSERT_TRUE(role->Character->SpecialProps.has_value());
    // A set makes the check independent of the random draw order. Three traits are asked for, so a
    // repeated one would leave an id missing.
    std::set<int32_t> traits;
    for (const auto& p : *role->Character->SpecialProps) {
        traits.insert(p->Id);
    }
    EXPECT_EQ(traits, (std::set<int32_t>{1, 2, 3}));
    // The player test below shows 10 becoming 110, so 110 to 119 fits a base of 10 to 19 with the
    // trait applied once.
    EXPECT_GE(Value(role, SubPropertyType::Energy), 110);
    EXPECT_LE(Value(role, SubPropertyType::Energy), 119);
    EXPECT_EQ(Value(role, SubPropertyType::Loyalty), 1000);

    EXPECT_EQ(RecruitCharacter::Create(Rule(2), CharacterCounter, ForgeCounter)->Character->Id, 900000002);
}

TEST_F(RecruitCharacterTest, SalaryBoundsExcludeTheUpperOneAndEqualBoundsGiveThatBound)
{
    // The bounds here are inclusive, unlike those of the rule: rule 3 holds 7 and 9, so its case
    // says 7 to 8. Rule 2 holds 10 twice and must still give 10.
    struct Case
    {
        int rule;
        int low;
        int high; // inclusive
    };
    for (const Case c : {Case{1, 10, 10}, Case{2, 10, 10}, Case{3, 7, 8}}) {
        SCOPED_TRACE(c.rule);
        std::set<int32_t> seen;
        for (int i = 0; i < 30; ++i) {
            const auto role = RecruitCharacter::Create(Rule(c.rule), CharacterCounter, ForgeCounter);
            EXPECT_GE(role->Salary, c.low);
            EXPECT_LE(role->Salary, c.high);
            seen.insert(role->Salary);
        }
        // The whole range must be reached, not just respected: rule 3 needs 8 - 7 + 1 = 2
        // different salaries among its thirty fighters.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1));
    }
}

TEST_F(RecruitCharacterTest, TraitsAreNeverDrawnTwiceAndADrawBeyondTheTableStops)
{
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Create takes no generator, so the seed goes in through the default one. Forty seeds try
        // many draw orders.
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(seed));
        const auto two = RecruitCharacter::Create(Rule(3), CharacterCounter, ForgeCounter);
        ASSERT_EQ(two->Character->SpecialProps->size(), 2u);
        EXPECT_NE((*two->Character->SpecialProps)[0], (*two->Character->SpecialProps)[1]);
    }
    // Nine asked of three: the draw stops once every trait is taken.
    const auto many = RecruitCharacter::Create(Rule(4), CharacterCounter, ForgeCounter);
    EXPECT_EQ(many->Character->SpecialProps->size(), 3u);
    // None asked: no trait list at all.
    EXPECT_FALSE(RecruitCharacter::Create(Rule(2), CharacterCounter, ForgeCounter)->Character->SpecialProps);
}

TEST_F(RecruitCharacterTest, ThePlayersCharacterLivesOnTheGivenLife)
{
    auto life = std::make_shared<HotfixGamePlay::Life::LifeData>();
    life->name = "主角";
    life->property = std::make_shared<HotfixGamePlay::Life::LifeProperty>();
    life->property->AddProperty(SubPropertyType::Energy, 10);
    // Starting at 4 shows that the player takes the next id, 900000005, from the same counter as
    // candidates.
    CharacterCounter = 4;
    auto player = RecruitCharacter::Create(Rule(1), life, CharacterCounter, ForgeCounter);
    // This compares pointers: the fighter shares the caller's life instead of copying it.
    EXPECT_EQ(player->LifeData, life);
    EXPECT_TRUE(player->isPlayer);
    // The salary bounds of rule 1 would give 10, but the player is not paid.
    EXPECT_EQ(player->Salary, 0);
    EXPECT_EQ(player->Character->Id, 900000005);
    EXPECT_EQ(player->Character->Name, "主角");
    EXPECT_EQ(Value(player, SubPropertyType::Energy), 110);
    EXPECT_EQ(player->LifeData->equipInventory->FindEquipStack(7)->item()->Id, 80000001);
}

TEST_F(RecruitCharacterTest, ASavedFighterComesBackWithSkillsTraitsAndWornItemsButNoSecondTraitEffect)
{
    auto role = RecruitCharacter::Create(Rule(1), CharacterCounter, ForgeCounter);
    // 33 lies outside the bounds of rule 1, so after loading it can only have come from the saved
    // text.
    role->Salary = 33;
    const int32_t energy = Value(role, SubPropertyType::Energy);
    const std::string text = SaveJson::Write(role);
    const auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    // isPlayer is false here and gets no key. The second half of this test shows that true does
    // survive the save.
    EXPECT_EQ(keys, (std::vector<std::string>{"Character", "LifeData", "Salary"}));

    auto back = SaveJson::Read<std::shared_ptr<RecruitCharacter>>(text, "recruit");
    ASSERT_NE(back, nullptr);
    // Reading the text is only the first step; the fighter is checked after this call, which
    // leaves isLoadFromJson false.
    back->OnLoadFromJson();
    EXPECT_FALSE(back->isLoadFromJson);
    EXPECT_EQ(back->Character->Id, 900000001);
    EXPECT_EQ(back->Salary, 33);
    EXPECT_EQ(SkillIds(back), (std::vector<int32_t>{3, 11}));
    EXPECT_EQ(back->Character->SpecialProps->size(), 3u);
    // The saved energy already contains the trait's effect, so running the usage again on load
    // would raise it.
    EXPECT_EQ(Value(back, SubPropertyType::Energy), energy);
    EXPECT_EQ(back->LifeData->equipInventory->FindEquipStack(7)->item()->Id, 80000001);
    EXPECT_EQ(back->LifeData->equipInventory->Character(), back);

    // No trait list saved reads back as an empty one.
    auto plain = RecruitCharacter::Create(Rule(2), CharacterCounter, ForgeCounter);
    plain->isPlayer = true;
    auto plainBack = SaveJson::Read<std::shared_ptr<RecruitCharacter>>(SaveJson::Write(plain), "recruit");
    plainBack->OnLoadFromJson();
    EXPECT_TRUE(plainBack->isPlayer);
    ASSERT_TRUE(plainBack->Character->SpecialProps.has_value());
    EXPECT_TRUE(plainBack->Character->SpecialProps->empty());
    EXPECT_TRUE(plainBack->Character->Skills->empty());
}

} // namespace
} // namespace RecruitTests
