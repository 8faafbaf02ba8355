// What a detector can look for on the other collider's object: interfaces that components of the
// world scene implement (an animal or a character that can be hit, loot on the ground, a character
// that follows routes between places, a gate between places).
#pragma once

#include "Platform/Engine/GameObject.h"

#include <cstdint>
#include <memory>

namespace HotfixGamePlay::Items {
class ItemStack;
}

namespace HotfixGamePlay::World {

class IHitResponder
{
public:
    virtual ~IHitResponder() = default;
    virtual void onHit(const std::shared_ptr<Platform::Engine::GameObject>& source) = 0;
};

class ILootItem
{
public:
    virtual ~ILootItem() = default;
    virtual bool IsAutoLoot() const = 0;
    virtual std::shared_ptr<Items::ItemStack> GetLootItemStack() const = 0;
    // `by`: the object that picks the loot up.
    virtual void OnLoot(const std::shared_ptr<Platform::Engine::GameObject>& by) = 0;
};

class IRouteResponder
{
public:
    virtual ~IRouteResponder() = default;
    virtual void OnEnter(int64_t mapID, int64_t placeID) = 0;
    virtual void OnLeave(int64_t mapID, int64_t placeID) = 0;
};

class IMapGate
{
public:
    virtual ~IMapGate() = default;
    virtual void OnEnter() = 0;
    virtual bool Interactive() const = 0;
};

// The first active, enabled component of `object` implementing I, or null.
template <typename I> I* FindTargetInterface(const Platform::Engine::GameObject& object)
{
    for (const auto& component : object.components()) {
        if (component->enabled()) {
            if (auto* found = dynamic_cast<I*>(component.get())) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace HotfixGamePlay::World
