// The road file's encoder: the roads in file order as the game reads them, and every malformed
// file refused with the file's name and the road at fault.
#include "Tools/TableTools/RoadFile.h"
#include "HotfixCommon/Config/ConfigByteBuffer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;

// Writes small road lists to a temporary file and runs TableTools::EncodeRoadFile over them. Good
// input is read back through ConfigByteBuffer, and bad input must end in a std::runtime_error that
// starts with the file name. Each test gets its own randomly named folder from SetUp, and TearDown
// removes it without throwing.
class RoadFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dir = fs::temp_directory_path() / ("roadfile-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_Dir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }
    // Replaces the previous file under the same name, which matters because the expected messages
    // begin with "roads.json". The stream is closed before the path is returned.
    fs::path Write(const std::string& text) const
    {
        const auto path = m_Dir / "roads.json";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

private:
    fs::path m_Dir;
};

TEST_F(RoadFileTest, RoadsAreEncodedInFileOrder)
{
    const auto bytes = TableTools::EncodeRoadFile(
        Write(R"([{"From": 10024, "To": 10025, "Length": 254}, {"From": 10025, "To": 10001, "Length": 12.5}])"));
    cfg::ConfigByteBuffer buffer(bytes, "roads.bytes");
    // The reads must follow the layout: the count, then From, To and Length for each road.
    ASSERT_EQ(buffer.ReadSize(), 2);
    EXPECT_EQ(buffer.ReadInt(), 10024);
    EXPECT_EQ(buffer.ReadInt(), 10025);
    EXPECT_EQ(buffer.ReadFloat(), 254.0f);
    EXPECT_EQ(buffer.ReadInt(), 10025);
    EXPECT_EQ(buffer.ReadInt(), 10001);
    EXPECT_EQ(buffer.ReadFloat(), 12.5f);
    // Nothing may follow the last road.
    EXPECT_EQ(buffer.Remaining(), 0u);
}

TEST_F(RoadFileTest, MalformedFilesAreRefusedByName)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    for (const auto& c : std::vector<Case>{
             {"[{\"From\": 1, ", "roads.json: not valid JSON"},
             {"{\"From\": 1, \"To\": 2, \"Length\": 3}", "roads.json: the file holds no JSON array"},
             {R"([{"From": 1, "To": 2, "Length": 3}, {"From": "1", "To": 2, "Length": 3}])", "roads.json: road #1:"},
             {R"([{"From": 1, "To": 2}])", "roads.json: road #0:"},
             {R"([{"From": 1.5, "To": 2, "Length": 3}])", "roads.json: road #0:"},
             {R"([[1, 2, 3]])", "roads.json: road #0:"},
         }) {
        try {
            TableTools::EncodeRoadFile(Write(c.text));
            ADD_FAILURE() << c.text << ": no failure";
        } catch (const std::runtime_error& e) {
            // rfind with position 0 matches only at the start of the message. Roads count from
            // zero, so a fault in the second is "road #1".
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.text << ": " << e.what();
        }
    }
    EXPECT_THROW(TableTools::EncodeRoadFile(fs::temp_directory_path() / "no-such-roads.json"), std::runtime_error);
}

} // namespace
