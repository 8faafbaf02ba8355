// Screen: the logical drawing size shared by the renderer, input and UI layout.
#include "Platform/Engine/Screen.h"

#include <stdexcept>
#include <string>

namespace Platform::Engine {

namespace {

// Keeps the process-wide drawing size and DPI scale in one function-local static that every
// accessor goes through, so a change shows at the next call.
struct ScreenState
{
    int Width = Screen::kDefaultWidth;
    int Height = Screen::kDefaultHeight;
    float DpiScale = 1.0f;
};

ScreenState& state()
{
    static ScreenState s;
    return s;
}

} // namespace

int Screen::width()
{
    return state().Width;
}

int Screen::height()
{
    return state().Height;
}

void Screen::SetSize(int width, int height)
{
    // Checked before either field is written, so a rejected size leaves the old one whole.
    if (width < 1 || height < 1) {
        throw std::invalid_argument("Screen::SetSize: " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is not a drawable size");
    }
    state().Width = width;
    state().Height = height;
}

Rect Screen::safeArea()
{
    return Rect{0.0f, 0.0f, static_cast<float>(state().Width), static_cast<float>(state().Height)};
}

float Screen::dpiScale()
{
    return state().DpiScale;
}

void Screen::SetDpiScale(float scale)
{
    // Zero, negative and NaN scales all fail the comparison and become 1, so the stored scale
    // stays above zero.
    state().DpiScale = scale > 0.0f ? scale : 1.0f;
}

void Screen::reset()
{
    state() = ScreenState{};
}

} // namespace Platform::Engine
