// The framework layer's text, time, type, byte, folder and collection helpers.
#include "HotfixFramework.Runtime/Utils/ByteUtils.h"
#include "HotfixFramework.Runtime/Utils/FolderUtils.h"
#include "HotfixFramework.Runtime/Utils/LinqExtensions.h"
#include "HotfixFramework.Runtime/Utils/StringUtils.h"
#include "HotfixFramework.Runtime/Utils/TimeUtils.h"
#include "HotfixFramework.Runtime/Utils/TypeUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace HotfixFramework::Runtime;

// These tests use no fixture: each passes literal input to static helpers and compares the result.
// Two of them touch something shared, the process-wide type registry and the temporary folder, and
// clean up after themselves. In this first one, a number that cannot be read gives a fallback
// value and does not throw.
TEST(StringUtilsTest, NumberParsing)
{
    // Empty parts are skipped while unreadable ones take the fallback: "1,,x,3" has four parts,
    // the second vanishes and "x" becomes 9.
    EXPECT_EQ(StringUtils::ToInts("1,,x,3", ",", 9), (std::vector<int32_t>{1, 9, 3}));
    EXPECT_TRUE(StringUtils::ToInts("1,2", "", 9).empty());
    EXPECT_EQ(StringUtils::ToFloats("1.5|2", "|", 0.0f), (std::vector<float>{1.5f, 2.0f}));
    EXPECT_EQ(StringUtils::ToStrings("a,,b,", ","), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(StringUtils::ToInt(" 42 "), 42);
    // The whole text has to be a number apart from surrounding spaces; a leading 4 is not salvaged
    // from "4x".
    EXPECT_EQ(StringUtils::ToInt("4x"), 0);
    EXPECT_EQ(StringUtils::ToLong("-9000000000"), -9000000000);
    EXPECT_EQ(StringUtils::ToDouble("2.25"), 2.25);
    // 70000 exceeds the 16-bit maximum of 32767 and gives 0, not the wrapped value 4464.
    EXPECT_EQ(StringUtils::ToShort("70000"), 0);

    struct Case
    {
        const char* text;
        int32_t expected;
    };
    for (const Case& c :
         {Case{"2147483647", -1}, Case{"1147483647", 1147483647}, Case{"-12", -12}, Case{"12a", -1}, Case{"-", -1},
          Case{"", -1}, Case{"12345678901", -1}, Case{"a234567890", -1}, Case{"007", 7}}) {
        EXPECT_EQ(StringUtils::StrToInt(c.text), c.expected) << c.text;
    }
    // The default fallback of -1 looks the same as a parsed -1, so a caller that must tell them
    // apart passes another value.
    EXPECT_EQ(StringUtils::StrToInt("x", 5), 5);
}

TEST(StringUtilsTest, FormatCoinRoundsHalfToEvenAndKeepsTheLastFittingSuffix)
{
    struct Case
    {
        int64_t value;
        int decimals;
        const char* text;
    };
    // The suffix is chosen before rounding: 999999 is 999.999 thousands and becomes "1000K", not
    // "1M". Ties go to the even digit, so 1.5 and 2.5 both give 2. Trailing zeros are dropped, as
    // in "1M" with two decimals. Values below 1000, negative ones included, get no suffix.
    for (const Case& c : {Case{1234, 1, "1.2K"}, Case{1500, 0, "2K"}, Case{2500, 0, "2K"}, Case{999999, 0, "1000K"},
                          Case{0, 0, "0"}, Case{-5000, 0, "-5000"}, Case{999, 2, "999"}, Case{1000000, 2, "1M"},
                          Case{1250000, 2, "1.25M"}, Case{int64_t(3) * 1000000000000000, 0, "3Q"}}) {
        EXPECT_EQ(StringUtils::FormatCoin(c.value, c.decimals), c.text) << c.value;
    }
}

TEST(StringUtilsTest, SplittingCleaningAndPatterns)
{
    EXPECT_EQ(StringUtils::SplitString("a.b.c", "."), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(StringUtils::SplitString("abc", "."), (std::vector<std::string>{"abc"}));
    // Unlike ToStrings above, this split keeps empty parts, including the one after a trailing
    // separator.
    EXPECT_EQ(StringUtils::SplitString("a..b.", "."), (std::vector<std::string>{"a", "", "b", ""}));
    // Empty input gives no list at all, which differs from a list with one empty string, so the
    // result has to be tested before use.
    EXPECT_FALSE(StringUtils::SplitString("", "."));
    // Brackets are removed, and a run of dashes shrinks to a single one.
    EXPECT_EQ(StringUtils::ReplaceBadChar("a(b)---c"), "ab-c");
    EXPECT_EQ(StringUtils::ReplaceBadChar("x@@y\"z"), "xyz");
    EXPECT_TRUE(StringUtils::ChkBadChar("a;b"));
    EXPECT_FALSE(StringUtils::ChkBadChar("a-b"));
    // The replacement contains the search text, so replaced text must not be scanned again, or the
    // call would not end.
    EXPECT_EQ(StringUtils::Replace("a.b.c", ".", ".."), "a..b..c");
    EXPECT_TRUE(StringUtils::IsNumber("12.5"));
    EXPECT_FALSE(StringUtils::IsNumber("-1"));
    EXPECT_TRUE(StringUtils::IsURL("https://example.org/a?b=1"));
    EXPECT_FALSE(StringUtils::IsURL("ftp://example.org"));
    // Despite its name, ToLowerCase changes only the first letter.
    EXPECT_EQ(StringUtils::ToLowerCase("ABC"), "aBC");
    EXPECT_EQ(StringUtils::ToUpperFirst("abc"), "Abc");
    EXPECT_EQ(StringUtils::ToUpperFirst("-abc"), "-abc");
    EXPECT_EQ(StringUtils::ToToLowerFirst("Abc"), "abc");
    EXPECT_TRUE(StringUtils::IsNullOrEmpty(std::optional<std::string>()));
    EXPECT_FALSE(StringUtils::IsNullOrEmpty(std::string_view(" ")));
}

TEST(TimeUtilsTest, StampsAndClockTexts)
{
    // 86400 seconds are one day after the epoch, and the offset of 8 hours moves the clock to
    // 08:00. The last argument selects seconds when true and milliseconds when false.
    DateTime date = TimeUtils::TimeStamp2DateTime(86400, 8, true);
    EXPECT_EQ(Json::detail::FormatDate(date), "1970-01-02T08:00:00");
    EXPECT_EQ(TimeUtils::DateTime2TimeStamp(date, 8, true), 86400);
    EXPECT_EQ(TimeUtils::DateTime2TimeStamp(date + std::chrono::milliseconds(1500), 8, false), 86401500);
    // One day and 1.5 seconds earlier is -1.5 seconds; rounding down would give -2.
    EXPECT_EQ(TimeUtils::DateTime2TimeStamp(date - std::chrono::milliseconds(86401500), 8, true), -1)
        << "cut toward zero";
    EXPECT_THROW(TimeUtils::TimeStamp2DateTime(0, 24, true), std::out_of_range);

    EXPECT_EQ(TimeUtils::ToTimeString(3661.5, 1), "01:01:01.500");
    EXPECT_EQ(TimeUtils::ToTimeString(59.25, 6), "59.250");
    // 100000 seconds are 27 hours, 46 minutes and 40 seconds. Hours run on past 24, and this
    // format drops the seconds.
    EXPECT_EQ(TimeUtils::ToTimeString(100000, 3), "27:46");
    EXPECT_EQ(TimeUtils::ToTimeString(125, 5), "02:05");
    // An unknown format number yields an empty string, not an exception.
    EXPECT_EQ(TimeUtils::ToTimeString(125, 7), "");
}

namespace {

struct ProcedureBaseLike
{
    virtual ~ProcedureBaseLike() = default;
    virtual void Enter() = 0;
};
// Leaves Enter unimplemented and so stays abstract; it is registered below to show that the
// listing skips such classes.
struct AbstractMid : ProcedureBaseLike
{
};
struct ProcedureA : AbstractMid
{
    void Enter() override {}
};
struct ProcedureB : ProcedureBaseLike
{
    void Enter() override {}
};
struct Unrelated
{
};

} // namespace

TEST(TypeUtilsTest, ConcreteClassesOfABaseInModuleOrderThenDeclarationOrder)
{
    auto& registry = Platform::Core::TypeRegistry::Instance();
    // The registry is one object for the whole process, so it is emptied before the test and again
    // at the end, to keep these types out of other tests.
    registry.Clear();
    Platform::Core::Assembly main("Main.Runtime");
    main.Add<ProcedureB, ProcedureBaseLike>("Main.Runtime.Procedure.ProcedureB");
    Platform::Core::Assembly game("HotfixGamePlay");
    game.Add<AbstractMid, ProcedureBaseLike>("HotfixGamePlay.AbstractMid");
    game.Add<Unrelated>("HotfixGamePlay.Unrelated");
    // Bases are listed by hand, and the indirect one has to be named too for ProcedureA to be
    // found under it.
    game.Add<ProcedureA, AbstractMid, ProcedureBaseLike>("HotfixGamePlay.Procedure.ProcedureA");
    registry.Load(main);
    registry.Load(game);

    // Only the game module is passed, yet the class from Main.Runtime comes first: that module is
    // searched in addition to the ones given. Passing it explicitly therefore lists its class
    // twice.
    EXPECT_EQ(TypeUtils::GetRuntimeTypeNames(typeid(ProcedureBaseLike), {&game}),
              (std::vector<std::string>{"Main.Runtime.Procedure.ProcedureB", "HotfixGamePlay.Procedure.ProcedureA"}));
    EXPECT_EQ(TypeUtils::GetRuntimeTypeNames(typeid(ProcedureBaseLike), {&main}).size(), 2u) << "listed twice";
    // A module name that is not loaded is skipped, and a concrete class counts as a match for
    // itself.
    EXPECT_EQ(TypeUtils::GetTypeNames(typeid(Unrelated), std::vector<std::string>{"Nope", "HotfixGamePlay"}),
              std::vector<std::string>{"HotfixGamePlay.Unrelated"});
    registry.Clear();
}

TEST(ByteUtilsTest, HexAndIntegersInBothOrders)
{
    EXPECT_EQ(ByteUtils::ToHex(std::vector<uint8_t>{0x0A, 0xFF}), "0AFF");
    EXPECT_EQ(ByteUtils::ToHex(std::vector<uint8_t>{1, 2, 3}, 1, 2), "0203");
    std::vector<uint8_t> bytes(6);
    ByteUtils::WriteToJava(bytes, 0, 1);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0, 1, 0, 0}));
    // The four bytes of -2 start at index 2, so they overwrite the 1 written before and end
    // exactly at the buffer's last byte.
    ByteUtils::WriteToLittleEndian(bytes, 2, -2);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(ByteUtils::ReadToLittleEndian({1, 0, 0, 0}, 0), 1);
    // Highest byte first: 1 x 256 + 2 = 258.
    EXPECT_EQ(ByteUtils::ReadToJava({0, 0, 1, 2}, 0), 258);
    ByteUtils::WriteTo(bytes, 0, uint16_t{0x1234});
    EXPECT_EQ(bytes[0], 0x34);
    // Four bytes from index 3 would need a length of 7, and the buffer has 6.
    EXPECT_THROW(ByteUtils::WriteToJava(bytes, 3, 1), std::out_of_range);
    // SIZE_MAX + 4 wraps round to 3, so a bounds check that adds the size to the offset would let
    // this through.
    EXPECT_THROW(ByteUtils::ReadToJava(bytes, SIZE_MAX), std::out_of_range);
    EXPECT_EQ(ByteUtils::Utf8ToStr({0xE4, 0xB8, 0x80}), "一");
}

TEST(FolderUtilsTest, CopyAndClear)
{
    namespace fs = std::filesystem;
    // The random number keeps runs that overlap in time from sharing a folder.
    fs::path dir = fs::temp_directory_path() / ("quorvale-folder-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "src/sub");
    std::ofstream(dir / "src/a.txt") << "a";
    // The same file name on two levels: a copy that lost the subfolders would make the two
    // collide.
    std::ofstream(dir / "src/sub/a.txt") << "sub";
    EXPECT_FALSE(FolderUtils::CopyFolder((dir / "none").string(), (dir / "t").string()));
    EXPECT_TRUE(FolderUtils::CopyFolder((dir / "src").string(), (dir / "copy").string()));
    EXPECT_TRUE(fs::exists(dir / "copy/sub/a.txt"));
    EXPECT_TRUE(
        FolderUtils::CopyFilesToRootPath((dir / "src").string(), (dir / "rel").string(), SearchOption::AllDirectories));
    EXPECT_TRUE(fs::exists(dir / "rel/sub/a.txt"));
    // TopDirectoryOnly takes just the files directly in the source and creates no subfolder.
    EXPECT_TRUE(
        FolderUtils::CopyFiles((dir / "src").string(), (dir / "flat").string(), SearchOption::TopDirectoryOnly));
    EXPECT_TRUE(fs::exists(dir / "flat/a.txt"));
    EXPECT_FALSE(fs::exists(dir / "flat/sub"));
    // Clearing removes the contents but keeps the folder itself; a missing folder is reported as
    // false.
    EXPECT_TRUE(FolderUtils::ClearFolder((dir / "copy").string()));
    EXPECT_TRUE(fs::is_empty(dir / "copy"));
    EXPECT_FALSE(FolderUtils::ClearFolder((dir / "none").string()));
    fs::remove_all(dir);
}

TEST(CollectionHelpersTest, NullOrEmptyIndexOfAndRemoveAt)
{
    std::shared_ptr<std::vector<int>> absent;
    std::vector<std::shared_ptr<int>> oneNull = {nullptr};
    EXPECT_TRUE(LinqExtensions::IsNullOrEmpty(absent));
    EXPECT_TRUE(LinqExtensions::IsNullOrEmpty(std::vector<int>{}));
    // A null element still counts as an element; only a null container or one of size zero is
    // empty.
    EXPECT_FALSE(LinqExtensions::IsNullOrEmpty(oneNull));
    // The first match wins, so the second 7 at index 2 is not reported.
    EXPECT_EQ(ArrayUtils::IndexOf(std::vector<int>{5, 7, 7}, 7), 1);
    EXPECT_EQ(ArrayUtils::IndexOf(std::vector<int>{5, 7, 7}, 9), -1);
    std::vector<int> arr = {1, 2, 3};
    ArrayUtils::RemoveAt(arr, 1);
    EXPECT_EQ(arr, (std::vector<int>{1, 3}));
    // The array has shrunk to two elements, which makes index 2 one past the end.
    EXPECT_THROW(ArrayUtils::RemoveAt(arr, 2), std::out_of_range);
}
