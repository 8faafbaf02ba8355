// Screen: the size of the drawing surface in logical pixels (the UI's reference resolution; the
// window letterboxes it), and the safe area. Set by the renderer in use; headless runs keep the
// default so layouts and pointer positions are the same with and without a window.
#pragma once

#include "Platform/Engine/Geometry.h"

namespace Platform::Engine {

class Screen
{
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    // Logical pixels.
    static int width();
    static int height();
    // Throws std::invalid_argument for a size below 1 x 1.
    static void SetSize(int width, int height);
    // The part of the screen not covered by notches and bars (all of it on desktops); y up.
    static Rect safeArea();
    // Physical pixels per logical pixel (high-DPI windows: 2 and more).
    static float dpiScale();
    static void SetDpiScale(float scale);

private:
    friend class Engine;
    static void reset();
};

} // namespace Platform::Engine
