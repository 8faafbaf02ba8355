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

    // Puts an agency on the roads of the running game, the same way for every seed: `recruits`
    // hired fighters with their salaries, `teams` teams of up to five of them at the home city
    // (the first shown to the player, every team answering its dialogues by itself, so a run
    // without a player goes on), the last team away on the first exploration offered, and,
    // when no map has registered the roads, a chain of roads between the cities in id order.
    // The teams set out on their escorts by themselves at the first care pass. False (nothing
    // changed) without a running game.
    static bool StageSeededMonth(int32_t teams, int32_t recruits);
    // The state a seeded run is compared by: the clock, money, prestige, explorations completed,
    // and per team its state, place or road with the distance travelled, and its members' health
    // and loyalty; one line. None without a game.
    static std::optional<std::string> Digest();

private:
    static Platform::Tasks::Task<void> run(StartMode mode);
};

} // namespace HotfixGamePlay::Procedure
