// WindowRenderer: the window's hardware renderer, with vsync. Frames are drawn at a logical size
// (the UI's reference resolution) that SDL scales to the window, letterboxed, on high-DPI screens
// at the full pixel density. A frame that asks for what the window shows already is neither drawn
// nor presented: the loop waits until the display's next refresh instead, so an idle screen costs
// the main thread almost nothing (a window without a GPU would otherwise draw every frame in
// software).
#pragma once

#include "Platform/Engine/Render/SdlRenderer.h"

#include <chrono>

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
    void presentUnchanged() override;
    // After a present the back buffer's pixels are undefined.
    bool targetKeepsShownFrame() const override { return false; }

private:
    using Clock = std::chrono::steady_clock;

    int m_Width;
    int m_Height;
    // One refresh of the window's display.
    Clock::duration m_RefreshInterval;
    // When the window last showed a frame (a present, or a frame that kept what it showed).
    Clock::time_point m_LastShown;
};

} // namespace Platform::Engine
