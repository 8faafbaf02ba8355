// Tweener: one running animation of a value over time: a delay, a duration, an easing curve,
// loops (restart, back and forth, or adding up), and callbacks. Made by the Tween operations
// (DOMove, DOFade, To, ...) and driven by the tween runner each frame. A tween whose target
// object is destroyed is killed instead of writing to it.
#pragma once

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/Tween/Ease.h"

#include <functional>
#include <memory>

namespace Platform::Tween {

enum class LoopType
{
    Restart,     // every loop runs from the start value to the end value
    Yoyo,        // every other loop runs back
    Incremental, // every loop adds the change again
};

class Tweener : public std::enable_shared_from_this<Tweener>
{
public:
    // Writes the value for eased progress `t` (0..1) in loop `loop` (0 first); false when the
    // target is gone (the tween is then killed).
    using Apply = std::function<bool(float t, int loop)>;
    // Captures the start value (when the delay is over).
    using Begin = std::function<void()>;

    Tweener(const void* target, float duration, Begin begin, Apply apply);
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Seconds before the tween starts.
    Tweener& SetDelay(float seconds);
    Tweener& SetEase(Ease ease);
    // loops: 1 once, -1 for ever.
    Tweener& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time instead of scaled game time.
    Tweener& SetUpdate(bool ignoreTimeScale);
    // The identity Kill/Complete by target go by (the animated object by default).
    Tweener& SetTarget(const void* target);
    Tweener& OnStart(std::function<void()> callback);
    Tweener& OnUpdate(std::function<void()> callback);
    Tweener& OnComplete(std::function<void()> callback);
    Tweener& OnKill(std::function<void()> callback);

    // Stops the tween; with complete, it first jumps to its end (onComplete runs).
    void Kill(bool complete = false);
    // Jumps to the end (the last loop's end; a tween looping for ever to the current loop's end)
    // and completes.
    void Complete();
    void Pause() { m_Paused = true; }
    void Play() { m_Paused = false; }

    bool IsActive() const { return !m_Killed; }
    bool IsPlaying() const { return !m_Killed && !m_Paused; }
    bool IsComplete() const { return m_Completed; }
    const void* target() const { return m_Target; }
    float duration() const { return m_Duration; }
    int CompletedLoops() const { return m_CompletedLoops; }

    // Completes when the tween completes; canceled when it is killed first.
    Platform::Tasks::Task<> AsTask();

    // Advances by `scaledDelta` or `unscaledDelta` seconds (as set); false once it is over.
    bool Step(float scaledDelta, float unscaledDelta);

private:
    void applyAt(float loopProgress);
    void finish(bool completed);

    const void* m_Target;
    float m_Duration;
    float m_Delay = 0.0f;
    Ease m_Ease = Ease::OutQuad;
    int m_Loops = 1;
    LoopType m_LoopType = LoopType::Restart;
    bool m_IgnoreTimeScale = false;
    Begin m_Begin;
    Apply m_Apply;
    std::function<void()> m_OnStart;
    std::function<void()> m_OnUpdate;
    std::function<void()> m_OnComplete;
    std::function<void()> m_OnKill;
    // Seconds, summed in double: sixty float frames of 1/60 s then make a whole second.
    double m_DelayElapsed = 0.0;
    double m_Elapsed = 0.0; // within the current loop
    int m_CompletedLoops = 0;
    bool m_Started = false;
    bool m_Paused = false;
    bool m_Completed = false;
    bool m_Killed = false;
    Platform::Tasks::TaskCompletionSource<> m_Done;
};

} // namespace Platform::Tween
