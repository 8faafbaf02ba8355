// The markets of the running game, one shop per shop rule id, on the life engine's own object.
// The shops themselves (stock, restocking, prices) are ShopStore's; this keeps them per rule and
// forgets them all when a game ends.
#pragma once

#include "Platform/Engine/Component.h"

#include <cstdint>
#include <map>
#include <memory>

namespace HotfixGamePlay::Items {

class ShopStore;

class ShopStoreController : public Platform::Engine::Component
{
public:
    // Shop rule id -> its shop.
    std::map<int32_t, std::shared_ptr<ShopStore>> dataMap;

    // The shop of the rule, made on first request (empty until it is refreshed) and kept. A rule
    // id the shop rule table lacks fails with the table's missing-key error.
    std::shared_ptr<ShopStore> GetShopStore(int32_t shopRuleId);

    // Forgets every shop (the name is spelled so); the next request makes them again.
    void CLear() { dataMap.clear(); }
};

} // namespace HotfixGamePlay::Items
