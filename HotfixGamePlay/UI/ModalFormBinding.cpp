// The list redraw the modal forms share.
#include "HotfixGamePlay/UI/ModalFormBinding.h"

#include "Platform/UI/LoopList/LoopListView.h"

namespace HotfixGamePlay::UI::ModalForm {

void RedrawList(const std::shared_ptr<Platform::UI::LoopListView>& list, int count)
{
    if (list && list->initialized()) {
        list->SetListItemCount(count, true);
        list->RefreshAllShownItem();
    }
}

} // namespace HotfixGamePlay::UI::ModalForm
