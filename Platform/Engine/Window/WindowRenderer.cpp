// WindowRenderer: an accelerated SDL renderer (software fallback when the driver has none).
#include "Platform/Engine/Window/WindowRenderer.h"

#include "Platform/Core/Log.h"

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace Platform::Engine {

namespace {

// The display's refresh when SDL does not know it, in hertz.
constexpr int kDefaultRefreshHz = 60;

} // namespace

WindowRenderer::WindowRenderer(SDL_Window* window, int logicalWidth, int logicalHeight)
    : m_Width(0), m_Height(0), m_LastShown(Clock::now())
{
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        Core::Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        throw std::runtime_error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    }
    setRenderer(renderer);
    SDL_DisplayMode mode{};
    const int hz =
        SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : kDefaultRefreshHz;
    m_RefreshInterval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
    SetLogicalSize(logicalWidth, logicalHeight);
}

WindowRenderer::~WindowRenderer()
{
    releaseRenderer();
}

void WindowRenderer::SetLogicalSize(int width, int height)
{
    if (width < 1 || height < 1) {
        throw std::invalid_argument("WindowRenderer: logical size " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    if (width == m_Width && height == m_Height) {
        // SDL keeps the letterboxing up to date itself when the window is resized.
        return;
    }
    m_Width = width;
    m_Height = height;
    // Letterboxing: the logical frame keeps its aspect ratio inside the window; pointer events are
    // mapped back to logical pixels by SDL.
    SDL_RenderSetLogicalSize(renderer(), width, height);
    ForgetShownFrame();
}

std::shared_ptr<Texture> WindowRenderer::ReadFrame()
{
    flush();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    auto frame = Texture::Create(w, h, Color::Clear(), "frame");
    SDL_Surface* s = frame->NativeSurface();
    // Read the whole output, letterbox bars included: reset the viewport for the read.
    SDL_Rect whole{0, 0, w, h};
    if (SDL_RenderReadPixels(renderer(), &whole, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        throw TextureError(std::string("cannot read the window's frame: ") + SDL_GetError());
    }
    return frame;
}

void WindowRenderer::present()
{
    SDL_RenderPresent(renderer());
    m_LastShown = Clock::now();
}

void WindowRenderer::presentUnchanged()
{
    // As long as a present would have waited for the display (vsync), and no longer: the frames
    // keep their pace whether or not they draw.
    const Clock::time_point due = m_LastShown + m_RefreshInterval;
    const Clock::time_point now = Clock::now();
    if (now < due) {
        std::this_thread::sleep_until(due);
        m_LastShown = due;
    } else {
        m_LastShown = now;
    }
}

} // namespace Platform::Engine
