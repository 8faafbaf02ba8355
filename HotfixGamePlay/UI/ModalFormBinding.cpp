// The list redraw and slot sizing the modal forms share.
#include "HotfixGamePlay/UI/ModalFormBinding.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"

namespace HotfixGamePlay::UI::ModalForm {

void SizeSlot(Platform::Engine::GameObject& cell, float width, float height)
{
    if (auto rect = cell.GetComponent<Platform::Engine::RectTransform>()) {
        rect->SetSizeWithCurrentAnchors(Platform::Engine::RectTransform::Axis::Horizontal, width);
        rect->SetSizeWithCurrentAnchors(Platform::Engine::RectTransform::Axis::Vertical, height);
    }
}

} // namespace HotfixGamePlay::UI::ModalForm
