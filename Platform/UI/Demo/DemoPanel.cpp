// DemoPanel: wiring of the demo template.
#include "Platform/UI/Demo/DemoPanel.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/InputField.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

#include <fmt/format.h>

#include <memory>

namespace Platform::UI {

using namespace Platform::Engine;

namespace {

// Finds the template's parts by component type and object name, then connects them once in Start:
// the list asks for rows by index and fills them from RowText, while the button and the input
// field write into their labels through listeners. The lookup gives the first match or null. A
// missing list is logged; a missing button or input field just stays unconnected.
template <typename T> std::shared_ptr<T> part(GameObject& root, const std::string& name)
{
    for (auto& c : root.GetComponentsInChildren<T>(true)) {
        if (c->name() == name) {
            return c;
        }
    }
    return nullptr;
}

} // namespace

std::string DemoPanel::RowText(int index)
{
    static const char* const kLines[] = {"江湖路远，镖局同行", "押镖出城，一路平安", "刀光剑影，侠义长存",
                                         "客栈歇脚，明日启程"};
    return fmt::format("第{}行：{}", index + 1, kLines[index % 4]);
}

void DemoPanel::Start()
{
    auto root = gameObject();
    if (auto list = part<LoopListView>(*root, "List")) {
        // The row count is read here once, so SetRowCount has to be called before Start to affect
        // the list.
        list->InitListView(m_RowCount, [](LoopListView& view, int index) -> std::shared_ptr<LoopListViewItem> {
            auto item = view.NewListViewItem("Row");
            if (!item) {
                return nullptr;
            }
            if (auto label = item->gameObject()->GetComponentInChildren<Text>(true)) {
                label->SetText(RowText(index));
            }
            return item;
        });
    } else {
        Core::Log::Warning("DemoPanel: no list named List");
    }
    auto count = part<Text>(*root, "ClickCount");
    if (auto button = part<Button>(*root, "ClickButton")) {
        // Held weakly, so the listener does not keep the label alive; with the label missing or
        // gone, clicks are still counted.
        std::weak_ptr<Text> label = count;
        DemoPanel* self = this;
        button->onClick().AddListener([self, label] {
            ++self->m_Clicks;
            if (auto l = label.lock()) {
                l->SetText(fmt::format("点击了按钮{}次", self->m_Clicks));
            }
        });
    }
    auto greeting = part<Text>(*root, "Greeting");
    if (auto input = part<InputField>(*root, "NameInput")) {
        std::weak_ptr<Text> label = greeting;
        input->onEndEdit().AddListener([label](const std::string& text) {
            if (auto l = label.lock()) {
                l->SetText(text.empty() ? std::string("请输入名字") : fmt::format("你好，{}！", text));
            }
        });
    }
}

} // namespace Platform::UI
