// Items placed in the world scene.
#include "HotfixGamePlay/World/Loot/WorldCollectObject.h"

#include "Platform/Engine/GameObject.h"

namespace HotfixGamePlay::World {

void WorldCollectObject::Awake()
{
    m_ItemStack = std::make_shared<Items::ItemStack>();
    if (item && count > 0) {
        m_ItemStack->StoreItem(item, count);
    }
}

void WorldCollectObject::OnLoot(const std::shared_ptr<Platform::Engine::GameObject>& /*by*/)
{
    // Off at once, so it stops answering as loot within this frame; the component goes at its end.
    SetEnabled(false);
    Platform::Engine::GameObject::Destroy(std::static_pointer_cast<Platform::Engine::Component>(shared_from_this()));
}

} // namespace HotfixGamePlay::World
