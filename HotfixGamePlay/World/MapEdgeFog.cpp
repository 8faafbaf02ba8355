// MapEdgeFog and its emitters.
#include "HotfixGamePlay/World/MapEdgeFog.h"

#include "HotfixGamePlay/World/MapFogParticles.h"
#include "Platform/Engine/GameObject.h"

namespace HotfixGamePlay::World {

using Platform::Engine::Bounds;
using Platform::Engine::Vector3;

// Turns the fog bands on and off as the view nears the world's borders, and shapes them to the
// view. Awake gathers the emitters, and their position in that list is the direction index.
// UpdateFogBounds tests the four edges and hands each result to UpdateFogByDirection.
void MapFogParticles::StopAndClear()
{
    auto object = gameObject();
    if (!object) {
        m_Playing = false;
        return;
    }
    for (const auto& emitter : object->GetComponentsInChildren<MapFogParticles>(true)) {
        emitter->m_Playing = false;
    }
}

void MapEdgeFog::Awake()
{
    if (auto object = gameObject()) {
        for (const auto& child : object->children()) {
            // Direct children only; one without an emitter is skipped and takes up no index.
            if (auto emitter = child->GetComponent<MapFogParticles>()) {
                m_FogPs.push_back(emitter);
            }
        }
    }
}

void MapEdgeFog::UpdateFogBounds(const Bounds& visible, const Bounds& world)
{
    const Vector3 vMin = visible.min(), vMax = visible.max();
    const Vector3 wMin = world.min(), wMax = world.max();
    // With an offset of 0.5 and the world's bottom at 0, a view bottom at 0.4 gives -0.1 and
    // starts the band, while 0.6 gives 0.1 and stops it.
    UpdateFogByDirection(Bottom, visible.center, visible.size, vMin.y - m_Offset <= wMin.y);
    UpdateFogByDirection(Right, visible.center, visible.size, vMax.x + m_Offset >= wMax.x);
    UpdateFogByDirection(Left, visible.center, visible.size, vMin.x - m_Offset <= wMin.x);
    UpdateFogByDirection(Top, visible.center, visible.size, vMax.y + m_Offset >= wMax.y);
}

void MapEdgeFog::UpdateFogByDirection(int direction, Vector3 centre, Vector3 size, bool start)
{
    // The negative test comes first, as the cast would turn -1 into a huge index.
    if (direction < 0 || static_cast<size_t>(direction) >= m_FogPs.size()) {
        return;
    }
    const auto& emitter = m_FogPs[static_cast<size_t>(direction)];
    if (!emitter || !Platform::Engine::IsAlive(emitter)) {
        return;
    }
    if (!start) {
        emitter->StopAndClear();
        return;
    }
    emitter->gameObject()->SetActive(true);
    emitter->Play();
    switch (direction) {
    case Top:
    case Bottom: {
        const float sign = direction == Top ? 1.0f : -1.0f;
        // For a 10 by 6 view centred on 0, the top line lies at y = 3 and is 20 long, reaching 5
        // past each corner.
        emitter->SetShape({centre.x, centre.y + sign * size.y / 2.0f, 0.0f}, {2.0f * size.x, 0.01f, 0.0f});
        break;
    }
    default: {
        const float sign = direction == Right ? 1.0f : -1.0f;
        emitter->SetShape({centre.x + sign * size.x / 2.0f, centre.y, 0.0f}, {0.01f, 2.0f * size.y, 0.0f});
        break;
    }
    }
}

} // namespace HotfixGamePlay::World
