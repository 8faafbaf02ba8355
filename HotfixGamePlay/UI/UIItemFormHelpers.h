// Small helpers the trading, inventory and item forms share: texts and visibility of bound widgets
// that may be missing from a template, button hooks that outlive nothing, the 3-second toast, and
// the item type and quality labels of the item table.
#pragma once

#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "Main.Runtime/UI/UIBaseForm.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Text/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace HotfixGamePlay::UI::ItemForms {

// Milliseconds a notice shows.
constexpr int ToastMs = 3000;

inline void SetText(const std::shared_ptr<Platform::UI::Text>& label, const std::string& text)
{
    if (label) {
        label->SetText(text);
    }
}

inline std::string TextOf(const std::shared_ptr<Platform::UI::Text>& label)
{
    return label ? label->text() : std::string();
}

template <typename T> void Show(const std::shared_ptr<T>& widget, bool shown)
{
    if (widget) {
        if (auto go = widget->gameObject()) {
            go->SetActive(shown);
        }
    }
}

template <typename T> bool Shown(const std::shared_ptr<T>& widget)
{
    auto go = widget ? widget->gameObject() : nullptr;
    return go && go->activeSelf();
}

// A button that runs only `onClick` from now on (the template's and earlier rows' listeners go).
inline void Rehook(const std::shared_ptr<Main::Runtime::UIButtonSuper>& button, std::function<void()> onClick)
{
    if (!button) {
        return;
    }
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(onClick));
}

// Closes a form that refuses what it was opened with. At once: a fading close asked for during
// the opening itself does not complete, and the form would stay open.
inline void CloseRefused(Main::Runtime::UIBaseForm& form)
{
    form.Close(true, 0.0f, nullptr);
}

inline void Toast(const std::string& text)
{
    HotfixFramework::Runtime::UIExtension::ShowToast(text, ToastMs);
}

// The item type's display name, empty when the table has none.
std::string TypeName(const Items::GameItemPtr& item);
// The quality's name colour, empty when the table has none.
std::string QualityColour(const Items::GameItemPtr& item);
// "<color=c>text</color>" with the item's quality colour.
std::string Coloured(const Items::GameItemPtr& item, const std::string& text);
// "x{0}".
inline std::string CountText(int64_t count)
{
    // Appended rather than "x" + to_string: GCC 12 warns falsely about the insert at -O3.
    std::string text = "x";
    text += std::to_string(count);
    return text;
}

} // namespace HotfixGamePlay::UI::ItemForms
