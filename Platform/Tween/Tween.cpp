// The tween operations.
#include "Platform/Tween/Tween.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"

#include <cmath>
#include <stdexcept>

namespace Platform::Tween {

using namespace Platform::Engine;

namespace {

// Builds tweeners and hands them to the runner, which steps them each frame. The operations on an
// object check that it is alive, then supply a begin function that stores the start value and an
// apply function that writes the value for an eased progress and a loop number; apply returns
// false once the object is gone. The object's address serves as the key by which Kill and Complete
// find its tweens. Those two, KillAll and ActiveCount work on a snapshot of the runner's list and
// never create a runner.
template <typename T> void requireAlive(const std::shared_ptr<T>& target, const char* what)
{
    if (!IsAlive(target)) {
        throw std::invalid_argument(std::string("Tween::") + what + ": the target is null or destroyed");
    }
}

float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

Vector3 lerp(Vector3 a, Vector3 b, float t)
{
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}

// A tween of a value of `target` read by `get` and written by `set`, held weakly: a destroyed
// target ends the tween. Incremental loops add the whole change once per finished loop.
template <typename T, typename V>
std::shared_ptr<Tweener> valueTween(const std::shared_ptr<T>& target, V to, float duration, V (*get)(T&),
                                    void (*set)(T&, V))
{
    std::weak_ptr<T> weak = target;
    // Shared because begin writes the start value and apply reads it: each lambda holds its own
    // copy of the pointer, but both must see the same value.
    auto from = std::make_shared<V>();
    auto begin = [weak, from, get] {
        if (auto t = weak.lock()) {
            *from = get(*t);
        }
    };
    // With from 2, to 5, e 0.5 and loop 1 the value is 2 + 3 * 1.5 = 6.5. Eased progress outside
    // 0..1 is not clamped, so the back and elastic curves can overshoot the end value.
    auto apply = [weak, from, to, set](float e, int loop) {
        auto t = weak.lock();
        if (!t || !IsAlive(t)) {
            return false;
        }
        set(*t, lerp(*from, to, e + static_cast<float>(loop)));
        return true;
    };
    // The raw address is kept for comparison by Kill and Complete; access to the object goes
    // through the weak pointer.
    return Tween::Add(std::make_shared<Tweener>(target.get(), duration, begin, apply));
}

} // namespace

std::shared_ptr<Tweener> Tween::Add(std::shared_ptr<Tweener> tween)
{
    // Ensure creates the runner on first use, so callers need no set-up.
    TweenRunner::Ensure().Add(tween);
    return tween;
}

std::shared_ptr<Tweener> Tween::DOMove(const std::shared_ptr<Transform>& target, Vector3 to, float duration)
{
    requireAlive(target, "DOMove");
    // The template arguments must be written out: V cannot be deduced from a lambda, and only with
    // V known do these lambdas convert to function pointers. For that they must also capture
    // nothing.
    return valueTween<Transform, Vector3>(
        target, to, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, Vector3 v) { t.SetPosition(v); });
}

std::shared_ptr<Tweener> Tween::DOMoveX(const std::shared_ptr<Transform>& target, float to, float duration)
{
    requireAlive(target, "DOMoveX");
    return valueTween<Transform, float>(
        target, to, duration, [](Transform& t) { return t.position().x; },
        [](Transform& t, float x) {
            // The position is read again at each step and only x replaced, so a DOMoveY or other
            // code can move the same object along the other axes meanwhile.
            Vector3 p = t.position();
            p.x = x;
            t.SetPosition(p);
        });
}

std::shared_ptr<Tweener> Tween::DOMoveY(const std::shared_ptr<Transform>& target, float to, float duration)
{
    requireAlive(target, "DOMoveY");
    return valueTween<Transform, float>(
        target, to, duration, [](Transform& t) { return t.position().y; },
        [](Transform& t, float y) {
            Vector3 p = t.position();
            p.y = y;
            t.SetPosition(p);
        });
}

std::shared_ptr<Tweener> Tween::DOAnchorPos(const std::shared_ptr<RectTransform>& target, Vector2 to, float duration)
{
    requireAlive(target, "DOAnchorPos");
    // The lerp overloads here take float and Vector3, so the Vector2 travels as a Vector3 and its
    // z is dropped on writing.
    return valueTween<RectTransform, Vector3>(
        target, Vector3{to}, duration, [](RectTransform& t) { return Vector3{t.anchoredPosition()}; },
        [](RectTransform& t, Vector3 v) { t.SetAnchoredPosition(v.xy()); });
}

std::shared_ptr<Tweener> Tween::DOScale(const std::shared_ptr<Transform>& target, Vector3 to, float duration)
{
    requireAlive(target, "DOScale");
    return valueTween<Transform, Vector3>(
        target, to, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

std::shared_ptr<Tweener> Tween::DOScale(const std::shared_ptr<Transform>& target, float to, float duration)
{
    // The liveness check is left to the overload called here.
    return DOScale(target, Vector3{to, to, to}, duration);
}

std::shared_ptr<Tweener> Tween::DOFade(const std::shared_ptr<UI::CanvasGroup>& target, float to, float duration)
{
    requireAlive(target, "DOFade");
    return valueTween<UI::CanvasGroup, float>(
        target, to, duration, [](UI::CanvasGroup& g) { return g.alpha(); },
        [](UI::CanvasGroup& g, float a) { g.SetAlpha(a); });
}

std::shared_ptr<Tweener> Tween::DOFade(const std::shared_ptr<UI::Graphic>& target, float to, float duration)
{
    requireAlive(target, "DOFade");
    return valueTween<UI::Graphic, float>(
        target, to, duration, [](UI::Graphic& g) { return g.color().a; },
        [](UI::Graphic& g, float a) { g.SetColor(g.color().WithAlpha(a)); });
}

std::shared_ptr<Tweener> Tween::To(float from, float to, float duration, std::function<void(float)> onValue)
{
    // Without an object to lose, apply always returns true; an empty onValue still gives a tween
    // that runs its time. The start value is fixed by the caller, so no begin function is passed.
    auto apply = [from, to, onValue](float e, int loop) {
        if (onValue) {
            onValue(lerp(from, to, e + static_cast<float>(loop)));
        }
        return true;
    };
    auto tween = std::make_shared<Tweener>(nullptr, duration, nullptr, apply);
    // Set after construction, since the tweener's own address is not known before.
    tween->SetTarget(tween.get());
    return Add(tween);
}

std::shared_ptr<Tweener> Tween::DOJump(const std::shared_ptr<Transform>& target, Vector3 end, float jumpPower,
                                       int numJumps, float duration)
{
    requireAlive(target, "DOJump");
    // Zero or a negative count becomes one hop.
    numJumps = numJumps < 1 ? 1 : numJumps;
    std::weak_ptr<Transform> weak = target;
    auto from = std::make_shared<Vector3>();
    auto begin = [weak, from] {
        if (auto t = weak.lock()) {
            *from = t->position();
        }
    };
    // The jump's progress is linear; its easing applies to the way along the ground.
    auto apply = [weak, from, end, jumpPower, numJumps](float e, int loop) {
        auto t = weak.lock();
        if (!t || !IsAlive(t)) {
            return false;
        }
        // The line from start to end includes height, so the arc is added on top of a slope when
        // the two differ in y.
        Vector3 p = lerp(*from, end, e + static_cast<float>(loop));
        // The fraction of the current hop, 0 to 1. With 2 jumps, e = 0.25 gives hop 0.5 and the
        // full height, as 4 * 0.5 * 0.5 = 1; e = 0.5 gives 0, back on the line.
        const float hop = std::fmod(e * static_cast<float>(numJumps), 1.0f);
        // An easing that overshoots passes 1 before the end; without this test a further hop would
        // begin there.
        const bool landed = e >= 1.0f;
        p.y += landed ? 0.0f : jumpPower * 4.0f * hop * (1.0f - hop);
        t->SetPosition(p);
        return true;
    };
    return Add(std::make_shared<Tweener>(target.get(), duration, begin, apply));
}

int Tween::Kill(const void* target, bool complete)
{
    TweenRunner* runner = TweenRunner::Current();
    // A null target matches nothing, even a tween whose own target is null.
    if (runner == nullptr || target == nullptr) {
        return 0;
    }
    int killed = 0;
    // A copy: killing runs callbacks that may start or kill tweens.
    auto tweens = runner->tweens();
    for (auto& t : tweens) {
        // Checked at each turn, because the callback of an earlier kill may have ended a later
        // tween of the snapshot; that one is not counted.
        if (t->IsActive() && t->target() == target) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int Tween::Complete(const void* target)
{
    TweenRunner* runner = TweenRunner::Current();
    if (runner == nullptr || target == nullptr) {
        return 0;
    }
    int completed = 0;
    // A snapshot for the same reason as in Kill: callbacks may change the runner's lists.
    auto tweens = runner->tweens();
    for (auto& t : tweens) {
        if (t->IsActive() && t->target() == target) {
            t->Complete();
            ++completed;
        }
    }
    return completed;
}

void Tween::KillAll(bool complete)
{
    if (TweenRunner* runner = TweenRunner::Current()) {
        auto tweens = runner->tweens();
        // No target is compared, so tweens made by To are stopped as well.
        for (auto& t : tweens) {
            t->Kill(complete);
        }
    }
}

int Tween::ActiveCount()
{
    TweenRunner* runner = TweenRunner::Current();
    if (runner == nullptr) {
        return 0;
    }
    int n = 0;
    for (const auto& t : runner->tweens()) {
        // A finished tween stays in the list until the runner's Update drops it, so the size alone
        // would count too many.
        n += t->IsActive() ? 1 : 0;
    }
    return n;
}

} // namespace Platform::Tween
