// The fighter's derived values, all read from the live life.
#include "HotfixGamePlay/Battle/BattleCharacter.h"

#include <stdexcept>

namespace HotfixGamePlay::Battle {

BattleCharacter::BattleCharacter(std::shared_ptr<cfg::GameCharacter> character_,
                                 std::shared_ptr<Life::LifeData> lifeData, int32_t team, bool ai, bool listen)
    : character(std::move(character_)), LifeData(std::move(lifeData)), TeamID(team), isAI(ai)
{
    // Tests the member, since the parameter has been moved from. Without a life, Property and
    // Equipment are not assigned here.
    if (LifeData) {
        Property = LifeData->property;
        Equipment = LifeData->equipInventory;
    }
    if (Property && listen) {
        // The fighter is owned by its battle and goes before the life; the destructor unsubscribes.
        m_Subscription = Property->onPropertyChange().Add([this](Life::SubPropertyType type) {
            m_OnPropertyChange.Invoke("BattleCharacter.onPropertyChange", type);
        });
    }
}

BattleCharacter::~BattleCharacter()
{
    // A default id means the constructor never subscribed, so there is nothing to remove.
    if (Property && m_Subscription != Platform::Engine::CallbackId{}) {
        Property->onPropertyChange().Remove(m_Subscription);
    }
}

// Calls hitPoint first to fill or refresh the cache, and so throws when it does.
std::shared_ptr<Life::PropertyValue> BattleCharacter::Hp() const
{
    hitPoint();
    return m_Hp;
}

const Life::PropertyValue& BattleCharacter::hitPoint() const
{
    // The cache remembers which Property it came from; replacing Property makes the next call
    // fetch again.
    if (!m_Hp || m_HpOf != Property) {
        auto hp = Property ? Property->GetProperty(Life::SubPropertyType::HitPoint) : nullptr;
        if (!hp) {
            throw std::runtime_error("battle character '" + Name() + "' has no HitPoint property");
        }
        m_Hp = std::move(hp);
        m_HpOf = Property;
    }
    return *m_Hp;
}

// Null without a character or skill list. The pointer leads into the shared config object, so it
// must not outlive that.
const std::vector<std::shared_ptr<cfg::GameSkill>>* BattleCharacter::skills() const
{
    return character && character->Skills ? &*character->Skills : nullptr;
}

const std::string& BattleCharacter::Name() const
{
    // Static, so that the returned reference stays valid when there is no character.
    static const std::string none;
    return character ? character->Name : none;
}

// A missing property reads as 0, unlike HitPoint in hitPoint, whose absence throws.
int32_t BattleCharacter::PropertyOrZero(Life::SubPropertyType type) const
{
    const auto* value = Property ? Property->FindProperty(type) : nullptr;
    return value ? value->value() : 0;
}

} // namespace HotfixGamePlay::Battle
