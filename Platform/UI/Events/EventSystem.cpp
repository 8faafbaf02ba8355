// EventSystem: pointer routing over the UI runtime's raycasts.
#include "Platform/UI/Events/EventSystem.h"

#include "Platform/Engine/Input/KeyCode.h"
#include "Platform/Engine/Time.h"
#include "Platform/Tasks/DispatchScope.h"
#include "Platform/UI/Events/PointerRaycaster.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/UIRuntime.h"

#include <cmath>

namespace Platform::UI {

using namespace Platform::Engine;

namespace {

// Turns queued input events into calls on the handler components of the objects under the
// pointers. Each pointer keeps its state in m_Pointers under an id: -1, -2 and -3 for the mouse
// buttons, the finger id for a touch. A press records its click, press and drag targets there,
// later moves may turn it into a drag, and the release uses the targets and clears them. Handlers
// are called through deliver, and the mouse's hover is tracked on the left button's pointer alone.
constexpr int64_t kMouseLeft = -1;

// The handler interfaces do not derive from Component, so the dynamic_cast goes sideways to the
// component that implements both. A null handler, or one that is no component, gives null.
template <typename T> std::shared_ptr<GameObject> handlerObject(T* handler)
{
    auto* component = dynamic_cast<Component*>(handler);
    return component != nullptr ? component->gameObject() : nullptr;
}

// The top-most UI graphic under the pointer; where there is none, the world object a pointer
// raycaster finds. `overUI` tells which of the two it was.
std::shared_ptr<GameObject> topHit(UIRuntime& runtime, Vector2 position, bool* overUI = nullptr)
{
    auto hit = runtime.RaycastTop(position);
    if (overUI != nullptr) {
        *overUI = hit.has_value();
    }
    if (hit) {
        return hit->gameObject;
    }
    return PointerRaycasters::RaycastTop(position);
}

// Calls one handler. Its component is held for the call: a click may destroy its own control or
// load a scene, and the control (with the listener list being walked) must outlive the walk. The
// call is a dispatch: tasks its listeners complete resume once it returns.
template <typename T, typename Call> void deliver(T* handler, Call call)
{
    // Declared before the dispatch scope and so destroyed after it: the component is still held
    // while the scope ends and resumes tasks.
    std::shared_ptr<Core::RefObject> hold;
    if (auto* component = dynamic_cast<Component*>(handler)) {
        hold = component->weak_from_this().lock();
    }
    Platform::Tasks::DispatchScope dispatch;
    call(*handler);
}

} // namespace

EventSystem* EventSystem::current()
{
    UIRuntime* runtime = UIRuntime::Current();
    return runtime != nullptr ? &runtime->eventSystem() : nullptr;
}

PointerEventData& EventSystem::pointer(int64_t id)
{
    auto it = m_Pointers.find(id);
    if (it == m_Pointers.end()) {
        it = m_Pointers.emplace(id, PointerEventData{}).first;
        it->second.pointerId = id;
        // Ids other than -2 and -3, touches included, count as the left button.
        it->second.button = id == -2 ? PointerButton::Right : id == -3 ? PointerButton::Middle : PointerButton::Left;
    }
    return it->second;
}

// During OnDeselect m_Selected still names the old object; during OnSelect it names the new one.
// Selecting the same object again calls nothing, and a previous object that no longer exists gets
// no OnDeselect.
void EventSystem::SetSelectedGameObject(const std::shared_ptr<GameObject>& object)
{
    auto previous = m_Selected.lock();
    if (previous == object) {
        return;
    }
    BaseEventData data;
    if (previous) {
        if (auto* h = GetEventHandler<IDeselectHandler>(previous.get())) {
            deliver(h, [&](auto& target) { target.OnDeselect(data); });
        }
    }
    m_Selected = object;
    if (object) {
        if (auto* h = GetEventHandler<ISelectHandler>(object.get())) {
            deliver(h, [&](auto& target) { target.OnSelect(data); });
        }
    }
}

// The targets are looked up once, here, and kept as weak references, so move and release go on
// with the controls that were pressed even when the pointer has left them.
void EventSystem::press(UIRuntime& runtime, PointerEventData& data)
{
    auto hit = topHit(runtime, data.position);
    data.currentRaycast = hit;
    data.pressPosition = data.position;
    data.eligibleForClick = true;
    data.dragging = false;
    data.delta = {};
    data.rawPointerPress = hit;
    // Cleared before the early return below, so a press on empty space does not keep targets from
    // an earlier press.
    data.pointerPress.reset();
    data.pointerDrag.reset();
    data.pointerClick.reset();

    // Selection follows the press: an input field takes the keyboard, anything else gives it up.
    std::shared_ptr<GameObject> selectable;
    if (hit) {
        if (auto* s = GetEventHandler<ISelectHandler>(hit.get())) {
            selectable = handlerObject(s);
        }
    }
    SetSelectedGameObject(selectable);

    if (!hit) {
        return;
    }
    if (auto* click = GetEventHandler<IPointerClickHandler>(hit.get())) {
        data.pointerClick = handlerObject(click);
    }
    if (auto* down = GetEventHandler<IPointerDownHandler>(hit.get())) {
        data.pointerPress = handlerObject(down);
        deliver(down, [&](auto& target) { target.OnPointerDown(data); });
    } else {
        // Without a down handler the click target counts as the pressed control, so it can still
        // receive OnPointerUp.
        data.pointerPress = data.pointerClick;
    }
    const double now = Time::unscaledTime();
    // The time runs from this pointer's previous press: presses at 10.0 and 10.2 seconds give a
    // count of 2, and one at 10.6 starts again at 1.
    if (data.pointerPress.lock() && now - data.clickTime < 0.3) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    if (auto* drag = GetEventHandler<IDragHandler>(hit.get())) {
        data.pointerDrag = handlerObject(drag);
        if (auto* init = GetEventHandler<IInitializePotentialDragHandler>(data.pointerDrag.lock().get())) {
            deliver(init, [&](auto& target) { target.OnInitializePotentialDrag(data); });
        }
    }
}

void EventSystem::release(UIRuntime& runtime, PointerEventData& data)
{
    auto hit = topHit(runtime, data.position);
    data.currentRaycast = hit;
    if (auto pressed = data.pointerPress.lock()) {
        if (auto* up = GetEventHandler<IPointerUpHandler>(pressed.get())) {
            deliver(up, [&](auto& target) { target.OnPointerUp(data); });
        }
    }
    auto clickTarget = data.pointerClick.lock();
    if (clickTarget && data.eligibleForClick && hit) {
        // The click handler is looked up again from the object now under the pointer and must sit
        // on the object found at the press. Moving from a button's text to its image still clicks;
        // releasing over another button does not.
        auto* under = GetEventHandler<IPointerClickHandler>(hit.get());
        if (under != nullptr && handlerObject(under) == clickTarget) {
            deliver(under, [&](auto& target) { target.OnPointerClick(data); });
        }
    }
    if (data.dragging) {
        if (auto dragged = data.pointerDrag.lock()) {
            if (auto* end = GetEventHandler<IEndDragHandler>(dragged.get())) {
                deliver(end, [&](auto& target) { target.OnEndDrag(data); });
            }
        }
    }
    // Cleared after the up, click and end-drag calls, which need these values. Position, clickTime
    // and clickCount stay for the pointer's next press.
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
    data.pointerDrag.reset();
    data.pointerClick.reset();
}

void EventSystem::move(UIRuntime& runtime, PointerEventData& data, Vector2 position)
{
    data.delta = position - data.position;
    data.position = position;
    auto dragged = data.pointerDrag.lock();
    // Without a live drag target and pressed object, a move only updates the position and delta.
    if (!dragged || !data.rawPointerPress.lock()) {
        return;
    }
    if (!data.dragging) {
        const Vector2 moved = position - data.pressPosition;
        // Measured from the press and not from the last move, so slow movement adds up: 3 across
        // and 4 up is a distance of 5. A distance equal to the threshold already starts the drag.
        if (data.useDragThreshold && std::hypot(moved.x, moved.y) < kDragThreshold) {
            return;
        }
        data.dragging = true;
        if (auto* begin = GetEventHandler<IBeginDragHandler>(dragged.get())) {
            deliver(begin, [&](auto& target) { target.OnBeginDrag(data); });
        }
        // A drag handled elsewhere (a scroll rect under a button) takes the press over: the
        // pressed control is released and no click follows.
        auto pressed = data.pointerPress.lock();
        // When the pressed control handles the drag itself it stays pressed, and a click may still
        // follow the drag.
        if (pressed && pressed != dragged) {
            if (auto* up = GetEventHandler<IPointerUpHandler>(pressed.get())) {
                deliver(up, [&](auto& target) { target.OnPointerUp(data); });
            }
            data.eligibleForClick = false;
            data.pointerPress.reset();
        }
    }
    (void)runtime;
    if (auto* drag = GetEventHandler<IDragHandler>(dragged.get())) {
        deliver(drag, [&](auto& target) { target.OnDrag(data); });
    }
}

void EventSystem::pointerMoved(UIRuntime& runtime, PointerEventData& data)
{
    bool overUI = false;
    auto hit = topHit(runtime, data.position, &overUI);
    // One raycast serves both calls, and OnPointerMove arrives before the exit and enter calls of
    // hover.
    pointerMoved(data, hit);
    // The mouse's hover follows from the same hit.
    if (data.pointerId == kMouseLeft) {
        hover(data, hit, overUI);
    }
}

void EventSystem::pointerMoved(PointerEventData& data, const std::shared_ptr<GameObject>& hit)
{
    data.currentRaycast = hit;
    if (!hit) {
        return;
    }
    if (auto* handler = GetEventHandler<IPointerMoveHandler>(hit.get())) {
        deliver(handler, [&](auto& target) { target.OnPointerMove(data); });
    }
}

// Compares the objects that handle the enter event, not the raw hits, so moving between two
// children of one control causes no exit and enter. The over-UI flag is set before the early
// return because it can change while the entered object stays the same.
void EventSystem::hover(PointerEventData& data, const std::shared_ptr<GameObject>& hit, bool overUI)
{
    m_PointerOverUI = overUI;
    auto entered = data.pointerEnter.lock();
    auto* newEnter = hit ? GetEventHandler<IPointerEnterHandler>(hit.get()) : nullptr;
    auto newObject = newEnter != nullptr ? handlerObject(newEnter) : nullptr;
    if (entered == newObject) {
        return;
    }
    if (entered) {
        if (auto* exit = GetEventHandler<IPointerExitHandler>(entered.get())) {
            deliver(exit, [&](auto& target) { target.OnPointerExit(data); });
        }
    }
    data.pointerEnter = newObject;
    if (newEnter != nullptr) {
        deliver(newEnter, [&](auto& target) { target.OnPointerEnter(data); });
    }
}

void EventSystem::scroll(UIRuntime& runtime, PointerEventData& data, Vector2 delta)
{
    auto hit = topHit(runtime, data.position);
    if (!hit) {
        return;
    }
    data.scrollDelta = delta;
    if (auto* handler = GetEventHandler<IScrollHandler>(hit.get())) {
        deliver(handler, [&](auto& target) { target.OnScroll(data); });
    }
    // The delta is valid only during the OnScroll call.
    data.scrollDelta = {};
}

void EventSystem::Process(UIRuntime& runtime, const std::vector<InputEvent>& events)
{
    for (const InputEvent& e : events) {
        // A non-finite position never moves a pointer (a NaN distance never compares below the
        // drag threshold, so it would turn a held click into a drag); a press or release at one
        // still happens where the pointer was, so no button stays held.
        const bool finite = std::isfinite(e.Position.x) && std::isfinite(e.Position.y);
        switch (e.Type) {
        case InputEventType::MouseMove: {
            // Every mouse button's pointer follows the mouse.
            if (!finite) {
                break;
            }
            // All three pointers move before the hit test below, so it sees whatever the drag
            // handlers have just moved.
            for (int64_t id : {int64_t{-1}, int64_t{-2}, int64_t{-3}}) {
                move(runtime, pointer(id), e.Position);
            }
            // One move event for the mouse, whichever buttons it holds.
            pointerMoved(runtime, pointer(kMouseLeft));
            break;
        }
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp: {
            // Buttons 0, 1 and 2 become ids -1, -2 and -3.
            const int64_t id = -1 - e.Button;
            PointerEventData& data = pointer(id);
            if (finite && (data.position.x != e.Position.x || data.position.y != e.Position.y)) {
                move(runtime, data, e.Position);
                // A press or release somewhere new is a move there first.
                pointerMoved(runtime, data);
            }
            if (e.Type == InputEventType::MouseButtonDown) {
                press(runtime, data);
            } else {
                release(runtime, data);
            }
            break;
        }
        case InputEventType::MouseWheel:
            scroll(runtime, pointer(kMouseLeft), e.Delta);
            break;
        case InputEventType::TouchDown: {
            // A finger's state is erased at its release, so a new touch has no earlier place to be
            // pressed at; without a finite position it is ignored.
            if (!finite) {
                break;
            }
            PointerEventData& data = pointer(e.FingerId);
            data.position = e.Position;
            press(runtime, data);
            break;
        }
        case InputEventType::TouchMove:
            if (finite) {
                move(runtime, pointer(e.FingerId), e.Position);
                pointerMoved(runtime, pointer(e.FingerId));
            }
            break;
        case InputEventType::TouchUp: {
            PointerEventData& data = pointer(e.FingerId);
            if (finite) {
                // The last stretch of movement counts first, so it can still start or continue a
                // drag before the release ends it.
                move(runtime, data, e.Position);
            }
            release(runtime, data);
            m_Pointers.erase(e.FingerId);
            break;
        }
        case InputEventType::KeyDown:
            if (e.Key == KeyCode::Return || e.Key == KeyCode::KeypadEnter) {
                // A selected object that no longer exists locks to null, and the key press then
                // does nothing.
                if (auto selected = m_Selected.lock()) {
                    if (auto* submit = GetEventHandler<ISubmitHandler>(selected.get())) {
                        BaseEventData data;
                        deliver(submit, [&](auto& target) { target.OnSubmit(data); });
                    }
                }
            }
            break;
        default:
            break;
        }
    }
}

} // namespace Platform::UI
