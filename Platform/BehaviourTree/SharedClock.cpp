// SharedClock: the shared behaviour-tree clock and its two frame hooks.
#include "Platform/BehaviourTree/SharedClock.h"

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Time.h"

namespace Platform::BehaviourTree {

namespace {

struct Hooks
{
    Engine::CallbackId Update = 0;
    Engine::CallbackId EndOfFrame = 0;
};

Hooks& hooks()
{
    static Hooks h;
    return h;
}

} // namespace

Clock& SharedClock::Instance()
{
    // Never destroyed: trees held by statics may still remove their timers at exit.
    static Clock* clock = new Clock;
    return *clock;
}

void SharedClock::AttachToEngine()
{
    DetachFromEngine();
    hooks().Update = Engine::Engine::AddInputHook([] { Instance().Update(Engine::Time::deltaTime()); }, kUpdateOrder);
    hooks().EndOfFrame = Engine::Engine::AddLateHook([] { Instance().RunEndOfFrame(); }, kEndOfFrameOrder);
}

void SharedClock::DetachFromEngine()
{
    // After an engine shutdown the ids are gone already; removing them then is harmless.
    if (hooks().Update != 0) {
        Engine::Engine::RemoveHook(hooks().Update);
    }
    if (hooks().EndOfFrame != 0) {
        Engine::Engine::RemoveHook(hooks().EndOfFrame);
    }
    hooks() = Hooks{};
}

bool SharedClock::IsAttached()
{
    return hooks().Update != 0;
}

} // namespace Platform::BehaviourTree
