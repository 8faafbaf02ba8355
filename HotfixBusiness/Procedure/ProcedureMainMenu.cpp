// The main menu's choices.
#include "HotfixBusiness/Procedure/ProcedureMainMenu.h"

#include "HotfixBusiness/Procedure/ProcedureChange.h"
#include "HotfixCommon/Constant/Constant.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/Fsm/ProcedureOwner.h"

namespace HotfixBusiness::Procedure {

bool ProcedureMainMenu::HasLastSave()
{
    auto setting = HotfixFramework::Runtime::GameEntry::Setting();
    return setting && setting->Settings() && !setting->Settings()->GetString("LastSaveKey").empty();
}

bool ProcedureMainMenu::NewGame()
{
    return startProcedure(HotfixCommon::Constant::Procedure::ProcedureNewGame);
}

bool ProcedureMainMenu::LoadGame()
{
    return startProcedure(HotfixCommon::Constant::Procedure::ProcedureLoadGame);
}

bool ProcedureMainMenu::ContinueGame()
{
    auto owner = ProcedureOwner();
    if (!owner || owner->CurrentProcedure().get() != this) {
        return false;
    }
    owner->SetData("loadLast", Platform::Core::Object(true));
    return startProcedure(HotfixCommon::Constant::Procedure::ProcedureLoadGame);
}

bool ProcedureMainMenu::startProcedure(const std::string& next)
{
    auto owner = ProcedureOwner();
    if (!owner || owner->CurrentProcedure().get() != this) {
        return false;
    }
    owner->SetData(NextProcedureData, Platform::Core::Object(next));
    if (FindProcedureByName(*owner, CheckAssetsName)) {
        return ChangeStateByName(*owner, CheckAssetsName);
    }
    return ChangeStateByName(*owner, next);
}

} // namespace HotfixBusiness::Procedure
