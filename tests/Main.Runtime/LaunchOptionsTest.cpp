// The command line of quorvale.
#include "Main.Runtime/Startup/LaunchOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Main::Runtime::ParseLaunchOptions;

namespace {

TEST(LaunchOptions, ReadsEveryOption)
{
    auto r = ParseLaunchOptions(
        {"--headless", "--frames", "600", "--seed", "42", "--data-dir", "/tmp/q", "--updatable", "--no-launcher"});
    ASSERT_FALSE(r.ExitCode.has_value()) << r.Message;
    EXPECT_TRUE(r.Options.Headless);
    EXPECT_EQ(r.Options.Frames, 600);
    EXPECT_EQ(r.Options.Seed, 42u);
    EXPECT_EQ(r.Options.DataDir, "/tmp/q");
    EXPECT_TRUE(r.Options.Updatable);
    EXPECT_TRUE(r.Options.NoLauncher);
}

TEST(LaunchOptions, ScriptMustExistAndScreenshotsTakeAFolder)
{
    const std::string script = (std::filesystem::temp_directory_path() / "quorvale-launch-options.play").string();
    // The stream is a temporary and closes at the end of this statement, so the script is complete
    // on disk before the parser looks for it.
    std::ofstream(script) << "quit\n";
    auto r = ParseLaunchOptions({"--headless", "--script", script, "--screenshot", "/tmp/shots"});
    // Removed only after parsing, because the file has to exist at that moment. Doing it before
    // the assertions keeps a failure from leaving it behind.
    std::filesystem::remove(script);
    ASSERT_FALSE(r.ExitCode.has_value()) << r.Message;
    EXPECT_EQ(r.Options.Script, script);
    EXPECT_EQ(r.Options.ScreenshotDir, "/tmp/shots");
    // A missing script is caught while parsing, with exit code 2 and the path in the message.
    auto missing = ParseLaunchOptions({"--script", "/nonexistent/play.txt"});
    ASSERT_TRUE(missing.ExitCode.has_value());
    EXPECT_EQ(*missing.ExitCode, 2);
    EXPECT_NE(missing.Message.find("/nonexistent/play.txt"), std::string::npos) << missing.Message;
}

TEST(LaunchOptions, NumbersReachTheEndsOfTheirRanges)
{
    // Both values are the largest that their types hold: frames is a signed 64-bit number and seed
    // an unsigned one, so the seed can go about twice as high.
    auto r = ParseLaunchOptions({"--frames", "9223372036854775807", "--seed", "18446744073709551615"});
    ASSERT_FALSE(r.ExitCode.has_value()) << r.Message;
    EXPECT_EQ(r.Options.Frames, INT64_MAX);
    EXPECT_EQ(r.Options.Seed, UINT64_MAX);
    // Zero is a value in its own right. It must arrive as a set option holding 0 and not be
    // mistaken for an option that was left out.
    auto zero = ParseLaunchOptions({"--frames", "0", "--seed", "0"});
    ASSERT_FALSE(zero.ExitCode.has_value()) << zero.Message;
    EXPECT_EQ(zero.Options.Frames, 0);
    EXPECT_EQ(zero.Options.Seed, 0u);
}

TEST(LaunchOptions, DefaultsLeaveEverythingUnset)
{
    auto r = ParseLaunchOptions({});
    ASSERT_FALSE(r.ExitCode.has_value());
    EXPECT_FALSE(r.Options.Headless);
    // Frames and seed are optionals, so the absence of a value can be told from 0.
    EXPECT_FALSE(r.Options.Frames.has_value());
    EXPECT_FALSE(r.Options.Seed.has_value());
    EXPECT_TRUE(r.Options.DataDir.empty());
    // A fresh start is the packaged installation through the launcher, without the network.
    EXPECT_FALSE(r.Options.Updatable);
    EXPECT_FALSE(r.Options.NoLauncher);
}

TEST(LaunchOptions, BadCommandLinesExitTwoWithAMessage)
{
    // The numbers must be plain decimal digits within range. 9223372036854775808 and
    // 18446744073709551616 are each one above the limit. "+5", " 5" and "12x" are forms that the C
    // conversion functions would accept at least in part, and strtoull would even wrap "-1" to the
    // largest seed.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--frames", "x"},
                                                                  {"--frames", "-1"},
                                                                  {"--frames", "99999999999999999999999"},
                                                                  {"--frames", "9223372036854775808"},
                                                                  {"--frames", "12x"},
                                                                  {"--frames", "+5"},
                                                                  {"--frames", " 5"},
                                                                  {"--seed"},
                                                                  {"--seed", "-1"},
                                                                  {"--seed", "18446744073709551616"},
                                                                  {"--seed", "0x10"},
                                                                  {"--unknown"},
                                                                  {"stray"}}) {
        auto r = ParseLaunchOptions(args);
        // Some cases have a single argument, so the second is added only when it exists.
        const std::string shown = args[0] + (args.size() > 1 ? " " + args[1] : "");
        ASSERT_TRUE(r.ExitCode.has_value()) << shown;
        EXPECT_EQ(*r.ExitCode, 2) << shown;
        EXPECT_FALSE(r.Message.empty());
    }
    auto range = ParseLaunchOptions({"--seed", "-1"});
    EXPECT_NE(range.Message.find("18446744073709551615"), std::string::npos) << range.Message;
    // Help also ends the program and so sets an exit code, but 0. A set ExitCode means "stop
    // here", not necessarily "failed".
    auto help = ParseLaunchOptions({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Message.find("--data-dir"), std::string::npos);
}

TEST(LaunchOptions, MonthsArePlayedByAHeadlessGameAlone)
{
    auto r = ParseLaunchOptions({"--headless", "--seed", "5", "--new-game", "--months", "12"});
    ASSERT_FALSE(r.ExitCode.has_value()) << r.Message;
    EXPECT_EQ(r.Options.Months, 12);
    // 1200 is the last accepted value; 1201 is refused below. This call also shows that --continue
    // serves as well as --new-game.
    auto longest = ParseLaunchOptions({"--headless", "--continue", "--months", "1200"});
    ASSERT_FALSE(longest.ExitCode.has_value()) << longest.Message;
    EXPECT_EQ(longest.Options.Months, 1200);
    EXPECT_FALSE(ParseLaunchOptions({"--headless", "--new-game"}).Options.Months.has_value());

    struct Case
    {
        std::vector<std::string> Args;
        std::string Said;
    };
    // The range cases give --headless and --new-game, so only the number can be at fault. "00"
    // shows that the value counts and not its spelling. The later cases use a valid number and
    // break one rule about the other options: --frames together with --months, no --headless, or
    // no game to play.
    for (const auto& c : std::vector<Case>{
             {{"--headless", "--new-game", "--months", "0"}, "from 1 to 1200"},
             {{"--headless", "--new-game", "--months", "00"}, "from 1 to 1200"},
             {{"--headless", "--new-game", "--months", "1201"}, "from 1 to 1200"},
             {{"--headless", "--new-game", "--months", "-2"}, "from 1 to 1200"},
             {{"--headless", "--new-game", "--months", "2", "--frames", "100"}, "excludes"},
             {{"--new-game", "--months", "2"}, "needs --headless"},
             {{"--headless", "--months", "2"}, "needs --headless and --new-game or --continue"},
         }) {
        auto bad = ParseLaunchOptions(c.Args);
        std::string shown;
        for (const auto& arg : c.Args) {
            shown += arg + " ";
        }
        ASSERT_TRUE(bad.ExitCode.has_value()) << shown;
        EXPECT_EQ(*bad.ExitCode, 2) << shown;
        // Exit code 2 is common to all of these, so the message is what shows that the intended
        // rule refused the line.
        EXPECT_NE(bad.Message.find(c.Said), std::string::npos) << shown << ": " << bad.Message;
    }
}

} // namespace
