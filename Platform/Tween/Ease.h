// Easing curves: map the linear progress of a tween (0..1) to the progress of its value.
#pragma once

namespace Platform::Tween {

enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// t in 0..1 (clamped); 0 maps to 0 and 1 to 1 for every curve.
float Evaluate(Ease ease, float t);

} // namespace Platform::Tween
