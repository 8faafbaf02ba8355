// Arrow: a pooled projectile. Fired from a transform it flies at its velocity, pointing along it,
// and goes back to the pool when its hit area detects something (then the shooter hears of the
// hit) or after its time is up. Returned, it drops its listeners, clears its trails and its
// pending return.
#pragma once

#include "HotfixGamePlay/Utils/Pool/PrefabPool.h"
#include "Platform/Engine/Component.h"
#include "Platform/Engine/Render/Sprite.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform::Physics2D {
class Collider2D;
class Rigidbody2D;
} // namespace Platform::Physics2D

namespace HotfixGamePlay::World {

class HitArea;
class WorldSpriteRenderer;

class Arrow final : public Platform::Engine::Component
{
public:
    static constexpr const char* PrefabPath = "Prefabs/Projectile/Arrow";
    using HitCallback = std::function<void(const std::shared_ptr<Platform::Physics2D::Collider2D>&)>;

    Arrow() = default;
    Arrow(const Arrow& other) : Component(other) {}

    static Utils::PrefabPool<Arrow>& Pool();
    static Platform::Tasks::Task<std::shared_ptr<Arrow>> CreateAsync();

    // `velocity` in world units per second, `maxAlive` in seconds.
    void Fire(const std::shared_ptr<Platform::Engine::Transform>& from,
              std::shared_ptr<Platform::Engine::Sprite> sprite, Platform::Engine::Vector3 velocity, float maxAlive,
              HitCallback onHit = nullptr);
    void SetEnemyTag(const std::string& tag);
    // Back to the pool at once.
    void Bang(const std::shared_ptr<Platform::Physics2D::Collider2D>& collider);

    std::shared_ptr<HitArea> hitArea() const { return m_HitArea.lock(); }
    std::shared_ptr<Platform::Physics2D::Rigidbody2D> rigidbody() const { return m_Rigidbody.lock(); }

    void Awake() override;
    void OnDisable() override;

private:
    static Platform::Tasks::Task<void> returnLater(std::weak_ptr<Arrow> weak, float seconds,
                                                   Platform::Tasks::CancellationToken token);

    std::weak_ptr<WorldSpriteRenderer> m_SpRender;
    std::weak_ptr<Platform::Engine::GameObject> m_Trail;
    std::weak_ptr<Platform::Engine::GameObject> m_Impact;
    std::weak_ptr<Platform::Physics2D::Rigidbody2D> m_Rigidbody;
    std::weak_ptr<HitArea> m_HitArea;
    std::unique_ptr<Platform::Tasks::CancellationTokenSource> m_PendingReturn;
};

} // namespace HotfixGamePlay::World
