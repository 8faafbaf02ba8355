// BlackboardCondition: a guarded branch that follows a blackboard value.
#include "Platform/BehaviourTree/BlackboardCondition.h"

#include "Platform/BehaviourTree/Composite.h"
#include "Platform/BehaviourTree/Root.h"
#include "Platform/Core/Convert.h"

namespace Platform::BehaviourTree {

namespace {

// Guards a child with a test on one blackboard key and reacts when that key changes. DoStart
// begins observing unless the mode is NONE, then starts the child or fails. A run ends through
// finish, which drops the observer unless a composite above may still be asked to switch branches.
// onValueChanged stops the running child or asks that composite to stop lower-priority siblings.
// An observer kept after the end is released by onParentCompositeStopped or the destructor.
bool stopsSelf(Stops stops)
{
    return stops == Stops::SELF || stops == Stops::BOTH || stops == Stops::IMMEDIATE_RESTART;
}

bool stopsLower(Stops stops)
{
    return stops == Stops::LOWER_PRIORITY || stops == Stops::BOTH || stops == Stops::IMMEDIATE_RESTART ||
           stops == Stops::LOWER_PRIORITY_IMMEDIATE_RESTART;
}

const char* nameOf(Operator op)
{
    switch (op) {
    case Operator::IS_SET:
        return "IsSet";
    case Operator::IS_NOT_SET:
        return "IsNotSet";
    case Operator::IS_EQUAL:
        return "IsEqual";
    case Operator::IS_NOT_EQUAL:
        return "IsNotEqual";
    case Operator::IS_SMALLER:
        return "IsSmaller";
    case Operator::IS_SMALLER_OR_EQUAL:
        return "IsSmallerOrEqual";
    case Operator::IS_GREATER:
        return "IsGreater";
    case Operator::IS_GREATER_OR_EQUAL:
        return "IsGreaterOrEqual";
    }
    return "?";
}

} // namespace

// The base is built before the members, so the name copies the key before m_Key takes it by move.
BlackboardCondition::BlackboardCondition(std::string key, Operator op, Core::Object value, Stops stops,
                                         std::shared_ptr<Node> decoratee)
    : Decorator(std::string("BlackboardCondition(") + key + " " + nameOf(op) + ")", std::move(decoratee)),
      m_Key(std::move(key)), m_Operator(op), m_Value(std::move(value)), m_Stops(stops)
{
}

BlackboardCondition::~BlackboardCondition()
{
    stopObserving();
}

bool BlackboardCondition::IsConditionMet() const
{
    const Blackboard& board = blackboard();
    switch (m_Operator) {
    case Operator::IS_SET:
        return board.IsSet(m_Key);
    case Operator::IS_NOT_SET:
        return !board.IsSet(m_Key);
    case Operator::IS_EQUAL:
        // The IsSet test keeps an unset key apart from one holding null, since Get returns null
        // for both. An unset key therefore fails IS_EQUAL and meets IS_NOT_EQUAL, whatever m_Value
        // is.
        return board.IsSet(m_Key) && board.Get(m_Key) == m_Value;
    case Operator::IS_NOT_EQUAL:
        return !board.IsSet(m_Key) || !(board.Get(m_Key) == m_Value);
    default:
        break;
    }
    const Core::Object current = board.Get(m_Key);
    // Without two numbers every ordering test fails, so IS_SMALLER and IS_GREATER_OR_EQUAL are not
    // opposites: an unset key fails both.
    if (!current.IsNumber() || !m_Value.IsNumber()) {
        return false;
    }
    const double a = Core::Convert::ToDouble(current);
    const double b = Core::Convert::ToDouble(m_Value);
    switch (m_Operator) {
    case Operator::IS_SMALLER:
        return a < b;
    case Operator::IS_SMALLER_OR_EQUAL:
        return a <= b;
    case Operator::IS_GREATER:
        return a > b;
    case Operator::IS_GREATER_OR_EQUAL:
        return a >= b;
    default:
        return false;
    }
}

void BlackboardCondition::DoStart()
{
    // Observing starts before the test, so that a condition failing here can still watch for its
    // value and ask for its turn later.
    if (m_Stops != Stops::NONE) {
        startObserving();
    }
    if (!IsConditionMet()) {
        finish(false);
        return;
    }
    m_Decoratee->Start();
}

void BlackboardCondition::DoStop()
{
    // With no child running, no child result will arrive to end this node, so it finishes itself.
    if (m_Decoratee->IsActive()) {
        m_Decoratee->Stop();
    } else {
        finish(false);
    }
}

void BlackboardCondition::DoChildStopped(Node& /*child*/, bool success)
{
    finish(success);
}

// Only a composite can stop siblings, so without one among the ancestors an observer kept after
// the end would have nothing to do.
bool BlackboardCondition::watchesAfterEnd() const
{
    if (!stopsLower(m_Stops)) {
        return false;
    }
    for (Container* up = ParentNode(); up != nullptr; up = up->ParentNode()) {
        if (dynamic_cast<Composite*>(up) != nullptr) {
            return true;
        }
    }
    return false;
}

void BlackboardCondition::finish(bool success)
{
    // A condition that can stop lower-priority siblings keeps watching until its composite stops.
    if (!watchesAfterEnd()) {
        stopObserving();
    }
    Stopped(success);
}

void BlackboardCondition::onParentCompositeStopped(Composite& /*composite*/)
{
    if (!IsActive()) {
        stopObserving();
    }
}

void BlackboardCondition::startObserving()
{
    auto board = RootNode()->SharedBlackboard();
    // A restart reuses the observer kept from the previous run; if the root's blackboard has
    // changed, the old observer is removed and a new one added.
    if (m_Observer != 0 && m_Observed == board) {
        return;
    }
    stopObserving();
    // The weak reference keeps the blackboard from owning the node, and the lock in the callback
    // holds the node alive while it reacts.
    std::weak_ptr<Node> weak = weak_from_this();
    m_Observed = board;
    m_Observer = board->AddObserver(m_Key, [weak](Blackboard::Change, const Core::Object&) {
        if (auto self = std::static_pointer_cast<BlackboardCondition>(weak.lock())) {
            self->onValueChanged();
        }
    });
}

void BlackboardCondition::stopObserving()
{
    if (m_Observer != 0) {
        m_Observed->RemoveObserver(m_Observer);
        m_Observer = 0;
        m_Observed.reset();
    }
}

void BlackboardCondition::onValueChanged()
{
    if (m_Observer == 0 || RootNode() == nullptr) {
        return;
    }
    // Reads the value as it is now, not as it was when the change was queued. If 1 and then 5 are
    // set before one delivery, a test for greater than 3 passes on both calls.
    const bool met = IsConditionMet();
    if (IsActive()) {
        if (!met && stopsSelf(m_Stops)) {
            Stop();
        }
        return;
    }
    if (!met || !stopsLower(m_Stops)) {
        return;
    }
    // The child of the nearest composite on the way up is the branch that asks to run.
    Node* branch = this;
    // A composite deals in its direct children: with a composite over decorator A over this
    // condition, the loop ends with A as the branch.
    Container* up = ParentNode();
    while (up != nullptr && dynamic_cast<Composite*>(up) == nullptr) {
        branch = up;
        up = up->ParentNode();
    }
    // An inactive composite has no running sibling to stop.
    if (auto* composite = dynamic_cast<Composite*>(up); composite != nullptr && composite->IsActive()) {
        const bool immediate =
            m_Stops == Stops::IMMEDIATE_RESTART || m_Stops == Stops::LOWER_PRIORITY_IMMEDIATE_RESTART;
        composite->StopLowerPriorityChildrenForChild(*branch, immediate);
    }
}

} // namespace Platform::BehaviourTree
