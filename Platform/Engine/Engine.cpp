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
#include "Platform/Engine/UpdateList.h"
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
    bool ShuttingDown = false;
    bool RunningFrameEnd = false; // deferred scene loads under way
    Engine::Stage Stage = Engine::Stage::Idle;
    bool Dirty = true;
    uint64_t HierarchyVersion = 0; // not reset by Shutdown: it only grows
    uint64_t SceneChangeVersion = 0;
    // The lists hold their components, which keeps them valid for the whole dispatch even when a
    // callback destroys them; the per-call check of isActiveAndEnabled skips those.
    UpdateList Updates{UpdateList::Callback::Update};
    UpdateList LateUpdates{UpdateList::Callback::LateUpdate};
    // Components whose place in the lists may have changed since the last Update stage, each once.
    // Weak: the queue must not keep a destroyed component (and what it holds) alive; one that is
    // listed is held by its list, so one that expired has nothing left to undo.
    std::vector<std::weak_ptr<Core::RefObject>> ListChanges;
    // The live ones of ListChanges while they are applied (kept for its capacity).
    std::vector<std::shared_ptr<Component>> ListBatch;
    std::vector<std::shared_ptr<Component>> StartQueue;
    std::vector<std::shared_ptr<Component>> StartBatch;
    std::vector<PendingObject> DestroyObjects;
    std::vector<PendingObject> DestroyObjectsBatch;
    std::vector<PendingComponent> DestroyComponents;
    std::vector<PendingComponent> DestroyComponentsBatch;
    CallbackList<> InputHooks;
    CallbackList<> LateHooks;
};

// Never destroyed: objects that outlive the engine (held by statics at exit) still report their
// components to it from their destructors.
EngineState& state()
{
    static EngineState* s = new EngineState;
    return *s;
}

void logFailure(const Component& component, const char* callback, std::exception_ptr error)
{
    detail::LogCallbackFailure(std::string(callback) + " of " + component.ToString(), std::move(error));
}

// Queued changes above this share of the listed entries (plus a floor) cost more one by one than
// a walk of the hierarchy.
constexpr size_t kRebuildFloor = 64;
constexpr size_t kRebuildShare = 8;

} // namespace

void Engine::markDirty()
{
    auto& s = state();
    s.Dirty = true;
    ++s.HierarchyVersion;
    s.SceneChangeVersion = s.HierarchyVersion;
}

void Engine::hierarchyChanged()
{
    ++state().HierarchyVersion;
}

uint64_t Engine::hierarchyVersion()
{
    return state().HierarchyVersion;
}

uint64_t Engine::sceneChangeVersion()
{
    return state().SceneChangeVersion;
}

void Engine::listChanged(Component& component)
{
    // Every change that reaches the lists changes the tree, updating components or not.
    ++state().HierarchyVersion;
    queueListChange(component);
}

void Engine::queueListChange(Component& component)
{
    if (component.m_ListChangeQueued || (!component.m_Traits.WantsUpdate && !component.m_Traits.WantsLateUpdate)) {
        return;
    }
    component.m_ListChangeQueued = true;
    state().ListChanges.push_back(component.weak_from_this());
}

void Engine::forgetListChanges()
{
    auto& s = state();
    for (const auto& queued : s.ListChanges) {
        if (auto c = std::static_pointer_cast<Component>(queued.lock())) {
            c->m_ListChangeQueued = false;
            c->m_ListMoved = false;
        }
    }
    s.ListChanges.clear();
}

void Engine::listMoved(GameObject& object)
{
    ++state().HierarchyVersion;
    object.noteTreeChange();
    // Depth first with an explicit stack: a deep hierarchy must not exhaust the call stack.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* node = stack.back();
        stack.pop_back();
        for (const auto& c : node->m_Components) {
            if (c->listed()) {
                c->m_ListMoved = true;
                listChanged(*c);
            }
        }
        for (const auto& child : node->m_Children) {
            stack.push_back(child.get());
        }
    }
}

bool Engine::defersImmediateWork()
{
    const auto& s = state();
    return s.InFrame && !s.RunningFrameEnd;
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

bool Engine::IsShuttingDown()
{
    return state().ShuttingDown;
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
    syncLists();
    s.Updates.Dispatch("Update", [](Component* c) { c->Update(); });

    s.Stage = Stage::Continuations;
    try {
        loop.RunContinuations();
    } catch (...) {
        detail::LogCallbackFailure("a task continuation", std::current_exception());
    }

    s.Stage = Stage::LateUpdate;
    s.LateUpdates.Dispatch("LateUpdate", [](Component* c) { c->LateUpdate(); });

    s.Stage = Stage::LateHooks;
    s.LateHooks.Invoke("late hook");

    s.Stage = Stage::Destruction;
    runDestruction();
    runFrameEnd();
}

void Engine::runFrameEnd()
{
    auto& s = state();
    // A load runs with immediate work allowed (it destroys the old scenes at once); what its
    // builder and listeners destroy goes in this frame too. A load asked for from an OnDestroy of
    // that destruction runs next; the bound only stops a scene that keeps asking for another.
    constexpr int kMaxLoads = 16;
    for (int loads = 0; SceneManager::hasPendingLoad(); ++loads) {
        if (loads == kMaxLoads) {
            Core::Log::Error("end of frame: scene loads kept asking for further loads; the rest are dropped");
            SceneManager::dropPendingLoads();
            break;
        }
        {
            s.RunningFrameEnd = true;
            struct Restore
            {
                ~Restore() { state().RunningFrameEnd = false; }
            } restore;
            SceneManager::runPendingLoad();
        }
        runDestruction();
    }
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

void Engine::syncLists()
{
    auto& s = state();
    if (!s.Dirty && s.ListChanges.empty()) {
        return;
    }
    if (s.Dirty || s.ListChanges.size() > kRebuildFloor + (s.Updates.size() + s.LateUpdates.size()) / kRebuildShare) {
        rebuildLists();
        return;
    }
    UpdateList* const lists[] = {&s.Updates, &s.LateUpdates};
    for (const auto& queued : s.ListChanges) {
        if (auto c = std::static_pointer_cast<Component>(queued.lock())) {
            s.ListBatch.push_back(std::move(c));
        }
    }
    s.ListChanges.clear();
    // Every removal first: the insertions search the lists, which must then hold only components
    // at their place.
    for (const auto& c : s.ListBatch) {
        for (UpdateList* list : lists) {
            if (list->Contains(*c) && (c->m_ListMoved || !list->Wants(*c))) {
                list->Remove(*c);
            }
        }
    }
    bool placed = true;
    for (const auto& c : s.ListBatch) {
        for (UpdateList* list : lists) {
            if (placed && !list->Contains(*c) && list->Wants(*c)) {
                placed = list->Insert(c);
            }
        }
        c->m_ListChangeQueued = false;
        c->m_ListMoved = false;
    }
    // May release the last reference to components the lists let go of.
    s.ListBatch.clear();
    if (!placed) {
        // A listed component left the hierarchy without being queued; the hierarchy is the truth.
        rebuildLists();
    }
}

void Engine::rebuildLists()
{
    auto& s = state();
    forgetListChanges();
    s.Updates.Clear();
    s.LateUpdates.Clear();
    auto collect = [&s](auto& self, const GameObject& node) -> void {
        if (!node.m_ActiveInHierarchy) {
            return;
        }
        for (const auto& c : node.m_Components) {
            if (s.Updates.Wants(*c)) {
                s.Updates.Append(c);
            }
            if (s.LateUpdates.Wants(*c)) {
                s.LateUpdates.Append(c);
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
    struct Teardown
    {
        Teardown() { state().ShuttingDown = true; }
        ~Teardown() { state().ShuttingDown = false; }
    } teardown;
    SceneManager::shutdown();
    // Destroying waiting coroutines may release the last references to objects; whatever they
    // still create is destroyed in the second pass.
    Tasks::PlayerLoop::Instance().Reset();
    SceneManager::shutdown();
    s.Updates.Clear();
    s.LateUpdates.Clear();
    forgetListChanges();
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
    return state().Updates.size();
}

} // namespace Platform::Engine
