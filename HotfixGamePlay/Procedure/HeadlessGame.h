// Starting a game without the menus, for automation and tests (`quorvale --headless --new-game`,
// `--continue`): the framework's own components come up as at the hand-over, the basic tables
// load, the procedure machine starts at the main menu, and the menu's new-game or continue choice
// is taken at once. The game then runs through its procedures as a player's would.
#pragma once

#include "Platform/Core/TypeRegistry.h"
#include "Platform/Tasks/Task.h"

#include <optional>
#include <string>
#include <vector>

namespace HotfixGamePlay::Procedure {

class HeadlessGame
{
public:
    enum class StartMode
    {
        NewGame,
        Continue,
    };

    // Starts the road; `assemblies` are the loaded game modules (the procedure machine's classes).
    static void Begin(StartMode mode, std::vector<const Platform::Core::Assembly*> assemblies);

    // A game runs (created or loaded).
    static bool Ready();
    // The start failed: why. Empty while it has not (yet).
    static const std::string& Failure();

    // "year Y month M minutes N money C slot K" of the running game; none without a game.
    static std::optional<std::string> Describe();
    // Saves the running game and waits for the disk; false with the reason logged.
    static bool SaveAndWait();

private:
    static Platform::Tasks::Task<void> run(StartMode mode);
};

} // namespace HotfixGamePlay::Procedure
