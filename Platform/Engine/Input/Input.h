// Input: the keyboard, mouse and touch state of the current frame, read by game code and by the
// UI's event routing. Backends queue platform events; the frame's input stage applies them, so
// "went down this frame" holds for exactly one frame. Positions are logical screen pixels with
// the origin at the lower left (y up), the coordinates of the UI canvases.
//
// Named axes: "Horizontal" (a/d, left/right arrows), "Vertical" (s/w, down/up arrows), each -1..1
// and smoothed at 3 units per second towards the keys held (a reversed key snaps through 0);
// "Mouse X" and "Mouse Y": the pointer's movement this frame in pixels times 0.1.
#pragma once

#include "Platform/Engine/Geometry.h"
#include "Platform/Engine/Input/InputEvent.h"
#include "Platform/Engine/Input/KeyCode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Engine {

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

struct Touch
{
    int64_t fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input
{
public:
    // Held now / went down this frame / went up this frame.
    static bool GetKey(int key);
    static bool GetKeyDown(int key);
    static bool GetKeyUp(int key);
    static bool anyKey();
    static bool anyKeyDown();

    // Buttons 0 (left), 1 (right), 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // Wheel notches this frame (y > 0: away from the user).
    static Vector2 mouseScrollDelta();

    // Text typed this frame, UTF-8.
    static const std::string& inputString();

    // Throws std::invalid_argument naming the axis when it is not one of the four.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);

    static int touchCount();
    // Throws std::out_of_range for an index not below touchCount().
    static Touch GetTouch(int index);

    // Whether a text field wants typed text (the window backend starts the platform's text input,
    // which brings up an input method for CJK typing).
    static bool textInputActive();
    static void SetTextInputActive(bool active);

    // Queues a platform event. During the input stage it applies at once; otherwise it applies at
    // the start of the next frame.
    static void QueueEvent(InputEvent event);
    // The events applied this frame, in order, with positions turned to y-up (the UI routes them).
    static const std::vector<InputEvent>& frameEvents();

    // Turns a y-down backend position into input coordinates.
    static Vector2 FromScreenTopLeft(Vector2 topLeft);

private:
    friend class Engine;
    // Starts a frame: forgets last frame's edges, then applies what was queued between frames.
    static void beginFrame(float unscaledDeltaSeconds);
    static void reset();
};

} // namespace Platform::Engine
