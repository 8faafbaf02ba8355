// An image whose four corners are moved by offsets (bottom left, top left, top right, bottom
// right), drawn as one custom quad.
#pragma once

#include "Platform/Tween/Tweener.h"
#include "Platform/UI/Image.h"

#include <array>
#include <memory>
#include <vector>

namespace HotfixFramework::Runtime {

class SkewedImage : public Platform::UI::Image
{
public:
    SkewedImage() = default;
    SkewedImage(const SkewedImage&) = default;

    Platform::Engine::Vector2 SkewP0, SkewP1, SkewP2, SkewP3;

    // Anything but four offsets is ignored; otherwise sets them and rebuilds the mesh.
    void SetSkew(const std::vector<Platform::Engine::Vector2>& skew);
    // The same check; tweens each offset to its new value over `duration` seconds. The fourth
    // tween rebuilds the mesh on every update and is returned (null when ignored).
    std::shared_ptr<Platform::Tween::Tweener> DoSkew(const std::vector<Platform::Engine::Vector2>& skew,
                                                     float duration);

    void Draw(Platform::UI::UIDrawContext& ctx) override;

protected:
    void OnPopulateMesh(Platform::UI::VertexHelper& vh) override;
};

} // namespace HotfixFramework::Runtime
