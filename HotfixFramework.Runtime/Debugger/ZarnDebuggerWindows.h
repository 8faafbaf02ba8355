// The debugger's two custom windows of this system, "Custom Settings" and "GM Net": each keeps a
// scroll position and one helper that draws the window's content inside the scroll area; without
// a helper the area stays empty. Development builds only (QUORVALE_DEBUG_TOOLS).
#pragma once

#if QUORVALE_DEBUG_TOOLS

#include "Platform/Engine/Geometry.h"
#include "Platform/Framework/Debugger/DebuggerComponent.h"

#include <memory>

namespace HotfixFramework::Runtime {

class ZarnCustomSettingWindowHelper
{
public:
    virtual ~ZarnCustomSettingWindowHelper() = default;
    virtual void OnDrawScrollableWindow(Platform::Framework::DebuggerGUI& gui) = 0;
};

class ZarnGMNetWindowHelper
{
public:
    virtual ~ZarnGMNetWindowHelper() = default;
    virtual void OnDrawScrollableWindow(Platform::Framework::DebuggerGUI& gui) = 0;
};

class ZarnCustomSettingWindow : public Platform::Framework::IDebuggerWindow
{
public:
    static constexpr const char* kPath = "Custom Settings";

    void OnDraw(Platform::Framework::DebuggerGUI& gui) override;

    std::shared_ptr<ZarnCustomSettingWindowHelper> m_CustomWindowHelper;
    Platform::Engine::Vector2 m_ScrollPosition{0.0f, 0.0f};
};

class ZarnGMNetWindow : public Platform::Framework::IDebuggerWindow
{
public:
    static constexpr const char* kPath = "GM Net";

    void OnDraw(Platform::Framework::DebuggerGUI& gui) override;

    std::shared_ptr<ZarnGMNetWindowHelper> m_NetWindowHelper;
    Platform::Engine::Vector2 m_ScrollPosition{0.0f, 0.0f};
};

// Installs helpers into the debugger's two custom windows, adding a window to the debugger when it
// does not have it yet.
class DebuggerExtension
{
public:
    static void SetCustomSettingWindowHelper(Platform::Framework::DebuggerComponent& debugger,
                                             std::shared_ptr<ZarnCustomSettingWindowHelper> customSettingWindow);
    static void SetGMNetWindowHelper(Platform::Framework::DebuggerComponent& debugger,
                                     std::shared_ptr<ZarnGMNetWindowHelper> netWindowHelper);
};

} // namespace HotfixFramework::Runtime

#endif
