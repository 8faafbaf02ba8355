// Immediate-mode drawing for the debugger's windows: a window draws its content by calling these
// in order each time it is drawn, and the controls answer with what the user did since the last
// draw (a button reports its click once; a text field returns its text as edited). Controls are
// told apart by their order in the draw, so a window draws the same controls in the same order.
//
// DebuggerLayout records one draw as a tree of elements, which the overlay turns into widgets
// and tests read; the user's clicks and edits are handed back to it by control number.
#pragma once

#include "Platform/Engine/Geometry.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Framework {

class DebuggerGUI
{
public:
    virtual ~DebuggerGUI() = default;

    virtual void Heading(std::string_view text) = 0;
    virtual void Label(std::string_view text) = 0;
    // True in the draw after the button was clicked.
    virtual bool Button(std::string_view text) = 0;
    // The field's text: `text` unless the user edited it since the last draw.
    virtual std::string TextField(std::string_view text) = 0;
    // A "box" row or column; every Begin needs its End.
    virtual void BeginHorizontal() = 0;
    virtual void EndHorizontal() = 0;
    virtual void BeginVertical() = 0;
    virtual void EndVertical() = 0;
    // A scroll area at `position`; returns the position the user scrolled it to.
    virtual Platform::Engine::Vector2 BeginScrollView(Platform::Engine::Vector2 position) = 0;
    virtual void EndScrollView() = 0;
};

struct DebuggerElement
{
    enum class Kind
    {
        Heading,
        Label,
        Button,
        TextField,
        Horizontal,
        Vertical,
        ScrollView,
    };
    Kind ElementKind = Kind::Vertical;
    std::string Text;
    // Buttons and text fields: their number in the draw (0, 1, ...); -1 for the others.
    int Control = -1;
    std::vector<DebuggerElement> Children;

    // The same kinds, texts of labels, headings and buttons, and shape (not the fields' texts).
    bool SameShape(const DebuggerElement& other) const;
};

class DebuggerLayout : public DebuggerGUI
{
public:
    // Starts a draw: the tree is emptied, controls are numbered from 0 again.
    void Begin();
    // Ends the draw; groups left open are closed (and counted in UnbalancedGroups).
    const DebuggerElement& End();
    const DebuggerElement& Root() const { return m_Root; }
    int UnbalancedGroups() const { return m_Unbalanced; }

    // The user's actions, answered by the next draw.
    void Click(int control) { m_Clicked[control] = true; }
    void Edit(int control, std::string text) { m_Edited[control] = std::move(text); }
    void Scroll(Platform::Engine::Vector2 position)
    {
        m_ScrolledTo = position;
        m_HasScroll = true;
    }

    // The first control in the last draw whose kind and text match, or -1.
    int FindControl(DebuggerElement::Kind kind, std::string_view text) const;
    // Every element of the last draw in drawing order (depth first).
    std::vector<const DebuggerElement*> Flatten() const;

    void Heading(std::string_view text) override;
    void Label(std::string_view text) override;
    bool Button(std::string_view text) override;
    std::string TextField(std::string_view text) override;
    void BeginHorizontal() override;
    void EndHorizontal() override;
    void BeginVertical() override;
    void EndVertical() override;
    Platform::Engine::Vector2 BeginScrollView(Platform::Engine::Vector2 position) override;
    void EndScrollView() override;

private:
    DebuggerElement& add(DebuggerElement::Kind kind, std::string_view text);
    void open(DebuggerElement::Kind kind);
    void close(DebuggerElement::Kind kind);

    DebuggerElement m_Root;
    // Positions of the open groups, as child indices from the root.
    std::vector<size_t> m_Open;
    int m_NextControl = 0;
    int m_Unbalanced = 0;
    std::map<int, bool> m_Clicked;
    std::map<int, std::string> m_Edited;
    Platform::Engine::Vector2 m_ScrolledTo{0.0f, 0.0f};
    bool m_HasScroll = false;
};

} // namespace Platform::Framework
