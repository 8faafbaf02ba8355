// The validity tests of events and conditions.
#include "HotfixGamePlay/Utils/GameEventHelper.h"

#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/TaskObject.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"

#include <optional>

namespace HotfixGamePlay::Utils {

using Platform::Core::Object;
using Platform::Core::ObjectKind;

namespace {

// The boolean a result holds: a boolean itself, or a finished command's boolean. None for
// anything else; a command that has not finished or has failed holds no boolean yet, so a test
// never waits or throws over it.
std::optional<bool> booleanOf(const Object& value)
{
    if (value.Kind() == ObjectKind::Bool) {
        return value.Get<bool>();
    }
    if (const auto* task = Expression::TaskObject::Unbox(value)) {
        if (task->IsSucceeded()) {
            const Object result = task->Result();
            if (result.Kind() == ObjectKind::Bool) {
                return result.Get<bool>();
            }
        }
    }
    return std::nullopt;
}

} // namespace

bool GameEventHelper::IsGameEventValid(const std::shared_ptr<cfg::GameEvent>& evt)
{
    return IsGameEventValid(evt, nullptr);
}

bool GameEventHelper::IsGameEventValid(const std::shared_ptr<cfg::GameEvent>& evt, const Platform::Core::EnvPtr& env)
{
    if (!evt) {
        return false;
    }
    if (evt->Unique != 0) {
        auto life = Life::GameState::PlayerLife();
        if (life && life->Events().contains(evt->Id)) {
            return false;
        }
    }
    const Object exclude = Expression::ExpressionHelper::ExecuteExpression(evt->Exclude, env);
    const Object include = Expression::ExpressionHelper::ExecuteExpression(evt->Include, env);
    if (booleanOf(exclude) == std::optional<bool>(true)) {
        return false;
    }
    if (include.IsNull()) {
        return true;
    }
    return booleanOf(include) != std::optional<bool>(false);
}

bool GameEventHelper::IsConditionValid(std::string_view condition, const Platform::Core::EnvPtr& env)
{
    if (condition.empty()) {
        return true;
    }
    return booleanOf(Expression::ExpressionHelper::ExecuteExpression(condition, env)) == std::optional<bool>(true);
}

} // namespace HotfixGamePlay::Utils
