// The easing formulas (the usual Penner curves).
#include "Platform/Tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace Platform::Tween {

namespace {

// Turns linear progress into eased progress with one closed formula per curve and no state between
// calls. Evaluate clamps its input, returns the two end points as they are and then picks the
// formula; the bounce curves share outBounce. Each Out curve is its In curve mirrored, 1 - in(1 -
// t).
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas with the same factor, 2.75 squared, shifted so that neighbours meet at 1. At t =
// 2 / 2.75 the third gives 0.25 * 0.25 + 0.9375 = 1, just where the second ends.
float outBounce(float t)
{
    if (t < 1.0f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

} // namespace

float Evaluate(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // Some formulas miss the ends: InExpo would give 2^-10, about 0.001, at 0.
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        // Both halves give 0.5 at t = 0.5, so the curve has no step there.
        return t < 0.5f ? 2 * t * t : 1.0f - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1.0f - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8 * t * t * t * t : 1.0f - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InExpo:
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack:
        // Goes below 0 before it rises, to about -0.1 near t = 0.42; callers must accept values
        // outside 0..1.
        return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
        return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
    case Ease::InOutBack: {
        const float c = kBack * 1.525f;
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic:
        // The sine repeats every 0.3 of t while the power of two widens its swing towards the end.
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InBounce:
        return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        // Each half runs outBounce over its full range: t = 0.25 gives (1 - outBounce(0.5)) / 2,
        // about 0.117.
        return t < 0.5f ? (1.0f - outBounce(1.0f - 2 * t)) / 2 : (1.0f + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

} // namespace Platform::Tween
