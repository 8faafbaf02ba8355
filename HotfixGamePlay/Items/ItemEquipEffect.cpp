// Descriptions of the equipment effects and the property change's put-on and take-off.
#include "HotfixGamePlay/Items/EquipPropChangeEffect.h"
#include "HotfixGamePlay/Items/IPropertyHolder.h"
#include "HotfixGamePlay/Life/PropertyHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace HotfixGamePlay::Items {

std::string FormatEquipValue(const char* pattern, int32_t value)
{
    // The pattern is known only at run time, hence fmt::runtime; a malformed one throws
    // fmt::format_error here instead of failing to compile.
    return fmt::format(fmt::runtime(pattern), value);
}

namespace {

int32_t clampToInt(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

// Moves cap and value by the same signed amount: with value 50, cap 100 and delta 20 they become
// 70 and 120, and delta -20 brings them back. A player that is null, is no IPropertyHolder or
// lacks the property is left alone.
void EquipPropChangeEffect::apply(const std::shared_ptr<Platform::Core::RefObject>& player, int64_t delta) const
{
    const auto* holder = dynamic_cast<const IPropertyHolder*>(player.get());
    Life::LifeProperty* properties = holder ? holder->GetLifeProperty() : nullptr;
    const auto value = properties ? properties->GetProperty(PropertyType) : nullptr;
    if (!value) {
        return;
    }
    // An uncapped property keeps its mark, since adding to it would turn "unlimited" into an
    // ordinary number; only its value moves.
    if (value->max() != Life::PropertyValue::kUncapped) {
        // A cap never becomes the "unlimited" mark by being raised.
        value->SetMax(static_cast<int32_t>(
            std::min<int64_t>(clampToInt(value->max() + delta), Life::PropertyValue::kUncapped - 1)));
    }
    // The delta is 64-bit, so the sum cannot overflow before it is clamped to the 32-bit range.
    value->SetValue(clampToInt(value->value() + delta));
}

void EquipPropChangeEffect::PutOn(const std::shared_ptr<Platform::Core::RefObject>& player)
{
    apply(player, Change);
}

void EquipPropChangeEffect::PutOff(const std::shared_ptr<Platform::Core::RefObject>& player)
{
    // Widened before the sign changes, because negating the lowest 32-bit number would overflow.
    apply(player, -static_cast<int64_t>(Change));
}

std::string EquipPropChangeEffect::EquipDescription() const
{
    // The sign is printed separately, so a Change of -5 gives the magnitude 5 and reads "-5".
    const int64_t magnitude = Change < 0 ? -static_cast<int64_t>(Change) : Change;
    return fmt::format("{0} {1}{2}", Life::PropertyHelper::GetPropertyName(PropertyType), Change > 0 ? "+" : "-",
                       magnitude);
}

} // namespace HotfixGamePlay::Items
