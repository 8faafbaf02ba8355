// quorvale: the game's executable. Parses the command line, prepares the data folders and the
// random source, loads the built-in assemblies, opens the window (or draws in software for
// headless screenshots), plays a UI script when asked, and runs the frame loop.
#include "App/BuiltInAssemblies.h"
#include "App/LauncherRoot.h"
#include "HotfixGamePlay/Battle/HeadlessBattleView.h"
#include "HotfixGamePlay/Procedure/HeadlessGame.h"
#include "HotfixGamePlay/Procedure/HeadlessYear.h"
#include "Main.Runtime/Procedure/LauncherProcedures.h"
#include "Main.Runtime/Startup/LaunchOptions.h"
#include "Main.Runtime/WebRequest/ZarnWebRequestAgentHelper.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Application.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Render/SoftwareRenderer.h"
#include "Platform/Engine/Screen.h"
#include "Platform/Engine/Window/GameWindow.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"
#include "Platform/UI/Script/ScriptRunner.h"
#include "Platform/UI/Text/FontLibrary.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/UIRuntime.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Platform::UI::UIRuntime;

// The sheet of rich-text labels' inline sprites, under the installation's data folder.
constexpr const char* kTextSpriteSheet = "BaseAssets/UI/Sprites/TextSprites.png";

// Drops the renderer before what it draws into goes (the window, SDL).
struct RendererReset
{
    ~RendererReset() { UIRuntime::SetRenderer(nullptr); }
};

bool scriptTakesScreenshots(const Platform::UI::ScriptRunner& script)
{
    for (const auto& step : script.steps()) {
        if (step.Command == "screenshot") {
            return true;
        }
    }
    return false;
}

int run(const Main::Runtime::LaunchOptions& options)
{
    using Platform::Core::AppPaths;
    if (!options.DataDir.empty()) {
        AppPaths::SetReadWriteDataDir(std::filesystem::absolute(options.DataDir));
    }
    std::error_code ec;
    std::filesystem::create_directories(AppPaths::ReadWriteDataDir(), ec);
    if (ec) {
        std::fprintf(stderr, "quorvale: cannot create the data folder %s: %s\n",
                     AppPaths::ReadWriteDataDir().string().c_str(), ec.message().c_str());
        return 1;
    }
    if (options.Seed) {
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(*options.Seed));
    }

    // The script is read before anything starts, so a bad one fails at once.
    std::optional<Platform::UI::ScriptRunner> script;
    if (!options.Script.empty()) {
        try {
            script.emplace(Platform::UI::ScriptRunner::Load(options.Script));
        } catch (const Platform::UI::ScriptError& e) {
            std::fprintf(stderr, "quorvale: %s\n", e.what());
            return 1;
        }
    }

    using Platform::Engine::Screen;
    std::unique_ptr<Platform::Engine::GameWindow> window;
    std::shared_ptr<Platform::Engine::IRenderer> renderer;
    RendererReset rendererReset; // declared after the window: runs before it closes
    if (!options.Headless) {
        try {
            window = std::make_unique<Platform::Engine::GameWindow>("Quorvale", Screen::kDefaultWidth,
                                                                    Screen::kDefaultHeight);
        } catch (const Platform::Engine::WindowError& e) {
            std::fprintf(stderr, "quorvale: %s\n", e.what());
            return 1;
        }
        renderer = window->renderer();
    } else if (!options.ScreenshotDir.empty() || (script && scriptTakesScreenshots(*script))) {
        renderer = std::make_shared<Platform::Engine::SoftwareRenderer>(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    Main::Runtime::LauncherRoot::StartEngine();
    if (auto web = Platform::Framework::FrameworkComponents::Get<Platform::Framework::WebRequestComponent>()) {
        // Our servers' reply convention and request headers from the callers' user data.
        Main::Runtime::ZarnWebRequestAgentHelper::Install(*web);
    }
    auto settingComponent = Platform::Framework::FrameworkComponents::Get<Platform::Framework::SettingComponent>();
    if (!settingComponent || settingComponent->Settings() == nullptr) {
        // Its own error (a second running copy holding the store, an unusable folder) is logged.
        std::fprintf(stderr, "quorvale: the settings store in %s could not be opened\n",
                     AppPaths::ReadWriteDataDir().string().c_str());
        Platform::Engine::Engine::Shutdown();
        return 1;
    }
    // The inline sprites of rich-text labels ("<sprite=0>" before a label that offers a rewarded video).
    Platform::UI::Text::SetDefaultSpriteAsset(kTextSpriteSheet);
    auto& fonts = Platform::UI::FontLibrary::Instance();
    fonts.SetFontPath(settingComponent->Settings()->GetString(Platform::UI::FontLibrary::kFontPathSetting,
                                                              Platform::UI::FontLibrary::kDefaultFontPath));
    if (renderer) {
        // Drawing needs the font; headless runs without pictures lay text out without it.
        try {
            fonts.Require();
        } catch (const Platform::UI::FontError& e) {
            std::fprintf(stderr, "quorvale: %s\n", e.what());
            Platform::Engine::Engine::Shutdown();
            return 1;
        }
        UIRuntime::SetRenderer(renderer);
        UIRuntime::Ensure();
    }
    if (!options.ScreenshotDir.empty()) {
        std::error_code dirError;
        std::filesystem::create_directories(options.ScreenshotDir, dirError);
        if (dirError) {
            std::fprintf(stderr, "quorvale: cannot create the screenshot folder %s: %s\n",
                         options.ScreenshotDir.c_str(), dirError.message().c_str());
            Platform::Engine::Engine::Shutdown();
            return 1;
        }
    }
    if (auto resources = Platform::Framework::FrameworkComponents::Get<Platform::Framework::ResourceComponent>()) {
        resources->Manager().SetResourceMode(options.Updatable ? Platform::Framework::ResourceMode::Updatable
                                                               : Platform::Framework::ResourceMode::Package);
    }
    // The launcher's road: the root form, the packaged start or the update, then the hand-over.
    // A game started from the command line takes its own menu-less road over the packaged
    // installation instead.
    const bool startsGame = options.NewGame || options.Continue;
    if (!options.NoLauncher && !startsGame) {
        Main::Runtime::Procedure::LauncherProcedures::Start();
    }
    if (script) {
        script->Start(options.ScreenshotDir);
    }

    using HotfixGamePlay::Procedure::HeadlessGame;
    using HotfixGamePlay::Procedure::HeadlessYear;
    // Made before the game starts, so that the errors of the start count against the months too.
    std::unique_ptr<HeadlessYear> year;
    bool battleStandIn = false;
    if (startsGame && options.Months) {
        year = std::make_unique<HeadlessYear>(*options.Months);
    }
    if (startsGame) {
        HeadlessGame::Begin(options.NewGame ? HeadlessGame::StartMode::NewGame : HeadlessGame::StartMode::Continue,
                            Main::Runtime::BuiltInAssemblies());
        // The start takes some frames (the tables load); --frames counts those of the game.
        while (!Platform::Engine::Application::quitRequested() && !HeadlessGame::Ready() &&
               HeadlessGame::Failure().empty()) {
            if (window) {
                window->PumpEvents();
            }
            Platform::Engine::Engine::StepFrame();
        }
        if (!HeadlessGame::Ready()) {
            std::fprintf(stderr, "quorvale: the game did not start: %s\n",
                         HeadlessGame::Failure().empty() ? "the run was closed" : HeadlessGame::Failure().c_str());
            Platform::Engine::Engine::Shutdown();
            return 1;
        }
        std::printf("game ready: %s\n", HeadlessGame::Describe().value_or("").c_str());
        std::fflush(stdout);
        // A seeded new game puts an agency on the roads, so two runs of one seed can be compared. A
        // script plays the game it starts itself: its seed only fixes the game's random draws.
        if (options.NewGame && options.Seed && !script) {
            HeadlessGame::StageSeededMonth(3, 9);
            // Nobody watches the battles of a seeded run without a script: the battle view's
            // stand-in fights them as the view would, so the clock doesn't wait for a click.
            if (!script && !year) {
                HotfixGamePlay::Battle::HeadlessBattleView::Install();
                battleStandIn = true;
            }
        }
        if (options.TradeShop) {
            const std::string refused = HeadlessGame::OpenTrade(*options.TradeShop, options.TradeSell);
            if (!refused.empty()) {
                std::fprintf(stderr, "quorvale: --trade: %s\n", refused.c_str());
                Platform::Engine::Engine::Shutdown();
                return 1;
            }
        }
    }

    int64_t frames = 0;
    if (year && !year->Begin()) {
        std::fprintf(stderr, "quorvale: the months cannot be played: no game is running\n");
        Platform::Engine::Engine::Shutdown();
        return 1;
    }
    // A run of months ends when they have passed, or at the frame ceiling when the game is stuck.
    while (!Platform::Engine::Application::quitRequested() &&
           (year ? !year->Finished() && !year->Stuck() : !options.Frames || frames < *options.Frames)) {
        if (window) {
            window->PumpEvents();
        }
        Platform::Engine::Engine::StepFrame();
        ++frames;
        if (year) {
            year->AfterFrame();
        }
    }

    int exitCode = 0;
    if (startsGame) {
        std::printf("game state: %s\n", HeadlessGame::Digest().value_or("").c_str());
    }
    if (battleStandIn) {
        HotfixGamePlay::Battle::HeadlessBattleView::Uninstall();
    }
    if (year) {
        std::printf("months played: %s\n", year->Summary().c_str());
        auto faults = year->Faults();
        if (!year->Finished() && !year->Stuck()) {
            faults.push_back("the run was closed after " + std::to_string(year->MonthsPassed()) + " of " +
                             std::to_string(*options.Months) + " months");
        }
        for (const auto& fault : faults) {
            std::fprintf(stderr, "quorvale: %s\n", fault.c_str());
        }
        if (!faults.empty()) {
            exitCode = 1;
        }
    }
    if (startsGame && options.Save) {
        if (HeadlessGame::SaveAndWait()) {
            std::printf("game saved: %s\n", HeadlessGame::Describe().value_or("").c_str());
        } else {
            std::fprintf(stderr, "quorvale: the game could not be saved (see the log)\n");
            exitCode = 1;
        }
    }
    if (script) {
        script->CollectFailures();
        if (!script->failed() && !script->finished()) {
            std::fprintf(stderr, "quorvale: script %s: the run ended after %lld frames, before its last step\n",
                         options.Script.c_str(), static_cast<long long>(frames));
            exitCode = 1;
        }
        for (const auto& failure : script->failures()) {
            std::fprintf(stderr, "quorvale: script %s\n", failure.c_str());
        }
        if (script->failed()) {
            exitCode = 1;
        }
        script->Stop();
    }
    if (renderer && !options.ScreenshotDir.empty() && frames > 0) {
        const auto file = std::filesystem::path(options.ScreenshotDir) / "last-frame.png";
        try {
            renderer->SaveScreenshot(file);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "quorvale: %s\n", e.what());
            exitCode = 1;
        }
    }
    Platform::Engine::Engine::Shutdown();
    year.reset();
    return exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = Main::Runtime::ParseLaunchOptions(args);
    if (parsed.ExitCode) {
        std::fputs(parsed.Message.c_str(), *parsed.ExitCode == 0 ? stdout : stderr);
        return *parsed.ExitCode;
    }
    try {
        return run(parsed.Options);
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(std::string("quorvale: ") + e.what());
        return 1;
    }
}
