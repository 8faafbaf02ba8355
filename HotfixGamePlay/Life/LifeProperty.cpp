// The per-character property collection, its cap upkeep and its stored form.
#include "HotfixGamePlay/Life/LifeProperty.h"

#include "HotfixFramework.Runtime/Json/SaveJsonCore.h"
#include "HotfixGamePlay/Life/WrappingInt.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace HotfixGamePlay::Life {

// Holds a character's property values twice over the same shared objects: an array indexed by kind
// for lookup and a list that keeps the order of adding, which is also the stored order. Both are
// filled through one insert, so they agree. Values point back to their collection and notify its
// listeners, one of which recomputes the HitPoint cap. Loading builds values without an owner, so
// OnLoadFromJson must follow FromJson before changes are notified. On destruction, values that
// still name this collection lose that pointer, since others may keep them alive.
LifeProperty::~LifeProperty()
{
    for (auto& [type, value] : m_Order) {
        if (value->m_Owner == this) {
            value->m_Owner = nullptr;
        }
    }
}

std::shared_ptr<PropertyValue> LifeProperty::GetProperty(SubPropertyType type) const
{
    const auto i = static_cast<int32_t>(type);
    return IsSubPropertyType(i) ? m_ByKind[static_cast<size_t>(i)] : nullptr;
}

bool LifeProperty::insert(std::shared_ptr<PropertyValue> value)
{
    const auto i = static_cast<int32_t>(value->Type());
    // A kind outside the range has no array slot and a held kind keeps its first value; both are
    // refused before either container changes.
    if (!IsSubPropertyType(i) || m_ByKind[static_cast<size_t>(i)]) {
        return false;
    }
    m_ByKind[static_cast<size_t>(i)] = value;
    // The array took its copy above, so the list can take over the last reference; std::move is
    // only a cast, so Type() still reads a valid pointer.
    m_Order.emplace_back(value->Type(), std::move(value));
    return true;
}

bool LifeProperty::AddProperty(SubPropertyType type, int32_t value)
{
    // Tested before construction, because building the value already notifies listeners and a
    // refused kind must raise nothing.
    if (GetProperty(type) || !IsSubPropertyType(static_cast<int32_t>(type))) {
        return false;
    }
    // The constructor notifies before the value is held, as listeners of a new life expect.
    return insert(std::make_shared<PropertyValue>(type, value, this));
}

bool LifeProperty::ChangeProperty(SubPropertyType type, int32_t value)
{
    auto held = GetProperty(type);
    if (!held) {
        return false;
    }
    held->Change(value);
    return true;
}

void LifeProperty::OnLoadFromJson()
{
    for (auto& [type, value] : m_Order) {
        value->m_Owner = this;
    }
    AddCapUpkeep();
}

void LifeProperty::AddCapUpkeep()
{
    // Zero marks that no listener was added yet; a second one would apply each cap difference
    // twice.
    if (m_CapUpkeep != 0) {
        return;
    }
    m_CapUpkeep = m_OnPropertyChange.Add([this](SubPropertyType type) { onCapUpkeep(type); });
}

void LifeProperty::onCapUpkeep(SubPropertyType type)
{
    // The HitPoint writes below notify again and come back here with HitPoint; this test ends that
    // recursion.
    if (type != SubPropertyType::BasePoint && type != SubPropertyType::Strength) {
        return;
    }
    auto hp = GetProperty(SubPropertyType::HitPoint);
    auto base = GetProperty(SubPropertyType::BasePoint);
    auto strength = GetProperty(SubPropertyType::Strength);
    // While BasePoint or Strength is being added, its notification arrives before it is held, so
    // the cap stays as it is.
    if (!hp || !base || !strength) {
        return;
    }
    // Read before SetMax overwrites it, as the current value moves by the difference. With a
    // BasePoint cap of 100 and Strength going from 3 to 4, the cap goes from 250 to 300 and a
    // HitPoint value of 180 becomes 230.
    const int32_t old = hp->max();
    const int32_t cap = WrapAdd(base->max(), WrapMul(50, strength->value()));
    hp->SetMax(cap);
    hp->SetValue(WrapAdd(hp->value(), WrapSub(cap, old)));
}

nlohmann::ordered_json LifeProperty::ToJson() const
{
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [type, value] : m_Order) {
        values[std::string(SubPropertyTypeName(type))] = value->ToJson();
    }
    nlohmann::ordered_json json;
    json["propertys"] = std::move(values);
    return json;
}

namespace {

// `"name": ` for a name of plain letters, which needs no escape (the kinds' names, the fixed keys).
void plainKey(std::string& text, std::string_view name)
{
    text.push_back('"');
    text.append(name);
    text.append("\": ", 3);
}

void number(std::string& text, int64_t value)
{
    // The longest int64_t takes 20 characters with its sign; to_chars adds no terminator, so the
    // length comes from the end pointer.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, static_cast<size_t>(end - digits));
}

} // namespace

// Written straight into the text: a save writes this for every hired fighter, and the kinds' names
// are plain letters, so they skip the escape scan a free text needs (the bytes are the same).
void LifeProperty::WriteText(HotfixFramework::Runtime::Json::detail::TextOut& out) const
{
    auto& text = out.Text();
    text.push_back('{');
    bool anyMember = false;
    out.BeginItem(anyMember);
    plainKey(text, "propertys");
    ++out.Depth;
    text.push_back('{');
    bool anyProperty = false;
    for (const auto& [type, value] : m_Order) {
        const std::string_view name = SubPropertyTypeName(type);
        out.BeginItem(anyProperty);
        plainKey(text, name);
        ++out.Depth;
        text.push_back('{');
        bool any = false;
        out.BeginItem(any);
        plainKey(text, "Type");
        text.push_back('"');
        text.append(name);
        text.push_back('"');
        // Zero members are left out, and this must stay in step with PropertyValue::ToJson for
        // both forms to give the same text.
        if (value->max() != 0) {
            out.BeginItem(any);
            plainKey(text, "max");
            number(text, value->max());
        }
        if (value->value() != 0) {
            out.BeginItem(any);
            plainKey(text, "value");
            number(text, value->value());
        }
        out.EndContainer(any, '}');
        --out.Depth;
    }
    out.EndContainer(anyProperty, '}');
    --out.Depth;
    out.EndContainer(anyMember, '}');
}

std::shared_ptr<LifeProperty> LifeProperty::FromJson(const nlohmann::ordered_json& json)
{
    auto life = std::make_shared<LifeProperty>();
    if (!json.is_object()) {
        throw std::runtime_error("life properties: expected an object, found " +
                                 HotfixFramework::Runtime::Json::detail::Describe(json));
    }
    // A missing or null "propertys" gives an empty collection, not an error.
    if (!json.contains("propertys") || json.at("propertys").is_null()) {
        return life;
    }
    const auto& values = json.at("propertys");
    if (!values.is_object()) {
        throw std::runtime_error("life properties: \"propertys\" is not an object");
    }
    for (const auto& [key, stored] : values.items()) {
        auto kind = ParseSubPropertyType(key, true);
        if (!kind) {
            throw std::runtime_error("life properties: \"" + key + "\" is not a property kind");
        }
        std::shared_ptr<PropertyValue> value;
        try {
            value = PropertyValue::FromJson(stored);
        } catch (const std::exception& e) {
            throw std::runtime_error("life properties: \"" + key + "\": " + e.what());
        }
        // The kind is stored both as the key and inside the entry, and the two must agree.
        if (value->Type() != *kind) {
            throw std::runtime_error("life properties: the entry \"" + key + "\" holds the kind " +
                                     std::string(SubPropertyTypeName(value->Type())));
        }
        if (!life->insert(value)) {
            throw std::runtime_error("life properties: the kind \"" + key + "\" appears twice");
        }
    }
    return life;
}

} // namespace HotfixGamePlay::Life
