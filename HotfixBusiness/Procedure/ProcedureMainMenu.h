// The main menu: the procedure the game returns to, and from which a new, loaded or continued
// game starts. Each choice names the next procedure in the procedure data "nextProcedure" and goes
// on through the asset check when the machine has one, straight to that procedure otherwise.
#pragma once

#include "Main.Runtime/Procedure/ProcedureBase.h"

#include <string>

namespace HotfixBusiness::Procedure {

class ProcedureMainMenu : public Main::Runtime::Procedure::ProcedureBase
{
public:
    static constexpr const char* FullName = "HotfixBusiness.Procedure.ProcedureMainMenu";
    static constexpr const char* CheckAssetsName = "HotfixBusiness.Procedure.ProcedureCheckAssets";
    static constexpr const char* NextProcedureData = "nextProcedure";

    // The menu's continue choice is offered while the settings hold a last save key.
    static bool HasLastSave();

    // The three choices; false when the machine is not running this procedure.
    bool NewGame();
    bool LoadGame();
    bool ContinueGame();

private:
    bool startProcedure(const std::string& next);
};

} // namespace HotfixBusiness::Procedure
