// Engine: the frame loop, the cached update lists, the start queue and end-of-frame destruction.
#include "Platform/Engine/Engine.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Application.h"
#include "Platform/Engine/Component.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Input/Input.h"
#include "Platform/Engine/SceneManager.h"
#include "Platform/Engine/Screen.h"
#include "Platform/Engine/Time.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <stdexcept>

namespace Platform::Engine {

namespace {

struct PendingObject
{
    std::shared_ptr<GameObject> Object;
    double Due; // Time::time() at which it goes
};

struct PendingComponent
{
    std::shared_ptr<Component> Target;
    double Due;
};

struct EngineState
{
    bool Started = false;
    bool InFrame = false;
    Engine::Stage Stage = Engine::Stage::Idle;
    bool Dirty = true;
    uint64_t HierarchyVersion = 0; // not reset by Shutdown: it only grows
    // Holding the components keeps them valid for the whole dispatch, even when a callback
    // destroys them; the per-call check of isActiveAndEnabled skips those.
    std::vector<std::shared_ptr<Component>> UpdateList;
    std::vector<std::shared_ptr<Component>> LateUpdateList;
    std::vector<std::shared_ptr<Component>> StartQueue;
    std::vector<std::shared_ptr<Component>> StartBatch;
    std::vector<PendingObject> DestroyObjects;
    std::vector<PendingObject> DestroyObjectsBatch;
    std::vector<PendingComponent> DestroyComponents;
    std::vector<PendingComponent> DestroyComponentsBatch;
    CallbackList<> InputHooks;
    CallbackList<> LateHooks;
};

EngineState& state()
{
    static EngineState s;
    return s;
}

void logFailure(const Component& component, const char* callback, std::exception_ptr error)
{
    detail::LogCallbackFailure(std::string(callback) + " of " + component.ToString(), std::move(error));
}

// The hot loop. The try block sits outside the loop so the loop body stays a flag test and a
// virtual call; a throwing component is logged and the loop resumes after it.
template <typename Call> void dispatch(const std::vector<std::shared_ptr<Component>>& list, const char* what, Call call)
{
    const size_t count = list.size();
    size_t i = 0;
    while (i < count) {
        try {
            for (; i < count; ++i) {
                Component* c = list[i].get();
                if (c->isActiveAndEnabled()) {
                    call(c);
                }
            }
        } catch (...) {
            logFailure(*list[i], what, std::current_exception());
            ++i;
        }
    }
}

} // namespace

void Engine::markDirty()
{
    auto& s = state();
    s.Dirty = true;
    ++s.HierarchyVersion;
}

uint64_t Engine::hierarchyVersion()
{
    return state().HierarchyVersion;
}

void Engine::queueStart(std::shared_ptr<Component> component)
{
    state().StartQueue.push_back(std::move(component));
}

void Engine::queueDestroy(std::shared_ptr<GameObject> object, float delaySeconds)
{
    const double delay = delaySeconds > 0.0f ? delaySeconds : 0.0;
    state().DestroyObjects.push_back({std::move(object), Time::time() + delay});
}

void Engine::queueDestroy(std::shared_ptr<Component> component, float delaySeconds)
{
    const double delay = delaySeconds > 0.0f ? delaySeconds : 0.0;
    state().DestroyComponents.push_back({std::move(component), Time::time() + delay});
}

void Engine::invoke(Component& component, const char* callback, void (Component::*method)())
{
    try {
        (component.*method)();
    } catch (...) {
        logFailure(component, callback, std::current_exception());
    }
}

void Engine::Start(std::unique_ptr<IClockSource> clock)
{
    auto& s = state();
    if (s.Started) {
        throw std::logic_error("Engine::Start: the engine is already started");
    }
    Tasks::PlayerLoop::Instance().MarkMainThread();
    Time::setClockSource(clock ? std::move(clock) : std::make_unique<FixedStepClock>());
    Tasks::PlayerLoop::Instance().SetClock(Time::frameClock());
    Application::setPlaying(true);
    s.Started = true;
}

bool Engine::IsStarted()
{
    return state().Started;
}

void Engine::StepFrame()
{
    auto& s = state();
    if (!s.Started) {
        throw std::logic_error("Engine::StepFrame: the engine is not started (call Engine::Start first)");
    }
    if (s.InFrame) {
        throw std::logic_error("Engine::StepFrame: called from inside a frame");
    }
    s.InFrame = true;
    struct FrameEnd
    {
        ~FrameEnd()
        {
            state().InFrame = false;
            state().Stage = Stage::Idle;
        }
    } frameEnd;
    auto& loop = Tasks::PlayerLoop::Instance();

    // The clocks advance before input, so input handlers already see this frame's time.
    Time::beginFrame();
    loop.SetClock(Time::frameClock());

    s.Stage = Stage::Input;
    // Events queued between frames apply first; the hooks (script runner, UI routing) follow.
    Input::beginFrame(Time::unscaledDeltaTime());
    s.InputHooks.Invoke("input hook");

    s.Stage = Stage::Update;
    runStarts();
    if (s.Dirty) {
        rebuildLists();
    }
    dispatch(s.UpdateList, "Update", [](Component* c) { c->Update(); });

    s.Stage = Stage::Continuations;
    try {
        loop.RunContinuations();
    } catch (...) {
        detail::LogCallbackFailure("a task continuation", std::current_exception());
    }

    s.Stage = Stage::LateUpdate;
    dispatch(s.LateUpdateList, "LateUpdate", [](Component* c) { c->LateUpdate(); });

    s.Stage = Stage::LateHooks;
    s.LateHooks.Invoke("late hook");

    s.Stage = Stage::Destruction;
    runDestruction();
}

void Engine::runStarts()
{
    auto& s = state();
    // Starts may enable further components; they start in this same pass, so every component
    // in the lists built next has started.
    while (!s.StartQueue.empty()) {
        s.StartBatch.swap(s.StartQueue);
        for (const auto& c : s.StartBatch) {
            c->m_StartQueued = false;
            if (c->m_Started || !c->m_ActiveAndEnabled) {
                continue;
            }
            c->m_Started = true;
            invoke(*c, "Start", &Component::Start);
        }
        s.StartBatch.clear();
    }
}

void Engine::rebuildLists()
{
    auto& s = state();
    s.UpdateList.clear();
    s.LateUpdateList.clear();
    auto collect = [&s](auto& self, const GameObject& node) -> void {
        if (!node.m_ActiveInHierarchy) {
            return;
        }
        for (const auto& c : node.m_Components) {
            if (c->m_ActiveAndEnabled) {
                if (c->m_Traits.WantsUpdate) {
                    s.UpdateList.push_back(c);
                }
                if (c->m_Traits.WantsLateUpdate) {
                    s.LateUpdateList.push_back(c);
                }
            }
        }
        for (const auto& child : node.m_Children) {
            self(self, *child);
        }
    };
    for (const auto& scene : SceneManager::GetScenesInSearchOrder()) {
        for (const auto& root : scene->GetRootGameObjects()) {
            collect(collect, *root);
        }
    }
    s.Dirty = false;
}

void Engine::runDestruction()
{
    auto& s = state();
    const double now = Time::time();
    // Destroy requests made by OnDestroy callbacks that are already due go in this frame too.
    for (;;) {
        bool any = false;
        s.DestroyComponentsBatch.swap(s.DestroyComponents);
        for (auto& pending : s.DestroyComponentsBatch) {
            if (pending.Due <= now) {
                any = true;
                GameObject::destroyComponentNow(std::move(pending.Target));
            } else {
                s.DestroyComponents.push_back(std::move(pending));
            }
        }
        s.DestroyComponentsBatch.clear();
        s.DestroyObjectsBatch.swap(s.DestroyObjects);
        for (auto& pending : s.DestroyObjectsBatch) {
            if (pending.Due <= now) {
                any = true;
                GameObject::destroyNow(std::move(pending.Object));
            } else {
                s.DestroyObjects.push_back(std::move(pending));
            }
        }
        s.DestroyObjectsBatch.clear();
        if (!any) {
            break;
        }
    }
}

int64_t Engine::Run(int64_t frames)
{
    int64_t run = 0;
    while (run < frames && !Application::quitRequested()) {
        StepFrame();
        ++run;
    }
    return run;
}

void Engine::Shutdown()
{
    auto& s = state();
    if (s.InFrame) {
        throw std::logic_error("Engine::Shutdown: called from inside a frame");
    }
    SceneManager::shutdown();
    // Destroying waiting coroutines may release the last references to objects; whatever they
    // still create is destroyed in the second pass.
    Tasks::PlayerLoop::Instance().Reset();
    SceneManager::shutdown();
    s.UpdateList.clear();
    s.LateUpdateList.clear();
    s.StartQueue.clear();
    s.DestroyObjects.clear();
    s.DestroyComponents.clear();
    s.InputHooks.Clear();
    s.LateHooks.Clear();
    s.Dirty = true;
    s.Started = false;
    Time::reset();
    Application::reset();
    Input::reset();
    Screen::reset();
}

void Engine::AdvanceRealtime(double seconds)
{
    Time::clockSource().Advance(seconds);
}

CallbackId Engine::AddInputHook(std::function<void()> hook, int order)
{
    return state().InputHooks.Add(std::move(hook), order);
}

CallbackId Engine::AddLateHook(std::function<void()> hook, int order)
{
    return state().LateHooks.Add(std::move(hook), order);
}

bool Engine::RemoveHook(CallbackId id)
{
    return state().InputHooks.Remove(id) || state().LateHooks.Remove(id);
}

Engine::Stage Engine::stage()
{
    return state().Stage;
}

size_t Engine::UpdateTargetCount()
{
    return state().UpdateList.size();
}

} // namespace Platform::Engine
