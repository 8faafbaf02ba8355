// Recording a debugger draw.
#include "Platform/Framework/Debugger/DebuggerGUI.h"

namespace Platform::Framework {

// Compares kinds, child counts and texts down the whole tree, in order. Control numbers are not
// compared.
bool DebuggerElement::SameShape(const DebuggerElement& other) const
{
    if (ElementKind != other.ElementKind || Children.size() != other.Children.size()) {
        return false;
    }
    // The text of a text field is its content, so an edit there does not change the shape.
    if (ElementKind != Kind::TextField && Text != other.Text) {
        return false;
    }
    for (size_t i = 0; i < Children.size(); ++i) {
        if (!Children[i].SameShape(other.Children[i])) {
            return false;
        }
    }
    return true;
}

void DebuggerLayout::Begin()
{
    m_Root = DebuggerElement{};
    m_Open.clear();
    // Numbers restart with each draw, so a draw that makes the same controls in the same order
    // gives them the same numbers. Pending clicks and edits are matched by these numbers.
    m_NextControl = 0;
    m_Unbalanced = 0;
}

const DebuggerElement& DebuggerLayout::End()
{
    // Every container still open at the end counts as one unbalanced call.
    m_Unbalanced += static_cast<int>(m_Open.size());
    m_Open.clear();
    // Actions on controls the draw did not ask about are dropped, not kept for a later draw.
    m_Clicked.clear();
    m_Edited.clear();
    m_HasScroll = false;
    return m_Root;
}

DebuggerElement& DebuggerLayout::add(DebuggerElement::Kind kind, std::string_view text)
{
    DebuggerElement* parent = &m_Root;
    // The open containers are kept as child indexes from the root down, not as pointers, because
    // adding to a Children vector can move its elements.
    for (size_t index : m_Open) {
        parent = &parent->Children[index];
    }
    DebuggerElement element;
    element.ElementKind = kind;
    element.Text = std::string(text);
    parent->Children.push_back(std::move(element));
    // This reference holds only until the next element is added to the same parent.
    return parent->Children.back();
}

void DebuggerLayout::open(DebuggerElement::Kind kind)
{
    DebuggerElement* parent = &m_Root;
    for (size_t index : m_Open) {
        parent = &parent->Children[index];
    }
    add(kind, {});
    // The new container is the parent's last child, so its index is size - 1. The parent pointer
    // is still good after add, which grows the parent's own vector but does not move the parent.
    m_Open.push_back(parent->Children.size() - 1);
}

void DebuggerLayout::close(DebuggerElement::Kind kind)
{
    DebuggerElement* current = &m_Root;
    for (size_t index : m_Open) {
        current = &current->Children[index];
    }
    // Only the innermost container can be closed: EndHorizontal with a Vertical still open inside
    // counts as unbalanced and leaves both open.
    if (m_Open.empty() || current->ElementKind != kind) {
        // An End without its Begin (or of another kind) is ignored.
        ++m_Unbalanced;
        return;
    }
    m_Open.pop_back();
}

void DebuggerLayout::Heading(std::string_view text)
{
    add(DebuggerElement::Kind::Heading, text);
}

void DebuggerLayout::Label(std::string_view text)
{
    add(DebuggerElement::Kind::Label, text);
}

bool DebuggerLayout::Button(std::string_view text)
{
    auto& element = add(DebuggerElement::Kind::Button, text);
    // The number is used up whether or not the button was clicked, so the controls after it keep
    // theirs.
    element.Control = m_NextControl++;
    auto it = m_Clicked.find(element.Control);
    if (it == m_Clicked.end()) {
        return false;
    }
    // Taken out once reported, so one click makes one draw return true.
    m_Clicked.erase(it);
    return true;
}

std::string DebuggerLayout::TextField(std::string_view text)
{
    auto& element = add(DebuggerElement::Kind::TextField, text);
    element.Control = m_NextControl++;
    auto it = m_Edited.find(element.Control);
    if (it != m_Edited.end()) {
        // The edited text replaces the caller's in both the recorded element and the result.
        // Without an edit the caller gets its own text back.
        element.Text = std::move(it->second);
        m_Edited.erase(it);
    }
    return element.Text;
}

void DebuggerLayout::BeginHorizontal()
{
    open(DebuggerElement::Kind::Horizontal);
}

void DebuggerLayout::EndHorizontal()
{
    close(DebuggerElement::Kind::Horizontal);
}

void DebuggerLayout::BeginVertical()
{
    open(DebuggerElement::Kind::Vertical);
}

void DebuggerLayout::EndVertical()
{
    close(DebuggerElement::Kind::Vertical);
}

Platform::Engine::Vector2 DebuggerLayout::BeginScrollView(Platform::Engine::Vector2 position)
{
    open(DebuggerElement::Kind::ScrollView);
    // The pending scroll goes to the first scroll view that begins; later ones in the same draw
    // keep the position they passed in.
    if (m_HasScroll) {
        m_HasScroll = false;
        return m_ScrolledTo;
    }
    return position;
}

void DebuggerLayout::EndScrollView()
{
    close(DebuggerElement::Kind::ScrollView);
}

int DebuggerLayout::FindControl(DebuggerElement::Kind kind, std::string_view text) const
{
    for (const auto* element : Flatten()) {
        // The first match in draw order wins, so of two buttons with the same text only the first
        // is found.
        if (element->Control >= 0 && element->ElementKind == kind && element->Text == text) {
            return element->Control;
        }
    }
    return -1;
}

std::vector<const DebuggerElement*> DebuggerLayout::Flatten() const
{
    // The pointers lead into the recorded tree and are good only until it next changes, by Begin
    // or by an added element.
    std::vector<const DebuggerElement*> out;
    std::vector<const DebuggerElement*> stack;
    // Pushed in reverse so the first child is popped first. Parents come before their children: A
    // holding B, followed by C, gives A, B, C. The root itself is left out.
    for (auto it = m_Root.Children.rbegin(); it != m_Root.Children.rend(); ++it) {
        stack.push_back(&*it);
    }
    while (!stack.empty()) {
        const auto* element = stack.back();
        stack.pop_back();
        out.push_back(element);
        for (auto it = element->Children.rbegin(); it != element->Children.rend(); ++it) {
            stack.push_back(&*it);
        }
    }
    return out;
}

} // namespace Platform::Framework
