// One event from the platform (window backend, script runner, tests) for the input state.
// Positions are logical screen pixels with y pointing down, as windows report them; the input
// state turns them into the UI's y-up coordinates.
#pragma once

#include "Platform/Engine/Geometry.h"

#include <cstdint>
#include <string>

namespace Platform::Engine {

enum class InputEventType
{
    KeyDown,
    KeyUp,
    TextInput,       // Text: UTF-8 typed characters
    MouseMove,       // Position
    MouseButtonDown, // Button 0 left, 1 right, 2 middle; Position
    MouseButtonUp,
    MouseWheel, // Delta: notches, y > 0 away from the user
    TouchDown,  // FingerId, Position
    TouchMove,
    TouchUp,
};

struct InputEvent
{
    InputEventType Type = InputEventType::MouseMove;
    int Key = 0;
    int Button = 0;
    int64_t FingerId = 0;
    Vector2 Position;
    Vector2 Delta;
    std::string Text;
};

} // namespace Platform::Engine
