// Chooses which saved game to load: the last one saved ("loadLast"), or one the player picks on
// the save-slot form, which goes on to ProcedureNewGame by itself.
#pragma once

#include "HotfixGamePlay/Life/GameSave.h"
#include "Main.Runtime/Procedure/ProcedureBase.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::Procedure {

class ProcedureLoadGame : public Main::Runtime::Procedure::ProcedureBase
{
public:
    static constexpr const char* FullName = "HotfixGamePlay.Procedure.ProcedureLoadGame";

    bool loadLast = false;

    void OnEnter(Platform::Framework::ProcedureOwner& procedureOwner) override;
    void OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

    // The continue path: the slot "LastSaveKey" names, its entry read after the game tables
    // load, then ProcedureNewGame; otherwise the main menu and "读取存档失败".
    static Platform::Tasks::Task<void> loadLastSave(std::weak_ptr<Platform::Framework::ProcedureOwner> owner);
    // The slot's entry once the game tables are loaded; null for any failure (a missing slot
    // included), whose reason the life engine keeps (LifeEngine::loadFailure).
    static Platform::Tasks::Task<std::shared_ptr<Life::GameSaveEntry>> loadSave(std::shared_ptr<Life::GameSave> slot);
    // Why no slot of `saves` is the one "LastSaveKey" (`last`) names, naming the keys.
    static std::string noSlotReason(const std::string& last, const std::vector<std::shared_ptr<Life::GameSave>>& saves);
};

} // namespace HotfixGamePlay::Procedure
