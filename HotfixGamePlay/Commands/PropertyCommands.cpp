// Changing a character's properties from event effects.
#include "HotfixGamePlay/Commands/PropertyCommands.h"

#include "HotfixGamePlay/Commands/EventImmediate.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Life/PropertyHelper.h"
#include "HotfixGamePlay/Life/PropertyValue.h"
#include "Platform/Core/Convert.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace HotfixGamePlay::Commands {

using Platform::Core::EnvPtr;
using Platform::Core::Object;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;

namespace {

using Apply = std::function<bool(Life::LifeProperty&, Life::SubPropertyType, int32_t)>;

// Walks the pairs in argument order. A missing or non-numeric amount fails the call, after the
// pairs before it were applied.
void applyPairs(const ObjectListPtr& args, const char* command, Life::LifeProperty* target, const Apply& apply,
                ChangePropertyCommand::PropertyChangeResult* result)
{
    // Arguments alternate between name and amount, and a null list counts as no pairs. With three
    // arguments the loop still enters at index 2 and asks for argument 3, which isn't there.
    const size_t count = args ? args->size() : 0;
    for (size_t index = 0; index < count; index += 2) {
        // Converted before the name is looked at, so a bad amount fails the call even when its
        // pair would have been skipped.
        const int32_t amount =
            Platform::Core::Convert::ToInt32(Expression::CommandHelper::Argument(args, index + 1, command));
        const auto& name = (*args)[index];
        if (!name.Is<std::string>()) {
            continue;
        }
        const auto type = Life::ParseSubPropertyType(name.Get<std::string>(), true);
        // An unknown name or a null target skips just this pair, and the walk goes on with the
        // next.
        if (!type || !target) {
            continue;
        }
        // Only changes that were really applied are recorded, and with the amount asked for, even
        // if the sum was cut off at the integer range.
        if (apply(*target, *type, amount) && result) {
            result->Add(*type, amount);
        }
    }
}

} // namespace

int32_t SaturatingAdd(int32_t value, int32_t amount)
{
    // Added in 64 bits, where two 32-bit values cannot overflow, then clamped: 2147483647 plus 1
    // stays 2147483647 instead of wrapping to a negative number.
    const int64_t sum = static_cast<int64_t>(value) + amount;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Only the first entry of "characters" is considered. If it is not a number, or no hired character
// with life data has that id, the search falls through to the player's own properties.
std::shared_ptr<Life::LifeProperty> PropertyTarget(const EnvPtr& env)
{
    const Object characters = env ? env->Get("characters") : Object();
    if (characters.Is<Platform::Core::ObjectList>()) {
        const auto& list = characters.Get<Platform::Core::ObjectList>();
        const auto engine = Life::LifeEngine::GetInstance();
        if (!list.empty() && list.front().IsNumber() && engine && engine->lifeRecruit()) {
            const int32_t id = Platform::Core::Convert::ToInt32(list.front());
            for (const auto& recruit : engine->lifeRecruit()->RecruitedCharacters()) {
                if (recruit && recruit->Character && recruit->Character->Id == id && recruit->LifeData) {
                    return recruit->LifeData->property;
                }
            }
        }
    }
    const auto life = Life::GameState::PlayerLife();
    return life ? life->property : nullptr;
}

// Keeps one running sum per type, in the order the types were first added.
void ChangePropertyCommand::PropertyChangeResult::Add(Life::SubPropertyType type, int32_t amount)
{
    auto found = std::find_if(m_Changes.begin(), m_Changes.end(), [type](const auto& c) { return c.first == type; });
    if (found == m_Changes.end()) {
        m_Changes.emplace_back(type, amount);
        return;
    }
    found->second = SaturatingAdd(found->second, amount);
    // Changes that cancel out vanish: +5 followed by -5 leaves no entry. A later change of that
    // type is then added at the end.
    if (found->second == 0) {
        m_Changes.erase(found);
    }
}

std::string ChangePropertyCommand::PropertyChangeResult::ToString() const
{
    std::string text;
    for (const auto& [type, sum] : m_Changes) {
        if (!text.empty()) {
            text += ' ';
        }
        // Widened before negating, because the lowest 32-bit value has no positive counterpart in
        // 32 bits.
        const int64_t magnitude = sum < 0 ? -static_cast<int64_t>(sum) : sum;
        // Sums of 5 and -3 print as "+ 5" and "- 3" after their names. Zero would get a minus
        // sign, but ChangeProperty refuses zero amounts and Add erases zero sums.
        text +=
            fmt::format("【{0}】 {1} {2}", Life::PropertyHelper::GetPropertyName(type), sum > 0 ? "+" : "-", magnitude);
    }
    return text;
}

// Returning false means the property was left alone, which also keeps the pair out of the result.
// Zero amounts, frozen types and types the target lacks end this way.
bool ChangePropertyCommand::ChangeProperty(Life::LifeProperty& target, Life::SubPropertyType type, int32_t amount)
{
    if (amount == 0 || Life::PropertyHelper::IsFrozen(type)) {
        return false;
    }
    const auto property = target.GetProperty(type);
    if (!property) {
        return false;
    }
    // Change is handed the new total, not the difference.
    property->Change(SaturatingAdd(property->value(), amount));
    return true;
}

Task<Object> ChangePropertyCommand::Resolve(std::string, ObjectListPtr args, EnvPtr env)
{
    return RunNow([&]() -> Object {
        auto result = std::make_shared<PropertyChangeResult>();
        const auto target = PropertyTarget(env);
        // With a null target each pair is still read and checked for its amount, and the caller
        // gets an empty result object instead of null.
        applyPairs(args, "ChangeProperty", target.get(), &ChangePropertyCommand::ChangeProperty, result.get());
        return Object(result);
    });
}

// Has the same guards as ChangePropertyCommand::ChangeProperty but writes through SetValue, where
// that one uses Change.
bool RecoveryProperty::ChangeProperty(Life::LifeProperty& target, Life::SubPropertyType type, int32_t amount)
{
    if (amount == 0 || Life::PropertyHelper::IsFrozen(type)) {
        return false;
    }
    const auto property = target.GetProperty(type);
    if (!property) {
        return false;
    }
    property->SetValue(SaturatingAdd(property->value(), amount));
    return true;
}

Task<Object> RecoveryProperty::Resolve(std::string, ObjectListPtr args, EnvPtr env)
{
    return RunNow([&]() -> Object {
        const auto target = PropertyTarget(env);
        // No result object is passed, so applied amounts are not collected and the command yields
        // null.
        applyPairs(args, "RecoveryProperty", target.get(), &RecoveryProperty::ChangeProperty, nullptr);
        return Object();
    });
}

} // namespace HotfixGamePlay::Commands
