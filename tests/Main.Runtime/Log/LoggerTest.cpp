// Logger entries: the golden text per level, the two-line form, the printing switch, the generic
// twins, and the framework's helpers.
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Log/ZarnLocalizationHelper.h"
#include "Main.Runtime/Log/ZarnLogHelper.h"
#include "Platform/Core/Log.h"
#include "Platform/Framework/GameFrameworkException.h"
#include "Platform/Framework/GameFrameworkLog.h"

#include <gtest/gtest.h>

#include <thread>

using Main::Runtime::Logger;
using Platform::Core::LogCapture;
using Platform::Core::LogType;

namespace {

// An empty type that lends only its name. The generic twins print that name without the unnamed
// namespace around it, so renaming the class breaks the golden text of the twin's test.
class ProcedureLoadAssembly
{
};

// The constant stops right after the "#" of the second colour tag, so each golden text goes on
// with six hex digits and the ">", as in kTag + "bebebe>".
const std::string kTag = "<color=#1E90FF><b>[ZARN] \u25BA </b></color><color=#";

// The entry's text up to the stack listing.
std::string headOf(const std::string& entry)
{
    // Without a listing, find gives npos and substr then returns the whole entry. The one helper
    // therefore serves the plain levels as well as those that list the stack.
    return entry.substr(0, entry.find("\n["));
}

} // namespace

TEST(LoggerTest, EachLevelWritesItsGoldenEntryToItsSink)
{
    struct Case
    {
        void (*Call)(const std::string&, bool);
        LogType Sink;
        std::string Golden;
    };
    // Five levels share three sinks: Debug and Info both go to Log, Error and Fatal both to Error.
    // Only the label and the colour tell the levels of one sink apart.
    const std::vector<Case> cases = {
        {&Logger::Debug, LogType::Log, kTag + "bebebe><b>[DEBUG] \u25BA </b> hello</color>"},
        {&Logger::Info, LogType::Log, kTag + "ffffff><b>[INFO] \u25BA </b> hello</color>"},
        {&Logger::Warning, LogType::Warning, kTag + "ffff00><b>[WARNING] \u25BA </b> hello</color>"},
        {&Logger::Error, LogType::Error, kTag + "ff4500><b>[ERROR] \u25BA </b> hello</color>"},
        {&Logger::Fatal, LogType::Error, kTag + "ee82ee><b>[FATAL] \u25BA </b> hello</color>"},
    };
    for (const auto& c : cases) {
        // A capture for each round starts empty, so the size check means one entry per call and
        // not a running total.
        LogCapture capture;
        // The blanks around the message are there to be trimmed: "  hello " must come out as "
        // hello", whose one blank belongs to the level tag.
        c.Call("  hello ", true);
        auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1u) << c.Golden;
        EXPECT_EQ(entries[0].Type, c.Sink);
        EXPECT_EQ(headOf(entries[0].Message), c.Golden);
        if (c.Sink == LogType::Log) {
            EXPECT_EQ(entries[0].Message, c.Golden) << "plain levels carry no stack listing";
        }
    }
}

TEST(LoggerTest, SeriousLevelsListTheStackAsBracketedFrames)
{
    LogCapture capture;
    Logger::Error("x", true);
    const std::string message = capture.Entries().at(0).Message;
    // A line feed followed by "[" marks where the listing starts, the same mark that headOf cuts
    // at.
    size_t listing = message.find("\n[");
    ASSERT_NE(listing, std::string::npos) << message;
    EXPECT_NE(message.find("Main.Runtime.Logger::"), std::string::npos) << message;
    EXPECT_EQ(message.back(), '\n');
}

TEST(LoggerTest, TwoLineMessageGetsASecondColourTagInTheSameColour)
{
    // The split is at the first line feed only. "first line" stays in the first tag; the rest, "
    // second\nthird  \r\n", is trimmed at both ends and goes into the second tag as
    // "second\nthird", keeping its inner line feed.
    EXPECT_EQ(Logger::FormatEntry(Logger::LogLevel::ERROR, "first line\n  second\nthird  \r\n"),
              kTag + "ff4500><b>[ERROR] \u25BA </b> first line</color><color=#ff4500>second\nthird</color>");
    // No line feed: no second tag; a trailing line feed: an empty second tag; CR is trimmed.
    EXPECT_EQ(Logger::FormatEntry(Logger::LogLevel::INFO, "one"), kTag + "ffffff><b>[INFO] \u25BA </b> one</color>");
    EXPECT_EQ(Logger::FormatEntry(Logger::LogLevel::INFO, "one\n"),
              kTag + "ffffff><b>[INFO] \u25BA </b> one</color><color=#ffffff></color>");
    EXPECT_EQ(Logger::FormatEntry(Logger::LogLevel::INFO, "one\r\ntwo"),
              kTag + "ffffff><b>[INFO] \u25BA </b> one</color><color=#ffffff>two</color>");
}

TEST(LoggerTest, SwitchOffAndAssertPrintNothing)
{
    LogCapture capture;
    Logger::Debug("a", false);
    Logger::Info("a", false);
    Logger::Warning("a", false);
    Logger::Error("a", false);
    Logger::Fatal("a", false);
    Logger::Warning<ProcedureLoadAssembly>("a", false);
    // Here the flag is the asserted condition, not the printing switch: a condition that holds
    // prints nothing. ColorInfo takes no switch in this call and must leave the capture empty too.
    Logger::Assert("a", true);
    Logger::Assert<ProcedureLoadAssembly>("a", true);
    Logger::ColorInfo(0x5F9EA0, "a");
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(LoggerTest, GenericTwinPrefixesTheShortTypeName)
{
    LogCapture capture;
    Logger::Warning<ProcedureLoadAssembly>("x", true);
    EXPECT_EQ(headOf(capture.Entries().at(0).Message),
              kTag + "ffff00><b>[WARNING] \u25BA </b> ProcedureLoadAssembly:x</color>");
    // The template arguments have to be dropped before the last "::" is looked for. Cutting at the
    // last "::" of the whole name would leave "Bar>" instead of "SingletonMono".
    EXPECT_EQ(Main::Runtime::ShortTypeName("Main::Runtime::SingletonMono<Foo::Bar>"), "SingletonMono");
    EXPECT_EQ(Main::Runtime::ShortTypeName("LifeEngine"), "LifeEngine");
}

TEST(LoggerTest, GetColorPadsToSixLowerCaseDigits)
{
    // Without the padding 0x00FF00 would come out as "ff00", which is no six-digit colour.
    EXPECT_EQ(Logger::GetColor(0x00FF00), "00ff00");
    EXPECT_EQ(Logger::GetColor(0xBEBEBE), "bebebe");
    EXPECT_EQ(Logger::GetColor(0), "000000");
}

TEST(LoggerTest, DebugArrayListsNonNullElements)
{
    LogCapture capture;
    // The null in the middle is left out, and each element that remains ends in a line feed.
    // FormatEntry splits at the first of these, so the 1 lands in the first colour tag and "b" in
    // the second.
    Logger::DebugArray(Platform::Core::Object(Platform::Core::MakeList(1, Platform::Core::Object(), "b")));
    EXPECT_EQ(capture.Entries().at(0).Message,
              Logger::FormatEntry(Logger::LogLevel::DEBUG, Platform::Core::Object(1).DebugString() + "\n" +
                                                               Platform::Core::Object("b").DebugString() + "\n"));
}

TEST(LoggerTest, EntriesFromSeveralThreadsStayWhole)
{
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value, because the loop changes t while the threads
        // already run.
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                Logger::Info("thread " + std::to_string(t) + " line " + std::to_string(i), true);
            }
        });
    }
    for (auto& th : threads) {
        // All writers must have ended before the entries are read; then 4 threads with 200 lines
        // each give exactly 800.
        th.join();
    }
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 800u);
    for (const auto& e : entries) {
        EXPECT_EQ(e.Message.rfind(kTag + "ffffff><b>[INFO] \u25BA </b> thread ", 0), 0u) << e.Message;
        size_t start = e.Message.find("</b> ") + 5;
        std::string text = e.Message.substr(start, e.Message.size() - 8 - start);
        EXPECT_EQ(e.Message, Logger::FormatEntry(Logger::LogLevel::INFO, text));
    }
}

TEST(ZarnLogHelperTest, FrameworkLevelsPrintWithTheSwitchOn)
{
    using Main::Runtime::GameFrameworkLogLevel;
    Main::Runtime::ZarnLogHelper helper;
    LogCapture capture;
    helper.Log(GameFrameworkLogLevel::Info, Platform::Core::Object(42));
    helper.Log(GameFrameworkLogLevel::Error, Platform::Core::Object("bad"));
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Message, Logger::FormatEntry(Logger::LogLevel::INFO, "42"));
    EXPECT_EQ(entries[1].Type, LogType::Error);
    try {
        // The value 9 has to be cast in because it is meant to be no known level. The helper then
        // throws, and the message to be logged becomes the exception's text.
        helper.Log(static_cast<GameFrameworkLogLevel>(9), Platform::Core::Object("the message"));
        ADD_FAILURE() << "an unknown level was accepted";
    } catch (const Platform::Framework::GameFrameworkException& e) {
        EXPECT_EQ(std::string(e.what()), "the message");
    }
}

TEST(ZarnLogHelperTest, InstalledItCarriesTheFrameworksOwnLines)
{
    auto helper = std::make_shared<Main::Runtime::ZarnLogHelper>();
    // The helper is shared by the whole process. The previous one is kept and put back below, or
    // later tests would log through this one.
    auto previous = Platform::Framework::GameFrameworkLog::SetLogHelper(helper);
    LogCapture capture;
    Platform::Framework::GameFrameworkLog::Warning("UI form 'x' is not available.");
    Platform::Framework::GameFrameworkLog::Debug("d");
    Platform::Framework::GameFrameworkLog::SetLogHelper(previous);
    Platform::Framework::GameFrameworkLog::Error("after");
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Type, LogType::Warning);
    // Searching backwards from position 0 is a starts-with test. A warning may carry a stack
    // listing after its entry, while the debug line below is compared whole.
    EXPECT_EQ(
        entries[0].Message.rfind(Logger::FormatEntry(Logger::LogLevel::WARNING, "UI form 'x' is not available."), 0),
        0u)
        << entries[0].Message;
    EXPECT_EQ(entries[1].Message, Logger::FormatEntry(Logger::LogLevel::DEBUG, "d"));
    // Without the helper the line goes to the engine's sink as it is.
    EXPECT_EQ(entries[2].Message, "after");
    EXPECT_EQ(entries[2].Type, LogType::Error);
}

TEST(ZarnLocalizationHelperTest, ParseDataAddsTheCurrentLanguagesPairs)
{
    using Platform::Framework::Language;
    Main::Runtime::ZarnLocalizationHelper helper;
    const std::string text = R"({"English": {"k1": "v1", "k2": "v2"}})";

    Platform::Framework::LocalizationManager english;
    english.SetLanguage(Language::English);
    EXPECT_TRUE(helper.ParseData(english, text, {}));
    EXPECT_EQ(english.Count(), 2u);
    EXPECT_EQ(english.GetRawString("k2"), "v2");

    Platform::Framework::LocalizationManager chinese;
    chinese.SetLanguage(Language::ChineseSimplified);
    // The text is well formed but has no section for this manager's language, and that counts as a
    // failure, not as a success with no pairs.
    EXPECT_FALSE(helper.ParseData(chinese, text, {}));
    EXPECT_EQ(chinese.Count(), 0u);

    // Four kinds of bad text: no JSON, an array as root, an unknown language name, and a number
    // where a string belongs. Each gets its own manager, so the count shows that nothing was
    // added.
    for (const char* bad : {"not json", "[1]", R"({"Klingon": {"a": "b"}})", R"({"English": {"a": 1}})"}) {
        Platform::Framework::LocalizationManager m;
        EXPECT_FALSE(helper.ParseData(m, bad, {})) << bad;
        EXPECT_EQ(m.Count(), 0u) << bad;
    }
}
