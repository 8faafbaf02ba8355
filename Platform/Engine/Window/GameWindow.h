// GameWindow: the game's SDL2 window (resizable, high-DPI aware) with its hardware renderer, and
// the pump that turns the platform's events into input events, quit requests and focus notices.
// Only one window exists at a time.
#pragma once

#include "Platform/Engine/Window/WindowRenderer.h"

#include <memory>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace Platform::Engine {

// No display, or no window could be made; the message says why and what to do.
class WindowError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class GameWindow
{
public:
    // Opens a window of `width` x `height` logical pixels (the UI's reference resolution).
    // Throws WindowError when no display is available.
    GameWindow(const std::string& title, int width, int height);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Reads the platform's pending events: input for the next frame, a close request as
    // Application::Quit, focus changes as Application::NotifyFocus. Call between frames.
    void PumpEvents();

    const std::shared_ptr<WindowRenderer>& renderer() const { return m_Renderer; }
    // The window's size in screen coordinates and in pixels (larger on high-DPI screens).
    int windowWidth() const;
    int windowHeight() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // The video driver SDL chose ("x11", "wayland", ...).
    std::string driver() const;

private:
    SDL_Window* m_Window = nullptr;
    std::shared_ptr<WindowRenderer> m_Renderer;
    bool m_TextInput = false;
};

} // namespace Platform::Engine
