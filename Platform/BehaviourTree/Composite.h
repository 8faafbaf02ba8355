// Composite: a node over an ordered list of children (selector, sequence, random selector). The
// children are tried one at a time in the composite's order; a condition among them that turns
// true while a child after it runs asks the composite to stop that child
// (StopLowerPriorityChildrenForChild) and, for an immediate restart, to go on from the condition.
#pragma once

#include "Platform/BehaviourTree/Node.h"

#include <memory>
#include <vector>

namespace Platform::BehaviourTree {

class Composite : public Container
{
public:
    // Throws std::invalid_argument for an empty list or a null child.
    Composite(std::string name, std::vector<std::shared_ptr<Node>> children);
    ~Composite() override;

    const std::vector<std::shared_ptr<Node>>& Children() const { return m_Children; }

    void SetRoot(Root* root) override;

    // `child` is one of the children (or holds the condition that asks). Stops the running child
    // that comes after it in the present order; with `immediateRestart` the composite then
    // carries on from `child`, otherwise it ends as that stopped child's result makes it end.
    virtual void StopLowerPriorityChildrenForChild(Node& child, bool immediateRestart) = 0;

protected:
    // Tells every child that this composite stopped, then reports to the parent.
    void Stopped(bool success) override;

    std::vector<std::shared_ptr<Node>> m_Children;
};

} // namespace Platform::BehaviourTree
