// Wiring a form's widgets to its members: widgets bound by their index in the object's bind list,
// buttons that call a member while the form lives, and scroll lists whose rows one of its members
// builds (a list whose template is broken is logged and left empty instead of taking the form down
// with it). A list card's one-time binding is CardBinding's BindOnce.
#pragma once

#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Component.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/LoopList/LoopListView.h"

#include <exception>
#include <memory>
#include <string>

namespace HotfixGamePlay::UI {

// `button`'s clicks call `handler` on the form while it is alive (nothing when `button` is null).
template <typename Form>
void HookFormButton(const std::shared_ptr<Main::Runtime::UIButtonSuper>& button, const std::weak_ptr<Form>& form,
                    void (Form::*handler)())
{
    if (!button) {
        return;
    }
    button->onClick().AddListener([form, handler]() {
        if (auto self = form.lock(); self && Platform::Engine::IsAlive(self)) {
            ((*self).*handler)();
        }
    });
}

// Binds `widgets` to the entries 0, 1, 2, ... of the object's bind list, each as its own type (an
// entry of another type stays null and is logged by the bind tool). Nothing without a bind tool.
template <typename... Widgets>
void BindWidgetsByIndex(Platform::Engine::GameObject& go, std::shared_ptr<Widgets>&... widgets)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    int index = 0;
    ((widgets = tool->template GetBindComponent<Widgets>(index++)), ...);
}

template <typename Form>
using FormRowBuilder = std::shared_ptr<Platform::UI::LoopListViewItem> (Form::*)(Platform::UI::LoopListView&, int);

// Starts `list` (nothing when it is null) with no rows; `what` names it in the log ("storeroom
// grid": "The storeroom grid cannot start: ...").
template <typename Form>
void StartFormList(const std::shared_ptr<Platform::UI::LoopListView>& list, const std::weak_ptr<Form>& form,
                   FormRowBuilder<Form> rows, const std::string& what, Platform::UI::LoopListViewInitParam param = {})
{
    if (!list) {
        return;
    }
    try {
        list->InitListView(
            0,
            [form, rows](Platform::UI::LoopListView& view,
                         int index) -> std::shared_ptr<Platform::UI::LoopListViewItem> {
                auto self = form.lock();
                return self ? ((*self).*rows)(view, index) : nullptr;
            },
            param);
    } catch (const std::exception& e) {
        Platform::Core::Log::Error("The " + what + " cannot start: " + e.what());
    }
}

} // namespace HotfixGamePlay::UI
