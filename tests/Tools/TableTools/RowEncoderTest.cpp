// tablegen's row checks and the configuration version list it writes.
#include "Tools/TableTools/RowEncoder.h"
#include "Tools/TableTools/ConfigVersionList.h"
#include "Tools/TableTools/TableSchema.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace TableTools {
namespace {

// Runs JSON rows through EncodeRows and compares the bytes, or the RowError that refuses them,
// then does the same for faulty schemas and for the version list. The row tests share this schema
// set, which is loaded on the first call and kept until the program ends, so references taken from
// it stay valid.
const TableSchemaSet& schema()
{
    static const TableSchemaSet set = LoadTableSchema(QUORVALE_TABLE_SCHEMA_PATH);
    return set;
}

TEST(RowEncoderTest, TextsRowsEncodeToTheWorkedFile)
{
    // The bytes read as 02 for two rows, 01 61 for "a", 01 41 for "A", 01 62 for "b" and 00 for
    // the empty text. Key comes first in both rows although the second lists En first: the order
    // is the schema's, not that of the JSON text.
    const auto rows = nlohmann::json::parse(R"([{"Key":"a","En":"A"},{"En":"","Key":"b"}])");
    EXPECT_EQ(EncodeRows(*schema().FindByFile("tbtexts"), rows, "tbtexts.json"),
              (std::vector<uint8_t>{0x02, 0x01, 0x61, 0x01, 0x41, 0x01, 0x62, 0x00}));
}

TEST(RowEncoderTest, BadRowsAreReportedWithFileRowAndField)
{
    const auto& commands = *schema().FindByFile("tbcommand");
    // All fields of a command except Id, so that each case below adds just its own fault.
    const std::string good = R"("Name":"n","IsGlobal":0,"Description":"","Expression":"","Condition":"")";
    struct Case
    {
        std::string rows;
        std::string fragment;
    };
    // Rows count from 1 here, so the repeated key is reported at row 2. The two large numbers lie
    // one step outside the 32-bit range of -2147483648 to 2147483647, and 1.5 must be refused, not
    // cut to 1.
    const std::vector<Case> cases = {
        {R"([{"Id":1,)" + good + R"(,"Colour":3}])", "row 1: unknown field \"Colour\""},
        {R"([{"Id":1,"Name":"n","IsGlobal":0,"Description":"","Expression":""}])",
         "row 1, field \"Condition\": missing"},
        {R"([{"Id":"1",)" + good + "}]", "row 1, field \"Id\": expected an integer"},
        {R"([{"Id":1.5,)" + good + "}]", "row 1, field \"Id\": expected an integer"},
        {R"([{"Id":2147483648,)" + good + "}]", "does not fit in a signed 32-bit int"},
        {R"([{"Id":-2147483649,)" + good + "}]", "does not fit in a signed 32-bit int"},
        {R"([{"Id":1,)" + good + R"(},{"Id":1,)" + good + "}]", "row 2, field \"Id\": duplicate key 1"},
        {R"({"Id":1})", "expected one JSON array"},
        {R"([3])", "row 1: expected an object"},
    };
    for (const auto& c : cases) {
        try {
            EncodeRows(commands, nlohmann::json::parse(c.rows), "rows/tbcommand.json");
            ADD_FAILURE() << "accepted " << c.rows;
        } catch (const RowError& e) {
            // The message must carry the path just as it was passed in, as well as the fragment.
            const std::string message = e.what();
            EXPECT_NE(message.find("rows/tbcommand.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
        }
    }
    // Duplicate string keys too, and wrong kinds inside lists and for floats.
    EXPECT_THROW(EncodeRows(*schema().FindByFile("tbtexts"),
                            nlohmann::json::parse(R"([{"Key":"a","En":""},{"Key":"a","En":"x"}])"), "t"),
                 RowError);
    EXPECT_THROW(EncodeRows(*schema().FindByFile("tbtalkrule"),
                            nlohmann::json::parse(R"([{"Id":1,"Event":[1,"2"],"Condition":""}])"), "t"),
                 RowError);
    EXPECT_THROW(EncodeRows(*schema().FindByFile("tbeventplacetrigger"),
                            nlohmann::json::parse(R"([{"Id":1,"PlaceId":1,"Event":1,"Probability":"0.5"}])"), "t"),
                 RowError);
    // A file that cannot be read raises the same exception type as a bad row.
    EXPECT_THROW(EncodeRowFile(commands, "/nonexistent/tbcommand.json"), RowError);
}

TEST(RowEncoderTest, FloatsOutsideTheBinary32RangeAreRefused)
{
    const auto& triggers = *schema().FindByFile("tbeventplacetrigger");
    // The first row is valid, so the error must name row 2. The number is pasted in as text, which
    // leaves its conversion to the JSON parser.
    auto rows = [](const std::string& probability) {
        return nlohmann::json::parse(R"([{"Id":1,"PlaceId":1,"Event":1,"Probability":0.5},)"
                                     R"({"Id":2,"PlaceId":1,"Event":1,"Probability":)" +
                                     probability + "}]");
    };
    // 3.5e38 lies just above the largest float, about 3.4028235e38, and the last value is the
    // largest double.
    for (const char* outside : {"1e39", "-1e39", "3.5e38", "1.7976931348623157e308"}) {
        try {
            EncodeRows(triggers, rows(outside), "rows/tbeventplacetrigger.json");
            ADD_FAILURE() << "accepted " << outside;
        } catch (const RowError& e) {
            EXPECT_NE(std::string(e.what()).find("rows/tbeventplacetrigger.json: row 2, field \"Probability\": "),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find("outside the range of a 32-bit float"), std::string::npos) << e.what();
        }
    }
    // The largest float's own text, a tiny value and a whole number are in range. The last four
    // bytes are the second row's float, little-endian.
    struct Case
    {
        const char* text;
        std::vector<uint8_t> bytes;
    };
    // As a double, 3.4028235e38 is slightly above the largest float but rounds to it (0x7F7FFFFF),
    // so a plain comparison with that maximum would wrongly refuse it. 1e-50 is too small for a
    // float and becomes zero without an error.
    for (const Case& c :
         {Case{"3.4028235e38", {0xFF, 0xFF, 0x7F, 0x7F}}, Case{"-3.4028235e38", {0xFF, 0xFF, 0x7F, 0xFF}},
          Case{"1e-50", {0x00, 0x00, 0x00, 0x00}}, Case{"2", {0x00, 0x00, 0x00, 0x40}}}) {
        const auto bytes = EncodeRows(triggers, rows(c.text), "t");
        // Stops the test before end() - 4 could point ahead of the buffer.
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), c.bytes) << c.text;
    }
}

TEST(RowEncoderTest, SchemaMistakesAreRefused)
{
    // The faults in order: a key that is not among the fields, an unknown field type, an unknown
    // group, and a list used as the key.
    const std::vector<std::string> schemas = {
        R"({"tables":[{"table":"TbA","record":"A","file":"a","typeId":1,"key":"Id","group":"game","fields":["Name:string"]}]})",
        R"({"tables":[{"table":"TbA","record":"A","file":"a","typeId":1,"key":"Id","group":"game","fields":["Id:double"]}]})",
        R"({"tables":[{"table":"TbA","record":"A","file":"a","typeId":1,"key":"Id","group":"other","fields":["Id:int"]}]})",
        R"({"tables":[{"table":"TbA","record":"A","file":"a","typeId":1,"key":"L","group":"game","fields":["L:intlist"]}]})",
    };
    for (const auto& text : schemas) {
        EXPECT_THROW(ParseTableSchema(nlohmann::json::parse(text), "schema.json"), SchemaError) << text;
    }
}

TEST(ConfigVersionListTest, EntriesCarryNameHashAndSize)
{
    const std::vector<uint8_t> bytes = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // The value has its top bit set, so as a signed number it is -873187034; hash codes in the
    // list can be negative.
    EXPECT_EQ(Crc32Signed(bytes), static_cast<int32_t>(0xCBF43926u)); // the standard check value
    // Sizes round up to whole kilobytes: 1 byte gives 1, exactly 2048 give 2, and the 1500 below
    // also give 2.
    EXPECT_EQ(SizeInKilobytes(0), "0");
    EXPECT_EQ(SizeInKilobytes(1), "1");
    EXPECT_EQ(SizeInKilobytes(2048), "2");

    ConfigFileEntry entry;
    entry.NameWithoutExtension = "tbitem";
    entry.HashCode = -1234567;
    entry.SizeBytes = 1500;
    // The packaged name holds the hash code with its minus sign, while the name and file
    // attributes checked below do without it.
    EXPECT_EQ(entry.PackagedName(), "tbitem.-1234567.bytes");

    const auto xml = WriteConfigVersionXml("0.1.0", {entry});
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    const auto root = doc.child("Root");
    // The version is read as the first attribute of Root, whatever its name, so its position
    // matters.
    EXPECT_STREQ(root.first_attribute().value(), "0.1.0");
    const auto file = root.child("fileversion");
    EXPECT_STREQ(file.attribute("name").value(), "tbitem.bytes");
    EXPECT_STREQ(file.attribute("file").value(), "tbitem.bytes");
    EXPECT_STREQ(file.attribute("hashCode").value(), "-1234567");
    EXPECT_STREQ(file.attribute("size").value(), "2");
    EXPECT_STREQ(file.attribute("nameWithoutExtension").value(), "tbitem");
    EXPECT_STREQ(file.attribute("extension").value(), ".bytes");
}

} // namespace
} // namespace TableTools
