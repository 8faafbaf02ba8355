// Builds tables for tests from the fixture rows under tests/fixtures/tables, through the same
// schema and encoder that tablegen uses.
#pragma once

#include "HotfixCommon/Config/ConfigByteBuffer.h"
#include "Tools/TableTools/RowEncoder.h"
#include "Tools/TableTools/TableSchema.h"

#include <memory>
#include <string>

namespace cfg::test {

inline const TableTools::TableSchemaSet& Schema()
{
    static const TableTools::TableSchemaSet schema = TableTools::LoadTableSchema(QUORVALE_TABLE_SCHEMA_PATH);
    return schema;
}

inline std::string FixturePath(const std::string& file)
{
    return std::string(QUORVALE_TABLE_FIXTURES_DIR) + "/" + file + ".json";
}

// The encoded bytes of the fixture rows of one table.
inline std::vector<uint8_t> FixtureBytes(const std::string& file)
{
    const auto* table = Schema().FindByFile(file);
    if (table == nullptr) {
        throw std::runtime_error("no table " + file + " in the schema");
    }
    return TableTools::EncodeRowFile(*table, FixturePath(file));
}

template <class TTable> std::shared_ptr<TTable> LoadFixture()
{
    ConfigByteBuffer buffer(FixtureBytes(TTable::FileName), std::string(TTable::FileName) + ".bytes");
    return std::make_shared<TTable>(buffer);
}

template <class TTable> std::shared_ptr<TTable> LoadBytes(std::vector<uint8_t> bytes)
{
    ConfigByteBuffer buffer(std::move(bytes), std::string(TTable::FileName) + ".bytes");
    return std::make_shared<TTable>(buffer);
}

} // namespace cfg::test
