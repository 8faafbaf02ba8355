// The skewed image.
#include "HotfixFramework.Runtime/UI/Widgets/SkewedImage.h"

#include "Platform/Tween/Tween.h"

namespace HotfixFramework::Runtime {

using Platform::Engine::Vector2;
using Platform::UI::Color32;

// Draws an image as a quad whose corners are shifted by four offsets, set at once or tweened. Both
// ways write the same four fields, which the mesh build adds to the corners of the pixel-adjusted
// rectangle. Writing a field does not show by itself: the vertices have to be marked dirty
// afterwards.
void SkewedImage::SetSkew(const std::vector<Vector2>& skew)
{
    if (skew.size() != 4) {
        return;
    }
    SkewP0 = skew[0];
    SkewP1 = skew[1];
    SkewP2 = skew[2];
    SkewP3 = skew[3];
    SetVerticesDirty();
}

std::shared_ptr<Platform::Tween::Tweener> SkewedImage::DoSkew(const std::vector<Vector2>& skew, float duration)
{
    if (skew.size() != 4) {
        return nullptr;
    }
    // The tweens hold the image weakly, so a running one neither keeps it in memory nor touches it
    // after its destruction.
    std::weak_ptr<SkewedImage> weak = std::static_pointer_cast<SkewedImage>(shared_from_this());
    Vector2 SkewedImage::*fields[4] = {&SkewedImage::SkewP0, &SkewedImage::SkewP1, &SkewedImage::SkewP2,
                                       &SkewedImage::SkewP3};
    std::shared_ptr<Platform::Tween::Tweener> last;
    for (size_t i = 0; i < 4; ++i) {
        // The start is read once, at the call, and t then runs from 0 to 1: from 10 to 30, a t of
        // 0.25 gives 15.
        const Vector2 from = this->*fields[i];
        const Vector2 to = skew[i];
        auto field = fields[i];
        // One mark per step is enough, since a single rebuild reads all four offsets.
        const bool rebuilds = i == 3;
        last = Platform::Tween::Tween::To(0.0f, 1.0f, duration, [weak, field, from, to, rebuilds](float t) {
            auto self = weak.lock();
            if (!self || !Platform::Engine::IsAlive(self)) {
                return;
            }
            (*self).*field = from + (to - from) * t;
            if (rebuilds) {
                self->SetVerticesDirty();
            }
        });
    }
    return last;
}

void SkewedImage::Draw(Platform::UI::UIDrawContext& ctx)
{
    DrawMesh(ctx, sprite() ? sprite()->texture() : nullptr);
}

void SkewedImage::OnPopulateMesh(Platform::UI::VertexHelper& vh)
{
    // Whatever the base call adds to vh is dropped by the Clear below, so the quad is all that is
    // drawn.
    Image::OnPopulateMesh(vh);
    const Platform::Engine::Rect r = GetPixelAdjustedRect();
    const Color32 c = Color32::From(color());
    vh.Clear();
    // Zero offsets give the plain rectangle. The texture coordinates stay tied to the corners, so
    // the picture stretches with them.
    vh.AddVert({r.xMin() + SkewP0.x, r.yMin() + SkewP0.y}, c, {0, 0});
    vh.AddVert({r.xMin() + SkewP1.x, r.yMin() + r.height + SkewP1.y}, c, {0, 1});
    vh.AddVert({r.xMin() + r.width + SkewP2.x, r.yMin() + r.height + SkewP2.y}, c, {1, 1});
    vh.AddVert({r.xMin() + r.width + SkewP3.x, r.yMin() + SkewP3.y}, c, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

} // namespace HotfixFramework::Runtime
