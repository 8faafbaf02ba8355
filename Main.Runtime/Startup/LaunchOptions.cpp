// Command-line parsing with CLI11.
#include "Main.Runtime/Startup/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <sstream>

namespace Main::Runtime {

ParseResult ParseLaunchOptions(const std::vector<std::string>& args)
{
    ParseResult result;
    CLI::App app{"quorvale: run an escort agency in a martial-arts world", "quorvale"};
    int64_t frames = 0;
    uint64_t seed = 0;
    app.add_flag("--headless", result.Options.Headless, "Run without a window, at a fixed frame time of 1/60 s");
    auto* framesOpt =
        app.add_option("--frames", frames, "Run this many frames, then exit")
            ->check(CLI::Validator(
                [](std::string& value) {
                    return value.empty() || value.front() == '-' ? std::string("must be 0 or more") : std::string();
                },
                "N", "frame count"));
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the game's random source (a reproducible run)");
    app.add_option("--data-dir", result.Options.DataDir,
                   "Folder for the settings store, downloads and caches (default: $XDG_DATA_HOME/quorvale)");

    app.add_option("--script", result.Options.Script,
                   "Play a UI script of steps (click, type, key, wait, expect-text, screenshot) and exit when done")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", result.Options.ScreenshotDir,
                   "Draw through the software renderer and write screenshots (PNG) into this folder");

    // CLI11 wants the arguments without the program name, last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        int code = app.exit(e, out, err);
        // Help exits 0; every usage error exits 2, the usual code for a bad command line.
        result.ExitCode = code == 0 ? 0 : 2;
        result.Message = out.str() + err.str();
        return result;
    }
    if (*framesOpt) {
        result.Options.Frames = frames;
    }
    if (*seedOpt) {
        result.Options.Seed = seed;
    }
    return result;
}

} // namespace Main::Runtime
