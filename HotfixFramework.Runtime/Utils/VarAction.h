// The framework's variable holding an action (no argument, no result), for passing a callback where
// the framework expects a variable.
#pragma once

#include "Platform/Framework/Pool/ReferencePool.h"
#include "Platform/Framework/Variable/Variable.h"

#include <functional>
#include <memory>

namespace HotfixFramework::Runtime {

class VarAction : public Platform::Framework::Variable<std::function<void()>>
{
public:
    VarAction() = default;

    // The conversion from an action: a variable taken from the reference pool holding `value`.
    // Give it back with Platform::Framework::ReferencePool::Release when done.
    static std::shared_ptr<VarAction> From(std::function<void()> value)
    {
        auto variable = Platform::Framework::ReferencePool::Acquire<VarAction>();
        variable->SetValue(std::move(value));
        return variable;
    }

    // The conversion back to the action.
    operator std::function<void()>() const { return GetValue(); }
};

} // namespace HotfixFramework::Runtime
