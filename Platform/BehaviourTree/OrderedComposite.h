// OrderedComposite: what the selector, the sequence and the random selector share. They walk
// their children in an order (the list's, or a shuffle at each start) and differ only in which
// result of a child ends the walk: a selector ends on the first success (succeeding), a sequence
// on the first failure (failing); a walk past the last child ends with the other result.
#pragma once

#include "Platform/BehaviourTree/Composite.h"

#include <vector>

namespace Platform::BehaviourTree {

class OrderedComposite : public Composite
{
public:
    OrderedComposite(std::string name, std::vector<std::shared_ptr<Node>> children, bool endsOn);

    void StopLowerPriorityChildrenForChild(Node& child, bool immediateRestart) override;

protected:
    void DoStart() override;
    void DoStop() override;
    void DoChildStopped(Node& child, bool success) override;
    // The order of this run; the list's by default.
    virtual void order(std::vector<size_t>& order);

private:
    void next();

    bool m_EndsOn; // the child result that ends the walk (and becomes the composite's)
    std::vector<size_t> m_Order;
    int m_Current = -1; // position in m_Order of the running (or last run) child
    // Set while a child is stopped for a condition before it: carry on from that position, or
    // (-2) end the walk with failure.
    int m_Resume = -1;
};

class Selector : public OrderedComposite
{
public:
    explicit Selector(std::vector<std::shared_ptr<Node>> children)
        : OrderedComposite("Selector", std::move(children), true)
    {
    }
};

class Sequence : public OrderedComposite
{
public:
    explicit Sequence(std::vector<std::shared_ptr<Node>> children)
        : OrderedComposite("Sequence", std::move(children), false)
    {
    }
};

// A selector whose children are tried in a fresh random order at every start, drawn from the
// tree clock's random source.
class RandomSelector : public OrderedComposite
{
public:
    explicit RandomSelector(std::vector<std::shared_ptr<Node>> children)
        : OrderedComposite("RandomSelector", std::move(children), true)
    {
    }

protected:
    void order(std::vector<size_t>& order) override;
};

} // namespace Platform::BehaviourTree
