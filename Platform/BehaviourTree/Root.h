// Root: the top of a behaviour tree. It carries the tree's blackboard and clock, starts its child
// when started, and restarts it at the clock's next update whenever it ends, until the root is
// stopped; a stopped root ends once its child has (with the child's result).
#pragma once

#include "Platform/BehaviourTree/Blackboard.h"
#include "Platform/BehaviourTree/Clock.h"
#include "Platform/BehaviourTree/Decorator.h"

#include <memory>

namespace Platform::BehaviourTree {

class Root : public Decorator
{
public:
    // Throws std::invalid_argument for a null child or blackboard.
    Root(std::shared_ptr<Blackboard> blackboard, std::shared_ptr<Node> mainNode);
    ~Root() override;

    Blackboard& RootBlackboard() const { return *m_Blackboard; }
    const std::shared_ptr<Blackboard>& SharedBlackboard() const { return m_Blackboard; }
    Clock& RootClock() const { return m_Blackboard->clock(); }

    // Binds the tree to another blackboard (the tree's clock is the blackboard's). Throws
    // std::logic_error while the tree runs, std::invalid_argument for null.
    void SetBlackboard(std::shared_ptr<Blackboard> blackboard);
    // Moves the tree (its blackboard) to another clock. Throws std::logic_error while it runs.
    void SetClock(Clock& clock);

    // Called when the root itself ends (after Stop); for owners that wait for it.
    std::function<void(bool)> OnStopped;

protected:
    void DoStart() override;
    void DoStop() override;
    void DoChildStopped(Node& child, bool success) override;
    void Stopped(bool success) override;

private:
    void cancelRestart();

    std::shared_ptr<Blackboard> m_Blackboard;
    TimerId m_Restart = 0;
};

} // namespace Platform::BehaviourTree
