// Draws the open framework debugger over the game with the UI toolkit: a top-most canvas with a
// panel holding a row of tabs (one button per debugger window) and the selected window's content
// as the window drew it: headings, labels, buttons and text fields in rows and columns, each 30
// high. The widgets are made again when the window draws a different shape and kept otherwise;
// clicks and edits reach the window in its next draw. Development builds add it to the framework
// root; it draws nothing while the debugger is closed.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Debugger/DebuggerComponent.h"
#include "Platform/Framework/Debugger/DebuggerGUI.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {

class InputField;

class DebuggerOverlay : public Platform::Engine::Component
{
public:
    static constexpr int kSortingOrder = 32000;
    static constexpr float kElementHeight = 30.0f;
    static constexpr const char* kCanvasName = "[Debugger]";

    // The overlay on its own canvas object under `parent` (kept with it across scene loads).
    static std::shared_ptr<DebuggerOverlay> Create(const std::shared_ptr<Platform::Engine::GameObject>& parent);

    // The last draw of the selected window.
    const Platform::Framework::DebuggerLayout& Layout() const { return m_Layout; }
    // The panel's object while the debugger is open (hidden otherwise); its children are the tab
    // row ("Tabs") and the content ("Content"), where rows are "Row", columns "Column", scroll
    // areas "Scroll", and controls "Button<n>" and "Field<n>" by their number in the draw.
    std::shared_ptr<Platform::Engine::GameObject> Panel() const { return m_Panel.lock(); }
    // How often the widgets were made (a new shape, a new tab).
    int Rebuilds() const { return m_Rebuilds; }

    // Before the frame's layout and drawing, so a change shows in the same frame.
    void Update() override;

private:
    void rebuild(const Platform::Framework::DebuggerComponent& debugger, const std::vector<std::string>& tabs);
    void build(const Platform::Framework::DebuggerElement& element,
               const std::shared_ptr<Platform::Engine::GameObject>& parent);
    void refreshFields();

    Platform::Framework::DebuggerLayout m_Layout;
    std::weak_ptr<Platform::Engine::GameObject> m_Panel;
    Platform::Framework::DebuggerElement m_Shown;
    std::vector<std::string> m_ShownTabs;
    std::string m_ShownSelection;
    bool m_Built = false;
    int m_Rebuilds = 0;
    // The text fields in control order, for refreshing their texts between rebuilds.
    std::vector<std::pair<int, std::weak_ptr<InputField>>> m_Fields;
};

} // namespace Platform::UI
