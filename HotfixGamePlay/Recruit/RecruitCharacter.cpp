// Making candidates and the player's character, and the fix-up of a fighter read from a save.
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Config/ConfigSaveRecords.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/TaskObject.h"
#include "HotfixGamePlay/Items/DoForge.h"
#include "HotfixGamePlay/Items/EquipmentInventory.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Items/ItemUsage.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"

#include <stdexcept>

namespace HotfixGamePlay::Recruit {

namespace {

// Builds fighters in two ways: new ones from a generation rule, and loaded ones from their saved
// record. Both Create overloads take an id, a life and a character record, then hand over to
// initFromRule, which draws traits, resolves skills, equips forged starting items and runs the
// trait effects. OnLoadFromJson rebuilds the same lists from saved ids but runs no trait effects.
// Both paths need the configuration tables loaded, and a fighter already owned by a shared_ptr,
// since the equipment takes the fighter as its wearer.
std::shared_ptr<cfg::Tables> tables()
{
    auto loaded = Items::ItemConfig::Tables();
    if (!loaded) {
        throw std::logic_error("RecruitCharacter: the configuration tables are not loaded");
    }
    return loaded;
}

// The counter grows before it is used, so a counter of 0 gives id 900000001 and leaves 1 behind
// for the caller. An id stays spent even if a later step of Create throws.
int32_t nextCharacterId(int32_t& characterCounter)
{
    ++characterCounter;
    return RecruitCharacter::recruitCharacterIDBase + characterCounter;
}

} // namespace

RecruitCharacter::RecruitCharacter() = default;

std::shared_ptr<RecruitCharacter> RecruitCharacter::Create(const cfg::GameCharacterGenRule& rule,
                                                           int32_t& characterCounter, int32_t& forgeCounter)
{
    auto role = std::make_shared<RecruitCharacter>();
    const int32_t id = nextCharacterId(characterCounter);
    auto& random = Platform::Core::Random::Default();
    role->LifeData = Life::LifeData::Create(random.Range(rule.MinPropertyCount, rule.MaxPropertyCount));
    role->Salary = random.Range(rule.MinSalary, rule.MaxSalary);
    // The record copies its name from the life, so the life has to exist first.
    role->Character = std::make_shared<cfg::GameCharacter>(id, role->LifeData->name);
    // Cannot move into the constructor: initFromRule calls shared_from_this, which works only once
    // make_shared has taken ownership.
    role->initFromRule(rule, forgeCounter);
    return role;
}

std::shared_ptr<RecruitCharacter> RecruitCharacter::Create(const cfg::GameCharacterGenRule& rule,
                                                           std::shared_ptr<Life::LifeData> lifeData,
                                                           int32_t& characterCounter, int32_t& forgeCounter)
{
    // Checked before the id is taken, so a null life leaves the counter unchanged.
    if (!lifeData) {
        throw std::invalid_argument("RecruitCharacter: the player's character needs a life");
    }
    auto role = std::make_shared<RecruitCharacter>();
    const int32_t id = nextCharacterId(characterCounter);
    // The parameter is empty after this move; the name below is therefore read through
    // role->LifeData.
    role->LifeData = std::move(lifeData);
    role->Salary = 0;
    role->isPlayer = true;
    role->Character = std::make_shared<cfg::GameCharacter>(id, role->LifeData->name);
    role->initFromRule(rule, forgeCounter);
    return role;
}

// The order matters: the equipment inventory must exist before items are stored in it, and the
// traits must be on the record before equipInitSpecialProp reads them.
void RecruitCharacter::initFromRule(const cfg::GameCharacterGenRule& rule, int32_t& forgeCounter)
{
    Character->SpecialProps = genSpecialProps(rule.SpecialPropCount);
    const auto loaded = tables();
    std::vector<std::shared_ptr<cfg::GameSkill>> skills;
    for (const int32_t skillId : rule.Skills) {
        // A skill id missing from the table makes Get fail, which ends the creation of the
        // fighter.
        skills.push_back(loaded->TbGameSkill->Get(skillId));
    }
    Character->Skills = std::move(skills);
    LifeData->equipInventory = std::make_shared<Items::EquipmentInventory>(shared_from_this());
    equipInitItems(rule.Equips, forgeCounter);
    // shared_from_this returns a pointer to the base class, hence the cast back.
    equipInitSpecialProp(std::static_pointer_cast<RecruitCharacter>(shared_from_this()));
}

std::optional<RecruitCharacter::SpecialPropList> RecruitCharacter::genSpecialProps(int32_t count)
{
    if (count <= 0) {
        return std::nullopt;
    }
    const auto& rows = tables()->TbCharacterSpecialProp->DataList();
    auto& random = Platform::Core::Random::Default();
    float total = 0.0f;
    for (const auto& row : rows) {
        total += row->Probability;
    }
    SpecialPropList drawn;
    std::vector<char> taken(rows.size(), 0);
    for (int32_t d = 0; d < count; ++d) {
        const float target = random.Range(0.0f, total);
        float running = 0.0f;
        // The row count serves as "nothing chosen", since no valid index can equal it. An empty
        // table therefore ends the loop at once and returns an empty list.
        size_t chosen = rows.size();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (taken[i]) {
                continue;
            }
            running += rows[i]->Probability;
            if (running >= target) {
                chosen = i;
                break;
            }
        }
        // Every trait taken, or the shrinking total's rounding left the draw above every sum:
        // the fighter keeps the traits drawn so far rather than one drawn twice.
        if (chosen == rows.size()) {
            break;
        }
        taken[chosen] = 1;
        drawn.push_back(rows[chosen]);
        // Keeps the total equal to the weights the inner loop still sums; otherwise later draws
        // would often land above every row.
        total -= rows[chosen]->Probability;
    }
    return drawn;
}

void RecruitCharacter::equipInitItems(const std::vector<int32_t>& itemIds, int32_t& forgeCounter)
{
    for (const int32_t itemId : itemIds) {
        const auto item = Items::DoForge::ForgeItem(itemId, forgeCounter);
        // A refused item costs only a warning; the remaining items are still tried, and the forge
        // counter is not set back.
        if (!LifeData->equipInventory->StoreItem(item)) {
            Platform::Core::Log::Warning("Character " + std::to_string(Character->Id) + ": starting item " +
                                         std::to_string(itemId) + " cannot be worn");
        }
    }
}

// Turns each trait's effect expression into an ItemUsage and uses it on the fighter. A trait whose
// expression throws is logged and skipped, so the others still apply; the catch does not cover Use
// itself.
void RecruitCharacter::equipInitSpecialProp(const std::shared_ptr<RecruitCharacter>& role)
{
    if (!role->Character->SpecialProps) {
        return;
    }
    for (const auto& prop : *role->Character->SpecialProps) {
        Platform::Core::Object value;
        try {
            value = Expression::ExpressionHelper::ExecuteExpression(prop->Effect, nullptr);
        } catch (const std::exception& e) {
            Platform::Core::Log::Warning("Trait " + std::to_string(prop->Id) + ": its effect failed: " + e.what());
            continue;
        }
        // An effect may evaluate to a task. Nothing is awaited here: a task that has not succeeded
        // by now becomes an empty value, and the trait does nothing.
        if (const auto* task = Expression::TaskObject::Unbox(value)) {
            value = task->IsSucceeded() ? task->Result() : Platform::Core::Object();
        }
        if (const auto usage = value.As<Items::ItemUsage>()) {
            usage->Use(role);
        }
    }
}

void RecruitCharacter::OnLoadFromJson()
{
    isLoadFromJson = true;
    // Clears the flag on every way out, including the exceptions thrown below.
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{isLoadFromJson};
    if (!LifeData) {
        throw std::runtime_error("RecruitCharacter: a saved fighter without LifeData");
    }
    if (!Character) {
        throw std::runtime_error("RecruitCharacter: a saved fighter without Character");
    }
    LifeData->OnLoadFromJson();
    const auto loaded = tables();
    std::vector<std::shared_ptr<cfg::GameSkill>> skills;
    // A save without the id list is read as a fighter with no skills.
    for (const int32_t id : Character->SkillIds.value_or(std::vector<int32_t>())) {
        skills.push_back(loaded->TbGameSkill->Get(id));
    }
    Character->Skills = std::move(skills);
    SpecialPropList props;
    for (const int32_t id : Character->SpecialPropIds.value_or(std::vector<int32_t>())) {
        props.push_back(loaded->TbCharacterSpecialProp->Get(id));
    }
    Character->SpecialProps = std::move(props);
    // A save without equipment still gets an inventory, so the next call and later equipping have
    // one to work on.
    if (!LifeData->equipInventory) {
        LifeData->equipInventory = std::make_shared<Items::EquipmentInventory>(shared_from_this());
    }
    LifeData->equipInventory->OnLoadFromJson(shared_from_this());
    if (LifeData->knapsackInventory) {
        LifeData->knapsackInventory->OnLoadFromJson();
    }
    if (LifeData->moneyInventory) {
        LifeData->moneyInventory->OnLoadFromJson();
    }
}

// The pointer stays owned by the life; it must not be kept beyond the life or its property object.
Life::LifeProperty* RecruitCharacter::GetLifeProperty() const
{
    return LifeData ? LifeData->property.get() : nullptr;
}

void RecruitCharacter::DescribeSave(HotfixFramework::Runtime::Json::SaveFields<RecruitCharacter>& f)
{
    // These strings are the keys in the save, so renaming one cuts the link to existing saves.
    // Team and isLoadFromJson are left out.
    f.Field("Character", &RecruitCharacter::Character)
        .Field("LifeData", &RecruitCharacter::LifeData)
        .Field("Salary", &RecruitCharacter::Salary)
        .Field("isPlayer", &RecruitCharacter::isPlayer);
}

} // namespace HotfixGamePlay::Recruit
