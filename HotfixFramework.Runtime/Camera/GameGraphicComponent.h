// Lowers the graphics quality step by step while the frame rate stays more than 10 below the
// target, and stops adjusting for good once it holds (601 good frames in a row) or no lower level
// is left. The adjustment is off from the start; nothing in the game switches it on.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"

#include <functional>

namespace HotfixFramework::Runtime {

class GameGraphicComponent : public Platform::Framework::FrameworkComponent
{
public:
    // Frames per second. By default the framework debugger's counter (frames over the last half
    // second of unscaled time); without a debugger there is no count and nothing is adjusted.
    using FpsCounter = std::function<float()>;

    void Start() override;
    void Update() override;

    void SetFpsCounter(FpsCounter counter) { fpsCounter = std::move(counter); }
    void SetAutoAdjustLevel(bool on) { autoAdjustLevel = on; }
    bool AutoAdjustLevel() const { return autoAdjustLevel; }
    int CurrentQualityLevel() const { return currentQualityLevel; }

    // A negative level switches the adjustment off; otherwise the level is set.
    void SetQuality(int level);

private:
    int currentQualityLevel = 0;
    float targetFps = 60.0f;
    int lowFpsOccuredTime = 0;
    int highFpsOccuredTime = 0;
    FpsCounter fpsCounter;
    bool autoAdjustLevel = false;
};

} // namespace HotfixFramework::Runtime
