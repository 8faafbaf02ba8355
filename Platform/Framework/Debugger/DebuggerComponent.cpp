// The debugger's windows, toggle key and frame-rate counter.
#include "Platform/Framework/Debugger/DebuggerComponent.h"

#include "Platform/Engine/Input/Input.h"
#include "Platform/Engine/Time.h"
#include "Platform/Framework/GameFrameworkLog.h"

#include <algorithm>
#include <exception>

namespace Platform::Framework {

void FpsCounter::Update(float unscaledDeltaSeconds)
{
    ++m_Frames;
    m_Accumulated += unscaledDeltaSeconds;
    if (m_Accumulated >= kUpdateInterval) {
        // Divides by the time really gathered, which can exceed the interval: frames of 0.2 s
        // reach it on the third, and 3 / 0.6 gives 5. Until the first interval is full the rate
        // reads 0.
        m_CurrentFps = static_cast<float>(m_Frames) / m_Accumulated;
        m_Frames = 0;
        m_Accumulated = 0.0f;
    }
}

void DebuggerComponent::RegisterDebuggerWindow(const std::string& path, std::shared_ptr<IDebuggerWindow> window)
{
    auto it = std::find_if(m_Windows.begin(), m_Windows.end(), [&](const auto& w) { return w.first == path; });
    if (it != m_Windows.end()) {
        // A replacement keeps the tab's position and the current selection.
        it->second = std::move(window);
    } else {
        m_Windows.emplace_back(path, std::move(window));
    }
    if (m_Selected.empty()) {
        m_Selected = path;
    }
}

bool DebuggerComponent::UnregisterDebuggerWindow(const std::string& path)
{
    // At most one entry matches, because registering under a used path replaces the window there.
    auto removed = std::erase_if(m_Windows, [&](const auto& w) { return w.first == path; });
    if (removed && m_Selected == path) {
        // The selection moves to the first window left, or becomes empty, so it does not name a
        // removed tab. Removing another window leaves it alone.
        m_Selected = m_Windows.empty() ? std::string() : m_Windows.front().first;
    }
    return removed != 0;
}

std::shared_ptr<IDebuggerWindow> DebuggerComponent::GetDebuggerWindow(const std::string& path) const
{
    for (const auto& [name, window] : m_Windows) {
        if (name == path) {
            return window;
        }
    }
    return nullptr;
}

std::vector<std::string> DebuggerComponent::WindowPaths() const
{
    std::vector<std::string> paths;
    for (const auto& entry : m_Windows) {
        paths.push_back(entry.first);
    }
    return paths;
}

bool DebuggerComponent::SelectDebuggerWindow(const std::string& path)
{
    // A path registered with a null window counts as missing too, and the old selection stays.
    if (!GetDebuggerWindow(path)) {
        return false;
    }
    m_Selected = path;
    return true;
}

void DebuggerComponent::DrawSelectedWindow(DebuggerGUI& gui)
{
    // Kept alive for the draw: a window may unregister itself from a button.
    auto window = GetDebuggerWindow(m_Selected);
    // True when no window is registered, as the selection is then empty, or when the selected
    // entry holds null.
    if (!window) {
        return;
    }
    try {
        window->OnDraw(gui);
    } catch (const std::exception& e) {
        GameFrameworkLog::Error("Debugger window '" + m_Selected + "' failed to draw: " + e.what());
    } catch (...) {
        // Catches thrown values that are not std::exception, so they do not leave the draw either.
        GameFrameworkLog::Error("Debugger window '" + m_Selected + "' failed to draw");
    }
}

void DebuggerComponent::Update()
{
    // The counter runs while the debugger is closed as well, so the rate is current when it opens.
    m_Fps.Update(Platform::Engine::Time::unscaledDeltaTime());
    if (Platform::Engine::Input::GetKeyDown(m_ToggleKey)) {
        m_Active = !m_Active;
    }
}

} // namespace Platform::Framework
