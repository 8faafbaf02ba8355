// Running one event of a life node.
#include "HotfixGamePlay/Life/EventNode.h"

#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Life/LifeNode.h"
#include "Platform/Core/Convert.h"

namespace HotfixGamePlay::Life {

using Expression::ExpressionHelper;
using Platform::Core::Object;
using Platform::Tasks::Task;

// The life node is kept weakly, so an event never keeps alive the node that holds it; the methods
// below therefore handle a node that is already gone.
EventNode::EventNode(const std::shared_ptr<LifeNode>& life, std::shared_ptr<cfg::GameEvent> e,
                     Platform::Core::EnvPtr triggerEnvironment)
    : m_Life(life), m_Event(std::move(e)), m_TriggerEnvironment(std::move(triggerEnvironment))
{
}

// The order decides who wins: the node's entries are copied first, then the trigger's are set over
// them. A node with a=1, b=2 and a trigger with b=5 give a=1, b=5. When the node is gone, the
// trigger's entries stand alone.
Platform::Core::EnvPtr EventNode::copyEnvironment() const
{
    auto life = m_Life.lock();
    auto env =
        life ? std::make_shared<Platform::Core::Env>(*life->Environment()) : std::make_shared<Platform::Core::Env>();
    if (m_TriggerEnvironment) {
        for (const auto& [key, value] : *m_TriggerEnvironment) {
            env->Set(key, value);
        }
    }
    return env;
}

Task<Object> EventNode::DoEffect()
{
    if (!m_Event || m_Event->Effect.empty()) {
        return Task<Object>::FromResult(m_EffectResult);
    }
    // The coroutine gets a shared pointer to this node instead of a bare `this`, so the node
    // outlives each suspension even if its owner drops it meanwhile.
    return doEffect(std::static_pointer_cast<EventNode>(shared_from_this()));
}

Task<Object> EventNode::doEffect(std::shared_ptr<EventNode> self)
{
    auto env = self->copyEnvironment();
    // Set after the overlay, so the stored text wins over a trigger entry of the same name.
    env->Set("$description", Object(self->m_Event->Description));
    Object result = co_await ExpressionHelper::ExecuteExpressionAsync(self->m_Event->Effect, env);
    // Reached only when the expression succeeds; a failing effect leaves the earlier result in
    // place.
    self->m_EffectResult = result;
    co_return result;
}

Task<int32_t> EventNode::DoBranch()
{
    if (!m_Event || m_Event->BranchExpression.empty() || m_Event->Branch.empty()) {
        return Task<int32_t>::FromResult(-1);
    }
    return doBranch(std::static_pointer_cast<EventNode>(shared_from_this()));
}

Task<int32_t> EventNode::doBranch(std::shared_ptr<EventNode> self)
{
    auto env = self->copyEnvironment();
    // The filled text first: reading it writes "$Effect" into the node's own environment too.
    env->Set("$description", Object(self->Description()));
    // The environment was copied before Description() wrote to the node, so the copy may still
    // hold an older "$Effect" or the trigger's own. Setting it here gives the branch the present
    // result.
    env->Set("$Effect", self->m_EffectResult);
    Object result = co_await ExpressionHelper::ExecuteExpressionAsync(self->m_Event->BranchExpression, env);
    // Null means no branch and is answered before the conversion, which is left for real values.
    if (result.IsNull()) {
        co_return -1;
    }
    try {
        co_return Platform::Core::Convert::ToInt32(result);
    } catch (const std::exception& e) {
        throw Platform::Core::ConversionError("event " + std::to_string(self->m_Event->Id) + ": the branch result " +
                                              result.DebugString() + " is no index (" + e.what() + ")");
    }
}

std::string EventNode::Description()
{
    auto life = m_Life.lock();
    // With a living node this is its own map, not a copy, which is why the "$Effect" set next
    // stays visible in the node, even when the event has no text.
    Platform::Core::EnvPtr env = life ? life->Environment() : std::make_shared<Platform::Core::Env>();
    env->Set("$Effect", m_EffectResult);
    if (!m_Event || m_Event->Description.empty()) {
        return {};
    }
    if (m_TriggerEnvironment) {
        // The trigger's entries fill the text too; "$Effect" stays the effect's.
        env = copyEnvironment();
        env->Set("$Effect", m_EffectResult);
    }
    return ExpressionHelper::InjectedExpression(m_Event->Description, env);
}

void EventNode::SetEffectResult(Object result)
{
    if (!(result == m_EffectResult)) {
        m_EffectResult = std::move(result);
    }
}

} // namespace HotfixGamePlay::Life
