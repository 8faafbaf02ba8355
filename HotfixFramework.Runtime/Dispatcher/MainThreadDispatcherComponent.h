// Hands work from any thread to the main thread: actions and routines go into one process-wide
// queue under a lock and run in the component's per-frame drain, in the order they came. The
// dispatcher does not enter the framework's component registry; code reaches it through its
// own static Instance().
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Tasks/Task.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace HotfixFramework::Runtime {

class MainThreadDispatcherComponent : public Platform::Framework::FrameworkComponent
{
public:
    // A routine: work that runs over several frames, started on the main thread.
    using Routine = std::function<Platform::Tasks::Task<void>()>;

    MainThreadDispatcherComponent() : FrameworkComponent(false) {}

    // Appends a routine; its first step runs in the next drain.
    static void Enqueue(Routine routine);
    // Appends a plain action (run as a one-frame routine).
    static void Enqueue(std::function<void()> action);
    // True once the action ran on the main thread; faulted with what it threw.
    static Platform::Tasks::Task<bool> EnqueueAsync(std::function<void()> action);

    static bool Exists();
    // The live dispatcher; throws std::runtime_error when there is none.
    static std::shared_ptr<MainThreadDispatcherComponent> Instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static std::recursive_mutex& queueLock();
    static std::deque<std::function<void()>>& queue();
    static std::weak_ptr<MainThreadDispatcherComponent>& instance();
};

} // namespace HotfixFramework::Runtime
