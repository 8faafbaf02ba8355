// Node and Container: the run states every behaviour-tree node shares.
#include "Platform/BehaviourTree/Node.h"

#include "Platform/BehaviourTree/Root.h"

#include <stdexcept>

namespace Platform::BehaviourTree {

// Moves a node from Inactive to Active, through StopRequested when it is asked to end early, and
// back to Inactive. Start and Stop set the state and hand over to DoStart and DoStop; Stopped
// closes the run and carries the result up through the parent's ChildStopped to DoChildStopped.
// These are plain nested calls, so a node can end before its own Start returns.
void Node::Start()
{
    if (m_State != State::Inactive) {
        throw std::logic_error("behaviour tree: node '" + m_Name + "' started while it runs");
    }
    if (m_Root == nullptr) {
        throw std::logic_error("behaviour tree: node '" + m_Name + "' started outside a tree (no root)");
    }
    // Set before DoStart, which may call Stopped at once, and Stopped throws on an Inactive node.
    m_State = State::Active;
    DoStart();
}

void Node::Stop()
{
    if (m_State != State::Active) {
        return;
    }
    m_State = State::StopRequested;
    DoStop();
}

void Node::Stopped(bool success)
{
    if (m_State == State::Inactive) {
        throw std::logic_error("behaviour tree: node '" + m_Name + "' reported its end while not running");
    }
    // Inactive before the parent hears of it, since the parent may start this node again inside
    // ChildStopped.
    m_State = State::Inactive;
    if (m_Parent != nullptr) {
        m_Parent->ChildStopped(*this, success);
    }
}

Blackboard& Node::blackboard() const
{
    if (m_Root == nullptr) {
        throw std::logic_error("behaviour tree: node '" + m_Name + "' has no root, so no blackboard");
    }
    return m_Root->RootBlackboard();
}

Clock& Node::clock() const
{
    if (m_Root == nullptr) {
        throw std::logic_error("behaviour tree: node '" + m_Name + "' has no root, so no clock");
    }
    return m_Root->RootClock();
}

void Container::ChildStopped(Node& child, bool success)
{
    // StopRequested counts as active, so a container that is stopping still receives its child's
    // result.
    if (!IsActive()) {
        throw std::logic_error("behaviour tree: child '" + child.Name() + "' of '" + Name() +
                               "' ended while its parent does not run");
    }
    DoChildStopped(child, success);
}

} // namespace Platform::BehaviourTree
