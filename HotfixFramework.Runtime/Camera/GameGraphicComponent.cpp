// The quality auto-adjust rule.
#include "HotfixFramework.Runtime/Camera/GameGraphicComponent.h"

#include "Platform/Engine/QualitySettings.h"
#include "Platform/Framework/Debugger/DebuggerComponent.h"

#include <memory>

namespace HotfixFramework::Runtime {

void GameGraphicComponent::Start()
{
    currentQualityLevel = Platform::Engine::QualitySettings::GetQualityLevel();
    targetFps = static_cast<float>(Platform::Engine::QualitySettings::TargetFrameRate());
    if (!fpsCounter) {
        if (auto debugger = Platform::Framework::FrameworkComponents::Get<Platform::Framework::DebuggerComponent>()) {
            // A framework torn down before this component counts as on target: nothing to lower.
            SetFpsCounter([this, weak = std::weak_ptr(debugger)] {
                const auto live = weak.lock();
                return live ? live->GetFpsCounter().CurrentFps() : targetFps;
            });
        }
    }
    // Start always clears the switch, so SetAutoAdjustLevel(true) only takes effect when it is
    // called after Start. A counter set through SetFpsCounter before Start is kept.
    autoAdjustLevel = false;
    lowFpsOccuredTime = 0;
    highFpsOccuredTime = 0;
}

void GameGraphicComponent::SetQuality(int level)
{
    // Only the switch changes here; the engine's level and the stored one stay as they are.
    if (level < 0) {
        autoAdjustLevel = false;
        return;
    }
    Platform::Engine::QualitySettings::SetQualityLevel(level, false);
    currentQualityLevel = level;
    lowFpsOccuredTime = 0;
}

void GameGraphicComponent::Update()
{
    if (!autoAdjustLevel || !fpsCounter) {
        return;
    }
    float fps = fpsCounter();
    // The margin is strict: with a target of 60, 49 frames per second counts as low and 50 as
    // good. A frame of one kind clears the other kind's count, so both counts measure unbroken
    // runs.
    if (targetFps > fps + 10.0f) {
        highFpsOccuredTime = 0;
        // The 61st low frame in a row lowers the level by one and restarts the count, so the next
        // step down needs another 61. At level 0 the adjustment ends instead.
        if (++lowFpsOccuredTime >= 61) {
            if (currentQualityLevel - 1 >= 0) {
                Platform::Engine::QualitySettings::SetQualityLevel(currentQualityLevel - 1, false);
                currentQualityLevel -= 1;
                lowFpsOccuredTime = 0;
            } else {
                autoAdjustLevel = false;
            }
        }
    } else {
        lowFpsOccuredTime = 0;
        if (++highFpsOccuredTime >= 601) {
            autoAdjustLevel = false;
        }
    }
}

} // namespace HotfixFramework::Runtime
