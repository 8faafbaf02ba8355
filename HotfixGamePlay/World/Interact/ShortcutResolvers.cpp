// The world scene's key shortcuts.
#include "HotfixGamePlay/World/Interact/ShortcutResolvers.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Time.h"

namespace HotfixGamePlay::World {

// Acts on two key shortcuts: one writes a log line, the other flips a flag kept in the resolver.
void MainMenuResolver::Resolve(int code)
{
    Platform::Core::Log::Info("The main menu shortcut (key " + std::to_string(code) + ") has no menu yet.");
}

void QuestMenuResolver::Resolve(int /*code*/)
{
    // From the initial false, a press sets the time scale to 0; with the flag true it returns to
    // 1.
    if (m_Disabled) {
        enableShortCuts();
    } else {
        disableShortCuts();
    }
}

void QuestMenuResolver::disableShortCuts()
{
    m_Disabled = true;
    Platform::Engine::Time::SetTimeScale(0.0f);
}

void QuestMenuResolver::enableShortCuts()
{
    m_Disabled = false;
    Platform::Engine::Time::SetTimeScale(1.0f);
}

} // namespace HotfixGamePlay::World
