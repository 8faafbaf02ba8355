// The quality auto-adjust rule.
#include "HotfixFramework.Runtime/Camera/GameGraphicComponent.h"

#include "Platform/Engine/QualitySettings.h"
#include "Platform/Engine/Time.h"

namespace HotfixFramework::Runtime {

void GameGraphicComponent::Start()
{
    currentQualityLevel = Platform::Engine::QualitySettings::GetQualityLevel();
    targetFps = static_cast<float>(Platform::Engine::QualitySettings::TargetFrameRate());
    if (!fpsCounter) {
        fpsCounter = [this] { return measuredFps(); };
    }
    autoAdjustLevel = false;
    lowFpsOccuredTime = 0;
    highFpsOccuredTime = 0;
}

float GameGraphicComponent::measuredFps()
{
    // Frames counted over half a second of real time.
    double now = Platform::Engine::Time::realtimeSinceStartup();
    if (m_WindowStart < 0) {
        m_WindowStart = now;
    }
    ++m_WindowFrames;
    if (now - m_WindowStart >= 0.5) {
        m_LastFps = static_cast<float>(m_WindowFrames / (now - m_WindowStart));
        m_WindowStart = now;
        m_WindowFrames = 0;
    }
    return m_LastFps;
}

void GameGraphicComponent::SetQuality(int level)
{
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
    if (targetFps > fps + 10.0f) {
        highFpsOccuredTime = 0;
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
