// The custom debugger windows and their installation.
#include "HotfixFramework.Runtime/Debugger/ZarnDebuggerWindows.h"

#if QUORVALE_DEBUG_TOOLS

namespace HotfixFramework::Runtime {

namespace {

// Puts drawing helpers into two debugger windows and draws them. The DebuggerExtension setters
// find or create the window through windowOf and replace its helper; from then on OnDraw opens the
// scroll area, lets the current helper draw and closes the area again.
template <typename Window> std::shared_ptr<Window> windowOf(Platform::Framework::DebuggerComponent& debugger)
{
    // The cast gives null for a missing window and also for one of another type; both lead to a
    // new registration.
    auto window = std::dynamic_pointer_cast<Window>(debugger.GetDebuggerWindow(Window::kPath));
    if (!window) {
        window = std::make_shared<Window>();
        debugger.RegisterDebuggerWindow(Window::kPath, window);
    }
    return window;
}

} // namespace

void ZarnCustomSettingWindow::OnDraw(Platform::Framework::DebuggerGUI& gui)
{
    m_ScrollPosition = gui.BeginScrollView(m_ScrollPosition);
    if (m_CustomWindowHelper) {
        m_CustomWindowHelper->OnDrawScrollableWindow(gui);
    }
    // Kept outside the check so that the scroll area is closed even without a helper.
    gui.EndScrollView();
}

void ZarnGMNetWindow::OnDraw(Platform::Framework::DebuggerGUI& gui)
{
    m_ScrollPosition = gui.BeginScrollView(m_ScrollPosition);
    if (m_NetWindowHelper) {
        m_NetWindowHelper->OnDrawScrollableWindow(gui);
    }
    gui.EndScrollView();
}

void DebuggerExtension::SetCustomSettingWindowHelper(Platform::Framework::DebuggerComponent& debugger,
                                                     std::shared_ptr<ZarnCustomSettingWindowHelper> customSettingWindow)
{
    // Passing null is allowed and leaves the window empty.
    windowOf<ZarnCustomSettingWindow>(debugger)->m_CustomWindowHelper = std::move(customSettingWindow);
}

void DebuggerExtension::SetGMNetWindowHelper(Platform::Framework::DebuggerComponent& debugger,
                                             std::shared_ptr<ZarnGMNetWindowHelper> netWindowHelper)
{
    windowOf<ZarnGMNetWindow>(debugger)->m_NetWindowHelper = std::move(netWindowHelper);
}

} // namespace HotfixFramework::Runtime

#endif
