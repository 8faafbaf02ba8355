// Entering the procedure the asset check named.
#include "HotfixBusiness/Procedure/ProcedureResetMain.h"

#include "HotfixBusiness/Procedure/ProcedureMainMenu.h"
#include "HotfixCommon/Constant/Constant.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "Main.Runtime/Log/Logger.h"
#include "Platform/Framework/Component/SettingComponent.h"

#include <typeindex>

namespace HotfixBusiness::Procedure {

using HotfixFramework::Runtime::GameEntry;
using Main::Runtime::Logger;

namespace {

// A class of the game's own modules (the handed-over list), not one of the launcher's.
bool isGameProcedure(const std::string& name)
{
    auto assemblies = GameEntry::GetHotfixAssemblys();
    if (!assemblies) {
        return false;
    }
    for (const auto* assembly : assemblies->Assemblies) {
        if (assembly == nullptr || assembly->Name() == "Main.Runtime") {
            continue;
        }
        for (const auto& type : assembly->Types()) {
            if (type->FullName() == name) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

void ProcedureResetMain::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    auto setting = GameEntry::Setting();
    m_NextProcedure = setting && setting->Settings() ? setting->Settings()->GetString(NextProcedureKey) : std::string();
    if (m_NextProcedure.empty()) {
        Logger::Error<ProcedureResetMain>("m_NextProcedure is Null", true);
        backToMainMenu(procedureOwner);
        return;
    }
    // The store is outside input: only a procedure class of the game's modules that this machine
    // holds is entered, never one of the launcher's nor the reset itself (it would enter itself for
    // ever).
    auto named = isGameProcedure(m_NextProcedure) ? GameEntry::GetProcedureByName(m_NextProcedure) : nullptr;
    if (!named || m_NextProcedure == FullName) {
        Logger::Error<ProcedureResetMain>("no procedure named '" + m_NextProcedure + "'", true);
        backToMainMenu(procedureOwner);
        return;
    }
    const auto& instance = *named;
    const std::type_index type(typeid(instance));
    if (!procedureOwner.HasProcedure(type)) {
        Logger::Error<ProcedureResetMain>("the procedure machine has no procedure '" + m_NextProcedure + "'", true);
        backToMainMenu(procedureOwner);
        return;
    }
    // No entry of the procedure table asks for a scene of its own: the target is entered here.
    ChangeState(procedureOwner, type);
}

void ProcedureResetMain::backToMainMenu(Platform::Framework::ProcedureOwner& procedureOwner)
{
    if (procedureOwner.HasProcedure(typeid(ProcedureMainMenu))) {
        ChangeState<ProcedureMainMenu>(procedureOwner);
    }
}

} // namespace HotfixBusiness::Procedure
