// The framework's in-game debugger: a set of named windows, one shown at a time, opened and
// closed with a key (F12 by default), and a frame-rate counter. Windows draw themselves through
// DebuggerGUI each time the debugger is drawn; the overlay of the UI toolkit draws the open
// debugger over the game (development builds), and tests draw it into a DebuggerLayout.
#pragma once

#include "Platform/Engine/Input/KeyCode.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Debugger/DebuggerGUI.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Framework {

class IDebuggerWindow
{
public:
    virtual ~IDebuggerWindow() = default;
    virtual void OnDraw(DebuggerGUI& gui) = 0;
};

// Frames per second over the last half second of unscaled time.
class FpsCounter
{
public:
    static constexpr float kUpdateInterval = 0.5f; // seconds

    void Update(float unscaledDeltaSeconds);
    float CurrentFps() const { return m_CurrentFps; }

private:
    float m_Accumulated = 0.0f;
    int m_Frames = 0;
    float m_CurrentFps = 0.0f;
};

class DebuggerComponent : public FrameworkComponent
{
public:
    static constexpr int kDefaultToggleKey = Platform::Engine::KeyCode::F1 + 11; // F12

    // Adds the window under `path` (its tab's name), or replaces the one there; the first window
    // added is the selected one.
    void RegisterDebuggerWindow(const std::string& path, std::shared_ptr<IDebuggerWindow> window);
    bool UnregisterDebuggerWindow(const std::string& path);
    std::shared_ptr<IDebuggerWindow> GetDebuggerWindow(const std::string& path) const;
    // The tab names in the order the windows were added.
    std::vector<std::string> WindowPaths() const;

    bool SelectDebuggerWindow(const std::string& path);
    const std::string& SelectedWindowPath() const { return m_Selected; }

    // Whether the debugger is open (drawn).
    bool ActiveWindow() const { return m_Active; }
    void SetActiveWindow(bool active) { m_Active = active; }
    int ToggleKey() const { return m_ToggleKey; }
    void SetToggleKey(int key) { m_ToggleKey = key; }

    const FpsCounter& GetFpsCounter() const { return m_Fps; }

    // Draws the selected window into `gui`. A window that throws is logged, and the draw ends
    // there for this frame; the debugger stays usable.
    void DrawSelectedWindow(DebuggerGUI& gui);

    // The toggle key and the frame-rate counter.
    void Update() override;

private:
    std::vector<std::pair<std::string, std::shared_ptr<IDebuggerWindow>>> m_Windows;
    std::string m_Selected;
    bool m_Active = false;
    int m_ToggleKey = kDefaultToggleKey;
    FpsCounter m_Fps;
};

} // namespace Platform::Framework
