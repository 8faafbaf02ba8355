// The item code's access to the configuration component's tables.
#include "HotfixGamePlay/Items/ItemConfig.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"

#include <stdexcept>
#include <string>

namespace HotfixGamePlay::Items {

std::shared_ptr<cfg::Tables> ItemConfig::Tables()
{
    const auto config = HotfixFramework::Runtime::GameEntry::Config();
    // Null stands both for a missing configuration component and for tables not loaded yet, so
    // callers test one pointer.
    return config ? config->Tables() : nullptr;
}

// For callers that cannot go on without tables: `what` opens the exception text and tells which of
// them failed.
std::shared_ptr<cfg::Tables> ItemConfig::RequireTables(const char* what)
{
    auto tables = Tables();
    if (!tables) {
        throw std::runtime_error(std::string(what) + ": the configuration tables are not loaded");
    }
    return tables;
}

std::shared_ptr<cfg::TbItem> ItemConfig::FindTbItem()
{
    const auto tables = Tables();
    return tables ? tables->TbItem : nullptr;
}

cfg::TbItem& ItemConfig::TbItem()
{
    const auto table = FindTbItem();
    if (!table) {
        throw std::runtime_error("tbitem: the item table is not loaded");
    }
    // The local pointer ends with this call, so the reference is valid only as long as the loaded
    // tables keep the item table.
    return *table;
}

} // namespace HotfixGamePlay::Items
