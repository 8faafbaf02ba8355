// Decorator: a node over exactly one child (the root, services, conditions).
#pragma once

#include "Platform/BehaviourTree/Node.h"

#include <memory>
#include <stdexcept>

namespace Platform::BehaviourTree {

// Keeps the two-way link with a single child and passes the root and composite stop notices
// through to it, while starting and stopping the child and reacting to its end are left to the
// derived class.
class Decorator : public Container
{
public:
    // Throws std::invalid_argument for a null child.
    Decorator(std::string name, std::shared_ptr<Node> decoratee)
        : Container(std::move(name)), m_Decoratee(std::move(decoratee))
    {
        // Checked once here, so the other methods use m_Decoratee without a test.
        if (!m_Decoratee) {
            throw std::invalid_argument("behaviour tree: decorator '" + Name() + "' needs a child");
        }
        m_Decoratee->SetParent(this);
    }
    ~Decorator() override { m_Decoratee->SetParent(nullptr); }

    const std::shared_ptr<Node>& Decoratee() const { return m_Decoratee; }

    void SetRoot(Root* root) override
    {
        Node::SetRoot(root);
        m_Decoratee->SetRoot(root);
    }
    void ParentCompositeStopped(Composite& composite) override
    {
        onParentCompositeStopped(composite);
        // The notice travels down nested decorators and ends at the first node that keeps Node's
        // version, which only runs its own hook.
        m_Decoratee->ParentCompositeStopped(composite);
    }

protected:
    std::shared_ptr<Node> m_Decoratee;
};

} // namespace Platform::BehaviourTree
