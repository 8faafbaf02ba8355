// Base component switches.
#include "Platform/Framework/Component/BaseComponent.h"

#include "Platform/Engine/Time.h"

#include <stdexcept>

namespace Platform::Framework {

void BaseComponent::SetFrameRate(int fps)
{
    if (fps <= 0) {
        throw std::invalid_argument("Frame rate must be positive, got " + std::to_string(fps));
    }
    m_FrameRate = fps;
}

float BaseComponent::GameSpeed() const
{
    return Platform::Engine::Time::timeScale();
}

void BaseComponent::SetGameSpeed(float speed)
{
    // A negative speed becomes 0, which IsGamePaused reports as paused.
    if (speed < 0.0f) {
        speed = 0.0f;
    }
    Platform::Engine::Time::SetTimeScale(speed);
}

void BaseComponent::PauseGame()
{
    // A second pause must not store the paused speed 0 over the one to restore.
    if (IsGamePaused()) {
        return;
    }
    m_GameSpeedBeforePause = GameSpeed();
    SetGameSpeed(0.0f);
}

void BaseComponent::ResumeGame()
{
    // On a running game the stored speed may be an old one, so it is left unused.
    if (!IsGamePaused()) {
        return;
    }
    SetGameSpeed(m_GameSpeedBeforePause);
}

} // namespace Platform::Framework
