// Command-line parsing with CLI11.
#include "Main.Runtime/Startup/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>
#include <sstream>

namespace Main::Runtime {

namespace {

// Plain decimal digits only, in range for T: CLI11's own conversion lets a sign wrap an unsigned
// seed ("-1" became 18446744073709551615) and lets numbers past the range through.
template <typename T> std::string checkWhole(const std::string& value)
{
    T parsed{};
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, parsed);
    // The empty test comes first because front() needs a character. The first-digit test rejects
    // "-1", which from_chars accepts for signed types. "12x" parses but stops before the end, and
    // "9999999999" as int32_t sets ec to out of range.
    if (value.empty() || value.front() < '0' || value.front() > '9' || ec != std::errc() || ptr != end) {
        return "must be a whole number from 0 to " + std::to_string(std::numeric_limits<T>::max());
    }
    // CLI11 takes an empty string from a validator as success and any other text as the error
    // message.
    return {};
}

// Ignores the conversion result, so the text must already have passed checkWhole for the same T;
// otherwise unreadable text would quietly become 0.
template <typename T> T wholeNumber(const std::string& value)
{
    T parsed{};
    std::from_chars(value.data(), value.data() + value.size(), parsed);
    return parsed;
}

// 1 to kMaxMonths: a run of no months would end before it started.
std::string checkMonths(const std::string& value)
{
    // The order matters: the conversion is reached only once the text is known to be an int32_t.
    // The search for a character other than '0' rejects "0" and "000", while "0012" passes as 12.
    // "1200" is accepted and "1201" is not.
    if (!checkWhole<int32_t>(value).empty() || value.find_first_not_of('0') == std::string::npos ||
        wholeNumber<int32_t>(value) > kMaxMonths) {
        return "must be a whole number from 1 to " + std::to_string(kMaxMonths);
    }
    return {};
}

} // namespace

// Parsing goes in three stages: CLI11 checks each option's text, the rules that join several
// options are tested by hand, and only then are the numbers converted. An unset ExitCode tells the
// caller to go on and run.
ParseResult ParseLaunchOptions(const std::vector<std::string>& args)
{
    ParseResult result;
    CLI::App app{"quorvale: run an escort agency in a martial-arts world", "quorvale"};
    // CLI11 keeps references to these strings and fills them during parse, so they must stay in
    // scope until then. Holding text leaves the number conversion to wholeNumber.
    std::string frames;
    std::string seed;
    std::string months;
    app.add_flag("--headless", result.Options.Headless, "Run without a window, at a fixed frame time of 1/60 s");
    // The option pointer is kept to ask after parsing whether the option was given.
    auto* framesOpt = app.add_option("--frames", frames, "Run this many frames, then exit")
                          ->check(CLI::Validator(checkWhole<int64_t>, "N", "frame count"));
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the game's random source (a reproducible run)")
                        ->check(CLI::Validator(checkWhole<uint64_t>, "S", "seed"));
    app.add_option("--data-dir", result.Options.DataDir,
                   "Folder for the settings store, downloads and caches (default: $XDG_DATA_HOME/quorvale)");

    app.add_option("--script", result.Options.Script,
                   "Play a UI script of steps (click, type, key, wait, expect-text, screenshot) and exit when done")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", result.Options.ScreenshotDir,
                   "Draw through the software renderer and write screenshots (PNG) into this folder");
    app.add_flag("--updatable", result.Options.Updatable,
                 "Update the installation from the resource server of Settings/ZarnGlobalSettings.json first");
    app.add_flag("--no-launcher", result.Options.NoLauncher,
                 "Do not start the launcher (UI demonstration scripts that open their own forms)");

    auto* newGame = app.add_flag("--new-game", result.Options.NewGame,
                                 "Start a new game in the first empty slot, without the menus");
    auto* continueGame =
        app.add_flag("--continue", result.Options.Continue, "Continue the game saved last, without the menus");
    // Excluding one way is enough: CLI11 makes the exclusion mutual, so the order on the command
    // line does not matter.
    newGame->excludes(continueGame);
    app.add_flag("--save", result.Options.Save, "Save the game when the run ends (with --new-game or --continue)");
    auto* monthsOpt =
        app.add_option("--months", months,
                       "Play the started game until N month ends have passed, answering its dialogues and battles "
                       "(with --headless and --new-game or --continue)")
            ->check(CLI::Validator(checkMonths, "N", "month count"));
    monthsOpt->excludes(framesOpt);

    // CLI11 wants the arguments without the program name, last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        // Help arrives as a ParseError as well. exit writes its text to the two streams given
        // here, not to the console, and returns the code that tells help from an error.
        int code = app.exit(e, out, err);
        // Help exits 0; every usage error exits 2, the usual code for a bad command line.
        result.ExitCode = code == 0 ? 0 : 2;
        result.Message = out.str() + err.str();
        return result;
    }
    // An either-or condition: CLI11's needs() would demand every option named, so the test is made
    // here.
    if (result.Options.Save && !result.Options.NewGame && !result.Options.Continue) {
        result.ExitCode = 2;
        result.Message = "--save needs --new-game or --continue\nRun with --help for more information.\n";
        return result;
    }
    // The option converts to true when it was given. "--months 12 --headless --continue" passes;
    // leaving out either of the last two is a usage error.
    if (*monthsOpt && (!result.Options.Headless || (!result.Options.NewGame && !result.Options.Continue))) {
        result.ExitCode = 2;
        result.Message =
            "--months needs --headless and --new-game or --continue\nRun with --help for more information.\n";
        return result;
    }
    if (*monthsOpt) {
        result.Options.Months = wholeNumber<int32_t>(months);
    }
    // Assigned only when given, so "--frames 0" stores a 0 while leaving the option out stores no
    // value. The same holds for the seed.
    if (*framesOpt) {
        result.Options.Frames = wholeNumber<int64_t>(frames);
    }
    if (*seedOpt) {
        result.Options.Seed = wholeNumber<uint64_t>(seed);
    }
    return result;
}

} // namespace Main::Runtime
