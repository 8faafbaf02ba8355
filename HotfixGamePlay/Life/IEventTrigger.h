// Something that names the event it starts (a place, a character, a quest step); triggering it
// adds that event to a life node.
#pragma once

#include "HotfixCommon/Config/GameEvent.h"

#include <memory>

namespace HotfixGamePlay::Life {

class IEventTrigger
{
public:
    virtual ~IEventTrigger() = default;
    virtual std::shared_ptr<cfg::GameEvent> GetEvent() = 0;
};

} // namespace HotfixGamePlay::Life
