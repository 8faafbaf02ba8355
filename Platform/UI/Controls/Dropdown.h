// Dropdown: a caption showing the chosen option and, when clicked, a list of the options to pick
// from. The list is its template object (hidden until shown; give it a canvas with override
// sorting to draw it above the rest), whose first descendant named "Item" is copied once per
// option: its Text (on it or below it) shows the option, and a click on it picks the option and
// hides the list. Clicking the caption again hides the list without a change.
#pragma once

#include "Platform/Engine/Render/Sprite.h"
#include "Platform/UI/Controls/Selectable.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/UIEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {

class Dropdown : public Selectable, public IPointerClickHandler
{
public:
    Dropdown() = default;
    Dropdown(const Dropdown&) = default;

    const std::vector<std::string>& options() const { return m_Options; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();
    int value() const { return m_Value; }
    // Clamped to the options; raises onValueChanged on a change.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    UIEvent<int>& onValueChanged() { return m_OnValueChanged; }

    void SetCaptionText(std::shared_ptr<Text> text);
    void SetCaptionTextPath(std::string path) { m_CaptionPath = std::move(path); }
    void SetTemplatePath(std::string path) { m_TemplatePath = std::move(path); }

    // The image an option shows (null: none); the list's items show it on their first Image below
    // the item (not on the item itself). Indices outside the options are ignored.
    void SetOptionImage(int index, std::shared_ptr<Platform::Engine::Sprite> sprite);
    std::shared_ptr<Platform::Engine::Sprite> optionImage(int index) const;
    // The list's template object (null until Awake found it).
    const std::shared_ptr<Platform::Engine::GameObject>& templateObject() const { return m_Template; }

    void Show();
    void Hide();
    bool IsExpanded() const { return m_Expanded; }
    void RefreshShownValue();

    void Awake() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void set(int value, bool notify);
    void applyOptionImage(Platform::Engine::GameObject& item, int index) const;

    std::vector<std::string> m_Options;
    std::vector<std::shared_ptr<Platform::Engine::Sprite>> m_OptionImages;
    int m_Value = 0;
    std::shared_ptr<Text> m_Caption;
    std::string m_CaptionPath;
    std::string m_TemplatePath;
    std::shared_ptr<Platform::Engine::GameObject> m_Template;
    std::vector<std::shared_ptr<Platform::Engine::GameObject>> m_Items;
    bool m_Expanded = false;
    UIEvent<int> m_OnValueChanged;
};

} // namespace Platform::UI
