// Tween: the tweening operations of forms and cameras: move (world position, or one axis), a
// UI rectangle's anchored position, scale, a canvas group's or a graphic's alpha, any float with
// an update callback, and a jump (an arc of numJumps hops to an end point). Each returns the
// running Tweener for its settings (delay, easing, loops, callbacks) and its Task. The tweens run
// in the Update stage of every frame, on scaled time unless set otherwise; start values are taken
// when the delay is over. Kill and Complete by target find every tween of an object.
#pragma once

#include "Platform/Engine/Geometry.h"
#include "Platform/Tween/Tweener.h"

#include <functional>
#include <memory>

namespace Platform::Engine {
class Transform;
class RectTransform;
} // namespace Platform::Engine

namespace Platform::UI {
class CanvasGroup;
class Graphic;
} // namespace Platform::UI

namespace Platform::Tween {

class Tween
{
public:
    using Transform = Platform::Engine::Transform;
    using Vector2 = Platform::Engine::Vector2;
    using Vector3 = Platform::Engine::Vector3;

    // Seconds; the target must be alive (std::invalid_argument otherwise).
    static std::shared_ptr<Tweener> DOMove(const std::shared_ptr<Transform>& target, Vector3 to, float duration);
    static std::shared_ptr<Tweener> DOMoveX(const std::shared_ptr<Transform>& target, float to, float duration);
    static std::shared_ptr<Tweener> DOMoveY(const std::shared_ptr<Transform>& target, float to, float duration);
    static std::shared_ptr<Tweener> DOAnchorPos(const std::shared_ptr<Platform::Engine::RectTransform>& target,
                                                Vector2 to, float duration);
    static std::shared_ptr<Tweener> DOScale(const std::shared_ptr<Transform>& target, Vector3 to, float duration);
    static std::shared_ptr<Tweener> DOScale(const std::shared_ptr<Transform>& target, float to, float duration);
    static std::shared_ptr<Tweener> DOFade(const std::shared_ptr<Platform::UI::CanvasGroup>& target, float to,
                                           float duration);
    static std::shared_ptr<Tweener> DOFade(const std::shared_ptr<Platform::UI::Graphic>& target, float to,
                                           float duration);
    // `onValue` gets the value each frame; the target for Kill is the returned tweener itself
    // unless SetTarget names another.
    static std::shared_ptr<Tweener> To(float from, float to, float duration, std::function<void(float)> onValue);
    // Hops `numJumps` times (at least 1) to `end`, each arc `jumpPower` units high (y).
    static std::shared_ptr<Tweener> DOJump(const std::shared_ptr<Transform>& target, Vector3 end, float jumpPower,
                                           int numJumps, float duration);

    // Returns how many tweens were stopped.
    static int Kill(const void* target, bool complete = false);
    template <typename T> static int Kill(const std::shared_ptr<T>& target, bool complete = false)
    {
        return Kill(static_cast<const void*>(target.get()), complete);
    }
    static int Complete(const void* target);
    template <typename T> static int Complete(const std::shared_ptr<T>& target)
    {
        return Complete(static_cast<const void*>(target.get()));
    }
    static void KillAll(bool complete = false);
    // Tweens still active.
    static int ActiveCount();

    // Starts the tween in the runner (the tween operations do this).
    static std::shared_ptr<Tweener> Add(std::shared_ptr<Tweener> tween);
};

} // namespace Platform::Tween
