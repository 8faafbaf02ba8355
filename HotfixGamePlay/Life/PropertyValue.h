// One numeric property of one character: its value, its cap and the kind, raising the owning
// collection's change notification after every write.
#pragma once

#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace HotfixGamePlay::Life {

class LifeProperty;

class PropertyValue : public Platform::Core::RefObject
{
public:
    // The cap of a kind that is not capped.
    static constexpr int32_t kUncapped = std::numeric_limits<int32_t>::max();

    // Value v unclamped; the cap is v for a capped kind, kUncapped otherwise, written through
    // SetMax (so an owner is notified once). `owner` may be null (world-scene animals).
    PropertyValue(SubPropertyType type, int32_t v, LifeProperty* owner);

    int32_t value() const { return m_Value; }
    // Stores min(v, max), then notifies the owner. For damage, recovery, salary and mood changes
    // that must not pass the cap.
    void SetValue(int32_t v);

    int32_t max() const { return m_Max; }
    // Stores the cap as given (the value is not clamped), then notifies the owner.
    void SetMax(int32_t cap);

    // A lasting change: stores v unclamped and resets the cap (v when capped, kUncapped otherwise),
    // with one notification.
    void Change(int32_t v);

    SubPropertyType Type() const { return m_Type; }
    LifeProperty* owner() const { return m_Owner; }

    // The value as decimal text.
    std::string ToString() const override;

    void OnLoadFromJson(LifeProperty* owner) { m_Owner = owner; }

    // Stored form: "Type" (member name, always), then "max" and "value" when not 0.
    nlohmann::ordered_json ToJson() const;
    // Rebuilds a stored value as BasePoint 0/0 without owner, then applies "Type", "max" and
    // "value" in that order (so the value is clamped against the stored cap). Raises nothing.
    // Throws std::runtime_error naming the member that is wrong.
    static std::shared_ptr<PropertyValue> FromJson(const nlohmann::ordered_json& json);

private:
    friend class LifeProperty;
    void notify();

    int32_t m_Value = 0;
    int32_t m_Max = 0;
    SubPropertyType m_Type = SubPropertyType::BasePoint;
    // Not owning: the collection holds its values; it clears this pointer when it goes first.
    LifeProperty* m_Owner = nullptr;
};

} // namespace HotfixGamePlay::Life
