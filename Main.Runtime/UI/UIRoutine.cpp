// UI routines stepped at the end of each frame.
#include "Main.Runtime/UI/UIRoutine.h"

#include "Platform/Engine/Engine.h"

namespace Main::Runtime {

UIRoutine::UIRoutine(Key, Step step, std::weak_ptr<Platform::Engine::GameObject> owner, bool hasOwner)
    : m_Step(std::move(step)), m_Owner(std::move(owner)), m_HasOwner(hasOwner)
{
}

// The hook keeps the routine alive while it is scheduled, so a routine is only destroyed once its
// hook is gone (removed, or dropped with every hook when the engine shuts down): nothing to undo.
UIRoutine::~UIRoutine() = default;

std::shared_ptr<UIRoutine> UIRoutine::Start(Step step, std::weak_ptr<Platform::Engine::GameObject> owner)
{
    const bool hasOwner = !owner.expired();
    auto routine = std::make_shared<UIRoutine>(Key{}, std::move(step), std::move(owner), hasOwner);
    routine->m_Running = true;
    if (!routine->m_Step || !routine->m_Step()) {
        routine->m_Running = false;
        return routine;
    }
    // A routine stopped by its own first step stays stopped.
    if (!routine->m_Running) {
        return routine;
    }
    // The hook holds the routine, so one that nobody else keeps still runs to its end.
    std::shared_ptr<UIRoutine> self = routine;
    routine->m_Hook = Platform::Engine::Engine::AddLateHook([self]() { self->onEndOfFrame(); }, kEndOfFrameOrder);
    return routine;
}

void UIRoutine::Stop()
{
    m_Running = false;
    if (m_Hook != 0) {
        const auto hook = m_Hook;
        m_Hook = 0;
        // Removing the hook drops its copy of the routine; keep this one alive until we return.
        auto keep = shared_from_this();
        Platform::Engine::Engine::RemoveHook(hook);
    }
}

void UIRoutine::onEndOfFrame()
{
    auto keep = shared_from_this();
    if (!m_Running) {
        Stop();
        return;
    }
    if (m_HasOwner && !Platform::Engine::IsAlive(m_Owner)) {
        Stop();
        return;
    }
    bool again = false;
    try {
        again = m_Step();
    } catch (...) {
        Stop();
        throw; // the late-hook dispatch logs it
    }
    if (!again) {
        Stop();
    }
}

} // namespace Main::Runtime
