// Lookups over the generated table catalogue.
#include "HotfixCommon/Config/TableCatalog.h"

namespace cfg {

const TableInfo* FindTableByFile(std::string_view file)
{
    for (const auto& info : TableCatalog()) {
        if (info.File == file) {
            return &info;
        }
    }
    return nullptr;
}

} // namespace cfg
