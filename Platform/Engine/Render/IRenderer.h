// IRenderer: what the UI and sprite drawing ask of a backend. Two backends implement it with the
// same drawing code: the window's hardware renderer and the software renderer that draws into
// memory (headless runs, screenshots, tests). Coordinates are logical pixels of the screen with
// the origin at the top left (y down); the window scales them to its size with letterboxing.
#pragma once

#include "Platform/Engine/Geometry.h"
#include "Platform/Engine/Render/Color.h"
#include "Platform/Engine/Render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace Platform::Engine {

struct Vertex
{
    Vector2 position; // logical pixels, y down
    Color color;
    Vector2 uv; // 0..1 over the texture, (0, 0) its top left
};

struct RenderStats
{
    uint64_t DrawCalls = 0;      // this frame
    uint64_t TextureUploads = 0; // since the renderer was made
    uint64_t Frames = 0;
    // Frames whose drawing matched the frame shown, so nothing was drawn again (since the
    // renderer was made).
    uint64_t FramesReused = 0;
};

class IRenderer
{
public:
    virtual ~IRenderer() = default;

    // "software" or "window".
    virtual const char* BackendName() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The logical size frames are drawn at (the UI's reference resolution).
    virtual void SetLogicalSize(int width, int height) = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void FillRect(const Rect& rect, Color color) = 0;
    // `source` in texture pixels (top-left origin), tinted (alpha included) by `tint`.
    virtual void DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& destination,
                             Color tint) = 0;
    // Triangles; `texture` may be null for plain colour.
    virtual void DrawGeometry(const std::shared_ptr<Texture>& texture, const Vertex* vertices, size_t vertexCount,
                              const int* indices, size_t indexCount) = 0;
    // Drawing outside the rectangle is dropped until the next SetClip; none: the whole screen.
    virtual void SetClip(const std::optional<Rect>& clip) = 0;
    // Ends the frame (the window shows it).
    virtual void EndFrame() = 0;

    // The pixels of the last frame drawn, at the output's size.
    virtual std::shared_ptr<Texture> ReadFrame() = 0;
    // ReadFrame written as PNG; throws TextureError naming the file.
    void SaveScreenshot(const std::filesystem::path& file) { ReadFrame()->SavePng(file); }

    const RenderStats& stats() const { return m_Stats; }

protected:
    RenderStats m_Stats;
};

} // namespace Platform::Engine
