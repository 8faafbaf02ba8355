// The pointer and selection events a component can receive: a component implements the
// interfaces of the events it wants. The event routing sends each event to the first active,
// enabled component implementing it, from the object under the pointer up through its parents.
// The object under the pointer is the top-most UI graphic, or, where no graphic takes the hit, the
// world object a pointer raycaster finds (see Physics2DRaycaster).
#pragma once

#include "Platform/UI/Events/PointerEventData.h"

namespace Platform::UI {

#define QUORVALE_UI_HANDLER(Interface, Method, Arg)                                                                    \
    class Interface                                                                                                    \
    {                                                                                                                  \
    public:                                                                                                            \
        virtual void Method(Arg data) = 0;                                                                             \
                                                                                                                       \
    protected:                                                                                                         \
        ~Interface() = default;                                                                                        \
    };

QUORVALE_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData&)
QUORVALE_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData&)
QUORVALE_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData&)
QUORVALE_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData&)
// Every move of the pointer, to the object under it at its new place (held button or not).
QUORVALE_UI_HANDLER(IPointerMoveHandler, OnPointerMove, PointerEventData&)
QUORVALE_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData&)
QUORVALE_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData&)
QUORVALE_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData&)
QUORVALE_UI_HANDLER(IDragHandler, OnDrag, PointerEventData&)
QUORVALE_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData&)
QUORVALE_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData&)

// Selection: the object that takes keyboard input (an input field being typed into).
struct BaseEventData
{
};
QUORVALE_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData&)
QUORVALE_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData&)
// Return pressed while selected.
QUORVALE_UI_HANDLER(ISubmitHandler, OnSubmit, BaseEventData&)

#undef QUORVALE_UI_HANDLER

} // namespace Platform::UI
