// GameWindow: SDL video start-up, the window, and event translation.
#include "Platform/Engine/Window/GameWindow.h"

#include "Platform/Engine/Application.h"
#include "Platform/Engine/Input/Input.h"
#include "Platform/Engine/Input/KeyCode.h"
#include "Platform/Engine/Screen.h"

#include <SDL.h>

#include <cstdlib>

namespace Platform::Engine {

namespace {

// SDL's key codes for printable keys are their ASCII codes already; the others are mapped.
int toKeyCode(SDL_Keycode key)
{
    // 'a' (97) passes straight through. SDLK_UNKNOWN is 0 and so also comes back as "no key".
    if (key >= 0 && key < 128) {
        return static_cast<int>(key);
    }
    switch (key) {
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        break;
    }
    // Relies on both sides numbering F1 to F12 consecutively: F5 becomes KeyCode::F1 + 4.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return KeyCode::F1 + static_cast<int>(key - SDLK_F1);
    }
    // 0 stands for a key without a mapping; PumpEvents drops such events.
    return 0;
}

// SDL numbers left, middle, right as 1, 2, 3, while the input events use left 0, right 1, middle
// 2. Other buttons give -1, which PumpEvents filters out before queuing.
int toButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace

// The destructor does not run when a constructor throws, so each failing step below undoes the
// steps before it by hand.
GameWindow::GameWindow(const std::string& title, int width, int height)
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    // An empty variable counts as unset. A driver named in SDL_VIDEODRIVER skips this check, since
    // some SDL drivers need no display server.
    if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0') &&
        (forced == nullptr || *forced == '\0')) {
        throw WindowError("no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                          "run with --headless, or under a display server such as Xvfb");
    }
    // Has to be set before the video subsystem starts, which is when SDL reads it.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string reason = SDL_GetError();
        throw WindowError("cannot open the display: " + reason + "; run with --headless to play without a window");
    }
    m_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_Window == nullptr) {
        // Copied before the clean-up, because SDL keeps the message in its own buffer and later
        // SDL calls may overwrite it.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot create the window: " + reason);
    }
    // Failures of the renderer are turned into WindowError, so that callers have one type to catch
    // for them and for the window.
    try {
        m_Renderer = std::make_shared<WindowRenderer>(m_Window, width, height);
    } catch (const std::exception& e) {
        SDL_DestroyWindow(m_Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(e.what());
    }
    // The logical size is set once here. Resizing the window later changes only the DPI scale, not
    // this size.
    Screen::SetSize(width, height);
    // Pixels per screen coordinate: a window 1280 wide backed by 2560 pixels gives 2.0. A width of
    // 0 is replaced by 1 to avoid dividing by zero.
    Screen::SetDpiScale(static_cast<float>(pixelWidth()) / static_cast<float>(windowWidth() > 0 ? windowWidth() : 1));
    // SDL may switch text input on during video start-up. Stopping it makes the real state agree
    // with m_TextInput, which starts false and which PumpEvents compares against.
    SDL_StopTextInput();
}

GameWindow::~GameWindow()
{
    // The renderer has to go before its window. This drops only the share held here, so copies of
    // the pointer from renderer() must be gone by now.
    m_Renderer.reset();
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Shuts down every SDL subsystem regardless of how often it was started, so nothing else may
    // still be using SDL at this point.
    SDL_Quit();
}

int GameWindow::windowWidth() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_Window, &w, &h);
    return w;
}

int GameWindow::windowHeight() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_Window, &w, &h);
    return h;
}

int GameWindow::pixelWidth() const
{
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(m_Window, &w, &h);
    return w;
}

int GameWindow::pixelHeight() const
{
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(m_Window, &w, &h);
    return h;
}

std::string GameWindow::driver() const
{
    const char* name = SDL_GetCurrentVideoDriver();
    // SDL gives null when no video driver is running, and a std::string must not be built from
    // null.
    return name != nullptr ? name : "";
}

void GameWindow::PumpEvents()
{
    // A focused text field asks for the platform's text input (and its input method).
    if (Input::textInputActive() != m_TextInput) {
        m_TextInput = Input::textInputActive();
        if (m_TextInput) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    SDL_Event e;
    // Drains the whole queue. In the switch, "break" leads on to QueueEvent at the bottom, while
    // "continue" goes to the next event and queues nothing; a new case has to pick the right one.
    while (SDL_PollEvent(&e) != 0) {
        // Made anew for each event, so no field carries over from the one before.
        InputEvent event;
        switch (e.type) {
        case SDL_QUIT:
            // Only the request is passed on; events behind it in the queue are still read.
            Application::Quit();
            continue;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                Application::NotifyFocus(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Focus changes go straight to Application and are not queued as input.
                Application::NotifyFocus(false);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Screen::SetDpiScale(static_cast<float>(pixelWidth()) /
                                    static_cast<float>(windowWidth() > 0 ? windowWidth() : 1));
            }
            // What the window shows may be gone (uncovered, resized, shown again): the next frame
            // is drawn in full even when nothing in it changed.
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                m_Renderer->ForgetShownFrame();
                break;
            default:
                break;
            }
            continue;
        // The GPU side lost its contents, so the window can no longer be assumed to show the last
        // frame.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            m_Renderer->ForgetShownFrame();
            continue;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key makes SDL repeat KEYDOWN; dropping the repeats leaves one KeyDown per
            // press.
            if (e.key.repeat != 0) {
                continue;
            }
            event.Type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            event.Key = toKeyCode(e.key.keysym.sym);
            if (event.Key == 0) {
                continue;
            }
            break;
        // Typed characters come separately from key events, after layout and input method, so one
        // event can hold several characters or one that no single key produces.
        case SDL_TEXTINPUT:
            event.Type = InputEventType::TextInput;
            event.Text = e.text.text;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                continue; // touches arrive as finger events
            }
            event.Type = InputEventType::MouseMove;
            event.Position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse buttons under this id. Queuing those as well as
            // the finger events would count one tap twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || toButton(e.button.button) < 0) {
                continue;
            }
            event.Type =
                e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp;
            event.Button = toButton(e.button.button);
            event.Position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            break;
        case SDL_MOUSEWHEEL:
            event.Type = InputEventType::MouseWheel;
            // The precise values keep the fractions that smooth wheels and touchpads report.
            event.Delta = {e.wheel.preciseX, e.wheel.preciseY};
            // With a flipped direction SDL reports opposite signs; negating brings (0, 1) back to
            // (0, -1), so both settings queue the same sign convention.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                event.Delta = event.Delta * -1.0f;
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            event.Type = e.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                         : e.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                  : InputEventType::TouchMove;
            // Tells simultaneous touches apart, so that the move and up events can be matched to
            // their down event.
            event.FingerId = static_cast<int64_t>(e.tfinger.fingerId);
            // Finger positions are fractions of the window; the frame is the logical size.
            event.Position = {e.tfinger.x * static_cast<float>(Screen::width()),
                              e.tfinger.y * static_cast<float>(Screen::height())};
            break;
        default:
            continue;
        }
        // Reached only by the cases that filled in a type. The event is moved from and must not be
        // read afterwards.
        Input::QueueEvent(std::move(event));
    }
}

} // namespace Platform::Engine
