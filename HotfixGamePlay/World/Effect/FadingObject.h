// FadingObject: scenery (a tree, a roof) that turns half transparent while something stands inside
// its 2D trigger. Any collider leaving makes it opaque again, even with another still inside. The
// scene's FadingSpriteSystem eases the opacity.
#pragma once

#include "HotfixGamePlay/World/Detector/InstanceTracker.h"
#include "Platform/Physics2D/ContactListener2D.h"

#include <memory>
#include <vector>

namespace HotfixGamePlay::World {

class WorldSpriteRenderer;

class FadingObject final : public InstanceTracker<FadingObject>, public Platform::Physics2D::IContactListener2D
{
public:
    static constexpr float kInsideAlpha = 0.5f;

    FadingObject() = default;
    FadingObject(const FadingObject& other) : InstanceTracker(other), target(other.target) {}

    // Its own object when not set.
    std::weak_ptr<Platform::Engine::GameObject> target;
    float alpha = 1.0f;
    float velocity = 0.0f; // the easing's state, opacity per second
    float targetAlpha = 1.0f;
    const std::vector<std::shared_ptr<WorldSpriteRenderer>>& renderers() const { return m_Renderers; }
    std::shared_ptr<Platform::Engine::GameObject> targetObject() const;

    void OnTriggerEnter2D(const std::shared_ptr<Platform::Physics2D::Collider2D>& other) override;
    void OnTriggerExit2D(const std::shared_ptr<Platform::Physics2D::Collider2D>& other) override;

    void Awake() override;

private:
    std::vector<std::shared_ptr<WorldSpriteRenderer>> m_Renderers;
};

} // namespace HotfixGamePlay::World
