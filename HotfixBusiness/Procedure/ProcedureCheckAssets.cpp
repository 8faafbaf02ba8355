// The asset check before a game procedure.
#include "HotfixBusiness/Procedure/ProcedureCheckAssets.h"

#include "HotfixBusiness/Procedure/ProcedureResetMain.h"
#include "HotfixCommon/Constant/Constant.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Settings/ZarnSettingsUtils.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Main.Runtime/UI/UIInitRootForm.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Framework/Component/BaseComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/GameFrameworkException.h"

#include <algorithm>

namespace HotfixBusiness::Procedure {

using HotfixFramework::Runtime::GameEntry;
using Main::Runtime::Procedure::ProcedureComponentExtension;
using Main::Runtime::Procedure::ResourcesType;
using Main::Runtime::Procedure::UpdateResourceInfo;

void ProcedureCheckAssets::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    const auto next = procedureOwner.GetData(NextProcedureKey);
    m_NextProcedure = next.Is<std::string>() ? next.Get<std::string>() : std::string();
    m_FromProcedure.clear();
    if (auto last = ProcedureComponentExtension::GetLastProcedure()) {
        if (const auto* type = Platform::Core::TypeRegistry::Instance().FindType(*last)) {
            m_FromProcedure = type->FullName();
        }
    }
    const auto show = procedureOwner.GetData("isShowAssetUpdate");
    m_isShowAssetUpdate = show.Is<bool>() && show.Get<bool>();
    m_AssetGroupName = HotfixCommon::Constant::Procedure::FindAssetGroup(m_NextProcedure);
    m_NoticeUpdate = false;
    m_UpdateResourceInfos.clear();
    for (auto type : {ResourcesType::Resources, ResourcesType::Assemblies}) {
        UpdateResourceInfo fresh;
        fresh.ResourcesType = type;
        m_UpdateResourceInfos.emplace(type, fresh);
    }
    m_UpdateTotalZipLength = 0;
    m_IsResetProcedure = false;
    startLoadAsset();
}

UpdateResourceInfo& ProcedureCheckAssets::info(ResourcesType type)
{
    auto it = m_UpdateResourceInfos.find(type);
    if (it == m_UpdateResourceInfos.end()) {
        Main::Runtime::Logger::Error("Can not find the UpdateResourceInfo for the specified ResourcesType", true);
        throw std::out_of_range("no UpdateResourceInfo for the resources type");
    }
    return it->second;
}

void ProcedureCheckAssets::startLoadAsset()
{
    UnloadAllScene();
    if (auto resources = GameEntry::Resource()) {
        resources->Manager().UnloadUnusedAssets();
    }
    m_HotUpdateAsm = Main::Runtime::ZarnSettingsUtils::GetHotUpdateAssemblies(m_AssetGroupName);
    auto base = GameEntry::Base();
    if (base && base->EditorResourceMode()) {
        auto& resources = info(ResourcesType::Resources);
        resources.UpdateComplete = true;
        resources.NeedUpdate = false;
        if (!registerLoadedAssemblies()) {
            throw Platform::Framework::GameFrameworkException(m_AssetGroupName + "资源组程序集未找到！");
        }
        auto& assemblies = info(ResourcesType::Assemblies);
        assemblies.UpdateComplete = true;
        assemblies.NeedUpdate = false;
        return;
    }
    if (!HotfixCommon::Constant::Procedure::IsCheckAsset(m_NextProcedure) || m_AssetGroupName.empty()) {
        startUpdate();
        return;
    }
    // No entry of the procedure table switches the check on: the game's groups and modules come
    // with the installation, and the launcher has brought them up to date before the hand-over.
    Main::Runtime::Logger::Warning("The asset check of '" + m_NextProcedure + "' has nothing to fetch in game", true);
    startUpdate();
}

void ProcedureCheckAssets::startUpdate()
{
    if (m_NoticeUpdate) {
        return;
    }
    m_NoticeUpdate = true;
    m_UpdateTotalZipLength = 0;
    for (auto& [type, state] : m_UpdateResourceInfos) {
        m_UpdateTotalZipLength += state.UpdateLength;
        if (!state.NeedUpdate) {
            state.UpdateComplete = true;
        }
    }
}

bool ProcedureCheckAssets::registerLoadedAssemblies()
{
    auto list = GameEntry::GetHotfixAssemblys();
    auto matches = [](const Platform::Core::Assembly* assembly, const std::string& name) {
        return assembly && assembly->Name() + ".dll" == name;
    };
    auto listed = [&](const std::string& name) {
        return list && std::any_of(list->Assemblies.begin(), list->Assemblies.end(),
                                   [&](const Platform::Core::Assembly* a) { return matches(a, name); });
    };
    if (m_HotUpdateAsm.empty() || std::all_of(m_HotUpdateAsm.begin(), m_HotUpdateAsm.end(), listed)) {
        return true;
    }
    size_t found = 0;
    for (const auto* assembly : Platform::Core::TypeRegistry::Instance().Assemblies()) {
        for (const auto& name : m_HotUpdateAsm) {
            if (matches(assembly, name)) {
                GameEntry::AddHotfixAssemblys(assembly);
                m_IsResetProcedure = true;
                ++found;
            }
        }
        if (found >= m_HotUpdateAsm.size()) {
            return true;
        }
    }
    return false;
}

void ProcedureCheckAssets::OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                    float realElapseSeconds)
{
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    for (const auto& [type, state] : m_UpdateResourceInfos) {
        if (!state.UpdateComplete) {
            return;
        }
    }
    if (auto root = Main::Runtime::UIExtension::ZarnUIInitRootForm()) {
        root->OnHideLoadingProgress();
    }
    if (auto setting = GameEntry::Setting(); setting && setting->Settings()) {
        setting->Settings()->SetString(NextProcedureKey, m_NextProcedure);
    }
    if (m_IsResetProcedure) {
        GameEntry::ResetProcedure(ProcedureResetMain::FullName);
    } else {
        ChangeState<ProcedureResetMain>(procedureOwner);
    }
}

} // namespace HotfixBusiness::Procedure
