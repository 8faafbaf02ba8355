// The command line of `quorvale`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Main::Runtime {

struct LaunchOptions
{
    bool Headless = false;
    // Frames to run before exiting; none: run until the game quits.
    std::optional<int64_t> Frames;
    // Seed of the game's random source; none: seeded from the clock.
    std::optional<uint64_t> Seed;
    // Read-write data folder; empty: the default ($XDG_DATA_HOME/quorvale).
    std::string DataDir;
    // A UI script to play (see Platform/UI/Script/ScriptRunner.h); empty: none.
    std::string Script;
    // Folder for screenshots (the script's, and the last frame's); set: headless runs draw
    // through the software renderer.
    std::string ScreenshotDir;
    // Bring the installation up to date from the resource server before the game starts; off:
    // the packaged installation as it is, without the network.
    bool Updatable = false;
    // Leave the launcher's procedures unstarted: UI demonstrations that open their own forms.
    bool NoLauncher = false;
    // Start a new game, or continue the last saved one, without the menus (automation, tests);
    // --frames then counts the frames of the running game.
    bool NewGame = false;
    bool Continue = false;
    // Save the game at the end of the run (with --new-game or --continue).
    bool Save = false;
    // Play the started game headless until this many month ends have passed, answering its
    // dialogues and battles by itself; none: the game runs as --frames says.
    std::optional<int32_t> Months;
};

// The most months one headless run may be asked to play (a century of game time).
constexpr int32_t kMaxMonths = 1200;

struct ParseResult
{
    LaunchOptions Options;
    // Set when the program should exit at once (help, a bad option): the code and what to print.
    std::optional<int> ExitCode;
    std::string Message;
};

ParseResult ParseLaunchOptions(const std::vector<std::string>& args);

} // namespace Main::Runtime
