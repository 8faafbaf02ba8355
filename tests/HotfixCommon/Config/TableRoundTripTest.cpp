// Every table's fixture rows through the writer (tablegen's encoder) and back through the
// generated reader: the records must say what the rows said, field by field, in schema order.
#include "Config/FixtureTables.h"
#include "HotfixCommon/Config/ConfigRecord.h"
#include "HotfixCommon/Config/TableCatalog.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace cfg {
namespace {

// The text form of one JSON row as the record's ToString must give it, made from the schema.
std::string expectedText(const TableTools::TableSchema& table, const nlohmann::json& row)
{
    std::string out = "{ ";
    for (const auto& field : table.Fields) {
        // at() throws if the row lacks the column, so an incomplete fixture row fails the test.
        const auto& value = row.at(field.Name);
        out += field.Label + ":";
        switch (field.Kind) {
        case TableTools::FieldKind::Int:
            out += std::to_string(value.get<int64_t>());
            break;
        case TableTools::FieldKind::Float:
            // Narrowed to float before formatting, because the JSON parser holds fractions as
            // double and a value such as 0.1 differs between the two.
            out += FloatToText(value.get<float>());
            break;
        case TableTools::FieldKind::String:
            out += value.get<std::string>();
            break;
        case TableTools::FieldKind::IntList: {
            out += "[";
            for (size_t i = 0; i < value.size(); ++i) {
                // The comma goes before each number but the first, so 1 and 2 give [1,2] and an
                // empty list gives [].
                out += (i ? "," : "") + std::to_string(value[i].get<int64_t>());
            }
            out += "]";
            break;
        }
        }
        // Unlike the list, a record has a comma after its last field too, as in { id:1,name:a,}.
        out += ",";
    }
    return out + "}";
}

TEST(TableRoundTripTest, EveryTableReadsBackWhatItsRowsSay)
{
    const auto& schema = test::Schema();
    const auto& catalog = TableCatalog();
    // Both sizes are asserted because the loop reads schema and catalog at the same index.
    ASSERT_EQ(schema.Tables.size(), 22u);
    ASSERT_EQ(catalog.size(), schema.Tables.size());
    for (size_t t = 0; t < catalog.size(); ++t) {
        const auto& table = schema.Tables[t];
        SCOPED_TRACE(table.Table);
        EXPECT_EQ(catalog[t].TableName, table.Table);
        EXPECT_EQ(catalog[t].File, table.File);
        EXPECT_EQ(catalog[t].Group, table.Group);

        std::ifstream in(test::FixturePath(table.File));
        const auto rows = nlohmann::json::parse(in);
        ASSERT_FALSE(rows.empty()) << "every table needs fixture rows";
        ConfigByteBuffer buffer(test::FixtureBytes(table.File), table.File + ".bytes");
        const auto lines = catalog[t].DumpRecords(buffer);
        // Only meaningful after the dump: bytes left over would mean the reader took less than the
        // writer wrote.
        EXPECT_EQ(buffer.Remaining(), 0u);
        // Has to end the test on a mismatch, since the loop below indexes lines by row number.
        ASSERT_EQ(lines.size(), rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(lines[r], expectedText(table, rows[r])) << "row " << r + 1;
        }
    }
}

TEST(TableRoundTripTest, LoadGroupsAndPositionsFollowTheContainerOrder)
{
    const auto* sounds = FindTableByFile("tbsoundconfig");
    const auto* texts = FindTableByFile("tbtexts");
    const auto* item = FindTableByFile("tbitem");
    const auto* placeTriggers = FindTableByFile("tbeventplacetrigger");
    // The pointers are followed below, so a failed lookup has to end the test here.
    ASSERT_TRUE(sounds && texts && item && placeTriggers);
    EXPECT_EQ(sounds->Group, "basic");
    EXPECT_EQ(texts->Position, 2);
    EXPECT_EQ(item->Group, "game");
    // Positions start anew in each group: this table comes third in the container but first among
    // the game tables.
    EXPECT_EQ(item->Position, 1);
    EXPECT_EQ(placeTriggers->Position, 20);
    EXPECT_EQ(FindTableByFile("tbnothing"), nullptr);
}

} // namespace
} // namespace cfg
