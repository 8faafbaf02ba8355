// A fighter inside a battle, bound to a live character life: every change in battle (hit points,
// Energy) is made on the life's own properties and remains after the battle.
#pragma once

#include "HotfixCommon/Config/GameCharacter.h"
#include "HotfixGamePlay/Items/EquipmentInventory.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeProperty.h"
#include "Platform/Core/RefObject.h"

#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::Battle {

class BattleCharacter : public Platform::Core::RefObject
{
public:
    // `team` 0 is the player's side. The life may be null only for fighters that never fight
    // (the character sheet builds one from a recruit's life). A fighter built with `listen` false
    // does not follow the life's property changes (onPropertyChange is never raised): the sheet
    // builds a throw-away one at every redraw only to read values.
    BattleCharacter(std::shared_ptr<cfg::GameCharacter> character, std::shared_ptr<Life::LifeData> lifeData,
                    int32_t team, bool isAI, bool listen = true);
    // Stops listening to the life, which outlives the battle.
    ~BattleCharacter() override;
    BattleCharacter(const BattleCharacter&) = delete;
    BattleCharacter& operator=(const BattleCharacter&) = delete;

    std::shared_ptr<cfg::GameCharacter> character;
    std::shared_ptr<Life::LifeProperty> Property;
    std::shared_ptr<Life::LifeData> LifeData;
    std::shared_ptr<Items::EquipmentInventory> Equipment;
    // The last turn in which the fighter acted.
    int32_t ActedTurn = -1;
    int32_t TeamID = 0;
    bool isAI = false;
    bool isDieOnTurnEnd = false;
    bool isAliveOnTurnStart = false;

    // The life's HitPoint value; throws std::runtime_error naming the fighter when the life has none.
    std::shared_ptr<Life::PropertyValue> Hp() const;
    bool isAlive() const { return hitPoint().value() > 0; }
    // Agile; 0 when the life lacks it.
    int32_t Speed() const { return PropertyOrZero(Life::SubPropertyType::Agile); }
    // The character's skills, null when the record has no list.
    const std::vector<std::shared_ptr<cfg::GameSkill>>* skills() const;
    const std::string& Name() const;

    // A property's value, 0 when the fighter lacks it (the damage formula reads MedicineSkill,
    // which no life holds).
    int32_t PropertyOrZero(Life::SubPropertyType type) const;

    // Raised after every change of one of the life's properties (the battle view refreshes its
    // hit point and Energy bars from it).
    Life::PropertyChangeEvent& onPropertyChange() { return m_OnPropertyChange; }

    std::string ToString() const override { return Name(); }

private:
    // Hp's value without a new reference to it (the turn order asks every fighter many times an
    // action).
    const Life::PropertyValue& hitPoint() const;

    Life::PropertyChangeEvent m_OnPropertyChange;
    // The HitPoint value found last and the collection it was found in: a collection never lets a
    // value go or replaces it, so it holds while Property is that collection (held here, so no
    // other collection can take its address).
    mutable std::shared_ptr<Life::PropertyValue> m_Hp;
    mutable std::shared_ptr<Life::LifeProperty> m_HpOf;
    Platform::Engine::CallbackId m_Subscription{};
};

using BattleCharacterPtr = std::shared_ptr<BattleCharacter>;

} // namespace HotfixGamePlay::Battle
