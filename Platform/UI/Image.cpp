// Image and RawImage drawing.
#include "Platform/UI/Image.h"

#include "Platform/UI/UIChanges.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform::UI {

using namespace Platform::Engine;

// Draws a sprite, texture or plain rectangle into the element's screen rectangle. Image::Draw
// works out that rectangle and the tinted colour once, then hands both to the routine for the
// current type; the sliced routine falls back to the simple one when there are no borders to keep.
// Simple, sliced and straight fills pair a source rectangle in texture pixels with a destination
// rectangle, while the radial fill builds its own triangles. RawImage follows the same path with a
// texture and a fractional source area.
void Image::SetSprite(std::shared_ptr<Sprite> sprite)
{
    // Setting the same sprite again costs no layout pass.
    if (sprite != m_Sprite) {
        m_Sprite = std::move(sprite);
        markLayoutContent();
    }
}

void Image::SetFillAmount(float amount)
{
    // drawFilled relies on this range: an amount above 1 would draw past the rectangle and read
    // outside the sprite's area.
    m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Vector2 Image::NativeSize() const
{
    return m_Sprite ? m_Sprite->rect().size() : Vector2{};
}

void Image::SetNativeSize()
{
    if (auto* rt = rectTransform(); rt != nullptr && m_Sprite) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, m_Sprite->rect().width);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, m_Sprite->rect().height);
    }
}

void Image::Draw(UIDrawContext& ctx)
{
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    const Rect r = ctx.ScreenRect(*rt);
    const Color c = DrawColor(ctx.Alpha);
    if (c.a <= 0.0f) {
        return;
    }
    switch (m_Type) {
    case Type::Simple:
        drawSimple(ctx, r, c);
        break;
    case Type::Sliced:
        drawSliced(ctx, r, c);
        break;
    case Type::Filled:
        drawFilled(ctx, r, c);
        break;
    }
}

void Image::drawSimple(UIDrawContext& ctx, const Rect& r, Color c)
{
    if (!m_Sprite) {
        ctx.Renderer->FillRect(r, c);
        return;
    }
    Rect dst = r;
    // Both heights are divisors below. A 100 x 50 sprite (aspect 2) in a 300 x 100 rectangle is
    // limited by height: it is drawn 200 wide, moved in by 50. In a 100 x 100 rectangle it is
    // limited by width: 50 high, moved down by 25.
    if (m_PreserveAspect && m_Sprite->rect().height > 0 && r.height > 0) {
        const float spriteAspect = m_Sprite->rect().width / m_Sprite->rect().height;
        if (r.width / r.height > spriteAspect) {
            dst.width = r.height * spriteAspect;
            dst.x = r.x + (r.width - dst.width) / 2;
        } else {
            dst.height = r.width / spriteAspect;
            dst.y = r.y + (r.height - dst.height) / 2;
        }
    }
    ctx.Renderer->DrawTexture(m_Sprite->texture(), m_Sprite->rect(), dst, c);
}

void Image::drawSliced(UIDrawContext& ctx, const Rect& r, Color c)
{
    if (!m_Sprite || m_Sprite->border().IsZero()) {
        drawSimple(ctx, r, c);
        return;
    }
    const Rect s = m_Sprite->rect();
    const SpriteBorder b = m_Sprite->border();
    // Columns and rows of source and destination: border, middle, border. Borders shrink
    // proportionally when the rectangle is smaller than both borders together.
    const float shrinkX = std::min(1.0f, r.width / std::max(1e-3f, b.left + b.right));
    // Borders of 20 and 20 in a height of 30 shrink by 0.75 to 15 each, leaving no middle. The
    // 1e-3 floor avoids dividing by zero when this axis has no borders.
    const float shrinkY = std::min(1.0f, r.height / std::max(1e-3f, b.top + b.bottom));
    const float sx[4] = {s.x, s.x + b.left, s.xMax() - b.right, s.xMax()};
    const float sy[4] = {s.y, s.y + b.top, s.yMax() - b.bottom, s.yMax()};
    const float dx[4] = {r.x, r.x + b.left * shrinkX, r.xMax() - b.right * shrinkX, r.xMax()};
    const float dy[4] = {r.y, r.y + b.top * shrinkY, r.yMax() - b.bottom * shrinkY, r.yMax()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // A missing border or a fully squeezed middle makes an empty piece, which is skipped.
            if (src.width > 0 && src.height > 0 && dst.width > 0 && dst.height > 0) {
                ctx.Renderer->DrawTexture(m_Sprite->texture(), src, dst, c);
            }
        }
    }
}

void Image::drawFilled(UIDrawContext& ctx, const Rect& r, Color c)
{
    if (m_FillAmount <= 0.0f) {
        return;
    }
    // Without a sprite, a unit rectangle keeps the source arithmetic below valid.
    const Rect s = m_Sprite ? m_Sprite->rect() : Rect{0, 0, 1, 1};
    if (m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical) {
        Rect dst = r, src = s;
        if (m_FillMethod == FillMethod::Horizontal) {
            // Source and destination are cut by the same fraction, so the sprite is uncovered
            // rather than squeezed. At 0.25 a rectangle 200 wide draws 50; with origin 1 that
            // strip starts 150 from the left.
            dst.width = r.width * m_FillAmount;
            src.width = s.width * m_FillAmount;
            if (m_FillOrigin == 1) {
                dst.x = r.xMax() - dst.width;
                src.x = s.xMax() - src.width;
            }
        } else {
            // Screen y grows downwards: "from the bottom" keeps the lower part.
            dst.height = r.height * m_FillAmount;
            src.height = s.height * m_FillAmount;
            if (m_FillOrigin != 1) {
                dst.y = r.yMax() - dst.height;
                src.y = s.yMax() - src.height;
            }
        }
        if (m_Sprite) {
            ctx.Renderer->DrawTexture(m_Sprite->texture(), src, dst, c);
        } else {
            ctx.Renderer->FillRect(dst, c);
        }
        return;
    }
    // Radial: a fan of triangles from the centre to points on the rectangle's edge.
    const int segments = std::max(1, static_cast<int>(std::ceil(96 * m_FillAmount)));
    const Vector2 centre = r.center();
    // DrawGeometry takes texture points as fractions of the whole texture, so the sprite's pixel
    // positions are divided by the texture's size, not the sprite's.
    const float tw = m_Sprite ? static_cast<float>(m_Sprite->texture()->width()) : 1.0f;
    const float th = m_Sprite ? static_cast<float>(m_Sprite->texture()->height()) : 1.0f;
    auto vertexAt = [&](float angle) {
        // angle 0 points up; positive turns clockwise on screen.
        const float dxv = std::sin(angle), dyv = -std::cos(angle);
        const float hx = r.width / 2, hy = r.height / 2;
        // The distance along the ray to the first edge it meets; 1e9 rules out a pair of sides the
        // ray runs parallel to. In a 200 x 100 rectangle, angle 0 gives 50, the middle of the top
        // edge. At 45 degrees it gives about 70.7, a point 50 right of and 50 above the centre.
        const float t = std::min(std::abs(dxv) > 1e-6f ? hx / std::abs(dxv) : 1e9f,
                                 std::abs(dyv) > 1e-6f ? hy / std::abs(dyv) : 1e9f);
        const Vector2 p{centre.x + dxv * t, centre.y + dyv * t};
        const float u = (p.x - r.x) / r.width, v = (p.y - r.y) / r.height;
        return Vertex{p, c, {(s.x + u * s.width) / tw, (s.y + v * s.height) / th}};
    };
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.push_back(Vertex{centre, c, {(s.x + s.width / 2) / tw, (s.y + s.height / 2) / th}});
    // A negative total sweeps the other way from the same start at the top.
    const float total = 2.0f * 3.14159265f * m_FillAmount * (m_FillClockwise ? 1.0f : -1.0f);
    // One more edge point than segments closes the last triangle. Vertex 0 is the centre, so edge
    // point i is vertex i + 1 and triangle i joins 0, i and i + 1. A fill of 0.25 has 24 segments:
    // 25 edge points, 26 vertices and 24 triangles.
    for (int i = 0; i <= segments; ++i) {
        vertices.push_back(vertexAt(total * static_cast<float>(i) / static_cast<float>(segments)));
        if (i > 0) {
            indices.insert(indices.end(), {0, i, i + 1});
        }
    }
    ctx.Renderer->DrawGeometry(m_Sprite ? m_Sprite->texture() : nullptr, vertices.data(), vertices.size(),
                               indices.data(), indices.size());
}

void RawImage::Draw(UIDrawContext& ctx)
{
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    const Rect r = ctx.ScreenRect(*rt);
    const Color c = DrawColor(ctx.Alpha);
    if (!m_Texture) {
        ctx.Renderer->FillRect(r, c);
        return;
    }
    const float w = static_cast<float>(m_Texture->width()), h = static_cast<float>(m_Texture->height());
    // Fractions become texture pixels: on a 256 x 128 texture, a uvRect of (0.5, 0, 0.5, 1) reads
    // the right half, x 128 to 256.
    const Rect src{m_UvRect.x * w, m_UvRect.y * h, m_UvRect.width * w, m_UvRect.height * h};
    ctx.Renderer->DrawTexture(m_Texture, src, r, c);
}

} // namespace Platform::UI
