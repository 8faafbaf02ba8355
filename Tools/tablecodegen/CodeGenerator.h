// Writes the C++ record and table classes of every schema table: the readers the game uses.
#pragma once

#include "Tools/TableTools/TableSchema.h"

#include <filesystem>
#include <map>
#include <string>

namespace TableTools {

// Relative path (HotfixCommon/Config/GameItem.h) to file text, for every generated file.
std::map<std::string, std::string> GenerateTableCode(const TableSchemaSet& schema, const std::string& schemaName);

} // namespace TableTools
