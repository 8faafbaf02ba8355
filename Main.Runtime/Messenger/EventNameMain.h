// The launcher's messenger event ids.
#pragma once

#include <cstdint>

namespace Main::Runtime {

struct EventNameMain
{
    // A text message from the host platform's native side. It has an id of its own: sharing the
    // game-end id would let any native call end a running game behind the game's back.
    static constexpr uint32_t EVENT_NATIVE_CALL_PLEXO = 0x00F00001;
};

} // namespace Main::Runtime
