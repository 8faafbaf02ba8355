// Reading and checking the table schema.
#include "Tools/TableTools/TableSchema.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <set>

namespace TableTools {

const char* FieldKindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Int:
        return "int";
    case FieldKind::Float:
        return "float";
    case FieldKind::String:
        return "string";
    case FieldKind::IntList:
        return "intlist";
    }
    return "?";
}

const TableSchema* TableSchemaSet::FindByFile(std::string_view file) const
{
    for (const auto& table : Tables) {
        if (table.File == file) {
            return &table;
        }
    }
    return nullptr;
}

namespace {

bool isIdentifier(const std::string& text)
{
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) {
        return false;
    }
    for (char c : text) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
            return false;
        }
    }
    return true;
}

std::string requireString(const nlohmann::json& obj, const char* name, const std::string& where)
{
    const auto it = obj.find(name);
    if (it == obj.end() || !it->is_string()) {
        throw SchemaError(fmt::format("{}: \"{}\" is missing or not a text", where, name));
    }
    return it->get<std::string>();
}

std::vector<std::string> optionalStrings(const nlohmann::json& obj, const char* name, const std::string& where)
{
    std::vector<std::string> out;
    const auto it = obj.find(name);
    if (it == obj.end()) {
        return out;
    }
    if (!it->is_array()) {
        throw SchemaError(fmt::format("{}: \"{}\" must be a list of texts", where, name));
    }
    for (const auto& item : *it) {
        if (!item.is_string()) {
            throw SchemaError(fmt::format("{}: \"{}\" must be a list of texts", where, name));
        }
        out.push_back(item.get<std::string>());
    }
    return out;
}

FieldKind parseKind(const std::string& text, const std::string& where)
{
    if (text == "int") {
        return FieldKind::Int;
    }
    if (text == "float") {
        return FieldKind::Float;
    }
    if (text == "string") {
        return FieldKind::String;
    }
    if (text == "intlist") {
        return FieldKind::IntList;
    }
    throw SchemaError(fmt::format("{}: unknown field kind \"{}\" (int, float, string or intlist)", where, text));
}

} // namespace

TableSchemaSet ParseTableSchema(const nlohmann::json& document, const std::string& sourceName)
{
    if (!document.is_object() || !document.contains("tables") || !document["tables"].is_array()) {
        throw SchemaError(fmt::format("{}: the schema must be an object with a \"tables\" list", sourceName));
    }
    TableSchemaSet set;
    std::set<std::string> tableNames;
    std::set<std::string> recordNames;
    std::set<std::string> fileNames;
    int basicCount = 0;
    int gameCount = 0;
    size_t index = 0;
    for (const auto& entry : document["tables"]) {
        std::string where = fmt::format("{}: table {}", sourceName, index++);
        if (!entry.is_object()) {
            throw SchemaError(where + ": not an object");
        }
        TableSchema table;
        table.Table = requireString(entry, "table", where);
        where = fmt::format("{}: table {}", sourceName, table.Table);
        table.Record = requireString(entry, "record", where);
        table.File = requireString(entry, "file", where);
        table.Key = requireString(entry, "key", where);
        table.Group = requireString(entry, "group", where);
        if (!isIdentifier(table.Table) || !isIdentifier(table.Record)) {
            throw SchemaError(where + ": table and record names must be identifiers");
        }
        if (!tableNames.insert(table.Table).second || !recordNames.insert(table.Record).second ||
            !fileNames.insert(table.File).second) {
            throw SchemaError(where + ": table, record or file name used twice");
        }
        if (table.Group == "basic") {
            table.Position = ++basicCount;
        } else if (table.Group == "game") {
            table.Position = ++gameCount;
        } else {
            throw SchemaError(fmt::format("{}: group \"{}\" is neither basic nor game", where, table.Group));
        }
        const auto typeId = entry.find("typeId");
        if (typeId == entry.end() || !typeId->is_number_integer() || typeId->get<int64_t>() < INT32_MIN ||
            typeId->get<int64_t>() > INT32_MAX) {
            throw SchemaError(where + ": \"typeId\" must be a signed 32-bit integer");
        }
        table.TypeId = static_cast<int32_t>(typeId->get<int64_t>());

        const auto labels = entry.value("labels", nlohmann::json::object());
        std::set<std::string> fieldNames;
        for (const auto& fieldText : optionalStrings(entry, "fields", where)) {
            const auto colon = fieldText.find(':');
            if (colon == std::string::npos) {
                throw SchemaError(fmt::format("{}: field \"{}\" is not written name:kind", where, fieldText));
            }
            FieldSchema field;
            field.Name = fieldText.substr(0, colon);
            field.Kind = parseKind(fieldText.substr(colon + 1), where + ": field " + field.Name);
            if (!isIdentifier(field.Name) || !fieldNames.insert(field.Name).second) {
                throw SchemaError(
                    fmt::format("{}: field name \"{}\" is not an identifier or is used twice", where, field.Name));
            }
            if (labels.contains(field.Name)) {
                field.Label = labels[field.Name].get<std::string>();
            } else {
                field.Label = field.Name;
                field.Label[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(field.Label[0])));
            }
            table.Fields.push_back(std::move(field));
        }
        if (table.Fields.empty()) {
            throw SchemaError(where + ": no fields");
        }
        for (const auto& [name, label] : labels.items()) {
            if (!fieldNames.count(name)) {
                throw SchemaError(fmt::format("{}: label given for unknown field \"{}\"", where, name));
            }
        }
        bool keyFound = false;
        for (size_t i = 0; i < table.Fields.size(); ++i) {
            if (table.Fields[i].Name == table.Key) {
                table.KeyIndex = i;
                keyFound = true;
            }
        }
        if (!keyFound) {
            throw SchemaError(fmt::format("{}: key \"{}\" is not one of its fields", where, table.Key));
        }
        if (table.KeyField().Kind != FieldKind::Int && table.KeyField().Kind != FieldKind::String) {
            throw SchemaError(fmt::format("{}: key \"{}\" must be an int or a string", where, table.Key));
        }
        table.Includes = optionalStrings(entry, "includes", where);
        table.TableIncludes = optionalStrings(entry, "tableIncludes", where);
        table.RecordExt = entry.value("recordExt", "");
        table.TableExt = entry.value("tableExt", "");
        set.Tables.push_back(std::move(table));
    }
    return set;
}

TableSchemaSet LoadTableSchema(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SchemaError(fmt::format("{}: cannot open the schema", path.string()));
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw SchemaError(fmt::format("{}: not valid JSON: {}", path.string(), e.what()));
    }
    return ParseTableSchema(document, path.string());
}

} // namespace TableTools
