// One after-image of a character.
#include "HotfixGamePlay/World/Effect/CharacterTrialRenderer.h"

#include "HotfixGamePlay/World/Effect/WorldSpriteRenderer.h"
#include "Platform/Engine/Transform.h"

namespace HotfixGamePlay::World {

// Opacity is stored in the child sprite, not here: Init sets it, updateAlpha lowers it, and both
// work out the scale afresh from the parent's. Awake must therefore find the sprite and record the
// original scale before Init runs.
void CharacterTrialRenderer::Awake()
{
    m_SpRenderer = GetComponentInChildren<WorldSpriteRenderer>(true);
    m_OriginalScale = transform()->localScale();
}

void CharacterTrialRenderer::Init(const std::shared_ptr<Platform::Engine::Transform>& parent)
{
    m_Parent = parent;
    if (auto sprite = m_SpRenderer.lock()) {
        sprite->SetAlpha(defaultAlpha);
    }
    if (!parent) {
        return;
    }
    auto own = transform();
    own->SetPosition(parent->position());
    own->SetAngle(parent->angle());
    // Only the x of the original scale counts, for every axis: with x at 2 and defaultAlpha at
    // 0.6, the parent's scale is multiplied by 1.2.
    own->SetLocalScale(parent->localScale() * (m_OriginalScale.x * defaultAlpha));
}

void CharacterTrialRenderer::updateAlpha(float delta)
{
    const float alpha = Alpha() - delta;
    if (auto sprite = m_SpRenderer.lock()) {
        sprite->SetAlpha(alpha);
    }
    // Once the parent is gone the last scale stays, while the opacity goes on falling.
    if (auto parent = m_Parent.lock(); parent && Platform::Engine::IsAlive(parent)) {
        transform()->SetLocalScale(parent->localScale() * (alpha * m_OriginalScale.x));
    }
}

float CharacterTrialRenderer::Alpha() const
{
    auto sprite = m_SpRenderer.lock();
    // Without a sprite the after-image reads as fully faded.
    return sprite ? sprite->alpha() : 0.0f;
}

void CharacterTrialRenderer::updateSortingOrder(int order)
{
    if (auto sprite = m_SpRenderer.lock()) {
        sprite->SetSortingOrder(order);
    }
}

} // namespace HotfixGamePlay::World
