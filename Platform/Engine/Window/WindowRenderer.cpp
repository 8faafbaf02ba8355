// WindowRenderer: an accelerated SDL renderer (software fallback when the driver has none).
#include "Platform/Engine/Window/WindowRenderer.h"

#include "Platform/Core/Log.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace Platform::Engine {

WindowRenderer::WindowRenderer(SDL_Window* window, int logicalWidth, int logicalHeight)
    : m_Width(logicalWidth), m_Height(logicalHeight)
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
    m_Width = width;
    m_Height = height;
    // Letterboxing: the logical frame keeps its aspect ratio inside the window; pointer events are
    // mapped back to logical pixels by SDL.
    SDL_RenderSetLogicalSize(renderer(), width, height);
}

std::shared_ptr<Texture> WindowRenderer::ReadFrame()
{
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
}

} // namespace Platform::Engine
