// The procedure of a running game: builds a new game or rebuilds the chosen saved one through the
// life engine, opens the world map and the game's root view, plays the music, and goes back to the
// main menu when the game ends.
#pragma once

#include "HotfixGamePlay/Life/GameSave.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "Main.Runtime/Messenger/RegistFunction.h"
#include "Main.Runtime/Procedure/ProcedureBase.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <memory>

namespace HotfixGamePlay::Procedure {

// The procedure data the game procedures pass on.
struct ProcedureDataNames
{
    static constexpr const char* LoadLast = "loadLast";
    static constexpr const char* SaveEntry = "SaveEntry";
    static constexpr const char* Save = "Save";
};

class ProcedureNewGame : public Main::Runtime::Procedure::ProcedureBase
{
public:
    static constexpr const char* FullName = "HotfixGamePlay.Procedure.ProcedureNewGame";

    Life::GameSaveEntryPtr entry;
    Life::GameSavePtr save;
    // The serial id of the playing music; 0 until it started.
    int32_t bgmID = 0;

    // Registers the expression fields and the commands, once per process.
    void OnInit(Platform::Framework::ProcedureOwner& procedureOwner) override;
    void OnEnter(Platform::Framework::ProcedureOwner& procedureOwner) override;
    void OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

    // GAME_END: every form closed, the unused pooled objects released, back to the main menu.
    Platform::Core::Object onGameEnd(const Platform::Core::Object& sender);

    // All slots are full: the player picks one to overwrite, or cancels.
    void TipFullSaveEntry();
    void cancelLoadGame();
    // A failed load (or a failed new game): the music stopped, back to the save slots when their
    // form is open, else to the main menu, and "读取存档失败".
    void onLoadGameFailed(const char* toast = "读取存档失败");
    void playGameBGM();

    // The new-game path with `slot` (the first empty slot when null); not awaited by anyone.
    static Platform::Tasks::Task<void> newGame(std::shared_ptr<ProcedureNewGame> self, Life::GameSavePtr slot);
    static Platform::Tasks::Task<void> loadGame(std::shared_ptr<ProcedureNewGame> self);

private:
    // The game tables loaded and the life engine made; null when the procedure was left meanwhile.
    static Platform::Tasks::Task<std::shared_ptr<Life::LifeEngine>> tablesAndEngine(
        std::shared_ptr<ProcedureNewGame> self, uint64_t stay);
    std::shared_ptr<ProcedureNewGame> self();
    // Bumped at every enter and leave: a path of an earlier stay stops at its next step.
    uint64_t m_Stay = 0;
    Main::Runtime::RegistFunction m_GameEndHandler;
};

} // namespace HotfixGamePlay::Procedure
