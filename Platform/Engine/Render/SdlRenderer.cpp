// SdlRenderer: shared SDL drawing code of the window and software backends.
#include "Platform/Engine/Render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform::Engine {

namespace {

SDL_FRect toSdl(const Rect& r)
{
    return SDL_FRect{r.x, r.y, r.width, r.height};
}

SDL_Color toSdl(const Color& c)
{
    return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()};
}

// SDL turns coordinates into integers without a check: a NaN or an infinity there (from a
// broken layout or input arithmetic) crashes inside SDL, so such rectangles are not drawn.
bool finite(const Rect& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

bool finite(Vector2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Clip edges as integers, kept in a range every int conversion can hold.
int clipEdge(float v)
{
    constexpr float kLimit = 1 << 29; // the width x1 - x0 stays inside an int too
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

} // namespace

SdlRenderer::~SdlRenderer()
{
    releaseRenderer();
}

void SdlRenderer::setRenderer(SDL_Renderer* renderer)
{
    releaseRenderer();
    m_Renderer = renderer;
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::releaseRenderer()
{
    for (auto& [id, upload] : m_Uploads) {
        SDL_DestroyTexture(upload.Native);
    }
    m_Uploads.clear();
    if (m_Renderer != nullptr) {
        SDL_DestroyRenderer(m_Renderer);
        m_Renderer = nullptr;
    }
}

SDL_Texture* SdlRenderer::upload(const std::shared_ptr<Texture>& texture)
{
    auto it = m_Uploads.find(texture->id());
    if (it != m_Uploads.end()) {
        if (it->second.Version != texture->version()) {
            SDL_Surface* s = texture->NativeSurface();
            SDL_UpdateTexture(it->second.Native, nullptr, s->pixels, s->pitch);
            it->second.Version = texture->version();
            ++m_Stats.TextureUploads;
        }
        return it->second.Native;
    }
    SDL_Texture* native = SDL_CreateTextureFromSurface(m_Renderer, texture->NativeSurface());
    if (native == nullptr) {
        throw TextureError("texture " + texture->name() + ": cannot be uploaded: " + SDL_GetError());
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    m_Uploads.emplace(texture->id(), Upload{texture, native, texture->version()});
    ++m_Stats.TextureUploads;
    return native;
}

void SdlRenderer::BeginFrame(Color clear)
{
    m_Stats.DrawCalls = 0;
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawColor(m_Renderer, clear.R8(), clear.G8(), clear.B8(), clear.A8());
    SDL_RenderClear(m_Renderer);
}

void SdlRenderer::FillRect(const Rect& rect, Color color)
{
    if (color.a <= 0.0f || !finite(rect) || rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    SDL_SetRenderDrawColor(m_Renderer, color.R8(), color.G8(), color.B8(), color.A8());
    const SDL_FRect r = toSdl(rect);
    SDL_RenderFillRectF(m_Renderer, &r);
    ++m_Stats.DrawCalls;
}

void SdlRenderer::DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& destination,
                              Color tint)
{
    if (!texture || tint.a <= 0.0f || !finite(source) || !finite(destination) || destination.width <= 0.0f ||
        destination.height <= 0.0f) {
        return;
    }
    SDL_Texture* native = upload(texture);
    SDL_SetTextureColorMod(native, tint.R8(), tint.G8(), tint.B8());
    SDL_SetTextureAlphaMod(native, tint.A8());
    const SDL_Rect src{static_cast<int>(std::floor(source.x)), static_cast<int>(std::floor(source.y)),
                       static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(source.height))};
    const SDL_FRect dst = toSdl(destination);
    SDL_RenderCopyF(m_Renderer, native, &src, &dst);
    ++m_Stats.DrawCalls;
}

void SdlRenderer::DrawGeometry(const std::shared_ptr<Texture>& texture, const Vertex* vertices, size_t vertexCount,
                               const int* indices, size_t indexCount)
{
    if (vertexCount == 0) {
        return;
    }
    for (size_t i = 0; i < vertexCount; ++i) {
        if (!finite(vertices[i].position) || !finite(vertices[i].uv)) {
            return;
        }
    }
    std::vector<SDL_Vertex> native(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
        native[i] = SDL_Vertex{SDL_FPoint{vertices[i].position.x, vertices[i].position.y}, toSdl(vertices[i].color),
                               SDL_FPoint{vertices[i].uv.x, vertices[i].uv.y}};
    }
    SDL_Texture* nativeTexture = texture ? upload(texture) : nullptr;
    if (nativeTexture != nullptr) {
        SDL_SetTextureColorMod(nativeTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(nativeTexture, 255);
    }
    SDL_RenderGeometry(m_Renderer, nativeTexture, native.data(), static_cast<int>(vertexCount), indices,
                       static_cast<int>(indexCount));
    ++m_Stats.DrawCalls;
}

void SdlRenderer::SetClip(const std::optional<Rect>& clip)
{
    if (!clip) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    // An empty clip in SDL means "no clip"; a one-pixel rectangle off screen drops everything. A
    // clip that is not a finite rectangle lets nothing through either.
    SDL_Rect r{-10, -10, 1, 1};
    if (finite(*clip)) {
        const int x0 = clipEdge(std::floor(clip->x));
        const int y0 = clipEdge(std::floor(clip->y));
        const int x1 = clipEdge(std::ceil(clip->xMax()));
        const int y1 = clipEdge(std::ceil(clip->yMax()));
        if (x1 > x0 && y1 > y0) {
            r = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
        }
    }
    SDL_RenderSetClipRect(m_Renderer, &r);
}

void SdlRenderer::EndFrame()
{
    present();
    ++m_Stats.Frames;
    for (auto it = m_Uploads.begin(); it != m_Uploads.end();) {
        if (it->second.Source.expired()) {
            SDL_DestroyTexture(it->second.Native);
            it = m_Uploads.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Platform::Engine
