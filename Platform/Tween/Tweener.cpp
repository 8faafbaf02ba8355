// Tweener: timing, loops and completion of one tween.
#include "Platform/Tween/Tweener.h"

#include "Platform/Core/Log.h"

#include <algorithm>
#include <exception>

namespace Platform::Tween {

namespace {

// An empty callback is skipped. A std::exception is logged and goes no further, so a failing
// onComplete cannot keep finish from settling the task and running onKill.
void safeCall(const std::function<void()>& callback, const char* what)
{
    if (!callback) {
        return;
    }
    try {
        callback();
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(std::string("tween ") + what + " callback failed: " + e.what());
    }
}

} // namespace

// A negative duration becomes 0; with the default single loop such a tween completes in its first
// step past the delay.
Tweener::Tweener(const void* target, float duration, Begin begin, Apply apply)
    : m_Target(target), m_Duration(std::max(0.0f, duration)), m_Begin(std::move(begin)), m_Apply(std::move(apply))
{
}

Tweener& Tweener::SetDelay(float seconds)
{
    m_Delay = std::max(0.0f, seconds);
    return *this;
}

Tweener& Tweener::SetEase(Ease ease)
{
    m_Ease = ease;
    return *this;
}

Tweener& Tweener::SetLoops(int loops, LoopType type)
{
    // 0 becomes 1 and anything below -1 becomes -1, so later code need only tell positive counts
    // from endless looping.
    m_Loops = loops == 0 ? 1 : loops < -1 ? -1 : loops;
    m_LoopType = type;
    return *this;
}

Tweener& Tweener::SetUpdate(bool ignoreTimeScale)
{
    m_IgnoreTimeScale = ignoreTimeScale;
    return *this;
}

Tweener& Tweener::SetTarget(const void* target)
{
    m_Target = target;
    return *this;
}

// There is one slot per event: a second call replaces the earlier callback. The same holds for the
// three setters below.
Tweener& Tweener::OnStart(std::function<void()> callback)
{
    m_OnStart = std::move(callback);
    return *this;
}

Tweener& Tweener::OnUpdate(std::function<void()> callback)
{
    m_OnUpdate = std::move(callback);
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> callback)
{
    m_OnComplete = std::move(callback);
    return *this;
}

Tweener& Tweener::OnKill(std::function<void()> callback)
{
    m_OnKill = std::move(callback);
    return *this;
}

// The task is settled by finish, whichever way the tween ends.
Platform::Tasks::Task<> Tweener::AsTask()
{
    return m_Done.GetTask();
}

// May end the tween: when m_Apply returns false or throws, finish(false) runs in here, so callers
// check m_Killed afterwards.
void Tweener::applyAt(float loopProgress)
{
    float t = std::clamp(loopProgress, 0.0f, 1.0f);
    if (m_LoopType == LoopType::Yoyo && m_CompletedLoops % 2 == 1) {
        // Turned round before easing, so the way back retraces the same curve: in the second loop,
        // progress 0.25 is evaluated at 0.75.
        t = 1.0f - t;
    }
    const int loop = m_LoopType == LoopType::Incremental ? m_CompletedLoops : 0;
    bool alive = true;
    try {
        alive = m_Apply(Evaluate(m_Ease, t), loop);
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(std::string("tween update failed: ") + e.what());
        alive = false;
    }
    if (!alive) {
        finish(false);
    }
}

void Tweener::finish(bool completed)
{
    if (m_Killed) {
        return;
    }
    // Set before any callback runs, so a Kill or Complete called from one returns at once and the
    // tween ends a single time.
    m_Killed = true;
    m_Completed = completed;
    // Keep this tween alive through its callbacks (they may drop the last reference).
    auto self = shared_from_this();
    if (completed) {
        safeCall(m_OnComplete, "complete");
        m_Done.TrySetResult();
    } else {
        m_Done.TrySetCanceled();
    }
    safeCall(m_OnKill, "kill");
    // Dropping the functions releases whatever they captured, even if someone still holds the
    // tween.
    m_OnStart = m_OnUpdate = m_OnComplete = m_OnKill = nullptr;
    m_Begin = nullptr;
    m_Apply = nullptr;
}

void Tweener::Kill(bool complete)
{
    if (m_Killed) {
        return;
    }
    if (complete) {
        Complete();
        return;
    }
    finish(false);
}

void Tweener::Complete()
{
    if (m_Killed) {
        return;
    }
    // The start value has to be captured before the end can be applied, even if the delay never
    // ran out.
    if (!m_Started) {
        m_Started = true;
        if (m_Begin) {
            m_Begin();
        }
        safeCall(m_OnStart, "start");
    }
    if (m_Loops > 0) {
        // The last loop decides where the tween lands: with Yoyo and 2 loops this is 1, an odd
        // loop, so progress 1 turns into 0, the start value.
        m_CompletedLoops = m_Loops - 1;
    }
    applyAt(1.0f);
    if (!m_Killed) {
        m_CompletedLoops = m_Loops > 0 ? m_Loops : m_CompletedLoops + 1;
        finish(true);
    }
}

bool Tweener::Step(float scaledDelta, float unscaledDelta)
{
    if (m_Killed) {
        return false;
    }
    if (m_Paused) {
        return true;
    }
    double dt = m_IgnoreTimeScale ? unscaledDelta : scaledDelta;
    if (m_DelayElapsed < m_Delay) {
        m_DelayElapsed += dt;
        if (m_DelayElapsed < m_Delay) {
            return true;
        }
        dt = m_DelayElapsed - m_Delay; // what is left of this frame after the delay
    }
    if (!m_Started) {
        m_Started = true;
        if (m_Begin) {
            m_Begin();
        }
        safeCall(m_OnStart, "start");
        if (m_Killed) {
            return false;
        }
    }
    m_Elapsed += dt;
    // Several loops may end within one long frame.
    while (m_Duration <= 0.0f || m_Elapsed >= m_Duration) {
        // With a duration of 0.5, 3 loops and a step of 1.2, two loop ends are applied here, and
        // the remaining 0.2 is applied below as progress 0.4 of the third.
        applyAt(1.0f);
        if (m_Killed) {
            return false;
        }
        ++m_CompletedLoops;
        if (m_Loops > 0 && m_CompletedLoops >= m_Loops) {
            // Has to come before finish, which clears the callback.
            safeCall(m_OnUpdate, "update");
            finish(true);
            return false;
        }
        if (m_Duration <= 0.0f) {
            break; // a zero-length tween looping for ever: one loop per frame
        }
        m_Elapsed -= m_Duration;
    }
    applyAt(m_Duration > 0.0f ? static_cast<float>(m_Elapsed / m_Duration) : 1.0f);
    if (m_Killed) {
        return false;
    }
    safeCall(m_OnUpdate, "update");
    return !m_Killed;
}

} // namespace Platform::Tween
