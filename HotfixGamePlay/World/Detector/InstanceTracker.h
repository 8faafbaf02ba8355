// InstanceTracker<T>: the live (enabled) instances of a component type T, for code that walks every
// one of them without searching the scene. A derived component that overrides OnEnable or
// OnDisable calls these first. Removal swaps the last instance into the freed slot, so the order
// is not kept.
#pragma once

#include "Platform/Engine/Component.h"

#include <cstdint>
#include <vector>

namespace HotfixGamePlay::World {

template <typename T> class InstanceTracker : public Platform::Engine::Component
{
public:
    // The list of T, one per T for the process.
    static std::vector<T*>& Instances()
    {
        static std::vector<T*> instances;
        return instances;
    }

    // This instance's place in Instances() while enabled.
    int32_t instanceIndex() const { return m_InstanceIndex; }

    void OnEnable() override
    {
        auto& list = Instances();
        m_InstanceIndex = static_cast<int32_t>(list.size());
        list.push_back(static_cast<T*>(this));
    }

    void OnDisable() override
    {
        auto& list = Instances();
        const auto index = static_cast<size_t>(m_InstanceIndex);
        // Only this instance's own slot is freed: a stale index must not take another one out.
        if (m_InstanceIndex < 0 || index >= list.size() || list[index] != static_cast<T*>(this)) {
            return;
        }
        T* last = list.back();
        list[index] = last;
        static_cast<InstanceTracker*>(last)->m_InstanceIndex = m_InstanceIndex;
        list.pop_back();
        m_InstanceIndex = -1;
    }

protected:
    InstanceTracker() = default;
    InstanceTracker(const InstanceTracker& other) : Component(other) {}

private:
    int32_t m_InstanceIndex = -1;
};

} // namespace HotfixGamePlay::World
