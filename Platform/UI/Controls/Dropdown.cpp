// Dropdown: options, the shown list and picking.
#include "Platform/UI/Controls/Dropdown.h"

#include "Platform/UI/Image.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ObjectPath.h"

#include <algorithm>

namespace Platform::UI {

using namespace Platform::Engine;

namespace {

// Searches depth first, so a match deep below the first child comes before a second child of that
// name. The node itself is not tested.
std::shared_ptr<GameObject> findNamed(const std::shared_ptr<GameObject>& node, const std::string& name)
{
    for (const auto& child : node->children()) {
        if (child->name() == name) {
            return child;
        }
        if (auto found = findNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void Dropdown::Awake()
{
    Selectable::Awake();
    if (!m_CaptionPath.empty()) {
        m_Caption = ResolveComponentPath<Text>(*gameObjectPtr(), m_CaptionPath);
    }
    if (!m_TemplatePath.empty()) {
        m_Template = ResolveObjectPath(*gameObjectPtr(), m_TemplatePath);
        if (m_Template) {
            m_Template->SetActive(false);
        }
    }
    // Comes last so the caption found above shows the current option from the start. Options set
    // earlier are kept.
    RefreshShownValue();
}

// Goes through set to fit the old index to the new list without an event: index 4 with three new
// options becomes 2.
void Dropdown::SetOptions(std::vector<std::string> options)
{
    m_Options = std::move(options);
    set(m_Value, false);
}

// Appending leaves the chosen index valid; the caption changes only if there were no options
// before.
void Dropdown::AddOptions(const std::vector<std::string>& options)
{
    m_Options.insert(m_Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

// Goes back to index 0 with an empty caption and raises no event.
void Dropdown::ClearOptions()
{
    m_Options.clear();
    m_Value = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int value)
{
    set(value, true);
}

void Dropdown::SetValueWithoutNotify(int value)
{
    set(value, false);
}

void Dropdown::set(int value, bool notify)
{
    // The empty case is split off because clamp would get an upper bound of -1, below its lower
    // bound.
    value = m_Options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(m_Options.size()) - 1);
    const bool changed = value != m_Value;
    m_Value = value;
    // Value and caption are up to date before the event, so a listener reading value() gets the
    // new one.
    RefreshShownValue();
    if (changed && notify) {
        m_OnValueChanged.Invoke(value);
    }
}

void Dropdown::SetCaptionText(std::shared_ptr<Text> text)
{
    m_Caption = std::move(text);
    RefreshShownValue();
}

// Indexes without a check: m_Value must lie within the options whenever there are any, which set
// and ClearOptions keep true.
void Dropdown::RefreshShownValue()
{
    if (m_Caption) {
        m_Caption->SetText(m_Options.empty() ? std::string() : m_Options[static_cast<size_t>(m_Value)]);
    }
}

void Dropdown::SetOptionImage(int index, std::shared_ptr<Platform::Engine::Sprite> sprite)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Options.size()) {
        return;
    }
    // The image list grows only once an image is set, so it may be shorter than the options;
    // optionImage answers null past its end.
    if (m_OptionImages.size() < m_Options.size()) {
        m_OptionImages.resize(m_Options.size());
    }
    m_OptionImages[static_cast<size_t>(index)] = std::move(sprite);
    // Items are built in option order, so an open list can be updated in place by the same index.
    if (m_Expanded && static_cast<size_t>(index) < m_Items.size()) {
        applyOptionImage(*m_Items[static_cast<size_t>(index)], index);
    }
}

std::shared_ptr<Platform::Engine::Sprite> Dropdown::optionImage(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_OptionImages.size()) {
        return nullptr;
    }
    return m_OptionImages[static_cast<size_t>(index)];
}

// Starts at the children, so an Image on the item itself keeps its sprite. Only the first child
// with an Image is used, and it gets null when the option has none.
void Dropdown::applyOptionImage(GameObject& item, int index) const
{
    for (const auto& child : item.children()) {
        if (auto image = child->GetComponentInChildren<Image>(true)) {
            image->SetSprite(optionImage(index));
            return;
        }
    }
}

void Dropdown::Show()
{
    if (m_Expanded || !m_Template || !IsInteractable()) {
        return;
    }
    // The template may itself be the item; findNamed looks only below it.
    auto item = m_Template->name() == "Item" ? m_Template : findNamed(m_Template, "Item");
    if (!item) {
        Core::Log::Error("Dropdown '" + name() + "': its template has no object named Item");
        return;
    }
    m_Template->SetActive(true);
    // The original stays hidden as the pattern; only its copies are shown, next to it under the
    // same parent.
    item->SetActive(false);
    auto parent = item->parent();
    for (size_t i = 0; i < m_Options.size(); ++i) {
        auto copy = GameObject::Instantiate(item, parent);
        copy->SetName("Item " + std::to_string(i));
        if (auto label = copy->GetComponentInChildren<Text>(true)) {
            label->SetText(m_Options[i]);
        }
        applyOptionImage(*copy, static_cast<int>(i));
        auto button = copy->GetOrAddComponent<Button>();
        // The list outlives no dropdown: it is destroyed with Hide or with the dropdown.
        Dropdown* self = this;
        const int index = static_cast<int>(i);
        // The index is captured by value, as each copy needs its own. The list is hidden before
        // the value changes, so onValueChanged listeners find it closed.
        button->onClick().AddListener([self, index] {
            self->Hide();
            self->SetValue(index);
        });
        // Shown only after its label, image and click listener are set.
        copy->SetActive(true);
        m_Items.push_back(copy);
    }
    m_Expanded = true;
}

// Also works with no list open: there are no items to destroy, and the template is just hidden
// again.
void Dropdown::Hide()
{
    for (const auto& item : m_Items) {
        GameObject::Destroy(item);
    }
    m_Items.clear();
    if (m_Template) {
        m_Template->SetActive(false);
    }
    m_Expanded = false;
}

void Dropdown::OnPointerClick(PointerEventData& data)
{
    if (data.button != PointerButton::Left || !IsInteractable()) {
        return;
    }
    if (m_Expanded) {
        Hide();
    } else {
        Show();
    }
}

} // namespace Platform::UI
