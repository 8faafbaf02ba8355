// Scenery that fades while something stands inside it.
#include "HotfixGamePlay/World/Effect/FadingObject.h"

#include "HotfixGamePlay/World/Effect/WorldSpriteRenderer.h"
#include "Platform/Engine/GameObject.h"

namespace HotfixGamePlay::World {

// The trigger events only choose targetAlpha; alpha and velocity are left to the easing step, so
// entering or leaving in mid-fade turns the fade round from its present opacity without a jump.
std::shared_ptr<Platform::Engine::GameObject> FadingObject::targetObject() const
{
    auto object = target.lock();
    return object ? object : gameObject();
}

void FadingObject::Awake()
{
    // The list is taken once, here: sprites added under the target later do not fade, and setting
    // another target afterwards changes nothing.
    if (auto object = targetObject()) {
        m_Renderers = object->GetComponentsInChildren<WorldSpriteRenderer>(true);
    }
}

void FadingObject::OnTriggerEnter2D(const std::shared_ptr<Platform::Physics2D::Collider2D>& /*other*/)
{
    targetAlpha = kInsideAlpha;
}

void FadingObject::OnTriggerExit2D(const std::shared_ptr<Platform::Physics2D::Collider2D>& /*other*/)
{
    targetAlpha = 1.0f;
}

} // namespace HotfixGamePlay::World
