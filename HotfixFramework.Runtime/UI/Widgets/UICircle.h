// A ring or disc that fills counter-clockwise from angle 0 by an amount (0..1), drawn as a custom
// mesh of `segments` slices; `fill` draws the disc, otherwise a ring `thickness` pixels wide. Its
// radius is the part of its rectangle left of the pivot.
#pragma once

#include "Platform/Engine/Render/Texture.h"
#include "Platform/UI/Graphic.h"

#include <array>
#include <memory>

namespace HotfixFramework::Runtime {

class UICircle : public Platform::UI::Graphic
{
public:
    UICircle() = default;
    UICircle(const UICircle&) = default;

    float FillAmount() const { return fillAmount; }
    // Stores the value and rebuilds the mesh.
    void SetFillAmount(float value);
    const std::shared_ptr<Platform::Engine::Texture>& texture() const { return m_Texture; }
    // A different texture is stored and the mesh and material rebuilt.
    void SetTexture(std::shared_ptr<Platform::Engine::Texture> value);
    // The drawn texture: m_Texture, or none (plain white) without one.
    const std::shared_ptr<Platform::Engine::Texture>& mainTexture() const { return m_Texture; }

    void Start() override;
    void Draw(Platform::UI::UIDrawContext& ctx) override;

    std::shared_ptr<Platform::Engine::Texture> m_Texture;
    float fillAmount = 0.0f;
    bool fill = true;
    int thickness = 5;  // pixels
    int segments = 360; // slices of the full circle
    std::array<Platform::UI::UIVertex, 4> uiVertices{};
    std::array<Platform::Engine::Vector2, 4> uvs{};
    std::array<Platform::Engine::Vector2, 4> pos{};

protected:
    void OnPopulateMesh(Platform::UI::VertexHelper& vh) override;
};

} // namespace HotfixFramework::Runtime
