// EventSystem: routes the frame's pointer events to the UI. A press goes to the top-most graphic
// under the pointer (see UIRuntime for the order); press, release, click, drag and scroll go to
// the first component up the parent chain that handles them:
//   - press: IPointerDownHandler; the object pressed is that handler, or the click handler;
//   - release: IPointerUpHandler of the pressed object; a click (IPointerClickHandler) follows
//     when the release is over the same click handler that was pressed ("click on release
//     inside"), unless a drag by another handler took the press over;
//   - drag: after the pointer moved 10 pixels with a button held, IBeginDragHandler, then
//     IDragHandler on each move and IEndDragHandler on release;
//   - move: IPointerMoveHandler of the object under the pointer at its new place, once per move;
//   - wheel: IScrollHandler under the mouse;
//   - enter and exit as the mouse moves over objects (IPointerEnterHandler / IPointerExitHandler).
// A press also selects (ISelectHandler) the object that handles selection, and deselects
// (IDeselectHandler) the previous one; Return sends ISubmitHandler to the selected object.
// Where no UI graphic takes the hit, the pointer raycasters (PointerRaycaster.h) name the world
// object under the pointer, and the same rules apply to it.
#pragma once

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Input/InputEvent.h"
#include "Platform/UI/Events/EventHandlers.h"
#include "Platform/UI/Events/PointerEventData.h"

#include <map>
#include <memory>
#include <vector>

namespace Platform::UI {

class UIRuntime;

class EventSystem
{
public:
    static constexpr float kDragThreshold = 10.0f; // screen pixels

    // The event system of the running UI (null when there is none).
    static EventSystem* current();

    void Process(UIRuntime& runtime, const std::vector<Platform::Engine::InputEvent>& events);

    std::shared_ptr<Platform::Engine::GameObject> currentSelectedGameObject() const { return m_Selected.lock(); }
    // Deselects the previous object and selects this one (null: nothing selected).
    void SetSelectedGameObject(const std::shared_ptr<Platform::Engine::GameObject>& object);
    // Whether the mouse is over a UI graphic that takes hits (world objects do not count).
    bool IsPointerOverGameObject() const { return m_PointerOverUI; }

    // The first active, enabled component of `object` or its parents implementing T.
    template <typename T> static T* GetEventHandler(Platform::Engine::GameObject* object);

private:
    PointerEventData& pointer(int64_t id);
    void press(UIRuntime& runtime, PointerEventData& data);
    void release(UIRuntime& runtime, PointerEventData& data);
    void move(UIRuntime& runtime, PointerEventData& data, Platform::Engine::Vector2 position);
    // The move handler under the pointer and, for the mouse, the hover, from one hit test.
    void pointerMoved(UIRuntime& runtime, PointerEventData& data);
    void pointerMoved(PointerEventData& data, const std::shared_ptr<Platform::Engine::GameObject>& hit);
    void hover(PointerEventData& data, const std::shared_ptr<Platform::Engine::GameObject>& hit, bool overUI);
    void scroll(UIRuntime& runtime, PointerEventData& data, Platform::Engine::Vector2 delta);

    std::map<int64_t, PointerEventData> m_Pointers;
    std::weak_ptr<Platform::Engine::GameObject> m_Selected;
    bool m_PointerOverUI = false;
};

template <typename T> T* EventSystem::GetEventHandler(Platform::Engine::GameObject* object)
{
    for (Platform::Engine::GameObject* node = object; node != nullptr;) {
        if (node->activeInHierarchy()) {
            for (const auto& c : node->components()) {
                if (c->isActiveAndEnabled()) {
                    if (auto* handler = dynamic_cast<T*>(c.get())) {
                        return handler;
                    }
                }
            }
        }
        auto parent = node->parent();
        node = parent.get();
    }
    return nullptr;
}

} // namespace Platform::UI
