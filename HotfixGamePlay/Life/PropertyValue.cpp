// Value, cap and notification rules of one property.
#include "HotfixGamePlay/Life/PropertyValue.h"

#include "HotfixFramework.Runtime/Json/SaveJsonCore.h"
#include "HotfixGamePlay/Life/LifeProperty.h"
#include "HotfixGamePlay/Life/PropertyHelper.h"

#include <stdexcept>

namespace HotfixGamePlay::Life {

// The initializer list stores value, kind and owner first, so a listener reached by the
// notification from SetMax finds them already in place.
PropertyValue::PropertyValue(SubPropertyType type, int32_t v, LifeProperty* owner)
    : m_Value(v), m_Type(type), m_Owner(owner)
{
    SetMax(PropertyHelper::IsLimitMax(type) ? v : kUncapped);
}

void PropertyValue::SetValue(int32_t v)
{
    // Only the top is bounded: with a cap of 100, 120 is stored as 100, while -5 is stored as -5.
    m_Value = v < m_Max ? v : m_Max;
    notify();
}

void PropertyValue::SetMax(int32_t cap)
{
    m_Max = cap;
    notify();
}

void PropertyValue::Change(int32_t v)
{
    // Both fields are written directly because SetValue would clamp a raise to the old cap: a
    // capped kind at 50 of 50 has to end at 60 of 60 after Change(60).
    m_Value = v;
    m_Max = PropertyHelper::IsLimitMax(m_Type) ? v : kUncapped;
    notify();
}

std::string PropertyValue::ToString() const
{
    return std::to_string(m_Value);
}

void PropertyValue::notify()
{
    // Without an owner nothing is raised, which keeps FromJson silent although it goes through
    // SetMax and SetValue.
    if (m_Owner) {
        m_Owner->onPropertyChange().Invoke("LifeProperty.onPropertyChange", m_Type);
    }
}

nlohmann::ordered_json PropertyValue::ToJson() const
{
    nlohmann::ordered_json json;
    json["Type"] = std::string(SubPropertyTypeName(m_Type));
    // Zeros can be left out because FromJson starts from 0 and 0, so an absent member comes back
    // as 0.
    if (m_Max != 0) {
        json["max"] = m_Max;
    }
    if (m_Value != 0) {
        json["value"] = m_Value;
    }
    return json;
}

namespace {

int32_t readInt32(const nlohmann::ordered_json& json, const char* member)
{
    const auto& v = json.at(member);
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
            return static_cast<int32_t>(n);
        }
    } else if (v.is_number_unsigned() && v.get<uint64_t>() <= static_cast<uint64_t>(PropertyValue::kUncapped)) {
        return static_cast<int32_t>(v.get<uint64_t>());
    }
    throw std::runtime_error(std::string("property value: \"") + member +
                             "\" is not a 32-bit integer: " + HotfixFramework::Runtime::Json::detail::Describe(v));
}

SubPropertyType readType(const nlohmann::ordered_json& v)
{
    // A name that does not parse is not tried as a number; it falls through to the throw at the
    // end.
    if (v.is_string()) {
        // Enumerations are written by member name; readers accept any letter case, as saves
        // written by hand sometimes differ.
        if (auto t = ParseSubPropertyType(v.get<std::string>(), true)) {
            return *t;
        }
    } else if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < kSubPropertyTypeCount) {
        return static_cast<SubPropertyType>(v.get<int64_t>());
    }
    throw std::runtime_error("property value: \"Type\" is not a property kind: " +
                             HotfixFramework::Runtime::Json::detail::Describe(v));
}

} // namespace

std::shared_ptr<PropertyValue> PropertyValue::FromJson(const nlohmann::ordered_json& json)
{
    if (!json.is_object()) {
        throw std::runtime_error("property value: expected an object, found " +
                                 HotfixFramework::Runtime::Json::detail::Describe(json));
    }
    auto value = std::make_shared<PropertyValue>(SubPropertyType::BasePoint, 0, nullptr);
    // The constructor has just set a cap for BasePoint. Clearing it lets a save without "max" load
    // with the cap of 0 that ToJson left out.
    value->m_Max = 0;
    if (json.contains("Type")) {
        value->m_Type = readType(json.at("Type"));
    }
    // The cap goes in before the value because SetValue clamps against it: with 100 and 80 stored,
    // the other order would cut 80 to the cleared cap of 0.
    if (json.contains("max")) {
        value->SetMax(readInt32(json, "max"));
    }
    if (json.contains("value")) {
        value->SetValue(readInt32(json, "value"));
    }
    return value;
}

} // namespace HotfixGamePlay::Life
