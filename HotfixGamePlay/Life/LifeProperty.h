// The properties of one character: at most one value per kind, in the order the kinds were added,
// with the change notification that the life engine, views and battle characters listen to.
#pragma once

#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "HotfixGamePlay/Life/PropertyValue.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Engine/CallbackList.h"

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace HotfixGamePlay::Life {

// Raised with the kind after every write of a value or a cap; listeners run in the order added,
// synchronously inside the write (a listener sees the value already written).
using PropertyChangeEvent = Platform::Engine::CallbackList<SubPropertyType>;

class LifeProperty : public Platform::Core::RefObject
{
public:
    using Entry = std::pair<SubPropertyType, std::shared_ptr<PropertyValue>>;

    LifeProperty() = default;
    // Listeners hold this collection by address, so it is neither copied nor moved.
    LifeProperty(const LifeProperty&) = delete;
    LifeProperty& operator=(const LifeProperty&) = delete;
    // Values that outlive the collection (held by a battle character) stop notifying it.
    ~LifeProperty() override;

    // The held values in the order they were added ("propertys" in the save).
    const std::vector<Entry>& propertys() const { return m_Order; }

    PropertyChangeEvent& onPropertyChange() { return m_OnPropertyChange; }

    // The value of a kind, or null when this character holds no such kind.
    std::shared_ptr<PropertyValue> GetProperty(SubPropertyType type) const;
    // The same value unshared (no reference count touched), for reads that don't keep it.
    PropertyValue* FindProperty(SubPropertyType type) const
    {
        const auto i = static_cast<int32_t>(type);
        return IsSubPropertyType(i) ? m_ByKind[static_cast<size_t>(i)].get() : nullptr;
    }

    // False (nothing changes, nothing raised) when the kind is held; else adds a new value, which
    // raises one notification, and returns true.
    bool AddProperty(SubPropertyType type, int32_t value);

    // False when the kind is not held; else Change(value) on it.
    bool ChangeProperty(SubPropertyType type, int32_t value);

    // After a load: gives every value its owner back and adds the cap upkeep (once).
    void OnLoadFromJson();

    // Adds the listener that keeps HitPoint's cap at BasePoint's cap + 50 x Strength; adding it
    // again does nothing.
    void AddCapUpkeep();

    // Stored form: {"propertys": {"<Kind>": <PropertyValue>, ...}} in the order added.
    nlohmann::ordered_json ToJson() const;
    // The same text as ToJson's value gives, written straight into a save's text.
    void WriteText(HotfixFramework::Runtime::Json::detail::TextOut& out) const;
    // Reads the stored form without owners or notifications; OnLoadFromJson must run afterwards.
    // Throws std::runtime_error naming the entry that is wrong.
    static std::shared_ptr<LifeProperty> FromJson(const nlohmann::ordered_json& json);

private:
    void onCapUpkeep(SubPropertyType type);
    bool insert(std::shared_ptr<PropertyValue> value);

    std::array<std::shared_ptr<PropertyValue>, kSubPropertyTypeCount> m_ByKind{};
    std::vector<Entry> m_Order;
    PropertyChangeEvent m_OnPropertyChange;
    Platform::Engine::CallbackId m_CapUpkeep = 0;
};

} // namespace HotfixGamePlay::Life
