// Application: process-level state and notifications: whether the engine is running, the quit
// request the main loop reads, and the platform's low-memory, focus and pause notices.
#pragma once

#include "Platform/Engine/CallbackList.h"

#include <functional>

namespace Platform::Engine {

class Application
{
public:
    // True from Engine::Start until Engine::Shutdown.
    static bool isPlaying();

    // Asks the main loop to stop after the current frame; Engine::Run stops then.
    static void Quit();
    static bool quitRequested();

    static bool isFocused();
    static bool isPaused();

    // Low memory: listeners run in order (caches, pools drop what they can).
    static CallbackId AddLowMemoryListener(std::function<void()> listener, int order = 0);
    static bool RemoveLowMemoryListener(CallbackId id);

    // Called by the platform backend (and tests). Focus and pause are forwarded to
    // OnApplicationFocus / OnApplicationPause of every active and enabled component, in
    // hierarchy order, each time they are called.
    static void NotifyLowMemory();
    static void NotifyFocus(bool hasFocus);
    static void NotifyPause(bool paused);

private:
    friend class Engine;
    static void setPlaying(bool playing);
    static void reset();
};

} // namespace Platform::Engine
