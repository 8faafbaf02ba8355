// Application: process state and the platform notifications forwarded to components.
#include "Platform/Engine/Application.h"

#include "Platform/Engine/Component.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/SceneManager.h"

namespace Platform::Engine {

namespace {

// Keeps the process flags and the low-memory listeners in one function-local static that the
// public methods reach through state(). Quit only records a request, which quitRequested reports.
// A low-memory notice runs the registered listeners, while focus and pause notices first store
// their flag and then call the components found by walking the scenes. reset restores the initial
// flags and drops the listeners.
struct ApplicationState
{
    bool Playing = false;
    bool QuitRequested = false;
    bool Focused = true;
    bool Paused = false;
    CallbackList<> LowMemory;
};

ApplicationState& state()
{
    static ApplicationState s;
    return s;
}

// Pre-order walk: an object's own components go in before those of its children. An inactive
// object ends the walk for its whole subtree.
void collectActive(const std::shared_ptr<GameObject>& node, std::vector<std::shared_ptr<Component>>& out)
{
    if (!node->activeInHierarchy()) {
        return;
    }
    for (const auto& c : node->components()) {
        if (c->isActiveAndEnabled()) {
            out.push_back(c);
        }
    }
    for (const auto& child : node->children()) {
        collectActive(child, out);
    }
}

// Calls `notify` on every active and enabled component; the set is taken first, and a component
// disabled by an earlier one's handler is skipped.
template <typename Notify> void forwardToComponents(const char* what, Notify notify)
{
    // Shared pointers keep each target alive even if an earlier handler destroys it, and handlers
    // may change the hierarchy because the walk is already over. A component that becomes active
    // during the calls is not added.
    std::vector<std::shared_ptr<Component>> targets;
    for (const auto& scene : SceneManager::GetScenesInSearchOrder()) {
        for (const auto& root : scene->GetRootGameObjects()) {
            collectActive(root, targets);
        }
    }
    for (const auto& c : targets) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        try {
            notify(*c);
        } catch (...) {
            detail::LogCallbackFailure(std::string(what) + " of " + c->ToString(), std::current_exception());
        }
    }
}

} // namespace

bool Application::isPlaying()
{
    return state().Playing;
}

void Application::Quit()
{
    state().QuitRequested = true;
}

bool Application::quitRequested()
{
    return state().QuitRequested;
}

bool Application::isFocused()
{
    return state().Focused;
}

bool Application::isPaused()
{
    return state().Paused;
}

CallbackId Application::AddLowMemoryListener(std::function<void()> listener, int order)
{
    return state().LowMemory.Add(std::move(listener), order);
}

bool Application::RemoveLowMemoryListener(CallbackId id)
{
    return state().LowMemory.Remove(id);
}

void Application::NotifyLowMemory()
{
    state().LowMemory.Invoke("low-memory listener");
}

void Application::NotifyFocus(bool hasFocus)
{
    // Stored before forwarding, so a handler that asks isFocused() sees the new value.
    state().Focused = hasFocus;
    forwardToComponents("OnApplicationFocus", [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Application::NotifyPause(bool paused)
{
    state().Paused = paused;
    forwardToComponents("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Application::setPlaying(bool playing)
{
    state().Playing = playing;
}

void Application::reset()
{
    auto& s = state();
    s.Playing = false;
    s.QuitRequested = false;
    s.Focused = true;
    s.Paused = false;
    s.LowMemory.Clear();
}

} // namespace Platform::Engine
