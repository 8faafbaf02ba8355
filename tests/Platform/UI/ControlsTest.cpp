// Toggles and their groups, sliders, input fields and drop-downs driven through pointer and keys.
#include "Platform/UI/Controls/Dropdown.h"
#include "Platform/UI/Controls/InputField.h"
#include "Platform/UI/Controls/Slider.h"
#include "Platform/UI/Controls/Toggle.h"
#include "Platform/UI/Events/EventSystem.h"
#include "Platform/UI/Text/Text.h"
#include "UITestSupport.h"

#include <limits>

namespace UITests {

namespace {

TEST_F(UITest, ToggleGroupsKeepOneOn)
{
    auto canvas = MakeCanvas("C");
    auto group = canvas->AddComponent<ToggleGroup>();
    std::vector<std::shared_ptr<Toggle>> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto t = MakeImage(canvas, "T" + std::to_string(i), 100.0f * i, 0, 90, 90, Color::White())
                     ->gameObject()
                     ->AddComponent<Toggle>();
        t->SetGroup(group.get());
        t->onValueChanged().AddListener([&changes, i](bool) { ++changes[static_cast<size_t>(i)]; });
        toggles.push_back(t);
    }
    Click(45, 45);
    EXPECT_TRUE(toggles[0]->isOn());
    Click(145, 45);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // The one that is on stays on when clicked, unless the group allows all off.
    Click(145, 45);
    EXPECT_TRUE(toggles[1]->isOn());
    group->SetAllowSwitchOff(true);
    Click(145, 45);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<int>{2, 2, 0}));
    // A destroyed member leaves the group; a destroyed group leaves its members.
    GameObject::DestroyImmediate(toggles[2]->gameObject());
    EXPECT_EQ(group->ActiveToggles().size(), 0u);
    canvas->GetComponent<ToggleGroup>()->SetAllTogglesOff();
    GameObject::DestroyImmediate(std::static_pointer_cast<Component>(group));
    EXPECT_EQ(toggles[0]->group(), nullptr);
    Click(45, 45);
    Click(145, 45);
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
}

// A control is interactable unless an enabled canvas group above it (up to one that ignores its
// parents) is not. Groups count wherever they come from: made in code, copied with their object,
// switched back, or destroyed.
TEST_F(UITest, ControlsFollowTheCanvasGroupsAboveThem)
{
    auto canvas = MakeCanvas("C");
    auto panel = MakeRect(canvas, "Panel", 0, 0, 400, 400);
    auto inner = MakeRect(panel, "Inner", 0, 0, 200, 200);
    auto button = MakeImage(inner, "Button", 0, 0, 100, 50, Color::White())->gameObject()->AddComponent<Toggle>();
    EXPECT_TRUE(button->IsInteractable());

    auto group = panel->AddComponent<CanvasGroup>();
    EXPECT_TRUE(button->IsInteractable());
    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    group->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable());
    group->SetEnabled(true);

    // A group nearer the control that ignores its parents shields it.
    auto shield = inner->AddComponent<CanvasGroup>();
    shield->SetIgnoreParentGroups(true);
    EXPECT_TRUE(button->IsInteractable());
    shield->SetIgnoreParentGroups(false);
    EXPECT_FALSE(button->IsInteractable());
    GameObject::DestroyImmediate(shield);

    // A copy of the panel brings its own non-interactable group along.
    auto copy = GameObject::Instantiate(panel, canvas);
    auto copiedButton = copy->GetComponentInChildren<Toggle>();
    ASSERT_TRUE(copiedButton);
    EXPECT_FALSE(copiedButton->IsInteractable());
    group->SetInteractable(true);
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_FALSE(copiedButton->IsInteractable());
    GameObject::DestroyImmediate(copy->GetComponent<CanvasGroup>());
    EXPECT_TRUE(copiedButton->IsInteractable());
    // The control's own flag still counts.
    copiedButton->SetInteractable(false);
    EXPECT_FALSE(copiedButton->IsInteractable());
}

TEST_F(UITest, SlidersClampRoundAndFollowThePointer)
{
    auto canvas = MakeCanvas("C");
    auto slider = MakeImage(canvas, "S", 100, 100, 200, 20, Color::White())->gameObject()->AddComponent<Slider>();
    auto fill =
        std::static_pointer_cast<RectTransform>(MakeRect(slider->gameObject(), "Fill", 0, 0, 0, 0)->transform());
    slider->SetFillRect(fill);
    std::vector<float> seen;
    slider->onValueChanged().AddListener([&](float v) { seen.push_back(v); });
    slider->SetValue(1.7f);
    slider->SetValue(-3.0f);
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.0f}));
    // Pressing at a quarter of the way sets 0.25; the fill's anchors follow.
    QueueMouse(InputEventType::MouseMove, 150, 110);
    QueueMouse(InputEventType::MouseButtonDown, 150, 110);
    Engine::StepFrame();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    // Dragging past the end stops at 1.
    QueueMouse(InputEventType::MouseMove, 400, 110);
    QueueMouse(InputEventType::MouseButtonUp, 400, 110);
    Engine::StepFrame();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // A pointer at NaN or infinity moves nothing (NaN used to send the value to the minimum).
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QueueMouse(InputEventType::MouseMove, 250, 110);
    QueueMouse(InputEventType::MouseButtonDown, 250, 110);
    QueueMouse(InputEventType::MouseMove, nan, 110);
    QueueMouse(InputEventType::MouseMove, -std::numeric_limits<float>::infinity(), 110);
    Engine::StepFrame();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    QueueMouse(InputEventType::MouseButtonUp, 250, 110);
    Engine::StepFrame();
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
}

TEST_F(UITest, InputFieldsTakeUtf8TextUpToTheirLimit)
{
    auto canvas = MakeCanvas("C");
    auto field = MakeImage(canvas, "F", 0, 0, 300, 40, Color::White())->gameObject()->AddComponent<InputField>();
    auto label = MakeRect(field->gameObject(), "Text", 0, 0, 300, 40)->AddComponent<Text>();
    auto placeholder = MakeRect(field->gameObject(), "Placeholder", 0, 0, 300, 40)->AddComponent<Text>();
    placeholder->SetText("请输入");
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(4);
    std::vector<std::string> ended, submitted;
    field->onEndEdit().AddListener([&](const std::string& s) { ended.push_back(s); });
    field->onSubmit().AddListener([&](const std::string& s) { submitted.push_back(s); });
    EXPECT_TRUE(placeholder->enabled());
    // Typing before the field is focused goes nowhere.
    Type("x");
    Engine::StepFrame();
    EXPECT_EQ(field->text(), "");
    Click(150, 20);
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());
    Type("李逍遥a\tbc");
    Engine::StepFrame();
    EXPECT_EQ(field->text(), "李逍遥a"); // four code points; the tab is dropped
    Key(KeyCode::Backspace);
    Engine::StepFrame();
    EXPECT_EQ(field->text(), "李逍遥");
    Key(KeyCode::Backspace);
    Engine::StepFrame();
    EXPECT_EQ(field->text(), "李逍");
    Key(KeyCode::Return);
    Engine::StepFrame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(label->text(), "李逍");
    EXPECT_EQ(ended, (std::vector<std::string>{"李逍"}));
    EXPECT_EQ(submitted, (std::vector<std::string>{"李逍"}));
    EXPECT_FALSE(placeholder->enabled());
    // A press elsewhere ends the edit without a submit.
    Click(150, 20);
    Click(600, 600);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(UITest, DropdownsShowTheirOptionsAndPickOne)
{
    auto canvas = MakeCanvas("C");
    // Built inactive, as a template is, so the dropdown finds its parts when it wakes up.
    auto holder = MakeRect(canvas, "Holder", 0, 0, 1280, 720);
    holder->SetActive(false);
    auto dropdown = MakeImage(holder, "D", 0, 300, 200, 40, Color::White())->gameObject()->AddComponent<Dropdown>();
    auto caption = MakeRect(dropdown->gameObject(), "Caption", 0, 0, 200, 40)->AddComponent<Text>();
    auto list = MakeRect(dropdown->gameObject(), "Template", 0, -120, 200, 120);
    auto item = MakeImage(list, "Item", 0, 80, 200, 40, Color::White());
    MakeRect(item->gameObject(), "Label", 0, 0, 200, 40)->AddComponent<Text>();
    dropdown->SetCaptionTextPath("Caption");
    dropdown->SetTemplatePath("Template");
    dropdown->SetOptions({"东城", "西城"});
    int picked = -1;
    dropdown->onValueChanged().AddListener([&](int v) { picked = v; });
    holder->SetActive(true);
    EXPECT_FALSE(list->activeSelf());
    EXPECT_EQ(caption->text(), "东城");
    Click(100, 320);
    ASSERT_TRUE(dropdown->IsExpanded());
    auto second = list->FindChild("Item 1");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetComponentInChildren<Text>()->text(), "西城");
    // The copies sit where the item is; the last one is on top.
    Click(100, 280);
    EXPECT_EQ(picked, 1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(caption->text(), "西城");
    Engine::StepFrame();
    EXPECT_FALSE(list->FindChild("Item 1"));
}

} // namespace

} // namespace UITests
