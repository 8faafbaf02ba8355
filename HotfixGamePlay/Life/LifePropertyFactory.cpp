// Random generation of a new character's properties.
#include "HotfixGamePlay/Life/LifePropertyFactory.h"

#include "HotfixGamePlay/Life/WrappingInt.h"

#include <algorithm>
#include <limits>

namespace HotfixGamePlay::Life {

namespace {

// Uniform integer from a to b, both ends included.
int32_t drawInclusive(Platform::Core::IRandom& random, int32_t a, int32_t b)
{
    // Range leaves out its upper end, which is why the usual case passes b + 1. At the top of the
    // 32-bit range that sum would overflow, so b goes in as it stands.
    if (b >= std::numeric_limits<int32_t>::max()) {
        return random.Range(a, b);
    }
    return random.Range(a, b + 1);
}

// Spends one budget over the entries in list order, so earlier entries get first pick. With budget
// 30 and ranges of 4 to 24, a first draw of 20 leaves 10, the second then draws from 4 to 10, and
// if it takes all 10 the third gets 0.
void drawBudget(LifeProperty& life, const std::vector<LifePropertyFactory::RandomPropertyConfig>& configs,
                int32_t budget, Platform::Core::IRandom& random)
{
    for (const auto& config : configs) {
        // The lower end is capped as well as the upper one. With 3 left and a start of 4, both
        // ends become 3 and the entry takes exactly the rest, so a budget of 0 or more never goes
        // below 0.
        const int32_t lo = std::min(budget, config.propertyRange.start);
        const int32_t hi = std::min(budget, config.propertyRange.end());
        const int32_t v = drawInclusive(random, lo, hi);
        life.AddProperty(config.propertyType, v);
        // Only this function's own copy shrinks. What is left after the last entry is dropped.
        budget = WrapSub(budget, v);
    }
}

} // namespace

const std::vector<LifePropertyFactory::RandomPropertyConfig>& LifePropertyFactory::DefaultRandomConfig()
{
    // The order matters beyond display: drawBudget lets Strength draw before Dodge and Agile
    // reduce nothing of its share.
    static const std::vector<RandomPropertyConfig> configs = {
        {SubPropertyType::Strength, DefaultRange},
        {SubPropertyType::Dodge, DefaultRange},
        {SubPropertyType::Agile, DefaultRange},
    };
    return configs;
}

const std::vector<LifePropertyFactory::RandomPropertyConfig>& LifePropertyFactory::SkillRandomConfig()
{
    static const std::vector<RandomPropertyConfig> configs = {
        {SubPropertyType::SwordSkill, SkillRange}, {SubPropertyType::KnifeSkill, SkillRange},
        {SubPropertyType::StickSkill, SkillRange}, {SubPropertyType::BowSkill, SkillRange},
        {SubPropertyType::FistSkill, SkillRange},
    };
    return configs;
}

std::shared_ptr<LifeProperty> LifePropertyFactory::Random(int32_t total, Platform::Core::IRandom& random)
{
    auto life = std::make_shared<LifeProperty>();
    // total .. 2 x total - 1; the doubled bound is kept inside 32 bits for very large budgets.
    const int64_t doubled = std::min<int64_t>(2 * static_cast<int64_t>(total), std::numeric_limits<int32_t>::max());
    // A total of 30 gives a skill budget of 30 to 59. It is drawn before the attributes, so moving
    // this line changes which character a given random sequence produces.
    const int32_t skillBudget = random.Range(total, static_cast<int32_t>(doubled));
    drawBudget(*life, DefaultRandomConfig(), total, random);
    drawBudget(*life, SkillRandomConfig(), skillBudget, random);
    life->AddProperty(SubPropertyType::BasePoint, drawInclusive(random, 500, 799));
    life->AddProperty(SubPropertyType::UnLimited, 0);
    life->AddProperty(SubPropertyType::Defense, 20);
    // BasePoint and Strength must already be added, because both lookups are dereferenced at once.
    // A BasePoint max of 600 and a Strength of 20 give 600 + 50 x 20 = 1600 hit points.
    const int32_t hp = WrapAdd(life->GetProperty(SubPropertyType::BasePoint)->max(),
                               WrapMul(50, life->GetProperty(SubPropertyType::Strength)->value()));
    life->AddProperty(SubPropertyType::HitPoint, hp);
    life->AddCapUpkeep();
    return life;
}

std::shared_ptr<LifeProperty> LifePropertyFactory::Random(int32_t total)
{
    return Random(total, Platform::Core::Random::Default());
}

} // namespace HotfixGamePlay::Life
