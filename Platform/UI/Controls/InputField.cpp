// InputField: focus, typing and display.
#include "Platform/UI/Controls/InputField.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Input/Input.h"
#include "Platform/Engine/Time.h"
#include "Platform/UI/Events/EventSystem.h"
#include "Platform/UI/ObjectPath.h"

#include <cmath>

namespace Platform::UI {

using namespace Platform::Engine;

namespace {

// Counts code points, not bytes, so no character is split: in UTF-8, limit 2 on "aéb" keeps three
// bytes, "aé". A limit of 0 means no limit.
std::string cutToLimit(const std::string& text, int limit)
{
    if (limit <= 0) {
        return text;
    }
    size_t i = 0;
    for (int n = 0; n < limit && i < text.size(); ++n) {
        NextCodePoint(text, i);
    }
    return text.substr(0, i);
}

// Control characters never enter a one-line field.
std::string printable(const std::string& typed)
{
    std::string out;
    for (size_t i = 0; i < typed.size();) {
        const size_t start = i;
        const char32_t cp = NextCodePoint(typed, i);
        // Drops everything below the space, delete, and U+FFFD, the Unicode replacement character.
        // Line breaks go too, which leaves Return to the key check in Update.
        if (cp >= 0x20 && cp != 0x7F && cp != 0xFFFD) {
            out.append(typed, start, i - start);
        }
    }
    return out;
}

} // namespace

// A negative limit means none. The present text is cut at once, and onValueChanged is raised if
// that shortens it.
void InputField::SetCharacterLimit(int limit)
{
    m_CharacterLimit = limit < 0 ? 0 : limit;
    set(m_Text, true);
}

void InputField::SetText(std::string text)
{
    set(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text)
{
    set(std::move(text), false);
}

void InputField::set(std::string text, bool notify)
{
    text = cutToLimit(text, m_CharacterLimit);
    // Compared after the cut, so typing into a full field raises no event.
    const bool changed = text != m_Text;
    m_Text = std::move(text);
    refreshDisplay();
    if (changed && notify) {
        m_OnValueChanged.Invoke(m_Text);
    }
}

void InputField::SetTextComponent(std::shared_ptr<Text> text)
{
    m_TextComponent = std::move(text);
    if (m_TextComponent) {
        // Typed markup is to appear as plain characters, not as formatting.
        m_TextComponent->SetRichText(false);
    }
    refreshDisplay();
}

void InputField::SetPlaceholder(std::shared_ptr<Graphic> placeholder)
{
    m_Placeholder = std::move(placeholder);
    refreshDisplay();
}

void InputField::refreshDisplay()
{
    if (m_TextComponent) {
        std::string shown = m_Text;
        // The caret shows in the first half of each second: at 12.3 it is there, at 12.7 not. It
        // is added to a copy, so m_Text never contains it. Unscaled time keeps it blinking while
        // the game is paused.
        if (m_Focused && std::fmod(Time::unscaledTime(), 1.0) < 0.5) {
            shown += "|";
        }
        m_TextComponent->SetText(std::move(shown));
    }
    if (m_Placeholder) {
        m_Placeholder->SetEnabled(m_Text.empty() && !m_Focused);
    }
}

void InputField::ActivateInputField()
{
    // A click and a selection can both lead here; the second call finds the field focused and does
    // nothing.
    if (!IsInteractable() || m_Focused) {
        return;
    }
    m_Focused = true;
    m_Selected = true;
    Input::SetTextInputActive(true);
    evaluateAndTransition();
    refreshDisplay();
}

void InputField::DeactivateInputField()
{
    if (m_Focused) {
        endEdit(false);
    }
}

void InputField::endEdit(bool submit)
{
    // Cleared before anything else, so an OnDeselect caused by the deselection below finds no
    // focus and does not end the edit twice.
    m_Focused = false;
    m_Selected = false;
    Input::SetTextInputActive(false);
    evaluateAndTransition();
    refreshDisplay();
    // Runs for every ending through here, with onSubmit after it only for Return or Enter. Escape
    // keeps the typed text.
    m_OnEndEdit.Invoke(m_Text);
    if (submit) {
        m_OnSubmit.Invoke(m_Text);
    }
    if (auto* events = EventSystem::current()) {
        // Another object may be selected by now, and that selection must stay.
        if (events->currentSelectedGameObject().get() == gameObjectPtr()) {
            events->SetSelectedGameObject(nullptr);
        }
    }
}

void InputField::Awake()
{
    Selectable::Awake();
    if (!m_TextPath.empty()) {
        SetTextComponent(ResolveComponentPath<Text>(*gameObjectPtr(), m_TextPath));
    }
    if (!m_PlaceholderPath.empty()) {
        SetPlaceholder(ResolveComponentPath<Graphic>(*gameObjectPtr(), m_PlaceholderPath));
    }
}

void InputField::Update()
{
    if (!m_Focused) {
        return;
    }
    // Typed text and Backspace are handled before Return, so characters arriving in the same frame
    // are part of what is submitted.
    const std::string typed = printable(Input::inputString());
    if (!typed.empty()) {
        set(m_Text + typed, true);
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) {
        std::string shorter = m_Text;
        if (PopCodePoint(shorter)) {
            set(std::move(shorter), true);
        }
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        endEdit(true);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        endEdit(false);
        return;
    }
    refreshDisplay(); // the caret blinks
}

// Gives up focus and text input without going through endEdit, so no onEndEdit is raised here.
void InputField::OnDisable()
{
    if (m_Focused) {
        m_Focused = false;
        m_Selected = false;
        Input::SetTextInputActive(false);
    }
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData& data)
{
    if (data.button == PointerButton::Left) {
        ActivateInputField();
    }
}

// Selecting the field is enough to start typing, with no click needed.
void InputField::OnSelect(BaseEventData&)
{
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData&)
{
    if (m_Focused) {
        endEdit(false);
    }
}

} // namespace Platform::UI
