// The mesh a custom-drawn graphic builds: vertices (a position in the graphic's local space, y up,
// its rectangle's pivot at the origin; an 8-bit colour; a texture point with (0, 0) at the
// texture's bottom left) and triangles as index triples. Graphic::DrawMesh draws it.
#pragma once

#include "Platform/Engine/Geometry.h"
#include "Platform/Engine/Render/Color.h"

#include <cstdint>
#include <vector>

namespace Platform::UI {

struct Color32
{
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    // Each channel clamped to 0..1, times 255, rounded to nearest with halves to even.
    static Color32 From(Platform::Engine::Color c);
    Platform::Engine::Color ToColor() const { return Platform::Engine::Color::FromBytes(r, g, b, a); }
    bool operator==(const Color32&) const = default;
};

struct UIVertex
{
    Platform::Engine::Vector3 position;
    Color32 color;
    Platform::Engine::Vector2 uv0;
};

class VertexHelper
{
public:
    void Clear()
    {
        m_Vertices.clear();
        m_Indices.clear();
    }
    int currentVertCount() const { return static_cast<int>(m_Vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_Indices.size()); }
    void AddVert(Platform::Engine::Vector3 position, Color32 color, Platform::Engine::Vector2 uv0)
    {
        m_Vertices.push_back({position, color, uv0});
    }
    void AddVert(const UIVertex& v) { m_Vertices.push_back(v); }
    void AddTriangle(int i0, int i1, int i2)
    {
        m_Indices.push_back(i0);
        m_Indices.push_back(i1);
        m_Indices.push_back(i2);
    }
    const std::vector<UIVertex>& vertices() const { return m_Vertices; }
    const std::vector<int>& indices() const { return m_Indices; }

private:
    std::vector<UIVertex> m_Vertices;
    std::vector<int> m_Indices;
};

} // namespace Platform::UI
