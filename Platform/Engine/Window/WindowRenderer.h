// WindowRenderer: the window's hardware renderer, with vsync. Frames are drawn at a logical size
// (the UI's reference resolution) that SDL scales to the window, letterboxed, on high-DPI screens
// at the full pixel density.
#pragma once

#include "Platform/Engine/Render/SdlRenderer.h"

struct SDL_Window;

namespace Platform::Engine {

class WindowRenderer : public SdlRenderer
{
public:
    // Throws std::runtime_error with SDL's reason when no renderer can be made for the window.
    WindowRenderer(SDL_Window* window, int logicalWidth, int logicalHeight);
    ~WindowRenderer() override;

    const char* BackendName() const override { return "window"; }
    int width() const override { return m_Width; }
    int height() const override { return m_Height; }
    void SetLogicalSize(int width, int height) override;
    // The back buffer as drawn so far, at the window's pixel size.
    std::shared_ptr<Texture> ReadFrame() override;

protected:
    void present() override;

private:
    int m_Width;
    int m_Height;
};

} // namespace Platform::Engine
