// DemoPanel: the behaviour of the toolkit's demo template (used by tests and benchmarks): a
// virtualised list of rowCount rows of Chinese text, a button that counts its clicks into a
// label, and an input field whose finished text is greeted in another label. It finds its parts
// by name below its object: "List" (a LoopListView whose row template "Row" has a "Label" text),
// "ClickButton", "ClickCount", "NameInput" and "Greeting".
#pragma once

#include "Platform/Engine/Component.h"

#include <string>

namespace Platform::UI {

class DemoPanel : public Platform::Engine::Component
{
public:
    int rowCount() const { return m_RowCount; }
    void SetRowCount(int count) { m_RowCount = count; }
    int clicks() const { return m_Clicks; }

    // The text of row `index` (0-based).
    static std::string RowText(int index);

    void Start() override;

private:
    int m_RowCount = 1000;
    int m_Clicks = 0;
};

} // namespace Platform::UI
