// Turns a table's JSON rows (one array of objects with named fields) into the binary table file,
// field by field in schema order, refusing any row the game's reader would misread.
#pragma once

#include "Tools/TableTools/TableSchema.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace TableTools {

// A row that cannot be encoded; the message names the file, the row (from 1) and the field.
class RowError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Checks every row (unknown or missing field, wrong kind, int outside 32 bits, float outside the
// 32-bit float range, duplicate key) and returns the file's bytes. `sourceName` is the row file's
// name for the messages.
std::vector<uint8_t> EncodeRows(const TableSchema& table, const nlohmann::json& rows, const std::string& sourceName);

// Reads the row file and encodes it; a file that is missing or not JSON is a RowError too.
std::vector<uint8_t> EncodeRowFile(const TableSchema& table, const std::filesystem::path& path);

} // namespace TableTools
