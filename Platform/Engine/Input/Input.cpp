// Input: the per-frame keyboard, mouse and touch state and the named axes.
#include "Platform/Engine/Input/Input.h"

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Screen.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <unordered_set>

namespace Platform::Engine {

namespace {

// Collects platform events into one shared InputState and answers the static Input queries from
// it. QueueEvent either hands an event to apply at once or parks it in Pending, which beginFrame
// drains when the next frame starts. beginFrame has to run before a frame's queries: it clears the
// last frame's edges, ages the touches, applies the parked events and then steps the smoothed
// axes. KeyCode, at the end, translates between key names and the integer codes that the key sets
// hold.
constexpr float kAxisSensitivity = 3.0f; // units per second towards the held direction
constexpr float kAxisGravity = 3.0f;     // units per second back to 0 when nothing is held
constexpr float kMouseAxisScale = 0.1f;
constexpr int kMouseButtons = 3;

struct InputState
{
    // Held lasts across frames until the key's release; Down and Up hold only this frame's
    // changes. A key pressed and released within one frame is in both Down and Up but no longer in
    // Held.
    std::unordered_set<int> Held;
    std::unordered_set<int> Down;
    std::unordered_set<int> Up;
    bool MouseHeld[kMouseButtons] = {};
    bool MouseDown[kMouseButtons] = {};
    bool MouseUp[kMouseButtons] = {};
    Vector2 MousePosition;
    Vector2 MouseAtFrameStart;
    Vector2 Scroll;
    std::string Typed;
    std::vector<Touch> Touches;
    std::vector<InputEvent> Pending;
    std::vector<InputEvent> FrameEvents;
    float Horizontal = 0.0f;
    float Vertical = 0.0f;
    bool TextInput = false;
};

InputState& state()
{
    static InputState s;
    return s;
}

bool validButton(int button)
{
    return button >= 0 && button < kMouseButtons;
}

void apply(InputEvent event)
{
    auto& s = state();
    // The flip runs for every event type, so events must arrive with y pointing down and pass
    // through here once; a second pass would turn y back.
    event.Position = Input::FromScreenTopLeft(event.Position);
    switch (event.Type) {
    case InputEventType::KeyDown:
        // insert reports false for a key already held, so a repeated KeyDown makes no second Down
        // edge.
        if (s.Held.insert(event.Key).second) {
            s.Down.insert(event.Key);
        }
        break;
    case InputEventType::KeyUp:
        if (s.Held.erase(event.Key) != 0) {
            s.Up.insert(event.Key);
        }
        break;
    case InputEventType::TextInput:
        s.Typed += event.Text;
        break;
    case InputEventType::MouseMove:
        s.MousePosition = event.Position;
        break;
    case InputEventType::MouseButtonDown:
        s.MousePosition = event.Position;
        if (validButton(event.Button) && !s.MouseHeld[event.Button]) {
            s.MouseHeld[event.Button] = true;
            s.MouseDown[event.Button] = true;
        }
        break;
    case InputEventType::MouseButtonUp:
        s.MousePosition = event.Position;
        if (validButton(event.Button) && s.MouseHeld[event.Button]) {
            s.MouseHeld[event.Button] = false;
            s.MouseUp[event.Button] = true;
        }
        break;
    case InputEventType::MouseWheel:
        s.Scroll = s.Scroll + event.Delta;
        break;
    case InputEventType::TouchDown: {
        auto it = std::find_if(s.Touches.begin(), s.Touches.end(),
                               [&](const Touch& t) { return t.fingerId == event.FingerId; });
        if (it == s.Touches.end()) {
            s.Touches.push_back(Touch{event.FingerId, event.Position, {}, TouchPhase::Began});
        }
        break;
    }
    case InputEventType::TouchMove:
    case InputEventType::TouchUp:
        for (auto& t : s.Touches) {
            if (t.fingerId == event.FingerId) {
                // The delta adds up over the frame's events and must be taken before position is
                // overwritten: moves from x 10 to 13 to 18 give 3 + 5 = 8.
                t.deltaPosition = t.deltaPosition + (event.Position - t.position);
                t.position = event.Position;
                // A touch that began this frame stays Began while it moves, so readers don't miss
                // its start; a release overrides even that with Ended.
                if (event.Type == InputEventType::TouchUp) {
                    t.phase = TouchPhase::Ended;
                } else if (t.phase != TouchPhase::Began) {
                    t.phase = TouchPhase::Moved;
                }
            }
        }
        break;
    }
    // Comes last because the move may empty event, whose fields the switch reads. Events that
    // changed nothing, such as repeated presses, are recorded too.
    s.FrameEvents.push_back(std::move(event));
}

float rawAxis(const InputState& s, int negativeA, int negativeB, int positiveA, int positiveB)
{
    // Read twice every frame for the axes' smoothing, mostly with no key held.
    if (s.Held.empty()) {
        return 0.0f;
    }
    float v = 0.0f;
    // The two keys of a side count once, so a and left arrow together give -1, not -2; opposite
    // sides held together cancel to 0.
    if (s.Held.count(negativeA) || s.Held.count(negativeB)) {
        v -= 1.0f;
    }
    if (s.Held.count(positiveA) || s.Held.count(positiveB)) {
        v += 1.0f;
    }
    return v;
}

float stepAxis(float value, float target, float dt)
{
    if (target == 0.0f) {
        const float step = kAxisGravity * dt;
        // Snaps to 0 within one step, so the value can't swing past it: at dt 0.1 the step is 0.3,
        // taking 0.5 to 0.2 and then to 0.
        return std::abs(value) <= step ? 0.0f : value - std::copysign(step, value);
    }
    if (value * target < 0.0f) {
        value = 0.0f; // a reversed direction starts from the middle
    }
    // From 0 with target 1 and dt 0.1 this gives 0.3; from 0.6 with target -1 it gives -0.3, as
    // the value was first set to 0.
    const float next = value + target * kAxisSensitivity * dt;
    return std::clamp(next, -1.0f, 1.0f);
}

enum class Axis
{
    Horizontal,
    Vertical,
    MouseX,
    MouseY,
};

Axis axisOf(std::string_view name)
{
    if (name == "Horizontal") {
        return Axis::Horizontal;
    }
    if (name == "Vertical") {
        return Axis::Vertical;
    }
    if (name == "Mouse X") {
        return Axis::MouseX;
    }
    if (name == "Mouse Y") {
        return Axis::MouseY;
    }
    throw std::invalid_argument("Input: no axis named '" + std::string(name) +
                                "' (axes: Horizontal, Vertical, Mouse X, Mouse Y)");
}

} // namespace

bool Input::GetKey(int key)
{
    return state().Held.count(key) != 0;
}

bool Input::GetKeyDown(int key)
{
    return state().Down.count(key) != 0;
}

bool Input::GetKeyUp(int key)
{
    return state().Up.count(key) != 0;
}

bool Input::anyKey()
{
    const auto& s = state();
    return !s.Held.empty() || std::any_of(std::begin(s.MouseHeld), std::end(s.MouseHeld), [](bool b) { return b; });
}

bool Input::anyKeyDown()
{
    const auto& s = state();
    return !s.Down.empty() || std::any_of(std::begin(s.MouseDown), std::end(s.MouseDown), [](bool b) { return b; });
}

bool Input::GetMouseButton(int button)
{
    return validButton(button) && state().MouseHeld[button];
}

bool Input::GetMouseButtonDown(int button)
{
    return validButton(button) && state().MouseDown[button];
}

bool Input::GetMouseButtonUp(int button)
{
    return validButton(button) && state().MouseUp[button];
}

Vector2 Input::mousePosition()
{
    return state().MousePosition;
}

Vector2 Input::mouseScrollDelta()
{
    return state().Scroll;
}

const std::string& Input::inputString()
{
    // A reference into the shared state: beginFrame empties the text, so a caller that needs it
    // longer must copy it.
    return state().Typed;
}

float Input::GetAxis(std::string_view axisName)
{
    const auto& s = state();
    switch (axisOf(axisName)) {
    case Axis::Horizontal:
        // Stepped once in beginFrame, so a key event applied later in the input stage shows here
        // only from the next frame, but in GetAxisRaw at once.
        return s.Horizontal;
    case Axis::Vertical:
        return s.Vertical;
    case Axis::MouseX:
        // Not limited to -1..1: 50 pixels to the right give 5.
        return (s.MousePosition.x - s.MouseAtFrameStart.x) * kMouseAxisScale;
    case Axis::MouseY:
        return (s.MousePosition.y - s.MouseAtFrameStart.y) * kMouseAxisScale;
    }
    return 0.0f;
}

float Input::GetAxisRaw(std::string_view axisName)
{
    const auto& s = state();
    switch (axisOf(axisName)) {
    case Axis::Horizontal:
        return rawAxis(s, KeyCode::Letter('a'), KeyCode::LeftArrow, KeyCode::Letter('d'), KeyCode::RightArrow);
    case Axis::Vertical:
        return rawAxis(s, KeyCode::Letter('s'), KeyCode::DownArrow, KeyCode::Letter('w'), KeyCode::UpArrow);
    case Axis::MouseX:
    case Axis::MouseY:
        return GetAxis(axisName);
    }
    return 0.0f;
}

int Input::touchCount()
{
    return static_cast<int>(state().Touches.size());
}

Touch Input::GetTouch(int index)
{
    const auto& touches = state().Touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                                std::to_string(touches.size()) + " touches");
    }
    // Returns a copy of the entry. An index may name another finger next frame, once ended touches
    // are removed; fingerId is what identifies a touch.
    return touches[static_cast<size_t>(index)];
}

bool Input::textInputActive()
{
    return state().TextInput;
}

void Input::SetTextInputActive(bool active)
{
    state().TextInput = active;
}

void Input::QueueEvent(InputEvent event)
{
    if (Engine::stage() == Engine::Stage::Input) {
        apply(std::move(event));
    } else {
        state().Pending.push_back(std::move(event));
    }
}

const std::vector<InputEvent>& Input::frameEvents()
{
    // Refers to the live vector: an event queued during the input stage is appended to it and can
    // invalidate the iterators of a loop over it.
    return state().FrameEvents;
}

Vector2 Input::FromScreenTopLeft(Vector2 topLeft)
{
    // With a height of 600, y 100 from the top becomes 500 from the bottom.
    return Vector2{topLeft.x, static_cast<float>(Screen::height()) - topLeft.y};
}

void Input::beginFrame(float unscaledDeltaSeconds)
{
    auto& s = state();
    // An empty set's clear still wipes its buckets; most frames have no key event.
    if (!s.Down.empty()) {
        s.Down.clear();
    }
    if (!s.Up.empty()) {
        s.Up.clear();
    }
    std::fill(std::begin(s.MouseDown), std::end(s.MouseDown), false);
    std::fill(std::begin(s.MouseUp), std::end(s.MouseUp), false);
    s.Scroll = {};
    s.Typed.clear();
    s.FrameEvents.clear();
    // Taken before the queued events are applied, so their moves count towards this frame's mouse
    // axes.
    s.MouseAtFrameStart = s.MousePosition;
    // Ended touches are reported for one frame, then dropped; the others become stationary.
    s.Touches.erase(
        std::remove_if(s.Touches.begin(), s.Touches.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        s.Touches.end());
    for (auto& t : s.Touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::vector<InputEvent> pending;
    pending.swap(s.Pending);
    for (auto& e : pending) {
        apply(std::move(e));
    }
    // Follows the events, so a key that went down between frames already moves the axis this
    // frame.
    s.Horizontal = stepAxis(s.Horizontal, GetAxisRaw("Horizontal"), unscaledDeltaSeconds);
    s.Vertical = stepAxis(s.Vertical, GetAxisRaw("Vertical"), unscaledDeltaSeconds);
}

void Input::reset()
{
    // Drops parked events and the text input flag as well; held keys vanish without an Up edge.
    state() = InputState{};
}

namespace KeyCode {

namespace {
struct Named
{
    const char* Name;
    int Code;
};
// Name returns the first entry with a matching code, so Return has to stay ahead of its alias
// Enter.
constexpr Named kNames[] = {
    {"Escape", Escape},
    {"Return", Return},
    {"Enter", Return},
    {"Backspace", Backspace},
    {"Tab", Tab},
    {"Space", Space},
    {"Delete", Delete},
    {"Up", UpArrow},
    {"Down", DownArrow},
    {"Left", LeftArrow},
    {"Right", RightArrow},
    {"Home", Home},
    {"End", End},
    {"PageUp", PageUp},
    {"PageDown", PageDown},
    {"LeftShift", LeftShift},
    {"RightShift", RightShift},
    {"LeftControl", LeftControl},
    {"RightControl", RightControl},
    {"LeftAlt", LeftAlt},
    {"RightAlt", RightAlt},
};

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

std::optional<int> FromName(std::string_view name)
{
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        return Letter(name[0]);
    }
    for (const auto& n : kNames) {
        if (equalsIgnoreCase(name, n.Name)) {
            return n.Code;
        }
    }
    if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
        int number = 0;
        for (char c : name.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                return std::nullopt;
            }
            // F12 reads as 1, then 1 * 10 + 2 = 12, and gives 282 + 12 - 1 = 293; F0 and F13 end
            // in nullopt.
            number = number * 10 + (c - '0');
        }
        if (number >= 1 && number <= 12) {
            return F1 + number - 1;
        }
    }
    return std::nullopt;
}

std::string Name(int key)
{
    if (key > 32 && key < 127) {
        return std::string(1, static_cast<char>(key));
    }
    for (const auto& n : kNames) {
        if (n.Code == key) {
            return n.Name;
        }
    }
    // Appended rather than "F" + to_string: g++ 12 at -O3 warns falsely about the latter.
    std::string name = key >= F1 && key < F1 + 12 ? "F" : "Key";
    // Code 286 gives F5 (286 - 282 + 1). A code with no name, such as 271, gives Key271, which
    // FromName does not accept.
    name += std::to_string(key >= F1 && key < F1 + 12 ? key - F1 + 1 : key);
    return name;
}

} // namespace KeyCode

} // namespace Platform::Engine
