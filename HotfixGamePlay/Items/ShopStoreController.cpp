// The running game's shops by rule id.
#include "HotfixGamePlay/Items/ShopStoreController.h"

#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Items/ShopStore.h"

#include <stdexcept>

namespace HotfixGamePlay::Items {

std::shared_ptr<ShopStore> ShopStoreController::GetShopStore(int32_t shopRuleId)
{
    // An entry holding null counts as missing and is built again.
    if (const auto it = dataMap.find(shopRuleId); it != dataMap.end() && it->second) {
        return it->second;
    }
    const auto tables = ItemConfig::Tables();
    if (!tables || !tables->TbShopRule) {
        throw std::runtime_error("ShopStoreController: the shop rule table is not loaded");
    }
    // The shop is fully built before the map is touched, so a failing lookup or constructor leaves
    // no entry behind and a later request tries again.
    auto shop = std::make_shared<ShopStore>(tables->TbShopRule->Get(shopRuleId));
    dataMap[shopRuleId] = shop;
    return shop;
}

} // namespace HotfixGamePlay::Items
