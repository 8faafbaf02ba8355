// The list of every table (class, record, file, load group and place in it), generated from the
// schema, with a way to build any of them from a file by name: used by tabledump and the loader.
#pragma once

#include "HotfixCommon/Config/ConfigByteBuffer.h"

#include <string>
#include <string_view>
#include <vector>

namespace cfg {

struct TableInfo
{
    std::string_view TableName;  // TbItem
    std::string_view RecordName; // GameItem
    std::string_view File;       // tbitem (the loader appends ".bytes")
    std::string_view Group;      // "basic" or "game"
    int Position;                // 1-based place of the table's request within its group
    // Builds the table from the buffer (failing as the table's constructor does) and returns each
    // record's ToString, in file order.
    std::vector<std::string> (*DumpRecords)(ConfigByteBuffer& buffer);
};

// In the container's declaration order.
const std::vector<TableInfo>& TableCatalog();

// By file name ("tbitem"); null when there is no such table.
const TableInfo* FindTableByFile(std::string_view file);

} // namespace cfg
