// The command line of quorvale.
#include "Main.Runtime/Startup/LaunchOptions.h"

#include <gtest/gtest.h>

using Main::Runtime::ParseLaunchOptions;

namespace {

TEST(LaunchOptions, ReadsEveryOption)
{
    auto r = ParseLaunchOptions({"--headless", "--frames", "600", "--seed", "42", "--data-dir", "/tmp/q"});
    ASSERT_FALSE(r.ExitCode.has_value()) << r.Message;
    EXPECT_TRUE(r.Options.Headless);
    EXPECT_EQ(r.Options.Frames, 600);
    EXPECT_EQ(r.Options.Seed, 42u);
    EXPECT_EQ(r.Options.DataDir, "/tmp/q");
}

TEST(LaunchOptions, ScriptMustExistAndScreenshotsTakeAFolder)
{
    auto r = ParseLaunchOptions({"--headless", "--script", __FILE__, "--screenshot", "/tmp/shots"});
    ASSERT_FALSE(r.ExitCode.has_value()) << r.Message;
    EXPECT_EQ(r.Options.Script, __FILE__);
    EXPECT_EQ(r.Options.ScreenshotDir, "/tmp/shots");
    auto missing = ParseLaunchOptions({"--script", "/nonexistent/play.txt"});
    ASSERT_TRUE(missing.ExitCode.has_value());
    EXPECT_EQ(*missing.ExitCode, 2);
    EXPECT_NE(missing.Message.find("/nonexistent/play.txt"), std::string::npos) << missing.Message;
}

TEST(LaunchOptions, DefaultsLeaveEverythingUnset)
{
    auto r = ParseLaunchOptions({});
    ASSERT_FALSE(r.ExitCode.has_value());
    EXPECT_FALSE(r.Options.Headless);
    EXPECT_FALSE(r.Options.Frames.has_value());
    EXPECT_FALSE(r.Options.Seed.has_value());
    EXPECT_TRUE(r.Options.DataDir.empty());
}

TEST(LaunchOptions, BadCommandLinesExitTwoWithAMessage)
{
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--frames", "x"}, {"--frames", "-1"}, {"--seed"}, {"--unknown"}, {"stray"}}) {
        auto r = ParseLaunchOptions(args);
        ASSERT_TRUE(r.ExitCode.has_value()) << args[0];
        EXPECT_EQ(*r.ExitCode, 2) << args[0];
        EXPECT_FALSE(r.Message.empty());
    }
    auto help = ParseLaunchOptions({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Message.find("--data-dir"), std::string::npos);
}

} // namespace
