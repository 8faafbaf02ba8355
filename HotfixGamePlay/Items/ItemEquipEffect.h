// The equipment effects an item puts on its wearer. The battle's damage formula sums GetValue by
// kind over the worn items; only the property change acts when put on or taken off. Built by the
// equipment commands and never changed afterwards.
#pragma once

#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace HotfixGamePlay::Items {

class ItemEquipEffect : public Platform::Core::RefObject
{
public:
    // `player` is the wearer (may be null).
    virtual void PutOn(const std::shared_ptr<Platform::Core::RefObject>& player) { (void)player; }
    virtual void PutOff(const std::shared_ptr<Platform::Core::RefObject>& player) { (void)player; }
    virtual float GetValue() const = 0;
    virtual std::string EquipDescription() const = 0;
    std::string ToString() const override { return EquipDescription(); }
};

using ItemEquipEffectPtr = std::shared_ptr<ItemEquipEffect>;

// Fills "{0}" of a description with a number in decimal.
std::string FormatEquipValue(const char* pattern, int32_t value);

class BaseAtkEffect : public ItemEquipEffect
{
public:
    int32_t damage = 0;
    float GetValue() const override { return static_cast<float>(damage); }
    std::string EquipDescription() const override { return FormatEquipValue("武器基础伤害 {0}", damage); }
};

class HitPoisonEffect : public ItemEquipEffect
{
public:
    int32_t damage = 0;
    float GetValue() const override { return static_cast<float>(damage); }
    std::string EquipDescription() const override { return FormatEquipValue("附加毒伤 {0}", damage); }
};

class HitBloodEffect : public ItemEquipEffect
{
public:
    int32_t damage = 0;
    float GetValue() const override { return static_cast<float>(damage); }
    std::string EquipDescription() const override { return FormatEquipValue("附加吸血 {0}", damage); }
};

class ArmorIgnoreEffect : public ItemEquipEffect
{
public:
    int32_t ignoreArmor = 0;
    float GetValue() const override { return static_cast<float>(ignoreArmor); }
    std::string EquipDescription() const override { return FormatEquipValue("护甲穿透 {0}", ignoreArmor); }
};

class CriticalBonusEffect : public ItemEquipEffect
{
public:
    int32_t value = 0;
    float GetValue() const override { return static_cast<float>(value); }
    std::string EquipDescription() const override { return FormatEquipValue("暴击伤害提高 {0}%", value); }
};

class CriticalChanceEffect : public ItemEquipEffect
{
public:
    int32_t value = 0;
    float GetValue() const override { return static_cast<float>(value); }
    std::string EquipDescription() const override { return FormatEquipValue("暴击几率提高 {0}%", value); }
};

class HitChanceEffect : public ItemEquipEffect
{
public:
    int32_t value = 0;
    float GetValue() const override { return static_cast<float>(value); }
    std::string EquipDescription() const override { return FormatEquipValue("命中几率提高 {0}%", value); }
};

class MissChanceEffect : public ItemEquipEffect
{
public:
    int32_t value = 0;
    float GetValue() const override { return static_cast<float>(value); }
    std::string EquipDescription() const override { return FormatEquipValue("闪躲几率提高 {0}%", value); }
};

// Armour value, summed by the damage formula. Taking it off changes nothing: the wearer's Defense
// never holds the armour (an older load step subtracted it on every load, which lowered Defense
// again with each save and load).
class BaseArmorEffect : public ItemEquipEffect
{
public:
    int32_t value = 0;
    float GetValue() const override { return static_cast<float>(value); }
    std::string EquipDescription() const override { return FormatEquipValue("护甲值 {0}", value); }
};

} // namespace HotfixGamePlay::Items
