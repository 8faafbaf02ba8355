// quorvale: the game's executable. Parses the command line, prepares the data folders and the
// random source, loads the built-in assemblies and runs the frame loop.
#include "Main.Runtime/Startup/BuiltInAssemblies.h"
#include "Main.Runtime/Startup/LaunchOptions.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Application.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/FrameworkRoot.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Takes the game from its arguments to an exit code. main either prints the option parser's
// message and leaves with its code, or calls run. run settles the data folder and random source
// before it starts the engine and framework, then steps frames until a given count or a quit
// request ends them.
int run(const Main::Runtime::LaunchOptions& options)
{
    using Platform::Core::AppPaths;
    if (!options.DataDir.empty()) {
        // Made absolute so that a later change of working directory cannot move the data folder.
        AppPaths::SetReadWriteDataDir(std::filesystem::absolute(options.DataDir));
    }
    // With an error code the call reports failure without throwing; a folder that already exists
    // is no error.
    std::error_code ec;
    std::filesystem::create_directories(AppPaths::ReadWriteDataDir(), ec);
    if (ec) {
        std::fprintf(stderr, "quorvale: cannot create the data folder %s: %s\n",
                     AppPaths::ReadWriteDataDir().string().c_str(), ec.message().c_str());
        return 1;
    }
    // The test is for presence, so a seed of 0 is honoured. It is set before the engine starts, so
    // that start-up code already draws from it.
    if (options.Seed) {
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(*options.Seed));
    }

    if (!options.Headless) {
        std::fprintf(stderr, "quorvale: the windowed mode is not built yet; run with --headless\n");
        return 2;
    }

    Main::Runtime::LoadBuiltInAssemblies();
    Platform::Engine::Engine::Start();
    Platform::Framework::FrameworkRoot::RegisterComponentTypes();
    Platform::Framework::FrameworkRoot::Create();
    if (!Platform::Framework::FrameworkComponents::Get<Platform::Framework::SettingComponent>()) {
        // Its own error (a second running copy holding the store, an unusable folder) is logged.
        std::fprintf(stderr, "quorvale: the settings store in %s could not be opened\n",
                     AppPaths::ReadWriteDataDir().string().c_str());
        // The engine is running by now, so this exit must shut it down itself; the earlier returns
        // happen before Start.
        Platform::Engine::Engine::Shutdown();
        return 1;
    }
    if (options.Frames) {
        Platform::Engine::Engine::Run(*options.Frames);
    } else {
        // The quit request is read before each frame, so one made during start-up lets no frame
        // run.
        while (!Platform::Engine::Application::quitRequested()) {
            Platform::Engine::Engine::StepFrame();
        }
    }
    Platform::Engine::Engine::Shutdown();
    return 0;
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
