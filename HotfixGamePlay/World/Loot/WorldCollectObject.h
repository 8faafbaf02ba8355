// WorldCollectObject: an item placed in the world scene (on an object with a 2D collider). Looting
// it removes this component, so it no longer answers as loot, while its object and collider stay.
#pragma once

#include "HotfixGamePlay/Items/ItemStack.h"
#include "HotfixGamePlay/World/Detector/DetectorTargets.h"
#include "Platform/Engine/Component.h"

#include <memory>

namespace HotfixGamePlay::World {

class WorldCollectObject final : public Platform::Engine::Component, public ILootItem
{
public:
    WorldCollectObject() = default;
    WorldCollectObject(const WorldCollectObject& other)
        : Component(other), isAutoLoot(other.isAutoLoot), item(other.item), count(other.count)
    {
    }

    // Set in the scene.
    bool isAutoLoot = false;
    Items::GameItemPtr item;
    int32_t count = 0;

    bool IsAutoLoot() const override { return isAutoLoot; }
    std::shared_ptr<Items::ItemStack> GetLootItemStack() const override { return m_ItemStack; }
    void OnLoot(const std::shared_ptr<Platform::Engine::GameObject>& by) override;

    // The stack of `count` items.
    void Awake() override;

private:
    std::shared_ptr<Items::ItemStack> m_ItemStack;
};

} // namespace HotfixGamePlay::World
