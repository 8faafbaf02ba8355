// Where the item code finds the configuration tables: those of the configuration component, which
// stay loaded for the process (forged items are added to and removed from its item table).
#pragma once

#include "HotfixCommon/Config/Tables.h"

#include <memory>

namespace HotfixGamePlay::Items {

class ItemConfig
{
public:
    // The loaded tables, or null before they are loaded.
    static std::shared_ptr<cfg::Tables> Tables();
    // The loaded tables; throws std::runtime_error ("<what>: the configuration tables are not
    // loaded") before they are loaded.
    static std::shared_ptr<cfg::Tables> RequireTables(const char* what);
    // The item table; throws std::runtime_error when no item table is loaded.
    static cfg::TbItem& TbItem();
    // The item table, or null when none is loaded.
    static std::shared_ptr<cfg::TbItem> FindTbItem();
};

} // namespace HotfixGamePlay::Items
