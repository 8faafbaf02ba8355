// The debugger overlay's widgets.
#include "Platform/UI/Debugger/DebuggerOverlay.h"

#include "Platform/Engine/RectTransform.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/InputField.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Layout/LayoutElement.h"
#include "Platform/UI/Layout/LayoutGroup.h"
#include "Platform/UI/Text/Text.h"

namespace Platform::UI {

using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::RectTransform;
using Platform::Engine::TransformKind;
using Platform::Framework::DebuggerElement;

namespace {

// Keeps a widget tree in step with what the selected debugger window draws. Each Update has the
// window draw into m_Layout, then compares the result, the tab paths and the selection with those
// of the last one. On a difference rebuild makes the whole panel anew, calling build for each
// top-level element; otherwise refreshFields only updates field texts. Button and field listeners
// hand their control number back to m_Layout, while tab buttons change the selection in the
// debugger component.
constexpr Color kPanelColor{0.08f, 0.08f, 0.1f, 0.85f};
constexpr Color kBoxColor{1.0f, 1.0f, 1.0f, 0.06f};
constexpr Color kButtonColor{0.25f, 0.3f, 0.4f, 1.0f};
constexpr Color kTabColor{0.2f, 0.2f, 0.25f, 1.0f};
constexpr Color kSelectedTabColor{0.35f, 0.45f, 0.65f, 1.0f};
constexpr Color kFieldColor{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color kTextColor{0.92f, 0.92f, 0.92f, 1.0f};
constexpr Color kFieldTextColor{0.1f, 0.1f, 0.1f, 1.0f};
constexpr int kFontSize = 18;

// Anchors and pivot all sit at the parent's top left corner, with y going up, so the panel's
// position of {10, -10} means 10 to the right and 10 down. The cast holds because the object is
// created with TransformKind::Rect.
std::shared_ptr<GameObject> rect(const std::string& name, const std::shared_ptr<GameObject>& parent)
{
    auto go = GameObject::Create(name, parent, TransformKind::Rect);
    auto rt = std::static_pointer_cast<RectTransform>(go->transform());
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    return go;
}

// Minimum and preferred height are set alike, so a group short of room has no smaller height to
// fall back to. A width of zero or less, as with the default, leaves the preferred width unset.
void fixedHeight(GameObject& go, float height, float width = -1.0f)
{
    auto element = go.AddComponent<LayoutElement>();
    element->preferredHeight = height;
    element->minHeight = height;
    if (width > 0) {
        element->preferredWidth = width;
    }
}

std::shared_ptr<Text> label(const std::shared_ptr<GameObject>& parent, const std::string& name, const std::string& text,
                            Color color)
{
    auto go = rect(name, parent);
    auto t = go->AddComponent<Text>();
    t->SetFontSize(kFontSize);
    t->SetText(text);
    t->SetColor(color);
    return t;
}

template <typename Group> std::shared_ptr<Group> group(GameObject& go, float spacing, bool box)
{
    auto layout = go.AddComponent<Group>();
    layout->spacing = spacing;
    layout->padding = {4, 4, 4, 4};
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    if (box) {
        go.AddComponent<Image>()->SetColor(kBoxColor);
    }
    return layout;
}

// A text child filling its parent.
std::shared_ptr<Text> fill(const std::shared_ptr<GameObject>& parent, const std::string& text, Color color)
{
    auto t = label(parent, "Text", text, color);
    auto rt = std::static_pointer_cast<RectTransform>(t->gameObject()->transform());
    // Replaces the corner anchors from rect with ones that stretch with the parent. The size delta
    // is then added to the parent's size: a parent 160 wide gives a text 152 wide and just as
    // high.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({-8, 0});
    return t;
}

} // namespace

std::shared_ptr<DebuggerOverlay> DebuggerOverlay::Create(const std::shared_ptr<GameObject>& parent)
{
    auto go = GameObject::Create(kCanvasName, parent, TransformKind::Rect);
    go->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    return go->AddComponent<DebuggerOverlay>();
}

void DebuggerOverlay::Update()
{
    auto debugger = Platform::Framework::FrameworkComponents::Get<Platform::Framework::DebuggerComponent>();
    auto panel = m_Panel.lock();
    if (!debugger || !debugger->ActiveWindow()) {
        if (panel) {
            // Only hidden: m_Shown, m_ShownTabs and m_ShownSelection stay as they are, so
            // reopening on the same content shows these widgets again without a rebuild.
            panel->SetActive(false);
        }
        return;
    }
    m_Layout.Begin();
    debugger->DrawSelectedWindow(m_Layout);
    m_Layout.End();
    // Read after the draw, so tabs or a selection that the window's own code changes while drawing
    // already count in this frame's comparison.
    auto tabs = debugger->WindowPaths();
    if (!panel || !m_Built || tabs != m_ShownTabs || debugger->SelectedWindowPath() != m_ShownSelection ||
        !m_Layout.Root().SameShape(m_Shown)) {
        rebuild(*debugger, tabs);
    } else {
        panel->SetActive(true);
        refreshFields();
    }
    // Stored on both paths, so the next Update compares with this draw and not with the one the
    // widgets were made from.
    m_Shown = m_Layout.Root();
}

void DebuggerOverlay::rebuild(const Platform::Framework::DebuggerComponent& debugger,
                              const std::vector<std::string>& tabs)
{
    if (auto old = m_Panel.lock()) {
        // Inside a frame the destruction waits for the frame's end; hidden now, it is not drawn.
        old->SetActive(false);
        GameObject::DestroyImmediate(old);
    }
    m_Fields.clear();
    ++m_Rebuilds;
    m_Built = true;
    // Both copies are taken before the widgets are made: the tab loop reads m_ShownSelection for
    // its colours, and stale copies would make the next Update rebuild again.
    m_ShownTabs = tabs;
    m_ShownSelection = debugger.SelectedWindowPath();

    auto panel = rect("Panel", gameObject());
    m_Panel = panel;
    auto rt = std::static_pointer_cast<RectTransform>(panel->transform());
    rt->SetAnchoredPosition({10, -10});
    rt->SetSizeDelta({1000, 680});
    panel->AddComponent<Image>()->SetColor(kPanelColor);
    group<VerticalLayoutGroup>(*panel, 4, false);

    auto tabRow = rect("Tabs", panel);
    // The tabs' 30 plus the group's padding of 4 above and 4 below makes 38.
    fixedHeight(*tabRow, kElementHeight + 8);
    group<HorizontalLayoutGroup>(*tabRow, 4, false);
    std::weak_ptr<DebuggerOverlay> self = std::static_pointer_cast<DebuggerOverlay>(shared_from_this());
    for (const auto& path : tabs) {
        auto tab = rect(path, tabRow);
        fixedHeight(*tab, kElementHeight, 160);
        tab->AddComponent<Image>()->SetColor(path == m_ShownSelection ? kSelectedTabColor : kTabColor);
        fill(tab, path, kTextColor);
        // The listener owns a copy of the path and looks the debugger up at the click, so it does
        // not need the debugger to outlive the button. A changed selection differs from
        // m_ShownSelection at the next Update, which then rebuilds the panel.
        tab->AddComponent<Button>()->onClick().AddListener([path] {
            if (auto d = Platform::Framework::FrameworkComponents::Get<Platform::Framework::DebuggerComponent>()) {
                d->SelectDebuggerWindow(path);
            }
        });
    }

    auto content = rect("Content", panel);
    group<VerticalLayoutGroup>(*content, 2, false);
    for (const auto& child : m_Layout.Root().Children) {
        build(child, content);
    }
}

// Calls itself for the children of rows, columns and scroll areas, so the objects nest as the draw
// does. Listeners capture the control number by value, because the element belongs to a layout
// that is filled again at each draw, and hold the overlay weakly, so a widget does not keep it
// alive.
void DebuggerOverlay::build(const DebuggerElement& element, const std::shared_ptr<GameObject>& parent)
{
    std::weak_ptr<DebuggerOverlay> self = std::static_pointer_cast<DebuggerOverlay>(shared_from_this());
    switch (element.ElementKind) {
    case DebuggerElement::Kind::Heading: {
        auto t = label(parent, "Heading", element.Text, kTextColor);
        t->SetRichText(true);
        t->SetFontSize(kFontSize + 4);
        fixedHeight(*t->gameObject(), kElementHeight);
        return;
    }
    case DebuggerElement::Kind::Label: {
        auto t = label(parent, "Label", element.Text, kTextColor);
        fixedHeight(*t->gameObject(), kElementHeight);
        return;
    }
    case DebuggerElement::Kind::Button: {
        auto go = rect("Button" + std::to_string(element.Control), parent);
        fixedHeight(*go, kElementHeight);
        // fixedHeight has just added this LayoutElement, so the lookup finds it. The minimum keeps
        // a button with a very short or empty label at least as wide as it is high.
        go->GetComponent<LayoutElement>()->minWidth = kElementHeight;
        go->AddComponent<Image>()->SetColor(kButtonColor);
        // As wide as its label: the row measures the button by its content.
        auto fit = go->AddComponent<HorizontalLayoutGroup>();
        fit->padding = {8, 8, 2, 2};
        fit->childControlWidth = true;
        fit->childControlHeight = true;
        label(go, "Text", element.Text, kTextColor)->SetAlignment(TextAnchor::MiddleCenter);
        int control = element.Control;
        go->AddComponent<Button>()->onClick().AddListener([self, control] {
            if (auto overlay = self.lock()) {
                overlay->m_Layout.Click(control);
            }
        });
        return;
    }
    case DebuggerElement::Kind::TextField: {
        auto go = rect("Field" + std::to_string(element.Control), parent);
        fixedHeight(*go, kElementHeight, 120);
        go->AddComponent<Image>()->SetColor(kFieldColor);
        auto text = fill(go, element.Text, kFieldTextColor);
        auto field = go->AddComponent<InputField>();
        field->SetTextComponent(text);
        // Set before the listener is added, and without notifying, so the window's own text does
        // not come back to it as an edit.
        field->SetTextWithoutNotify(element.Text);
        int control = element.Control;
        field->onValueChanged().AddListener([self, control](const std::string& value) {
            if (auto overlay = self.lock()) {
                overlay->m_Layout.Edit(control, value);
            }
        });
        m_Fields.emplace_back(control, field);
        return;
    }
    case DebuggerElement::Kind::Horizontal: {
        auto go = rect("Row", parent);
        group<HorizontalLayoutGroup>(*go, 4, true);
        for (const auto& child : element.Children) {
            build(child, go);
        }
        return;
    }
    case DebuggerElement::Kind::Vertical:
    case DebuggerElement::Kind::ScrollView: {
        auto go = rect(element.ElementKind == DebuggerElement::Kind::Vertical ? "Column" : "Scroll", parent);
        // A scroll area becomes a plain column, told apart by its object name and by having no
        // background box.
        group<VerticalLayoutGroup>(*go, 2, element.ElementKind == DebuggerElement::Kind::Vertical);
        for (const auto& child : element.Children) {
            build(child, go);
        }
        return;
    }
    }
}

// Relies on Update calling it only for an unchanged shape: the control numbers stored by build
// must still name the same fields.
void DebuggerOverlay::refreshFields()
{
    // A window may change a field's text itself (read again from a store); a field being typed
    // into keeps what the user typed.
    auto elements = m_Layout.Flatten();
    for (const auto& [control, weak] : m_Fields) {
        auto field = weak.lock();
        if (!field || field->isFocused()) {
            continue;
        }
        for (const auto* element : elements) {
            if (element->Control == control && element->ElementKind == DebuggerElement::Kind::TextField) {
                // An equal text is left alone, and a new one is written without notifying, so the
                // refresh is not sent to the window as a user's edit.
                if (field->text() != element->Text) {
                    field->SetTextWithoutNotify(element->Text);
                }
                break;
            }
        }
    }
}

} // namespace Platform::UI
