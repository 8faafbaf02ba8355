// SdlRenderer: the drawing code both backends share, on an SDL renderer. The window backend gives
// it a hardware renderer of its window; the software backend one that draws into a surface. It
// keeps one upload per texture and re-uploads when the texture's pixels change. Only this folder's
// .cpp files see SDL.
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

    // Uploads held now (tests: textures that are gone are dropped at the frame's end).
    size_t UploadCount() const { return m_Uploads.size(); }

protected:
    SdlRenderer() = default;
    // Takes the renderer; drops every upload made with the previous one.
    void setRenderer(SDL_Renderer* renderer);
    SDL_Renderer* renderer() const { return m_Renderer; }
    // Destroys the uploads and the renderer.
    void releaseRenderer();
    virtual void present() = 0;

private:
    struct Upload
    {
        std::weak_ptr<Texture> Source;
        SDL_Texture* Native = nullptr;
        uint64_t Version = 0;
    };
    SDL_Texture* upload(const std::shared_ptr<Texture>& texture);

    SDL_Renderer* m_Renderer = nullptr;
    std::unordered_map<uint64_t, Upload> m_Uploads;
};

} // namespace Platform::Engine
