// DetectorCallbacks: a multicast list of detect callbacks. Unlike the platform's listener lists, a
// callback that throws stops the call and the exception goes on to the caller (the contact's
// dispatch logs it), as a detector's callers expect. A callback removed during a call is skipped;
// one added during it is called from the next.
#pragma once

#include "HotfixGamePlay/World/Detector/IDetector.h"

#include <vector>

namespace HotfixGamePlay::World {

class DetectorCallbacks
{
public:
    DetectCallbackId Add(DetectCallback callback);
    bool Remove(DetectCallbackId id);
    void Invoke(IDetector& detector, const std::shared_ptr<Platform::Physics2D::Collider2D>& collider);
    size_t size() const { return m_Entries.size(); }

private:
    struct Entry
    {
        DetectCallbackId Id;
        std::shared_ptr<DetectCallback> Callback;
    };
    std::vector<Entry> m_Entries;
    DetectCallbackId m_NextId = 1;
};

} // namespace HotfixGamePlay::World

namespace HotfixGamePlay::World {

// One callback slot: setting it replaces the one before; removing takes the id it was set with.
class SingleDetectCallback
{
public:
    DetectCallbackId Set(DetectCallback callback)
    {
        m_Callback = std::move(callback);
        m_Id = m_Callback ? m_NextId++ : 0;
        return m_Id;
    }
    bool Remove(DetectCallbackId id)
    {
        if (id == 0 || id != m_Id) {
            return false;
        }
        m_Callback = nullptr;
        m_Id = 0;
        return true;
    }
    void Invoke(IDetector& detector, const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) const
    {
        if (m_Callback) {
            // A copy: the callback may replace itself.
            auto callback = m_Callback;
            callback(detector, collider);
        }
    }
    bool isSet() const { return static_cast<bool>(m_Callback); }

private:
    DetectCallback m_Callback;
    DetectCallbackId m_Id = 0;
    DetectCallbackId m_NextId = 1;
};

} // namespace HotfixGamePlay::World
