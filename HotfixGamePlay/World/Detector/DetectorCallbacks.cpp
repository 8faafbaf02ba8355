// DetectorCallbacks: the multicast list of detect callbacks.
#include "HotfixGamePlay/World/Detector/DetectorCallbacks.h"

#include <algorithm>

namespace HotfixGamePlay::World {

// Keeps callbacks in the order they were added and calls them over a copy of the list. Ids count
// up from 1 and are not used again after a removal, so 0 can report an empty callback that was
// refused.
DetectCallbackId DetectorCallbacks::Add(DetectCallback callback)
{
    if (!callback) {
        return 0;
    }
    const DetectCallbackId id = m_NextId++;
    m_Entries.push_back({id, std::make_shared<DetectCallback>(std::move(callback))});
    return id;
}

bool DetectorCallbacks::Remove(DetectCallbackId id)
{
    auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [id](const Entry& e) { return e.Id == id; });
    if (it == m_Entries.end()) {
        return false;
    }
    m_Entries.erase(it);
    return true;
}

void DetectorCallbacks::Invoke(IDetector& detector, const std::shared_ptr<Platform::Physics2D::Collider2D>& collider)
{
    // A snapshot: callbacks may add or remove callbacks.
    const std::vector<Entry> snapshot = m_Entries;
    for (const Entry& entry : snapshot) {
        // Checked again for each entry: if callback A removes B, B is still in the snapshot but no
        // longer in the list.
        const bool present =
            std::any_of(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.Id == entry.Id; });
        if (present) {
            (*entry.Callback)(detector, collider);
        }
    }
}

} // namespace HotfixGamePlay::World
