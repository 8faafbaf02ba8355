// SoftwareRenderer: an SDL software renderer over a 32-bit ARGB surface.
#include "Platform/Engine/Render/SoftwareRenderer.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace Platform::Engine {

// Runs the shared drawing code into a surface in memory that this class owns. The surface and the
// SDL renderer over it are made and replaced together in one place, used by construction and
// resizing alike, and reading a frame first finishes pending drawing.
SoftwareRenderer::SoftwareRenderer(int width, int height)
{
    create(width, height);
}

SoftwareRenderer::~SoftwareRenderer()
{
    // The renderer draws into m_Target, so it has to go before the surface does.
    releaseRenderer();
    SDL_FreeSurface(m_Target);
}

void SoftwareRenderer::create(int width, int height)
{
    if (width < 1 || height < 1) {
        throw std::invalid_argument("SoftwareRenderer: size " + std::to_string(width) + " x " + std::to_string(height));
    }
    // On the first call there is neither renderer nor surface, and both releases do nothing.
    releaseRenderer();
    SDL_FreeSurface(m_Target);
    m_Target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_Target == nullptr) {
        throw std::runtime_error(std::string("SoftwareRenderer: cannot make the frame surface: ") + SDL_GetError());
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(m_Target);
    if (renderer == nullptr) {
        throw std::runtime_error(std::string("SoftwareRenderer: ") + SDL_GetError());
    }
    setRenderer(renderer);
    m_Width = width;
    m_Height = height;
}

void SoftwareRenderer::SetLogicalSize(int width, int height)
{
    // An unchanged size keeps the surface, so the frame it shows can still be reused.
    if (width != m_Width || height != m_Height) {
        create(width, height);
    }
}

std::shared_ptr<Texture> SoftwareRenderer::ReadFrame()
{
    flush();
    // A copy, so later frames don't alter the texture handed out.
    SDL_Surface* copy = SDL_DuplicateSurface(m_Target);
    if (copy == nullptr) {
        throw TextureError(std::string("frame copy failed: ") + SDL_GetError());
    }
    return Texture::Adopt(copy, "frame");
}

} // namespace Platform::Engine
