// SharedClock: the one clock the world scene's trees share, ticked by the engine's frame.
// AttachToEngine hooks it into the running engine (call it again after an engine restart; a
// second call replaces the first hooks): the timers advance by the frame's scaled time in an input
// hook after input routing and the physics step, so trees see this frame's contacts before the
// components' Update; the end-of-frame callbacks run in a late hook after drawing.
#pragma once

#include "Platform/BehaviourTree/Clock.h"

namespace Platform::BehaviourTree {

class SharedClock
{
public:
    // Input-hook order of the timers (UI routing is 100, the physics step 200).
    static constexpr int kUpdateOrder = 300;
    // Late-hook order of the end-of-frame callbacks (after every other late hook).
    static constexpr int kEndOfFrameOrder = 2'000'000;

    static Clock& Instance();
    static void AttachToEngine();
    static void DetachFromEngine();
    static bool IsAttached();
};

} // namespace Platform::BehaviourTree
