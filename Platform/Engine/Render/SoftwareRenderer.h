// SoftwareRenderer: draws frames into memory, with no window and no display; the backend of
// headless runs, screenshots and tests. Its output is exactly its logical size.
#pragma once

#include "Platform/Engine/Render/SdlRenderer.h"

struct SDL_Surface;

namespace Platform::Engine {

class SoftwareRenderer : public SdlRenderer
{
public:
    // Throws std::invalid_argument for a size below 1 x 1.
    SoftwareRenderer(int width, int height);
    ~SoftwareRenderer() override;

    const char* BackendName() const override { return "software"; }
    int width() const override { return m_Width; }
    int height() const override { return m_Height; }
    void SetLogicalSize(int width, int height) override;
    std::shared_ptr<Texture> ReadFrame() override;

protected:
    void present() override {}
    bool targetKeepsShownFrame() const override { return true; }

private:
    void create(int width, int height);

    int m_Width = 0;
    int m_Height = 0;
    SDL_Surface* m_Target = nullptr;
};

} // namespace Platform::Engine
