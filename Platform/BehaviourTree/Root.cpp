// Root: starts, restarts and stops a behaviour tree.
#include "Platform/BehaviourTree/Root.h"

#include <stdexcept>

namespace Platform::BehaviourTree {

Root::Root(std::shared_ptr<Blackboard> blackboard, std::shared_ptr<Node> mainNode)
    : Decorator("Root", std::move(mainNode)), m_Blackboard(std::move(blackboard))
{
    if (!m_Blackboard) {
        throw std::invalid_argument("behaviour tree: a root needs a blackboard");
    }
    SetRoot(this);
}

Root::~Root()
{
    cancelRestart();
}

void Root::SetBlackboard(std::shared_ptr<Blackboard> blackboard)
{
    if (!blackboard) {
        throw std::invalid_argument("behaviour tree: a root needs a blackboard");
    }
    if (blackboard == m_Blackboard) {
        return;
    }
    if (IsActive()) {
        throw std::logic_error("behaviour tree: the blackboard of a running tree cannot change");
    }
    cancelRestart();
    m_Blackboard = std::move(blackboard);
}

void Root::SetClock(Clock& clock)
{
    if (&clock == &m_Blackboard->clock()) {
        return;
    }
    if (IsActive()) {
        throw std::logic_error("behaviour tree: the clock of a running tree cannot change");
    }
    cancelRestart();
    m_Blackboard->SetClock(clock);
}

void Root::cancelRestart()
{
    if (m_Restart != 0) {
        m_Blackboard->clock().RemoveTimer(m_Restart);
        m_Restart = 0;
    }
}

void Root::DoStart()
{
    m_Decoratee->Start();
}

void Root::DoStop()
{
    if (m_Decoratee->IsActive()) {
        m_Decoratee->Stop();
    } else {
        // Between runs of the child (its restart pending): the root ends now.
        cancelRestart();
        Stopped(false);
    }
}

void Root::DoChildStopped(Node& /*child*/, bool success)
{
    if (IsStopRequested()) {
        Stopped(success);
        return;
    }
    // Restarting at the next update, not at once: a child that ends as soon as it starts must
    // not spin the root inside one call.
    std::weak_ptr<Node> weak = weak_from_this();
    m_Restart = RootClock().AddTimer(0.0, 0.0, 0, [weak] {
        auto self = std::static_pointer_cast<Root>(weak.lock());
        if (!self) {
            return;
        }
        self->m_Restart = 0;
        if (self->CurrentState() == State::Active && !self->m_Decoratee->IsActive()) {
            self->m_Decoratee->Start();
        }
    });
}

void Root::Stopped(bool success)
{
    Node::Stopped(success);
    if (OnStopped) {
        auto callback = OnStopped;
        callback(success);
    }
}

} // namespace Platform::BehaviourTree
