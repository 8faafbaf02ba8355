// Starting a form's scroll lists: the rows come from one of the form's members while the form
// lives, and a list whose template is broken is logged and left empty instead of taking the form
// down with it.
#pragma once

#include "Platform/Core/Log.h"
#include "Platform/UI/LoopList/LoopListView.h"

#include <exception>
#include <memory>
#include <string>

namespace HotfixGamePlay::UI {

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
            [form, rows](Platform::UI::LoopListView& view, int index) -> std::shared_ptr<Platform::UI::LoopListViewItem> {
                auto self = form.lock();
                return self ? ((*self).*rows)(view, index) : nullptr;
            },
            param);
    } catch (const std::exception& e) {
        Platform::Core::Log::Error("The " + what + " cannot start: " + e.what());
    }
}

} // namespace HotfixGamePlay::UI
