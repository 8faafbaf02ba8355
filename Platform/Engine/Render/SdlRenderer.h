// SdlRenderer: the drawing code both backends share, on an SDL renderer. The window backend gives
// it a hardware renderer of its window; the software backend one that draws into a surface. It
// keeps one upload per texture and re-uploads when the texture's pixels change. Only this folder's
// .cpp files see SDL.
//
// A frame's drawing is written down as it is asked for and handed to SDL when the frame ends (or
// is read). A frame that asks for exactly what the frame shown was drawn with (same calls, same
// colours, same textures at the same pixel versions) is not drawn again: SDL would make the same
// pixels, so the software backend keeps its surface and the window keeps what it shows. Opaque
// fills are drawn without blending, which gives the same pixels faster.
#pragma once

#include "Platform/Engine/Render/IRenderer.h"

#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform::Engine {

class SdlRenderer : public IRenderer
{
public:
    ~SdlRenderer() override;

    void BeginFrame(Color clear) override;
    void FillRect(const Rect& rect, Color color) override;
    void DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& destination,
                     Color tint) override;
    void DrawGeometry(const std::shared_ptr<Texture>& texture, const Vertex* vertices, size_t vertexCount,
                      const int* indices, size_t indexCount) override;
    void SetClip(const std::optional<Rect>& clip) override;
    void EndFrame() override;

    // The output no longer shows the last frame (a window uncovered or resized): the next frame is
    // drawn in full even when it asks for the same.
    void ForgetShownFrame() { m_ShownValid = false; }

    // Uploads held now (tests: textures that are gone are dropped at the frame's end).
    size_t UploadCount() const { return m_Uploads.size(); }

protected:
    SdlRenderer();
    // Takes the renderer; drops every upload made with the previous one.
    void setRenderer(SDL_Renderer* renderer);
    SDL_Renderer* renderer() const { return m_Renderer; }
    // Destroys the uploads and the renderer.
    void releaseRenderer();
    // Draws what the frame begun has asked for so far into the renderer's target, unless the
    // target holds those pixels already. ReadFrame calls it first.
    void flush();
    // Shows the frame drawn into the target.
    virtual void present() = 0;
    // The frame asked for what is shown already and was not drawn again. A window waits here as
    // a present would wait for the display.
    virtual void presentUnchanged() {}
    // Whether the target still holds the frame's pixels after it was shown (a surface in memory
    // does; a window's back buffer does not).
    virtual bool targetKeepsShownFrame() const = 0;

private:
    struct Upload
    {
        std::weak_ptr<Texture> Source;
        SDL_Texture* Native = nullptr;
        uint64_t Version = 0;
        // The frame (serial) that last drew it.
        uint64_t UsedInFrame = 0;
    };
    struct Command;
    struct Recording;

    SDL_Texture* upload(const std::shared_ptr<Texture>& texture);
    void record(const Command& command);
    void execute(const Command& command);
    // Draws the frame's commands so far; later ones are drawn as they come.
    void rasterise();
    bool sameAsShown() const;

    SDL_Renderer* m_Renderer = nullptr;
    std::unordered_map<uint64_t, Upload> m_Uploads;
    std::unique_ptr<Recording> m_Frame;
    std::unique_ptr<Recording> m_Shown;
    // Between BeginFrame and EndFrame; draws outside a frame go to SDL at once.
    bool m_InFrame = false;
    // The frame's commands have been handed to SDL (flush, or a texture changed while in use).
    bool m_Rasterised = false;
    // The output shows the frame m_Shown was drawn from.
    bool m_ShownValid = false;
    uint64_t m_FrameSerial = 0;
    // The draw blend mode SDL was last given (an SDL_BlendMode).
    int m_BlendMode = -1;
};

} // namespace Platform::Engine
