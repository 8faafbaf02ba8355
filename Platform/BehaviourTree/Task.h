// Task: a leaf of a behaviour tree, the base of the nodes that do the work (find a path, move,
// attack, wait). A task overrides DoStart (and DoStop when it can be interrupted) and ends with
// Stopped(success), from DoStart itself or later from a timer or a callback.
#pragma once

#include "Platform/BehaviourTree/Node.h"

namespace Platform::BehaviourTree {

class Task : public Node
{
public:
    using Node::Node;

    // Stopped is open to tasks: they report their own result.
    using Node::Stopped;
};

} // namespace Platform::BehaviourTree
