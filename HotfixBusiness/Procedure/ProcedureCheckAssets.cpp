// The asset check before a game procedure.
#include "HotfixBusiness/Procedure/ProcedureCheckAssets.h"

#include "HotfixBusiness/Procedure/ProcedureMainMenu.h"
#include "HotfixBusiness/Procedure/ProcedureResetMain.h"
#include "HotfixBusiness/UI/UIGameLoadProgress.h"
#include "HotfixCommon/Constant/Constant.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "Main.Runtime/Assemblies/AssembliesComponent.h"
#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Procedure/ProcedureLoadAssembly.h"
#include "Main.Runtime/Procedure/ResourceUpdateComponent.h"
#include "Main.Runtime/Settings/ZarnSettingsUtils.h"
#include "Main.Runtime/UI/DialogParams.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Main.Runtime/UI/UIInitRootForm.h"
#include "Main.Runtime/Utils/FileUtils.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Engine/Time.h"
#include "Platform/Framework/Component/BaseComponent.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/Event/GameEventArgs.h"
#include "Platform/Framework/GameFrameworkException.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace HotfixBusiness::Procedure {

using HotfixFramework::Runtime::GameEntry;
using Main::Runtime::Logger;
using Main::Runtime::Procedure::ProcedureComponentExtension;
using Main::Runtime::Procedure::ResourcesType;
using Main::Runtime::Procedure::ResourceUpdateComponent;
using Main::Runtime::Procedure::ResourceUpdateEventArgs;
using Main::Runtime::Procedure::UpdateResourceInfo;
using Platform::Framework::FrameworkComponents;
namespace EventId = Platform::Framework::FrameworkEventId;

namespace {

constexpr const char* kResourceHandler = "ProcedureCheckAssets.OnResourceUpdate";
constexpr int kResourceEvents[] = {EventId::ResourceUpdateStart, EventId::ResourceUpdateChanged,
                                   EventId::ResourceUpdateSuccess, EventId::ResourceUpdateFailure};

std::shared_ptr<ResourceUpdateComponent> resourceUpdates()
{
    return FrameworkComponents::Get<ResourceUpdateComponent>();
}

float downloadSpeed()
{
    auto downloads = GameEntry::Download();
    return downloads ? downloads->CurrentSpeed() : 0.0f;
}

} // namespace

template <typename F> auto ProcedureCheckAssets::guarded(F f)
{
    std::weak_ptr<ProcedureCheckAssets> weak = this->weak_from_this();
    const int generation = m_Generation;
    return [weak, generation, f = std::move(f)](auto&&... args) {
        auto self = weak.lock();
        if (self && self->m_Generation == generation) {
            f(*self, std::forward<decltype(args)>(args)...);
        }
    };
}

void ProcedureCheckAssets::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    ++m_Generation;
    const auto next = procedureOwner.GetData(NextProcedureKey);
    m_NextProcedure = next.Is<std::string>() ? next.Get<std::string>() : std::string();
    m_FromProcedure.clear();
    if (auto last = ProcedureComponentExtension::GetLastProcedure()) {
        if (const auto* type = Platform::Core::TypeRegistry::Instance().FindType(*last)) {
            m_FromProcedure = type->FullName();
        }
    }
    const auto show = procedureOwner.GetData(ShowAssetUpdateData);
    m_isShowAssetUpdate = show.Is<bool>() && show.Get<bool>();
    m_loadProgress = procedureOwner.GetData(ProgressIndicatorData).As<UI::UIGameLoadProgress>();
    m_AssetGroupName = HotfixCommon::Constant::Procedure::FindAssetGroup(m_NextProcedure);
    m_NoticeUpdate = false;
    m_IsAssetLoadFailed = false;
    m_UpdateResourceInfos.clear();
    for (auto type : {ResourcesType::Resources, ResourcesType::Assemblies}) {
        UpdateResourceInfo fresh;
        fresh.ResourcesType = type;
        m_UpdateResourceInfos.emplace(type, fresh);
    }
    m_UpdateTotalZipLength = 0;
    m_IsResetProcedure = false;
    startLoadAsset();
    subscribe(true);
}

void ProcedureCheckAssets::OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown)
{
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    // Answers of this visit's checks and updates that come later are not taken.
    ++m_Generation;
    if (auto assemblies = Main::Runtime::GameEntryMain::Assemblies()) {
        assemblies->Manager().SetLoadFailureCallback(nullptr);
    }
    subscribe(false);
}

const UpdateResourceInfo* ProcedureCheckAssets::Info(ResourcesType type) const
{
    auto it = m_UpdateResourceInfos.find(type);
    return it == m_UpdateResourceInfos.end() ? nullptr : &it->second;
}

UpdateResourceInfo& ProcedureCheckAssets::info(ResourcesType type)
{
    auto it = m_UpdateResourceInfos.find(type);
    if (it == m_UpdateResourceInfos.end()) {
        const std::out_of_range error("no UpdateResourceInfo for the resources type");
        Logger::Error(
            std::string("Can not find the UpdateResourceInfo for the specified ResourcesType: ") + error.what(), true);
        throw error;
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
    auto updates = resourceUpdates();
    auto group = updates ? updates->GetResourceGroup(m_AssetGroupName) : std::nullopt;
    if (!group) {
        startUpdate();
        Logger::Error("has no resource group " + m_AssetGroupName, true);
        return;
    }
    if (!group->Ready) {
        auto& resources = info(ResourcesType::Resources);
        resources.NeedUpdate = true;
        resources.UpdateLength = group->TotalCompressedLength - group->ReadyCompressedLength;
        resources.UpdateCount = group->TotalCount - group->ReadyCount;
    }
    auto assemblies = Main::Runtime::GameEntryMain::Assemblies();
    if (!assemblies) {
        // Without the module manager nothing can be checked or fetched: the player is told.
        onAssetLoadFailed(kUpdateFailedMessage);
        return;
    }
    assemblies->CheckAssemblies(m_AssetGroupName,
                                guarded([](ProcedureCheckAssets& self, int32_t count, int64_t length) {
                                    self.onAssembliesChecked(count, length);
                                }));
}

void ProcedureCheckAssets::onAssembliesChecked(int32_t count, int64_t length)
{
    auto& assemblies = info(ResourcesType::Assemblies);
    assemblies.CheckComplete = true;
    assemblies.UpdateLength = length;
    assemblies.NeedUpdate = count != 0;
    assemblies.UpdateCount = count;
    if (count == 0) {
        loadAssemblies();
    }
    startUpdate();
}

void ProcedureCheckAssets::startUpdate()
{
    if (m_NoticeUpdate || m_IsAssetLoadFailed) {
        return;
    }
    m_NoticeUpdate = true;
    m_UpdateTotalZipLength = 0;
    for (const auto& [type, state] : m_UpdateResourceInfos) {
        m_UpdateTotalZipLength += state.UpdateLength;
    }
    if (m_loadProgress && m_isShowAssetUpdate && m_UpdateTotalZipLength > 0) {
        m_loadProgress->OnStartLoad();
    }
    // The infos' order: Resources, then Assemblies.
    std::vector<ResourcesType> order;
    for (const auto& [type, state] : m_UpdateResourceInfos) {
        order.push_back(type);
    }
    for (auto type : order) {
        auto& state = info(type);
        if (!state.NeedUpdate) {
            state.UpdateComplete = true;
            continue;
        }
        if (type == ResourcesType::Assemblies) {
            auto assemblies = Main::Runtime::GameEntryMain::Assemblies();
            if (!assemblies) {
                onAssetLoadFailed(kUpdateFailedMessage);
                return;
            }
            assemblies->UpdateAssemblies(m_AssetGroupName,
                                         guarded([](ProcedureCheckAssets& self, const std::string&, bool result) {
                                             self.onUpdateAssembliesComplete(result);
                                         }));
        } else if (type == ResourcesType::Resources) {
            auto updates = resourceUpdates();
            if (!updates) {
                onAssetLoadFailed(kUpdateFailedMessage);
                return;
            }
            updates->UpdateResources(m_AssetGroupName,
                                     guarded([](ProcedureCheckAssets& self, const std::string&, bool result) {
                                         self.onUpdateResourcesComplete(result);
                                     }));
        }
        if (m_IsAssetLoadFailed) {
            return;
        }
    }
}

void ProcedureCheckAssets::onUpdateAssembliesComplete(bool result)
{
    if (!result) {
        auto assemblies = Main::Runtime::GameEntryMain::Assemblies();
        Logger::Error(std::string(kUpdateFailedLog) + ": " + (assemblies ? assemblies->Manager().LastError() : ""),
                      true);
        // A failed update would otherwise leave the player waiting for ever.
        onAssetLoadFailed(kUpdateFailedMessage);
        return;
    }
    // The modules wait in the staging folder until they are put in place, before they are read.
    std::string error;
    auto assemblies = Main::Runtime::GameEntryMain::Assemblies();
    if (assemblies && !assemblies->Manager().CommitUpdate(error)) {
        Logger::Error(std::string(kUpdateFailedLog) + ": " + error, true);
        onAssetLoadFailed(kUpdateFailedMessage);
        return;
    }
    loadAssemblies();
}

void ProcedureCheckAssets::onUpdateResourcesComplete(bool result)
{
    if (!result) {
        auto updates = resourceUpdates();
        Logger::Error(std::string(kUpdateFailedLog) + ": " + (updates ? updates->LastError() : ""), true);
        onAssetLoadFailed(kUpdateFailedMessage);
        return;
    }
    // The group's files wait in the staging folder until they are put in place with their list.
    std::string error;
    if (auto updates = resourceUpdates(); updates && !updates->CommitUpdate(error)) {
        Logger::Error(std::string(kUpdateFailedLog) + ": " + error, true);
        onAssetLoadFailed(kUpdateFailedMessage);
        return;
    }
    info(ResourcesType::Resources).UpdateComplete = true;
}

void ProcedureCheckAssets::loadAssemblies()
{
    auto base = GameEntry::Base();
    auto kavrix = Main::Runtime::ZarnSettingsUtils::KavrixSettings();
    if ((base && base->EditorResourceMode()) || !kavrix || !kavrix->Enable()) {
        if (!registerLoadedAssemblies()) {
            throw Platform::Framework::GameFrameworkException(m_AssetGroupName + "资源组程序集未找到！");
        }
        info(ResourcesType::Assemblies).UpdateComplete = true;
        return;
    }
    auto list = GameEntry::GetHotfixAssemblys();
    auto listed = [&](const std::string& name) {
        return list && std::any_of(list->Assemblies.begin(), list->Assemblies.end(),
                                   [&](const Platform::Core::Assembly* a) { return a && a->Name() + ".dll" == name; });
    };
    if (std::all_of(m_HotUpdateAsm.begin(), m_HotUpdateAsm.end(), listed)) {
        info(ResourcesType::Assemblies).UpdateComplete = true;
        return;
    }
    auto assemblies = Main::Runtime::GameEntryMain::Assemblies();
    if (!assemblies) {
        onAssetLoadFailed(kUpdateFailedMessage);
        return;
    }
    auto& manager = assemblies->Manager();
    // A module that cannot be read or is not the signed list's one ends in the notice instead of
    // a load that never answers.
    manager.SetLoadFailureCallback(guarded([](ProcedureCheckAssets& self, const std::string& error) {
        Logger::Error("The group's modules cannot be loaded: " + error, true);
        self.onAssetLoadFailed(kUpdateFailedMessage);
    }));
    manager.LoadHotUpdateAssembliesByGroupName(
        m_AssetGroupName, guarded([](ProcedureCheckAssets& self,
                                     const std::vector<std::pair<std::string, std::vector<uint8_t>>>& modules) {
            if (auto manager = Main::Runtime::GameEntryMain::Assemblies()) {
                manager->Manager().SetLoadFailureCallback(nullptr);
            }
            for (const auto& [name, bytes] : modules) {
                std::string error;
                const auto* assembly = Main::Runtime::Procedure::ProcedureLoadAssembly::LoadModule(name, bytes, error);
                if (!assembly) {
                    Logger::Error(name + ": " + error, true);
                    self.onAssetLoadFailed(kUpdateFailedMessage);
                    return;
                }
                self.m_IsResetProcedure = true;
                GameEntry::AddHotfixAssemblys(assembly);
            }
            self.info(ResourcesType::Assemblies).UpdateComplete = true;
        }));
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

void ProcedureCheckAssets::subscribe(bool on)
{
    auto events = GameEntry::Event();
    if (!events || on == m_Subscribed) {
        return;
    }
    m_Subscribed = on;
    const Platform::Framework::EventHandler probe(this, kResourceHandler, {});
    for (int id : kResourceEvents) {
        if (on) {
            events->Subscribe(id,
                              Platform::Framework::EventHandler(
                                  this, kResourceHandler,
                                  [this](const Platform::Core::RefObject*,
                                         const Platform::Framework::GameEventArgs& e) { onResourceUpdateEvent(e); }));
        } else if (events->Check(id, probe)) {
            events->Unsubscribe(id, probe);
        }
    }
}

void ProcedureCheckAssets::onResourceUpdateEvent(const Platform::Framework::GameEventArgs& e)
{
    const auto* args = dynamic_cast<const ResourceUpdateEventArgs*>(&e);
    if (!args) {
        return;
    }
    auto entry = std::find_if(m_UpdateInfoDatas.begin(), m_UpdateInfoDatas.end(),
                              [&](const UpdateInfoData& d) { return d.Name() == args->Name; });
    const auto clampLength = [](int64_t length) {
        return static_cast<int32_t>(std::clamp<int64_t>(length, 0, INT32_MAX));
    };
    switch (e.Id()) {
    case EventId::ResourceUpdateStart:
        if (entry != m_UpdateInfoDatas.end()) {
            Logger::Warning("Update '" + args->Name + "' is invalid.", true);
            entry->Length = 0;
            refreshProgress();
        }
        m_UpdateInfoDatas.emplace_back(args->Name);
        return;
    case EventId::ResourceUpdateChanged:
        if (entry != m_UpdateInfoDatas.end()) {
            entry->Length = clampLength(args->CurrentLength);
            refreshProgress();
        }
        return;
    case EventId::ResourceUpdateSuccess:
        if (entry != m_UpdateInfoDatas.end()) {
            Logger::Warning("Update '" + args->Name + "' is success.", true);
            entry->Length = clampLength(args->CurrentLength);
            refreshProgress();
        }
        return;
    case EventId::ResourceUpdateFailure:
        if (entry == m_UpdateInfoDatas.end()) {
            return;
        }
        if (args->RetryCount < args->TotalRetryCount) {
            Logger::Warning("Update '" + args->Name + "' is failure.", true);
            m_UpdateInfoDatas.erase(entry);
            refreshProgress();
            return;
        }
        onAssetLoadFailed(kUpdateFailedMessage);
        if (m_loadProgress) {
            m_loadProgress->CheckAsset();
        }
        return;
    default:
        return;
    }
}

std::string ProcedureCheckAssets::ProgressTip(int64_t received, int64_t total, float speed)
{
    using Main::Runtime::FileUtils;
    const auto perSecond = static_cast<int64_t>(speed > 0.0f ? speed : 0.0f);
    return FileUtils::GetByteLengthString(received) + "/" + FileUtils::GetByteLengthString(total) +
           "  当前下载速度每秒" + FileUtils::GetByteLengthString(perSecond);
}

void ProcedureCheckAssets::refreshProgress()
{
    int64_t received = 0;
    for (const auto& d : m_UpdateInfoDatas) {
        received += d.Length;
    }
    const float speed = downloadSpeed();
    const double now = Platform::Engine::Time::time();
    if (now - m_LastUpdateTime > 1.0) {
        m_LastUpdateTime = now;
        const int64_t left = std::max<int64_t>(0, m_UpdateTotalZipLength - received);
        const int64_t seconds = speed > 0.0f ? static_cast<int64_t>(static_cast<double>(left) / speed) : 0;
        Logger::Info(
            fmt::format("剩余时间 {:02}:{:02}({}/s)", seconds / 60, seconds % 60,
                        Main::Runtime::FileUtils::GetLengthString(static_cast<int64_t>(std::max(0.0f, speed)))),
            true);
    }
    const std::string tip = ProgressTip(received, m_UpdateTotalZipLength, speed);
    if (auto root = Main::Runtime::UIExtension::ZarnUIInitRootForm()) {
        root->OnRefreshLoadingProgress(static_cast<float>(received), static_cast<float>(m_UpdateTotalZipLength), tip);
    }
    if (m_loadProgress && m_UpdateTotalZipLength > 0) {
        m_loadProgress->UpdateProgress(
            static_cast<float>(static_cast<double>(received) / static_cast<double>(m_UpdateTotalZipLength)));
    }
}

void ProcedureCheckAssets::onAssetLoadFailed(const std::string& message)
{
    if (m_IsAssetLoadFailed) {
        return;
    }
    m_IsAssetLoadFailed = true;
    if (auto updates = resourceUpdates()) {
        updates->StopUpdateResources();
    }
    auto ui = GameEntry::UI();
    if (!ui) {
        Logger::Error(message, true);
        return;
    }
    auto params = Main::Runtime::DialogParams::Create();
    params->Mode = 1;
    params->BgCanCloseView = false;
    params->Title.clear();
    params->Message = message;
    params->ConfirmText = "确认";
    auto answer = guarded([](ProcedureCheckAssets& self, const Platform::Core::Object&) { self.returnToEarlier(); });
    params->OnClickConfirm = answer;
    params->OnClickClose = answer;
    HotfixFramework::Runtime::UIExtension::OpenDialog(*ui, params);
}

void ProcedureCheckAssets::returnToEarlier()
{
    auto owner = m_ProcedureOwner.lock();
    if (!owner) {
        return;
    }
    if (m_FromProcedure.empty()) {
        if (owner->HasProcedure(typeid(ProcedureMainMenu))) {
            ChangeState<ProcedureMainMenu>(*owner);
        }
        return;
    }
    if (auto setting = GameEntry::Setting(); setting && setting->Settings()) {
        setting->Settings()->SetString(NextProcedureKey, m_FromProcedure);
    }
    if (m_IsResetProcedure) {
        GameEntry::ResetProcedure(ProcedureResetMain::FullName);
    } else {
        ChangeState<ProcedureResetMain>(*owner);
    }
}

void ProcedureCheckAssets::OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                    float realElapseSeconds)
{
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (m_IsAssetLoadFailed) {
        return;
    }
    for (const auto& [type, state] : m_UpdateResourceInfos) {
        if (!state.UpdateComplete) {
            return;
        }
    }
    if (m_loadProgress) {
        m_loadProgress->OnEndLoad();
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
