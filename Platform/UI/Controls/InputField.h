// InputField: a one-line text field. A press selects it and starts text input (the window
// starts the platform's input method); typed UTF-8 text is appended up to characterLimit code
// points (0: no limit); Backspace removes the last code point; Return ends the edit (onEndEdit,
// onSubmit) and Escape too (onEndEdit only); a press elsewhere ends it as well. Its text label
// shows the text without markup; the placeholder shows while the text is empty. A caret blinks
// at the end while editing (every 0.5 s of unscaled time).
#pragma once

#include "Platform/UI/Controls/Selectable.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/UIEvent.h"

#include <memory>
#include <string>

namespace Platform::UI {

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler
{
public:
    InputField() = default;
    InputField(const InputField&) = default;

    const std::string& text() const { return m_Text; }
    // Cut to the character limit; raises onValueChanged on a change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int characterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    bool isFocused() const { return m_Focused; }

    const std::shared_ptr<Text>& textComponent() const { return m_TextComponent; }
    void SetTextComponent(std::shared_ptr<Text> text);
    const std::shared_ptr<Graphic>& placeholder() const { return m_Placeholder; }
    void SetPlaceholder(std::shared_ptr<Graphic> placeholder);

    // Template paths from this object, resolved when it wakes up.
    void SetTextComponentPath(std::string path) { m_TextPath = std::move(path); }
    void SetPlaceholderPath(std::string path) { m_PlaceholderPath = std::move(path); }

    UIEvent<const std::string&>& onValueChanged() { return m_OnValueChanged; }
    UIEvent<const std::string&>& onEndEdit() { return m_OnEndEdit; }
    UIEvent<const std::string&>& onSubmit() { return m_OnSubmit; }

    // Starts editing (also done by a press).
    void ActivateInputField();
    void DeactivateInputField();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

private:
    void set(std::string text, bool notify);
    void refreshDisplay();
    void endEdit(bool submit);

    std::string m_Text;
    int m_CharacterLimit = 0;
    bool m_Focused = false;
    std::shared_ptr<Text> m_TextComponent;
    std::shared_ptr<Graphic> m_Placeholder;
    std::string m_TextPath;
    std::string m_PlaceholderPath;
    UIEvent<const std::string&> m_OnValueChanged;
    UIEvent<const std::string&> m_OnEndEdit;
    UIEvent<const std::string&> m_OnSubmit;
};

} // namespace Platform::UI
