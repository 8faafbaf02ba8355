// The behaviour of the forms demonstration template (the headless and windowed play-throughs):
// it gives the form manager the system's form helper and UI groups when the hand-over has not,
// then opens the main menu's layout in the background group and the button demonstration form
// in the pop-up group above it.
#pragma once

#include "Platform/Engine/Component.h"

namespace HotfixFramework::Runtime {

class UIFormsDemo : public Platform::Engine::Component
{
public:
    static constexpr const char* kButtonDemoAsset = "UIButtonDemo";

    void Start() override;

    // Gives the form manager the system's form helper and UI groups when the hand-over has not
    // (the demonstrations run without it). False without a UI component.
    static bool PrepareFormManager();

    int MainMenuSerialId() const { return m_MainMenu; }
    int ButtonDemoSerialId() const { return m_ButtonDemo; }

private:
    int m_MainMenu = 0;
    int m_ButtonDemo = 0;
};

} // namespace HotfixFramework::Runtime
