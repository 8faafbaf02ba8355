// A general argument bag handed to the common forms (toasts, tips, loading views), taken from the
// framework's reference pool and cleared when given back.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/Pool/ReferencePool.h"

#include <functional>

namespace Main::Runtime {

class MessengerInfo : public Platform::Framework::IReference
{
public:
    using Action = std::function<void()>;
    using ActionOneParam = std::function<void(const Platform::Core::Object&)>;
    using ActionTwoParam = std::function<void(const Platform::Core::Object&, const Platform::Core::Object&)>;

    static std::shared_ptr<MessengerInfo> Create()
    {
        return Platform::Framework::ReferencePool::Acquire<MessengerInfo>();
    }

    Platform::Core::Object param1, param2, param3, param4, param5, param6, param7, param8, param9, param10;
    Action action1, action2, action3;
    ActionOneParam actionOneParam1, actionOneParam2, actionOneParam3;
    ActionTwoParam actionTwoParam1, actionTwoParam2, actionTwoParam3;

    void Clear() override { *this = MessengerInfo(); }
};

} // namespace Main::Runtime
