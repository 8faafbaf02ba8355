// Dates read from texts, the validation patterns, time-zone offsets from the zone database, byte
// formats, the camera-relative ground direction and the action variable.
#include "HotfixFramework.Runtime/Json/SaveJsonCore.h"
#include "HotfixFramework.Runtime/Utils/ByteUtils.h"
#include "HotfixFramework.Runtime/Utils/EngineObjectUtils.h"
#include "HotfixFramework.Runtime/Utils/StringUtils.h"
#include "HotfixFramework.Runtime/Utils/TimeUtils.h"
#include "HotfixFramework.Runtime/Utils/VarAction.h"
#include "Platform/Framework/Pool/ReferencePool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace HotfixFramework::Runtime;
using Platform::Core::Object;

namespace {

// Checks parsing, pattern matching and formatting helpers against tables of accepted and refused
// input. The date helper turns ISO text into the expected DateTime values and records a test
// failure if that text does not parse. The time-zone tests build small TZif files with tzif and
// putBig, write them into a temporary directory through the TimeZoneTest fixture, and pass that
// directory to GetTimeZone. The last test follows one pooled record through release and reuse.
Json::DateTime date(const std::string& text)
{
    auto parsed = Json::detail::ParseDate(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(Json::DateTime{});
}

} // namespace

TEST(StringUtilsDatesTest, StrToDateTimeReadsTheCFormsAndFallsBackOtherwise)
{
    // The fallback differs from the expected dates in the good table, so a parse that quietly
    // falls back cannot pass there.
    const auto fallback = date("2000-01-01T00:00:00");
    const std::vector<std::pair<std::string, std::string>> good = {
        {"2024-05-01", "2024-05-01T00:00:00"},          {"2024/05/01", "2024-05-01T00:00:00"},
        {"2024-05-01 13:45", "2024-05-01T13:45:00"},    {"2024-05-01 13:45:30", "2024-05-01T13:45:30"},
        {"2024/05/01 13:45:30", "2024-05-01T13:45:30"}, {"2024-05-01T13:45:30", "2024-05-01T13:45:30"},
    };
    for (const auto& [text, expected] : good) {
        EXPECT_EQ(StringUtils::StrToDateTime(Object(text), fallback), date(expected)) << text;
    }
    // The last entry is an integer whose digits look like a date; a number is not read as text and
    // yields the fallback too.
    const std::vector<Object> bad = {
        Object(),                         // absent
        Object("2024-05-01T13:45:30.25"), // 22 characters: over 20
        Object("2024-02-30"),             // no such day
        Object("2024-13-01 10:00"),
        Object("yesterday"),
        Object(""),
        Object(20240501),
    };
    for (const auto& value : bad) {
        EXPECT_EQ(StringUtils::StrToDateTime(value, fallback), fallback) << value.DebugString();
    }
}

TEST(StringUtilsPatternsTest, PhoneIdentityAndEmail)
{
    EXPECT_TRUE(StringUtils::IsPhoneNumber("13800138000"));
    EXPECT_TRUE(StringUtils::IsPhoneNumber("19912345678"));
    // In turn: ten digits, twelve digits, a second digit of 2, a first digit other than 1, a
    // letter at the end, and empty text.
    for (const char* no : {"1380013800", "138001380000", "12800138000", "23800138000", "1380013800a", ""}) {
        EXPECT_FALSE(StringUtils::IsPhoneNumber(no)) << no;
    }
    // An 18-character number may end in a digit or in X of either case, and the older form has 15
    // digits. The first two numbers share their first seventeen characters and both pass with 4
    // and with X at the end, so the last character is not checked against the others.
    EXPECT_TRUE(StringUtils::IsIdentityNumber("110105199001011234"));
    EXPECT_TRUE(StringUtils::IsIdentityNumber("11010519900101123X"));
    EXPECT_TRUE(StringUtils::IsIdentityNumber("11010519900101123x"));
    EXPECT_TRUE(StringUtils::IsIdentityNumber("110105900101123"));
    for (const char* no : {"1101051990010112", "11010519900101123Y", "1101059001011X3", "X10105199001011234", ""}) {
        EXPECT_FALSE(StringUtils::IsIdentityNumber(no)) << no;
    }
    for (const char* yes : {"a@b.cn", "first.last+tag@mail.example.com", "a_b-c@x-y.org"}) {
        EXPECT_TRUE(StringUtils::IsValidEmail(yes)) << yes;
    }
    // The domain needs a dot, no empty label, no label starting with a hyphen and no dot at the
    // end; spaces are refused as well.
    for (const char* no : {"plain", "@b.cn", "a@", "a@b", "a@.cn", "a@b..cn", "a b@c.cn", "a@-b.cn", "a@b.cn."}) {
        EXPECT_FALSE(StringUtils::IsValidEmail(no)) << no;
    }
}

namespace {

// One local time type of a zone file: Offset is in seconds east of UTC, and Dst marks summer time.
struct ZoneType
{
    int32_t Offset;
    bool Dst;
};

// Appends the low width bytes of value, highest byte first, as TZif stores its numbers. With width
// 4, 19800 becomes 00 00 4D 58 and -12600 becomes FF FF CE C8. The cast to unsigned keeps the
// shift well defined for negative values while preserving their two's complement bytes.
void putBig(std::string& out, int64_t value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out += static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF);
    }
}

// A version 1 TZif file with the given transitions (time, type index) and local time types.
std::string tzif(const std::vector<std::pair<int32_t, uint8_t>>& transitions, const std::vector<ZoneType>& types)
{
    std::string out = "TZif";
    // The first zero byte means version 1; the other fifteen are reserved.
    out += std::string(16, '\0');
    // Six counts complete the 44-byte header. The first three are zero, so their sections are left
    // out of the body; the others must match the transitions, types and abbreviation bytes written
    // below.
    for (size_t c : {size_t{0}, size_t{0}, size_t{0}, transitions.size(), types.size(), size_t{4}}) {
        putBig(out, static_cast<int64_t>(c), 4);
    }
    // TZif keeps the transition times and their type indexes in two separate arrays, so the list
    // is walked twice instead of writing pairs.
    for (const auto& t : transitions) {
        putBig(out, t.first, 4);
    }
    for (const auto& t : transitions) {
        out += static_cast<char>(t.second);
    }
    for (const auto& type : types) {
        putBig(out, type.Offset, 4);
        out += static_cast<char>(type.Dst ? 1 : 0);
        // The abbreviation index is 0 for each type, so they share the one name at the end.
        out += '\0';
    }
    // The explicit length 4 includes the terminating zero, which matches the count of 4 in the
    // header.
    out += std::string("ABC", 4);
    return out;
}

// Gives each test its own directory laid out like a zone database, where the zone id is the
// relative path of its file. Write expects the region directory to exist, so SetUp creates Asia
// and America.
class TimeZoneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The random suffix keeps test processes running at the same time out of each other's
        // directories.
        m_Dir = std::filesystem::temp_directory_path() / ("quorvale-zones-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_Dir / "Asia");
        std::filesystem::create_directories(m_Dir / "America");
    }
    void TearDown() override
    {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec, so cleanup does not throw
        // out of TearDown.
        std::filesystem::remove_all(m_Dir, ec);
    }
    void Write(const std::string& id, const std::string& bytes) const
    {
        // The temporary stream is closed at the end of the statement, so the bytes are on file
        // before GetTimeZone reads them. Binary mode prevents newline translation from altering
        // them.
        std::ofstream(m_Dir / id, std::ios::binary) << bytes;
    }
    std::filesystem::path m_Dir;
};

} // namespace

TEST_F(TimeZoneTest, TheStandardOffsetInWholeHoursCutTowardZero)
{
    // +05:30 with no transitions.
    Write("Asia/Kolkata", tzif({}, {{19800, false}}));
    // -03:30 standard, -02:30 in summer; the latest past transition is to summer time, so the
    // standard offset is the one before it; a future change to -04:00 does not count yet.
    Write("America/St_Johns",
          tzif({{1000, 1}, {2000, 0}, {3000, 1}, {2147483647, 2}}, {{-12600, false}, {-9000, true}, {-14400, false}}));
    // Summer time first in the table, no transitions: the first standard type.
    Write("Asia/Odd", tzif({}, {{7200, true}, {3600, false}}));
    // 19800 / 3600 is 5.5 and gives 5. On the next line -12600 / 3600 is -3.5 and gives -3, where
    // rounding down would give -4.
    EXPECT_EQ(TimeUtils::GetTimeZone("Asia/Kolkata", m_Dir), 5);
    EXPECT_EQ(TimeUtils::GetTimeZone("America/St_Johns", m_Dir), -3);
    EXPECT_EQ(TimeUtils::GetTimeZone("Asia/Odd", m_Dir), 1);
}

TEST_F(TimeZoneTest, UnknownIdsPathsAndBrokenFilesAreRefusedByName)
{
    Write("Asia/Broken", "TZif-but-not-really");
    // The full file has 59 bytes: 44 of header, 4 for the time, 1 for the index, 6 for the type
    // and 4 for the name. Cutting at 50 leaves a valid header but ends one byte into the type
    // record.
    Write("Asia/Short", tzif({{1000, 0}}, {{3600, false}}).substr(0, 50));
    // These ids must fail with invalid_argument, while the damaged files below must fail with
    // runtime_error. Neither exception type derives from the other, so a mix-up escapes the catch
    // and fails the test.
    for (const char* id : {"Asia/Nowhere", "../Asia/Kolkata", "/etc/passwd", "Asia/../../x", "", "Asia/", "A sia"}) {
        try {
            (void)TimeUtils::GetTimeZone(id, m_Dir);
            ADD_FAILURE() << id << " was accepted";
        } catch (const std::invalid_argument& e) {
            // The message must hold the id in single quotes, which for the empty id means two
            // quotes side by side.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + id + "'"), std::string::npos) << e.what();
        }
    }
    for (const char* id : {"Asia/Broken", "Asia/Short"}) {
        try {
            (void)TimeUtils::GetTimeZone(id, m_Dir);
            ADD_FAILURE() << id << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(id), std::string::npos) << e.what();
        }
    }
}

TEST(TimeZoneSystemTest, TheSystemDatabaseWhenInstalled)
{
    // A set TZDIR also skips the test, since that variable conventionally points zone lookups at
    // another directory.
    if (!std::filesystem::exists("/usr/share/zoneinfo/Asia/Kolkata") || std::getenv("TZDIR")) {
        GTEST_SKIP() << "no system time-zone database";
    }
    EXPECT_EQ(TimeUtils::GetTimeZone("Asia/Kolkata"), 5);
    EXPECT_EQ(TimeUtils::GetTimeZone("UTC"), 0);
    EXPECT_THROW((void)TimeUtils::GetTimeZone("Nowhere/Atlantis"), std::invalid_argument);
}

TEST(ByteUtilsFormatTest, EveryByteInTheGivenFormat)
{
    const std::vector<uint8_t> bytes = {0x0A, 0xFF, 0x00};
    EXPECT_EQ(ByteUtils::ToHex(bytes, "X2"), "0AFF00");
    EXPECT_EQ(ByteUtils::ToHex(bytes, "x2"), "0aff00");
    // Without a width there is no padding, so the bytes give A, FF and 0. The empty format further
    // down likewise gives plain decimal: 10, 255 and 0.
    EXPECT_EQ(ByteUtils::ToHex(bytes, "X"), "AFF0");
    EXPECT_EQ(ByteUtils::ToHex(bytes, "x4"), "000a00ff0000");
    EXPECT_EQ(ByteUtils::ToHex(bytes, "D3"), "010255000");
    EXPECT_EQ(ByteUtils::ToHex(bytes, ""), "102550");
    EXPECT_EQ(ByteUtils::ToHex({}, "X2"), "");
    // Refused in turn: an unknown letter, a signed width, characters after the width, a width of
    // 100, and a braced placeholder.
    for (const char* bad : {"Q2", "X-1", "X2a", "X100", "{0}"}) {
        EXPECT_THROW((void)ByteUtils::ToHex(bytes, bad), std::invalid_argument) << bad;
    }
}

TEST(EngineObjectUtilsTest, GroundDirectionRelativeToTheCamera)
{
    using Platform::Engine::Vector3;
    // Compares each axis with a small tolerance, because normalized float components need not
    // match exactly.
    auto near = [](Vector3 a, Vector3 b) {
        return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f;
    };
    // Looking along +z: forward input goes along +z, right input along the camera's right (+x).
    EXPECT_TRUE(near(EngineObjectUtils::GetFrezzeModeDirection(0, 1, {0, 0, 1}), {0, 0, 1}));
    EXPECT_TRUE(near(EngineObjectUtils::GetFrezzeModeDirection(1, 0, {0, 0, 1}), {1, 0, 0}));
    // A tilted camera: the height part is dropped and the result has unit length.
    const float h = std::sqrt(0.5f);
    // Dropping the height turns (0, -5, 3) into the forward direction (0, 0, 1). Adding the right
    // direction (1, 0, 0) gives (1, 0, 1), whose length is the square root of 2, so x and z each
    // become about 0.7071.
    EXPECT_TRUE(near(EngineObjectUtils::GetFrezzeModeDirection(1, 1, {0, -5, 3}), {h, 0, h}));
    // Straight down: nothing on the ground, whatever the input.
    for (auto [x, z] : {std::pair{1.0f, 0.0f}, {0.0f, 1.0f}, {-3.0f, 2.0f}}) {
        EXPECT_TRUE(near(EngineObjectUtils::GetFrezzeModeDirection(x, z, {0, -1, 0}), {0, 0, 0}));
    }
    // No input: the zero vector, not a division by zero.
    EXPECT_TRUE(near(EngineObjectUtils::GetFrezzeModeDirection(0, 0, {0, 0, 1}), {0, 0, 0}));
    // Without a main camera (no camera component at all) the result is the zero vector.
    EXPECT_TRUE(near(EngineObjectUtils::GetFrezzeModeDirection(1, 1), {0, 0, 0}));
}

TEST(VarActionTest, ConvertsToAndFromAnActionThroughThePool)
{
    int calls = 0;
    auto variable = VarAction::From([&calls] { ++calls; });
    std::function<void()> back = *variable;
    back();
    EXPECT_EQ(calls, 1);
    // Taken after the first From, so Created already counts that record; reusing it must leave the
    // number unchanged.
    auto before = Platform::Framework::ReferencePool::GetInfo<VarAction>();
    // The local variable still holds the record after its release, which lets the test look at its
    // cleared value and compare its address below.
    Platform::Framework::ReferencePool::Release(variable);
    EXPECT_FALSE(variable->GetValue()) << "returning it clears the action";
    auto again = VarAction::From([] {});
    EXPECT_EQ(again.get(), variable.get()) << "the pooled record is reused";
    EXPECT_EQ(Platform::Framework::ReferencePool::GetInfo<VarAction>().Created, before.Created);
    // Hands the record back, so this test does not leave it checked out of the shared pool.
    Platform::Framework::ReferencePool::Release(again);
}
