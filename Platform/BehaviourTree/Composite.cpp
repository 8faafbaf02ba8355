// Composite: children, roots and the stop notice every composite shares.
#include "Platform/BehaviourTree/Composite.h"

#include <stdexcept>

namespace Platform::BehaviourTree {

// Ties a composite to its children for as long as it lives: construction makes it their parent,
// SetRoot hands the root down, and a stop is announced to them before the parent hears of it.
Composite::Composite(std::string name, std::vector<std::shared_ptr<Node>> children)
    : Container(std::move(name)), m_Children(std::move(children))
{
    if (m_Children.empty()) {
        throw std::invalid_argument("behaviour tree: composite '" + Name() + "' needs at least one child");
    }
    for (const auto& child : m_Children) {
        if (!child) {
            throw std::invalid_argument("behaviour tree: composite '" + Name() + "' was given a null child");
        }
        child->SetParent(this);
    }
}

Composite::~Composite()
{
    // Children are shared and can outlive this object, so their plain parent pointer is cleared.
    for (const auto& child : m_Children) {
        child->SetParent(nullptr);
    }
}

void Composite::SetRoot(Root* root)
{
    Node::SetRoot(root);
    for (const auto& child : m_Children) {
        child->SetRoot(root);
    }
}

void Composite::Stopped(bool success)
{
    // The children come first because Node::Stopped calls the parent, which may start this
    // composite again within that call.
    for (const auto& child : m_Children) {
        child->ParentCompositeStopped(*this);
    }
    Node::Stopped(success);
}

} // namespace Platform::BehaviourTree
