// SdlRenderer: shared SDL drawing code of the window and software backends: the frame's
// commands, written down and handed to SDL once the frame ends unless they match the frame shown.
#include "Platform/Engine/Render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Platform::Engine {

namespace {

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

// One call of the frame as SDL is given it. Plain bytes without padding, so two frames compare
// with memcmp; a texture counts by its id and pixel version.
struct SdlRenderer::Command
{
    enum Kind : uint8_t
    {
        Fill,
        Copy,
        Geometry,
        Clip,
        NoClip,
    };
    uint64_t TextureId;      // Copy, Geometry: 0 for none
    uint64_t TextureVersion; // the pixels it was drawn with
    SDL_Texture* Native;
    float Destination[4]; // Fill, Copy: x, y, width, height in logical pixels
    int32_t Source[4];    // Copy: the texture's pixels; Clip: the clip rectangle
    uint32_t FirstVertex; // Geometry: into the recording's vertices...
    uint32_t VertexCount;
    uint32_t FirstIndex; // ...and indices
    uint32_t IndexCount;
    uint8_t Rgba[4]; // Fill: the colour; Copy: the tint
    uint8_t What;    // a Kind
    uint8_t Indexed; // Geometry: indices were given (none: the vertices in order)
    uint8_t Unused[2];

    // Every byte set, so that two commands compare as bytes.
    static Command Blank(uint8_t what)
    {
        Command command;
        std::memset(&command, 0, sizeof command);
        command.What = what;
        return command;
    }
};

struct SdlRenderer::Recording
{
    uint8_t Clear[4] = {};
    std::vector<Command> Commands;
    std::vector<SDL_Vertex> Vertices;
    std::vector<int> Indices;

    void Reset(Color clear)
    {
        Clear[0] = clear.R8();
        Clear[1] = clear.G8();
        Clear[2] = clear.B8();
        Clear[3] = clear.A8();
        Commands.clear();
        Vertices.clear();
        Indices.clear();
    }

    static bool sameBytes(const void* a, const void* b, size_t bytes)
    {
        return bytes == 0 || std::memcmp(a, b, bytes) == 0;
    }

    bool operator==(const Recording& other) const
    {
        static_assert(sizeof(Command) == 80, "a command has no padding bytes");
        static_assert(sizeof(SDL_Vertex) == 20, "a vertex has no padding bytes");
        return std::memcmp(Clear, other.Clear, sizeof Clear) == 0 && Commands.size() == other.Commands.size() &&
               Vertices.size() == other.Vertices.size() && Indices.size() == other.Indices.size() &&
               sameBytes(Commands.data(), other.Commands.data(), Commands.size() * sizeof(Command)) &&
               sameBytes(Vertices.data(), other.Vertices.data(), Vertices.size() * sizeof(SDL_Vertex)) &&
               sameBytes(Indices.data(), other.Indices.data(), Indices.size() * sizeof(int));
    }
};

namespace {

void setColorBytes(uint8_t (&rgba)[4], const Color& c)
{
    rgba[0] = c.R8();
    rgba[1] = c.G8();
    rgba[2] = c.B8();
    rgba[3] = c.A8();
}

void setRect(float (&out)[4], const Rect& r)
{
    out[0] = r.x;
    out[1] = r.y;
    out[2] = r.width;
    out[3] = r.height;
}

} // namespace

SdlRenderer::SdlRenderer() : m_Frame(std::make_unique<Recording>()), m_Shown(std::make_unique<Recording>())
{
}

SdlRenderer::~SdlRenderer()
{
    releaseRenderer();
}

void SdlRenderer::setRenderer(SDL_Renderer* renderer)
{
    releaseRenderer();
    m_Renderer = renderer;
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    m_BlendMode = SDL_BLENDMODE_BLEND;
    // What was written down refers to the old renderer's uploads; the new target shows nothing yet.
    m_Frame->Reset(Color::Clear());
    m_InFrame = false;
    m_Rasterised = false;
    m_ShownValid = false;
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
            // Drawn earlier in this frame with its old pixels: those draws go to SDL first, as
            // they would have been drawn at once.
            if (m_InFrame && !m_Rasterised && it->second.UsedInFrame == m_FrameSerial) {
                rasterise();
            }
            SDL_Surface* s = texture->NativeSurface();
            SDL_UpdateTexture(it->second.Native, nullptr, s->pixels, s->pitch);
            it->second.Version = texture->version();
            ++m_Stats.TextureUploads;
        }
        it->second.UsedInFrame = m_FrameSerial;
        return it->second.Native;
    }
    SDL_Texture* native = SDL_CreateTextureFromSurface(m_Renderer, texture->NativeSurface());
    if (native == nullptr) {
        throw TextureError("texture " + texture->name() + ": cannot be uploaded: " + SDL_GetError());
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    m_Uploads.emplace(texture->id(), Upload{texture, native, texture->version(), m_FrameSerial});
    ++m_Stats.TextureUploads;
    return native;
}

void SdlRenderer::BeginFrame(Color clear)
{
    m_Stats.DrawCalls = 0;
    ++m_FrameSerial;
    m_Frame->Reset(clear);
    m_InFrame = true;
    m_Rasterised = false;
}

void SdlRenderer::record(const Command& command)
{
    m_Frame->Commands.push_back(command);
    if (!m_InFrame) {
        // Drawn outside a frame: at once, over whatever the target holds.
        m_ShownValid = false;
        execute(command);
    } else if (m_Rasterised) {
        execute(command);
    }
}

void SdlRenderer::execute(const Command& command)
{
    auto blend = [this](SDL_BlendMode mode) {
        if (m_BlendMode != mode) {
            SDL_SetRenderDrawBlendMode(m_Renderer, mode);
            m_BlendMode = mode;
        }
    };
    switch (command.What) {
    case Command::Fill: {
        // An opaque colour covers what is under it whatever the mode: without blending SDL fills
        // the same pixels several times faster.
        blend(command.Rgba[3] == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_Renderer, command.Rgba[0], command.Rgba[1], command.Rgba[2], command.Rgba[3]);
        const SDL_FRect r{command.Destination[0], command.Destination[1], command.Destination[2],
                          command.Destination[3]};
        SDL_RenderFillRectF(m_Renderer, &r);
        break;
    }
    case Command::Copy: {
        SDL_SetTextureColorMod(command.Native, command.Rgba[0], command.Rgba[1], command.Rgba[2]);
        SDL_SetTextureAlphaMod(command.Native, command.Rgba[3]);
        const SDL_Rect src{command.Source[0], command.Source[1], command.Source[2], command.Source[3]};
        const SDL_FRect dst{command.Destination[0], command.Destination[1], command.Destination[2],
                            command.Destination[3]};
        SDL_RenderCopyF(m_Renderer, command.Native, &src, &dst);
        break;
    }
    case Command::Geometry: {
        if (command.Native != nullptr) {
            SDL_SetTextureColorMod(command.Native, 255, 255, 255);
            SDL_SetTextureAlphaMod(command.Native, 255);
        } else {
            blend(SDL_BLENDMODE_BLEND); // plain-colour triangles take the draw mode
        }
        static const int kNoIndex = 0;
        const int* indices = nullptr;
        if (command.Indexed != 0) {
            indices = command.IndexCount > 0 ? m_Frame->Indices.data() + command.FirstIndex : &kNoIndex;
        }
        SDL_RenderGeometry(m_Renderer, command.Native, m_Frame->Vertices.data() + command.FirstVertex,
                           static_cast<int>(command.VertexCount), indices, static_cast<int>(command.IndexCount));
        break;
    }
    case Command::Clip: {
        const SDL_Rect r{command.Source[0], command.Source[1], command.Source[2], command.Source[3]};
        SDL_RenderSetClipRect(m_Renderer, &r);
        break;
    }
    case Command::NoClip:
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        break;
    default:
        break;
    }
}

void SdlRenderer::rasterise()
{
    m_Rasterised = true;
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawColor(m_Renderer, m_Frame->Clear[0], m_Frame->Clear[1], m_Frame->Clear[2], m_Frame->Clear[3]);
    SDL_RenderClear(m_Renderer);
    for (const Command& command : m_Frame->Commands) {
        execute(command);
    }
}

bool SdlRenderer::sameAsShown() const
{
    return m_ShownValid && *m_Frame == *m_Shown;
}

void SdlRenderer::flush()
{
    if (!m_InFrame || m_Rasterised || (targetKeepsShownFrame() && sameAsShown())) {
        return;
    }
    rasterise();
}

void SdlRenderer::FillRect(const Rect& rect, Color color)
{
    if (color.a <= 0.0f || !finite(rect) || rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    Command command = Command::Blank(Command::Fill);
    setColorBytes(command.Rgba, color);
    setRect(command.Destination, rect);
    ++m_Stats.DrawCalls;
    record(command);
}

void SdlRenderer::DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& destination,
                              Color tint)
{
    if (!texture || tint.a <= 0.0f || !finite(source) || !finite(destination) || destination.width <= 0.0f ||
        destination.height <= 0.0f) {
        return;
    }
    Command command = Command::Blank(Command::Copy);
    command.Native = upload(texture);
    command.TextureId = texture->id();
    command.TextureVersion = texture->version();
    setColorBytes(command.Rgba, tint);
    command.Source[0] = static_cast<int>(std::floor(source.x));
    command.Source[1] = static_cast<int>(std::floor(source.y));
    command.Source[2] = static_cast<int>(std::lround(source.width));
    command.Source[3] = static_cast<int>(std::lround(source.height));
    setRect(command.Destination, destination);
    ++m_Stats.DrawCalls;
    record(command);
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
    Command command = Command::Blank(Command::Geometry);
    auto& frame = *m_Frame;
    command.FirstVertex = static_cast<uint32_t>(frame.Vertices.size());
    command.VertexCount = static_cast<uint32_t>(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
        frame.Vertices.push_back(SDL_Vertex{SDL_FPoint{vertices[i].position.x, vertices[i].position.y},
                                            toSdl(vertices[i].color), SDL_FPoint{vertices[i].uv.x, vertices[i].uv.y}});
    }
    if (indices != nullptr) {
        command.Indexed = 1;
        command.FirstIndex = static_cast<uint32_t>(frame.Indices.size());
        command.IndexCount = static_cast<uint32_t>(indexCount);
        frame.Indices.insert(frame.Indices.end(), indices, indices + indexCount);
    } else {
        command.IndexCount = static_cast<uint32_t>(indexCount);
    }
    if (texture) {
        command.Native = upload(texture);
        command.TextureId = texture->id();
        command.TextureVersion = texture->version();
    }
    ++m_Stats.DrawCalls;
    record(command);
}

void SdlRenderer::SetClip(const std::optional<Rect>& clip)
{
    if (!clip) {
        record(Command::Blank(Command::NoClip));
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
    Command command = Command::Blank(Command::Clip);
    command.Source[0] = r.x;
    command.Source[1] = r.y;
    command.Source[2] = r.w;
    command.Source[3] = r.h;
    record(command);
}

void SdlRenderer::EndFrame()
{
    if (m_InFrame && !m_Rasterised && sameAsShown()) {
        ++m_Stats.FramesReused;
        presentUnchanged();
    } else {
        if (m_InFrame && !m_Rasterised) {
            rasterise();
        }
        present();
        m_ShownValid = m_InFrame;
    }
    if (m_InFrame) {
        std::swap(m_Frame, m_Shown);
    }
    m_InFrame = false;
    m_Rasterised = false;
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
