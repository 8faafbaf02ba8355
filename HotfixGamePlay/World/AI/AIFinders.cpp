// Wander destinations and enemies in sight.
#include "HotfixGamePlay/World/AI/AIFinders.h"

#include "Platform/Physics2D/Collider2D.h"
#include "Platform/Physics2D/Physics2D.h"

#include <algorithm>
#include <cmath>

namespace HotfixGamePlay::World {

// Chooses where an animal wanders and which collider it fights. A wander point comes from the
// stored origin and fresh draws alone. The enemy query fills a member array and empties it before
// returning, so a target carries over between calls only when the caller passes its previous
// choice back in.
Platform::Engine::Vector3 FindDestRD::GetResult(Platform::Core::IRandom& random) const
{
    const int a = random.Range(-1, 2);
    const int b = random.Range(-1, 2);
    // The cast drops the fraction, so a diagonal also counts as 1: with a = 1, b = -1 and
    // maxGridDistance 10, drawing e = 4 gives origin + (4, -4, 0).
    const int d = static_cast<int>(std::sqrt(static_cast<double>(a * a + b * b)));
    const int e = random.Range(1, maxGridDistance / std::max(d, 1));
    return origin + Platform::Engine::Vector3{static_cast<float>(a * e), static_cast<float>(b * e), 0.0f};
}

std::shared_ptr<Platform::Physics2D::Collider2D>
FindEnemy::GetResult(Platform::Engine::Vector3 position,
                     const std::shared_ptr<Platform::Physics2D::Collider2D>& previous, Platform::Core::IRandom& random)
{
    const size_t count =
        Platform::Physics2D::Physics2D::OverlapCircleNonAlloc(position.xy(), radius, m_Results, enemyLayer);
    std::shared_ptr<Platform::Physics2D::Collider2D> found;
    if (count > 0) {
        const auto end = m_Results.begin() + static_cast<std::ptrdiff_t>(count);
        // Only the first count entries belong to this query, so the searches end there.
        if (previous && std::find(m_Results.begin(), end, previous) != end) {
            found = previous;
        } else if (!enemyTag.empty()) {
            auto it = std::find_if(m_Results.begin(), end, [this](const auto& c) { return c->CompareTag(enemyTag); });
            if (it != end) {
                found = *it;
            }
        } else {
            found = m_Results[static_cast<size_t>(random.Range(0, static_cast<int32_t>(count)))];
        }
    }
    // The array is reused by every query: it keeps no collider alive between them.
    std::fill(m_Results.begin(), m_Results.end(), nullptr);
    return found;
}

} // namespace HotfixGamePlay::World
