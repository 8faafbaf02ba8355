// Event ids of the common assembly. Only the preload notice is sent; the game's own ids are
// HotfixGamePlay::EventName.
#pragma once

#include <cstdint>

namespace HotfixCommon {

struct EventName
{
    // An entity whose id is 10001 or more was shown (payload: the boxed entity id).
    static constexpr uint32_t EVENT_CS_PRELOAD_SUCCESS = 4;
};

} // namespace HotfixCommon
