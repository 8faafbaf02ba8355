// Encoding JSON rows into a table file through the schema.
#include "Tools/TableTools/RowEncoder.h"

#include "HotfixCommon/Config/ConfigByteWriter.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>

namespace TableTools {

namespace {

const char* jsonKindName(const nlohmann::json& value)
{
    if (value.is_number_integer()) {
        return "an integer";
    }
    if (value.is_number_float()) {
        return "a fractional number";
    }
    return value.type_name();
}

int32_t toInt32(const nlohmann::json& value, const std::string& where)
{
    if (!value.is_number_integer()) {
        throw RowError(fmt::format("{}: expected an integer, got {}", where, jsonKindName(value)));
    }
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(INT32_MAX)) {
            throw RowError(fmt::format("{}: {} does not fit in a signed 32-bit int", where, v));
        }
        return static_cast<int32_t>(v);
    }
    const auto v = value.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) {
        throw RowError(fmt::format("{}: {} does not fit in a signed 32-bit int", where, v));
    }
    return static_cast<int32_t>(v);
}

// A row value as the nearest binary32. Values that would round to infinity are refused: the game
// would read a damaged weight or price. Between the largest float and the rounding midpoint above
// it the nearest float is the largest one (its text "3.4028235e38" lies there).
float toFloat(double value, const std::string& where)
{
    constexpr double largest = std::numeric_limits<float>::max();
    const double roundsToInfinity = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (!std::isfinite(value) || std::fabs(value) >= roundsToInfinity) {
        throw RowError(fmt::format("{}: {} is outside the range of a 32-bit float", where, value));
    }
    if (std::fabs(value) > largest) {
        return static_cast<float>(std::copysign(largest, value));
    }
    return static_cast<float>(value);
}

void encodeField(cfg::ConfigByteWriter& writer, const FieldSchema& field, const nlohmann::json& value,
                 const std::string& where)
{
    switch (field.Kind) {
    case FieldKind::Int:
        writer.WriteInt(toInt32(value, where));
        break;
    case FieldKind::Float:
        if (!value.is_number()) {
            throw RowError(fmt::format("{}: expected a number, got {}", where, jsonKindName(value)));
        }
        writer.WriteFloat(toFloat(value.get<double>(), where));
        break;
    case FieldKind::String:
        if (!value.is_string()) {
            throw RowError(fmt::format("{}: expected a text, got {}", where, jsonKindName(value)));
        }
        writer.WriteString(value.get_ref<const std::string&>());
        break;
    case FieldKind::IntList: {
        if (!value.is_array()) {
            throw RowError(fmt::format("{}: expected a list of integers, got {}", where, jsonKindName(value)));
        }
        std::vector<int32_t> list;
        list.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            list.push_back(toInt32(value[i], fmt::format("{}[{}]", where, i)));
        }
        writer.WriteIntList(list);
        break;
    }
    }
}

} // namespace

std::vector<uint8_t> EncodeRows(const TableSchema& table, const nlohmann::json& rows, const std::string& sourceName)
{
    if (!rows.is_array()) {
        throw RowError(fmt::format("{}: expected one JSON array of rows, got {}", sourceName, jsonKindName(rows)));
    }
    if (rows.size() > static_cast<size_t>(INT32_MAX)) {
        throw RowError(fmt::format("{}: too many rows", sourceName));
    }
    cfg::ConfigByteWriter writer;
    writer.WriteSize(static_cast<int32_t>(rows.size()));
    std::set<int32_t> intKeys;
    std::set<std::string> textKeys;
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const std::string rowWhere = fmt::format("{}: row {}", sourceName, r + 1);
        if (!row.is_object()) {
            throw RowError(fmt::format("{}: expected an object, got {}", rowWhere, jsonKindName(row)));
        }
        for (const auto& [name, value] : row.items()) {
            bool known = false;
            for (const auto& field : table.Fields) {
                known = known || field.Name == name;
            }
            if (!known) {
                throw RowError(fmt::format("{}: unknown field \"{}\" (not in {})", rowWhere, name, table.Record));
            }
        }
        for (const auto& field : table.Fields) {
            const std::string where = fmt::format("{}, field \"{}\"", rowWhere, field.Name);
            const auto it = row.find(field.Name);
            if (it == row.end()) {
                throw RowError(fmt::format("{}: missing ({} expected)", where, FieldKindName(field.Kind)));
            }
            encodeField(writer, field, *it, where);
        }
        const auto& key = row[table.Key];
        const bool fresh = table.KeyField().Kind == FieldKind::Int ? intKeys.insert(key.get<int32_t>()).second
                                                                   : textKeys.insert(key.get<std::string>()).second;
        if (!fresh) {
            throw RowError(fmt::format("{}, field \"{}\": duplicate key {}", rowWhere, table.Key, key.dump()));
        }
    }
    return writer.TakeBytes();
}

std::vector<uint8_t> EncodeRowFile(const TableSchema& table, const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw RowError(fmt::format("{}: cannot open the row file of {}", path.string(), table.Table));
    }
    nlohmann::json rows;
    try {
        rows = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw RowError(fmt::format("{}: not valid JSON: {}", path.string(), e.what()));
    }
    return EncodeRows(table, rows, path.string());
}

} // namespace TableTools
