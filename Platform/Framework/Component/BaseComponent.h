// The framework's base component: run-time switches shared by the whole application.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"

namespace Platform::Framework {

class BaseComponent : public FrameworkComponent
{
public:
    // Resources read straight from the project, nothing packaged or downloaded. Never true in a
    // player's installation; tests switch it on.
    bool EditorResourceMode() const { return m_EditorResourceMode; }
    void SetEditorResourceMode(bool on) { m_EditorResourceMode = on; }

    // Frames per second the window aims at (the headless loop runs at its fixed step).
    int FrameRate() const { return m_FrameRate; }
    void SetFrameRate(int fps);

    // The engine's time scale.
    float GameSpeed() const;
    void SetGameSpeed(float speed);
    bool IsGamePaused() const { return GameSpeed() <= 0.0f; }
    void PauseGame();
    void ResumeGame();
    void ResetNormalGameSpeed() { SetGameSpeed(1.0f); }

    bool RunInBackground() const { return m_RunInBackground; }
    void SetRunInBackground(bool on) { m_RunInBackground = on; }

private:
    bool m_EditorResourceMode = false;
    int m_FrameRate = 60;
    bool m_RunInBackground = true;
    float m_GameSpeedBeforePause = 1.0f;
};

} // namespace Platform::Framework
