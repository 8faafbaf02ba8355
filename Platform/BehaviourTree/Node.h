// Node: one step of a behaviour tree. A node is started by its parent, runs for as long as it
// needs (timers on the tree's clock, callbacks), and ends by reporting success or failure to its
// parent with Stopped. Stop asks a running node to end early; it still ends through Stopped,
// at once or later. Container is the base of the nodes that hold others (composites, decorators).
//
// Nodes are shared (make them with std::make_shared): a parent holds its children, a child knows
// its parent and root by plain pointer (the root holds the whole tree). Timers capture weak
// references, so a tree dropped while its timers are pending simply stops hearing them.
#pragma once

#include <memory>
#include <string>

namespace Platform::BehaviourTree {

class Blackboard;
class Clock;
class Composite;
class Container;
class Root;

class Node : public std::enable_shared_from_this<Node>
{
public:
    enum class State
    {
        Inactive,
        Active,
        StopRequested,
    };

    explicit Node(std::string name) : m_Name(std::move(name)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;

    const std::string& Name() const { return m_Name; }
    State CurrentState() const { return m_State; }
    // Running (stop requested or not).
    bool IsActive() const { return m_State != State::Inactive; }
    bool IsStopRequested() const { return m_State == State::StopRequested; }

    // Throws std::logic_error when the node is running or belongs to no root.
    void Start();
    // Nothing when the node is not running or already asked to stop.
    void Stop();

    Root* RootNode() const { return m_Root; }
    Container* ParentNode() const { return m_Parent; }
    // The root's blackboard and clock; throw std::logic_error outside a tree.
    Blackboard& blackboard() const;
    Clock& clock() const;

    // Set by the parent when the tree is put together (containers pass it down).
    virtual void SetRoot(Root* root) { m_Root = root; }
    void SetParent(Container* parent) { m_Parent = parent; }

    // A composite above this node (the nearest one) stopped: conditions that kept watching their
    // key for that composite stop watching. Decorators pass it down.
    virtual void ParentCompositeStopped(Composite& composite) { onParentCompositeStopped(composite); }

protected:
    virtual void DoStart() {}
    virtual void DoStop() {}
    virtual void onParentCompositeStopped(Composite& /*composite*/) {}

    // Ends the run and reports `success` to the parent. Throws std::logic_error when not running.
    virtual void Stopped(bool success);

private:
    std::string m_Name;
    State m_State = State::Inactive;
    Root* m_Root = nullptr;
    Container* m_Parent = nullptr;
};

class Container : public Node
{
public:
    using Node::Node;

    // A child ended its run. Throws std::logic_error when this container is not running.
    void ChildStopped(Node& child, bool success);

protected:
    virtual void DoChildStopped(Node& child, bool success) = 0;
};

} // namespace Platform::BehaviourTree
