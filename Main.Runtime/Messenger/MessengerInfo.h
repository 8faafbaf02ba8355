// A general argument bag handed to the common forms (toasts, tips, loading views), taken from the
// framework's reference pool and cleared when given back.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Framework/Pool/ReferencePool.h"

#include <functional>

namespace Main::Runtime {

// A reference object as well, so that it travels inside an Object as a form's user data.
class MessengerInfo : public Platform::Core::RefObject, public Platform::Framework::IReference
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

    void Clear() override
    {
        const MessengerInfo empty;
        param1 = param2 = param3 = param4 = param5 = param6 = param7 = param8 = param9 = param10 = empty.param1;
        action1 = action2 = action3 = nullptr;
        actionOneParam1 = actionOneParam2 = actionOneParam3 = nullptr;
        actionTwoParam1 = actionTwoParam2 = actionTwoParam3 = nullptr;
    }
};

} // namespace Main::Runtime
