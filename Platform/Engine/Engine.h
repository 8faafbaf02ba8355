// Engine: the frame loop of the headless core. One frame, in this order:
//   1. Time advances (frame count, deltas, clocks) and the task loop gets the new FrameClock;
//   2. input: the events queued since the last frame apply (Input), then the input hooks;
//   3. Update: Start of components due to start, then Update of every active, enabled component;
//   4. task continuations (PlayerLoop::RunContinuations);
//   5. LateUpdate of the same components;
//   6. late hooks (network progress, drawing);
//   7. end of frame: destruction (Destroy requests that are due, DestroyImmediate requests made
//      during the frame), then the scene loads asked for during the frame, in the order asked.
// A scene load or immediate destroy asked for while a frame stage runs waits for its end, so that
// no listener frees the object whose listener list is being walked (a "start game" button).
// Update and LateUpdate run over ordered lists (UpdateList) that follow each change: enabling,
// disabling, adding, destroying, activating or moving an object queues the components concerned,
// and the start of the next Update stage puts each in or out of the lists at its place, so a
// frame's bookkeeping costs what changed, not the scene size (a scene load, or a frame with changes
// to a large share of the lists, rebuilds them from the hierarchy instead). A frame without changes
// allocates nothing. Order within a list: scenes in search order, objects depth first in sibling
// order, components in order. The lists of a frame are the ones of its Update stage: what is
// enabled or added later in the frame is called from the next frame, what is disabled or
// destroyed is skipped from then on.
// Everything in this module is main-thread only; worker threads reach it through the task loop.
#pragma once

#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/ClockSource.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Platform::Engine {

class Component;
class GameObject;

class Engine
{
public:
    enum class Stage
    {
        Idle, // between frames
        Input,
        Update,
        Continuations,
        LateUpdate,
        LateHooks,
        Destruction,
    };

    // Marks the calling thread as the main thread, sets the clock source (default: the headless
    // fixed step) and makes Application::isPlaying true. Throws std::logic_error when started.
    static void Start(std::unique_ptr<IClockSource> clock = nullptr);
    static bool IsStarted();
    // True while Shutdown destroys the scenes (components can tell a teardown from a disable).
    static bool IsShuttingDown();

    // Runs one frame. Throws std::logic_error before Start or from inside a frame.
    static void StepFrame();
    // Runs `frames` frames, or fewer when Application::Quit is called; returns the frames run.
    static int64_t Run(int64_t frames);

    // Destroys every object (survivors too), drops frame hooks, scenes and listeners, resets
    // Time and Application, and resets the task loop. Safe to call when not started.
    static void Shutdown();

    // Moves real time forward (headless clock): realtimeSinceStartup and realtime waits see it.
    static void AdvanceRealtime(double seconds);

    static CallbackId AddInputHook(std::function<void()> hook, int order = 0);
    static CallbackId AddLateHook(std::function<void()> hook, int order = 0);
    static bool RemoveHook(CallbackId id);

    static Stage stage();
    // Components in the Update list as of the last Update stage (tests and diagnostics).
    static size_t UpdateTargetCount();
    // Counts changes to the hierarchy: objects made, destroyed, moved, reordered, activated or
    // deactivated, components enabled, disabled or removed. It only grows (engine restarts
    // included), so what was built from the tree stays good while it is unchanged.
    static uint64_t hierarchyVersion();
    // The hierarchyVersion() of the last scene load or unload (0: none): a change of the whole
    // tree, which the objects' own tree versions leave out.
    static uint64_t sceneChangeVersion();

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;

    // The next Update stage rebuilds the lists from the hierarchy (scene loads and unloads).
    static void markDirty();
    // Counts a change of the tree in hierarchyVersion() (the lists follow through listChanged).
    static void hierarchyChanged();
    // Queues `component` for the lists (its activity changed, or its object moved or went).
    static void listChanged(Component& component);
    // The same for a change of whether it wants its calls (parking), which leaves the tree as it is.
    static void queueListChange(Component& component);
    // The listed components of `object`'s subtree have a new place in frame order.
    static void listMoved(GameObject& object);
    // Drops the queued changes and their marks (a rebuild or a shutdown supersedes them).
    static void forgetListChanges();
    // True while a frame stage runs and immediate work (DestroyImmediate, LoadScene) must wait for
    // the end of the frame; false between frames and while that end-of-frame work runs.
    static bool defersImmediateWork();
    static void runFrameEnd();
    static void runStarts();
    // Applies the queued changes to the lists, or rebuilds them when that is cheaper.
    static void syncLists();
    static void rebuildLists();
    static void runDestruction();
    static void queueStart(std::shared_ptr<Component> component);
    static void queueDestroy(std::shared_ptr<GameObject> object, float delaySeconds);
    static void queueDestroy(std::shared_ptr<Component> component, float delaySeconds);
    // Runs a lifecycle callback, logging what it throws.
    static void invoke(Component& component, const char* callback, void (Component::*method)());
};

} // namespace Platform::Engine
