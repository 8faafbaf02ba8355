// The main-thread dispatcher.
#include "HotfixFramework.Runtime/Dispatcher/MainThreadDispatcherComponent.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <stdexcept>

namespace HotfixFramework::Runtime {

namespace {

Platform::Tasks::Task<void> actionWrapper(std::function<void()> action)
{
    action();
    co_await Platform::Tasks::NextFrame();
}

} // namespace

std::recursive_mutex& MainThreadDispatcherComponent::queueLock()
{
    static std::recursive_mutex m;
    return m;
}

std::deque<std::function<void()>>& MainThreadDispatcherComponent::queue()
{
    static std::deque<std::function<void()>> q;
    return q;
}

std::weak_ptr<MainThreadDispatcherComponent>& MainThreadDispatcherComponent::instance()
{
    static std::weak_ptr<MainThreadDispatcherComponent> i;
    return i;
}

void MainThreadDispatcherComponent::Enqueue(Routine routine)
{
    std::lock_guard lock(queueLock());
    queue().push_back([routine = std::move(routine)] { routine().Forget(); });
}

void MainThreadDispatcherComponent::Enqueue(std::function<void()> action)
{
    Enqueue(Routine([action = std::move(action)] { return actionWrapper(action); }));
}

Platform::Tasks::Task<bool> MainThreadDispatcherComponent::EnqueueAsync(std::function<void()> action)
{
    Platform::Tasks::TaskCompletionSource<bool> source;
    Enqueue(std::function<void()>([source, action = std::move(action)]() mutable {
        try {
            action();
            source.TrySetResult(true);
        } catch (...) {
            source.TrySetException(std::current_exception());
        }
    }));
    return source.GetTask();
}

bool MainThreadDispatcherComponent::Exists()
{
    return Platform::Engine::IsAlive(instance().lock());
}

std::shared_ptr<MainThreadDispatcherComponent> MainThreadDispatcherComponent::Instance()
{
    if (!Exists()) {
        throw std::runtime_error("Could not find the PlexoMainThreadDispatcher object. Please ensure you have added "
                                 "the MainThreadExecutor Prefab to your scene.");
    }
    return instance().lock();
}

void MainThreadDispatcherComponent::Awake()
{
    // Not registered with the framework (the base's registration is skipped on purpose); the
    // first live dispatcher is the instance.
    if (!Exists()) {
        instance() = std::static_pointer_cast<MainThreadDispatcherComponent>(shared_from_this());
    }
}

void MainThreadDispatcherComponent::Update()
{
    // The lock is held for the whole drain: another thread that enqueues meanwhile waits and its
    // work runs in the next frame; work the main thread enqueues now runs in this drain.
    std::lock_guard lock(queueLock());
    while (!queue().empty()) {
        auto item = std::move(queue().front());
        queue().pop_front();
        item();
    }
}

void MainThreadDispatcherComponent::OnDestroy()
{
    // Only the instance itself gives the place up; destroying a second dispatcher leaves it.
    if (instance().lock().get() == this) {
        instance().reset();
    }
    FrameworkComponent::OnDestroy();
}

} // namespace HotfixFramework::Runtime
