// The table schema as the tools read it: every table's class, record, file, type id, key, load
// group and file fields in order. The code generator and tablegen both work from this one model.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace TableTools {

enum class FieldKind
{
    Int,
    Float,
    String,
    IntList,
};

const char* FieldKindName(FieldKind kind);

struct FieldSchema
{
    std::string Name;
    FieldKind Kind = FieldKind::Int;
    // The ToString label: the name with a lower-case first letter unless the schema gives one.
    std::string Label;
};

struct TableSchema
{
    std::string Table;  // class name, TbItem
    std::string Record; // record type, GameItem
    std::string File;   // file name without extension, tbitem
    int32_t TypeId = 0;
    std::string Key;
    size_t KeyIndex = 0;
    std::string Group; // "basic" or "game"
    int Position = 0;  // 1-based place of the table's request within its group
    std::vector<FieldSchema> Fields;
    std::vector<std::string> Includes;
    std::vector<std::string> TableIncludes;
    std::string RecordExt;
    std::string TableExt;

    const FieldSchema& KeyField() const { return Fields[KeyIndex]; }
};

struct TableSchemaSet
{
    std::vector<TableSchema> Tables;

    // By file name (tbitem); null when the schema has no such table.
    const TableSchema* FindByFile(std::string_view file) const;
};

class SchemaError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks the schema; SchemaError names the file and the table or field at fault.
TableSchemaSet LoadTableSchema(const std::filesystem::path& path);
TableSchemaSet ParseTableSchema(const nlohmann::json& document, const std::string& sourceName);

} // namespace TableTools
