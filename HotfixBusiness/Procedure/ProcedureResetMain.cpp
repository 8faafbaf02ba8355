// Entering the procedure the asset check named.
#include "HotfixBusiness/Procedure/ProcedureResetMain.h"

#include "HotfixBusiness/Procedure/ProcedureChangeScene.h"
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

std::optional<std::type_index>
ProcedureResetMain::ResolveGameProcedure(const Platform::Framework::ProcedureOwner& owner, const std::string& name)
{
    // The store is outside input: only a procedure class of the game's modules that this machine
    // holds is entered, never one of the launcher's nor the reset itself (it would enter itself for
    // ever), nor a step of the passage to a game (the check or the scene change would pass the name
    // on to themselves).
    if (name.empty() || name == FullName || name == ProcedureChangeScene::FullName ||
        name == HotfixCommon::Constant::Procedure::ProcedureCheckAssets || !isGameProcedure(name)) {
        return std::nullopt;
    }
    auto named = GameEntry::GetProcedureByName(name);
    if (!named) {
        return std::nullopt;
    }
    const auto& instance = *named;
    const std::type_index type(typeid(instance));
    if (!owner.HasProcedure(type)) {
        return std::nullopt;
    }
    return type;
}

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
    auto type = ResolveGameProcedure(procedureOwner, m_NextProcedure);
    if (!type) {
        Logger::Error<ProcedureResetMain>("no procedure named '" + m_NextProcedure + "'", true);
        backToMainMenu(procedureOwner);
        return;
    }
    if (HotfixCommon::Constant::Procedure::IsJumpScene(m_NextProcedure) &&
        procedureOwner.HasProcedure(typeid(ProcedureChangeScene))) {
        procedureOwner.SetData(ProcedureChangeScene::NextProcedureData, Platform::Core::Object(m_NextProcedure));
        ChangeState<ProcedureChangeScene>(procedureOwner);
        return;
    }
    ChangeState(procedureOwner, *type);
}

void ProcedureResetMain::backToMainMenu(Platform::Framework::ProcedureOwner& procedureOwner)
{
    if (procedureOwner.HasProcedure(typeid(ProcedureMainMenu))) {
        ChangeState<ProcedureMainMenu>(procedureOwner);
    }
}

} // namespace HotfixBusiness::Procedure
