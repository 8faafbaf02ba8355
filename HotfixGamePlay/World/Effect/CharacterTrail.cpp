// After-images of a character.
#include "HotfixGamePlay/World/Effect/CharacterTrail.h"

#include "HotfixGamePlay/World/Effect/WorldSpriteRenderer.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Time.h"

namespace HotfixGamePlay::World {

// Leaves fading after-images of a character, taken from one pool that all trails share. Update
// times the spawns, fades the listed images and returns the spent ones; a take is a coroutine that
// lists its image once the pool delivers it. One flag for the whole process stops a trail from
// asking for an image while another take is under way.
Utils::PrefabPool<CharacterTrialRenderer>& CharacterTrail::Pool()
{
    static Utils::PrefabPool<CharacterTrialRenderer> pool;
    return pool;
}

bool& CharacterTrail::spawningFlag()
{
    static bool spawning = false;
    return spawning;
}

bool CharacterTrail::spawning()
{
    return spawningFlag();
}

void CharacterTrail::Start()
{
    m_TrailList.clear();
    m_CharacterRenderer = GetComponentInChildren<WorldSpriteRenderer>(true);
    // The trail starts switched off and makes no images until something enables it.
    SetEnabled(false);
}

void CharacterTrail::Update()
{
    const float delta = Platform::Engine::Time::deltaTime();
    m_TrailTimer += delta;
    if (m_TrailTimer > trailInterval) {
        m_TrailTimer = 0.0f;
        // The oldest image is at the front and makes room for the next. The empty test matters
        // when maxTrailCount is 0 or less, where front() would have nothing to return.
        if (static_cast<int32_t>(m_TrailList.size()) >= maxTrailCount && !m_TrailList.empty()) {
            Pool().Return(m_TrailList.front());
            m_TrailList.erase(m_TrailList.begin());
        }
        addTrail().Forget();
    }
    for (auto it = m_TrailList.begin(); it != m_TrailList.end();) {
        (*it)->updateAlpha(trailFadeSpeed * delta);
        if ((*it)->Alpha() <= 0.0f) {
            Pool().Return(*it);
            it = m_TrailList.erase(it);
        } else {
            ++it;
        }
    }
}

Platform::Tasks::Task<void> CharacterTrail::addTrail()
{
    // A spawn that meets a running take is skipped, not queued; the next try comes after another
    // interval.
    if (spawningFlag()) {
        return Platform::Tasks::CompletedTask();
    }
    return take(std::static_pointer_cast<CharacterTrail>(shared_from_this()));
}

// The weak pointer is taken by value, so it lives in the coroutine frame and a waiting take does
// not keep the trail alive.
Platform::Tasks::Task<void> CharacterTrail::take(std::weak_ptr<CharacterTrail> weak)
{
    // Cleared however the take ends: done, failed, or its frame dropped at shutdown.
    struct SpawningGuard
    {
        SpawningGuard() { spawningFlag() = true; }
        ~SpawningGuard() { spawningFlag() = false; }
    } guard;
    std::shared_ptr<CharacterTrialRenderer> image;
    try {
        image = co_await Pool().GetAsync();
    } catch (const std::exception& error) {
        Platform::Core::Log::Warning(std::string("A trail's after-image could not be made: ") + error.what());
        co_return;
    }
    auto self = weak.lock();
    if (!self || !self->isActiveAndEnabled()) {
        // The trail stopped meanwhile: the after-image is not wanted any more.
        Pool().Return(image);
        co_return;
    }
    image->Init(self->transform());
    if (auto renderer = self->m_CharacterRenderer.lock()) {
        // One below the character's order, so the image is drawn behind it.
        image->updateSortingOrder(renderer->sortingOrder() - 1);
    }
    self->m_TrailList.push_back(std::move(image));
}

void CharacterTrail::giveBackAll()
{
    for (const auto& image : m_TrailList) {
        Pool().Return(image);
    }
    m_TrailList.clear();
}

void CharacterTrail::removeTrial()
{
    // Does nothing while any trail's take is under way, so the images stay listed in that case.
    if (spawningFlag()) {
        return;
    }
    spawningFlag() = true;
    giveBackAll();
    spawningFlag() = false;
}

void CharacterTrail::OnDisable()
{
    giveBackAll();
}

} // namespace HotfixGamePlay::World
