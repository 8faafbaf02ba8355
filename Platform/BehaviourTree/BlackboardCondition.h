// BlackboardCondition: a decorator that runs its child only while a blackboard value meets a
// test, and watches the value while it matters (see Stops). It fails at once when the test fails
// at its start, and otherwise ends with its child's result.
#pragma once

#include "Platform/BehaviourTree/Blackboard.h"
#include "Platform/BehaviourTree/Decorator.h"

#include <string>

namespace Platform::BehaviourTree {

enum class Operator
{
    IS_SET,
    IS_NOT_SET,
    IS_EQUAL,
    IS_NOT_EQUAL,
    // Numeric tests (int, long, float, double values); an unset or non-numeric value fails them.
    IS_SMALLER,
    IS_SMALLER_OR_EQUAL,
    IS_GREATER,
    IS_GREATER_OR_EQUAL,
};

// What a change of the watched value does.
enum class Stops
{
    NONE,           // nothing: the test is read at the start only
    SELF,           // the test failing while the child runs stops the child (the condition fails)
    LOWER_PRIORITY, // the test passing while a later sibling runs stops that sibling; the
                    // composite then ends
    BOTH,           // SELF and LOWER_PRIORITY
    // SELF, and LOWER_PRIORITY with the composite carrying on from this condition, so its branch
    // runs at once.
    IMMEDIATE_RESTART,
    LOWER_PRIORITY_IMMEDIATE_RESTART, // LOWER_PRIORITY with that restart, without SELF
};

class BlackboardCondition final : public Decorator
{
public:
    BlackboardCondition(std::string key, Operator op, Core::Object value, Stops stops, std::shared_ptr<Node> decoratee);
    // For IS_SET and IS_NOT_SET.
    BlackboardCondition(std::string key, Operator op, Stops stops, std::shared_ptr<Node> decoratee)
        : BlackboardCondition(std::move(key), op, Core::Object(), stops, std::move(decoratee))
    {
    }
    ~BlackboardCondition() override;

    const std::string& Key() const { return m_Key; }
    // The test against the blackboard now.
    bool IsConditionMet() const;
    bool IsObserving() const { return m_Observer != 0; }

protected:
    void DoStart() override;
    void DoStop() override;
    void DoChildStopped(Node& child, bool success) override;
    void onParentCompositeStopped(Composite& composite) override;

private:
    void startObserving();
    void stopObserving();
    void onValueChanged();
    void finish(bool success);
    bool watchesAfterEnd() const;

    std::string m_Key;
    Operator m_Operator;
    Core::Object m_Value;
    Stops m_Stops;
    Blackboard::ObserverId m_Observer = 0;
    std::shared_ptr<Blackboard> m_Observed; // the blackboard the observer is on
};

} // namespace Platform::BehaviourTree
