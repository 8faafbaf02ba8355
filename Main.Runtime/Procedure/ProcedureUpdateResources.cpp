// The resource update.
#include "Main.Runtime/Procedure/ProcedureUpdateResources.h"

#include "Main.Runtime/Assemblies/AssembliesComponent.h"
#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/Config/LubanConfigComponent.h"
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Procedure/LauncherDialogs.h"
#include "Main.Runtime/Procedure/ProcedureLoadAssembly.h"
#include "Main.Runtime/Procedure/ResourceUpdateComponent.h"
#include "Main.Runtime/Settings/ZarnSettingsUtils.h"
#include "Main.Runtime/Utils/FileUtils.h"
#include "Main.Runtime/Utils/StagedFiles.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Main::Runtime::Procedure {

using Platform::Framework::DownloadFailureEventArgs;
using Platform::Framework::DownloadStartEventArgs;
using Platform::Framework::DownloadSuccessEventArgs;
using Platform::Framework::DownloadUpdateEventArgs;
using Platform::Framework::EventHandler;
using Platform::Framework::FrameworkComponents;
namespace EventId = Platform::Framework::FrameworkEventId;

namespace {

constexpr const char* kResourceHandler = "ProcedureUpdateResources.OnResourceUpdate";
constexpr const char* kDownloadHandler = "ProcedureUpdateResources.OnDownload";
constexpr const char* kNoData = "Received no data in response";
constexpr const char* kNotFound = "HTTP/1.1 404 Not Found";

// The download component puts the address and target before the transfer's own text.
bool isNoData(const std::string& message)
{
    const std::string suffix = std::string(": ") + kNoData;
    return message == kNoData || (message.size() >= suffix.size() &&
                                  message.compare(message.size() - suffix.size(), suffix.size(), suffix) == 0);
}

} // namespace

std::string ProcedureUpdateResources::SizeQuestion(int64_t total)
{
    return fmt::format(fmt::runtime(kSizeQuestion), FileUtils::GetLengthString(total));
}

void ProcedureUpdateResources::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    ++m_Generation;
    m_NoticeUpdate = false;
    m_UpdateResourceInfos.clear();
    for (auto type : {ResourcesType::Resources, ResourcesType::Config, ResourcesType::Assemblies}) {
        UpdateResourceInfo info;
        info.ResourcesType = type;
        m_UpdateResourceInfos[type] = info;
    }
    m_IsAssetLoadFailed = false;
    m_UpdateInfoDatas.clear();
    m_UpdateTotalZipLength = 0;
    m_ProgressLength = 0;
    if (auto global = ZarnSettingsUtils::GlobalSettings()) {
        m_BaseAssetsRootName = global->BaseAssetsRootName;
    }
    subscribe(true);

    auto self = weak_from_this();
    const int generation = m_Generation;
    auto alive = [self, generation]() -> std::shared_ptr<ProcedureUpdateResources> {
        auto p = self.lock();
        return p && p->m_Generation == generation ? p : nullptr;
    };
    try {
        auto config = GameEntryMain::LubanConfig();
        if (!config) {
            throw std::runtime_error("no configuration component");
        }
        config->CheckConfigVersion([alive](int32_t count, int64_t length) {
            if (auto p = alive()) {
                p->onCheckConfigComplete(count, length);
            }
        });
    } catch (const std::exception& e) {
        Logger::Error(std::string("The configuration check failed: ") + e.what(), true);
        openDisplay(kUpdateFailureMessage);
        return;
    }
    onCheckResourcesComplete();
    try {
        auto assemblies = GameEntryMain::Assemblies();
        if (!assemblies) {
            throw std::runtime_error("no assembly component");
        }
        assemblies->CheckAssemblies(m_BaseAssetsRootName, [alive](int32_t count, int64_t length) {
            if (auto p = alive()) {
                p->onCheckAssembliesComplete(count, length);
            }
        });
    } catch (const std::exception& e) {
        Logger::Error(std::string("The assembly check failed: ") + e.what(), true);
        openDisplay(kUpdateFailureMessage);
    }
}

UpdateResourceInfo& ProcedureUpdateResources::GetUpdateResourceInfo(ResourcesType resourcesType)
{
    auto it = m_UpdateResourceInfos.find(resourcesType);
    if (it == m_UpdateResourceInfos.end()) {
        const std::string message = "Can not find the UpdateResourceInfo for the specified ResourcesType";
        Logger::Error(message, true);
        throw std::out_of_range(message);
    }
    return it->second;
}

void ProcedureUpdateResources::onCheckConfigComplete(int32_t updateCount, int64_t updateTotalZipLength)
{
    auto& info = GetUpdateResourceInfo(ResourcesType::Config);
    info.CheckComplete = true;
    info.UpdateCount = updateCount;
    info.NeedUpdate = updateCount > 0;
    info.UpdateLength = updateTotalZipLength;
}

void ProcedureUpdateResources::onCheckAssembliesComplete(int32_t updateCount, int64_t updateTotalLength)
{
    auto& info = GetUpdateResourceInfo(ResourcesType::Assemblies);
    info.CheckComplete = true;
    info.UpdateCount = updateCount;
    info.NeedUpdate = updateCount > 0;
    info.UpdateLength = updateTotalLength;
}

void ProcedureUpdateResources::onCheckResourcesComplete()
{
    auto resources = FrameworkComponents::Get<ResourceUpdateComponent>();
    if (!resources) {
        Logger::Error(
            "No resource update component: the resource group '" + m_BaseAssetsRootName + "' cannot be checked", false);
        openDisplay(kResourceFailureMessage);
        return;
    }
    resources->CheckResources([](int32_t, int32_t, int32_t, int64_t, int64_t) {});
    auto group = resources->GetResourceGroup(m_BaseAssetsRootName);
    if (!group) {
        Logger::Error("has no resource group '" + m_BaseAssetsRootName + "',", true);
        // Nothing would ever report this kind: the player is told instead of the launcher waiting.
        openDisplay(kResourceFailureMessage);
        return;
    }
    auto& info = GetUpdateResourceInfo(ResourcesType::Resources);
    info.CheckComplete = true;
    info.NeedUpdate = !group->Ready;
    info.UpdateCount = group->TotalCount - group->ReadyCount;
    info.UpdateLength = group->TotalCompressedLength - group->ReadyCompressedLength;
}

void ProcedureUpdateResources::OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                        float realElapseSeconds)
{
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (m_IsAssetLoadFailed) {
        return;
    }
    for (const auto& [type, info] : m_UpdateResourceInfos) {
        if (!info.CheckComplete) {
            return;
        }
    }
    if (!m_NoticeUpdate) {
        onNoticeUpdate();
    }
    for (const auto& [type, info] : m_UpdateResourceInfos) {
        if (!info.UpdateComplete) {
            return;
        }
    }
    if (!commitUpdate()) {
        return;
    }
    ChangeState<ProcedureLoadAssembly>(procedureOwner);
}

bool ProcedureUpdateResources::commitUpdate()
{
    // Every kind has all it needs in the staging folder: only now do the new lists and files
    // replace the ones in force, so a failure anywhere before leaves the installation as it was.
    std::string error;
    auto config = GameEntryMain::LubanConfig();
    auto assemblies = GameEntryMain::Assemblies();
    auto resources = FrameworkComponents::Get<ResourceUpdateComponent>();
    const bool committed = (!config || config->Manager().CommitUpdate(error)) &&
                           (!assemblies || assemblies->Manager().CommitUpdate(error)) &&
                           (!resources || resources->CommitUpdate(error));
    if (!committed) {
        Logger::Error("The update cannot be put in place: " + error, true);
        openDisplay(kUpdateFailureMessage);
        return false;
    }
    // What is left there (an earlier update's pieces) belongs to no list in force.
    StagedFiles::RemoveFolder();
    return true;
}

void ProcedureUpdateResources::onNoticeUpdate()
{
    m_NoticeUpdate = true;
    m_UpdateTotalZipLength = 0;
    for (const auto& [type, info] : m_UpdateResourceInfos) {
        m_UpdateTotalZipLength += info.UpdateLength;
    }
    if (m_UpdateTotalZipLength <= 0) {
        startUpdate();
        return;
    }
    auto self = weak_from_this();
    const int generation = m_Generation;
    LauncherDialogs::Open(
        2, "Tips", SizeQuestion(m_UpdateTotalZipLength), "Update",
        [self, generation](const Platform::Core::Object&) {
            if (auto p = self.lock(); p && p->m_Generation == generation) {
                p->startUpdate();
            }
        },
        "Cancel & Exit", [](const Platform::Core::Object&) { LauncherDialogs::Quit(); });
}

void ProcedureUpdateResources::startUpdate()
{
    auto self = weak_from_this();
    const int generation = m_Generation;
    auto alive = [self, generation]() -> std::shared_ptr<ProcedureUpdateResources> {
        auto p = self.lock();
        return p && p->m_Generation == generation ? p : nullptr;
    };
    for (auto& [type, info] : m_UpdateResourceInfos) {
        if (!info.NeedUpdate) {
            info.UpdateComplete = true;
            continue;
        }
        switch (type) {
        case ResourcesType::Resources:
            Logger::Info("Start update resource group " + m_BaseAssetsRootName + " ", true);
            if (auto resources = FrameworkComponents::Get<ResourceUpdateComponent>()) {
                resources->UpdateResources(m_BaseAssetsRootName, [alive](const std::string& group, bool result) {
                    if (auto p = alive()) {
                        p->onUpdateResourcesComplete(group, result);
                    }
                });
            }
            break;
        case ResourcesType::Config:
            Logger::Info("Start update config ", true);
            if (auto config = GameEntryMain::LubanConfig()) {
                config->UpdateConfigs([alive](bool result, const std::string& error) {
                    if (auto p = alive()) {
                        p->onUpdateConfigsComplete(result, error);
                    }
                });
            }
            break;
        case ResourcesType::Assemblies:
            if (auto assemblies = GameEntryMain::Assemblies()) {
                assemblies->UpdateAssemblies(m_BaseAssetsRootName, [alive](const std::string& group, bool result) {
                    if (auto p = alive()) {
                        p->onUpdateAssembliesComplete(group, result);
                    }
                });
            }
            break;
        case ResourcesType::None:
            break;
        }
    }
}

void ProcedureUpdateResources::onUpdateResourcesComplete(const std::string&, bool result)
{
    if (result) {
        GetUpdateResourceInfo(ResourcesType::Resources).UpdateComplete = true;
        Logger::Info("Update resources complete with no errors.", true);
        return;
    }
    Logger::Error("Update resources complete with errors.", true);
    openDisplay(kResourceFailureMessage);
}

void ProcedureUpdateResources::onUpdateConfigsComplete(bool result, const std::string& error)
{
    if (result) {
        GetUpdateResourceInfo(ResourcesType::Config).UpdateComplete = true;
        Logger::Info("Update config complete with no errors.", true);
        return;
    }
    Logger::Error("Update config complete with errors." + (error.empty() ? std::string() : " " + error), true);
    openDisplay(kResourceFailureMessage);
}

void ProcedureUpdateResources::onUpdateAssembliesComplete(const std::string&, bool result)
{
    if (result) {
        GetUpdateResourceInfo(ResourcesType::Assemblies).UpdateComplete = true;
        Logger::Info("Update Assemblies complete with no errors.", true);
        return;
    }
    auto assemblies = GameEntryMain::Assemblies();
    const std::string error = assemblies ? assemblies->Manager().LastError() : std::string();
    Logger::Error("Update Assemblies complete with errors." + (error.empty() ? std::string() : " " + error), true);
    openDisplay(kResourceFailureMessage);
}

std::string ProcedureUpdateResources::downloadName(const Platform::Core::Object& userData) const
{
    if (auto ticket = userData.As<ConfigDownloadTicket>()) {
        if (auto config = GameEntryMain::LubanConfig()) {
            const auto& need = config->Manager().NeedUpdateConfigs();
            if (auto it = need.find(ticket->Key); it != need.end()) {
                return it->second.Name;
            }
        }
        return ticket->Key;
    }
    if (auto info = userData.As<AssemblyInfo>()) {
        return info->Name;
    }
    return {};
}

void ProcedureUpdateResources::onResourceUpdateEvent(const Platform::Framework::GameEventArgs& e)
{
    const auto* args = dynamic_cast<const ResourceUpdateEventArgs*>(&e);
    if (!args) {
        return;
    }
    switch (e.Id()) {
    case EventId::ResourceUpdateStart:
        onUpdateCompleteOne(args->Name, 0, UpdateStateType::Start);
        m_UpdateInfoDatas.emplace_back(args->Name);
        break;
    case EventId::ResourceUpdateChanged:
        onUpdateCompleteOne(args->Name, args->CurrentLength, UpdateStateType::Change);
        break;
    case EventId::ResourceUpdateSuccess:
        onUpdateCompleteOne(args->Name, args->CurrentLength, UpdateStateType::Success);
        break;
    case EventId::ResourceUpdateFailure: {
        const std::string text = "Update resource '" + args->Name + "' failure from '" + args->DownloadUri +
                                 "' with error message '" + args->ErrorMessage + "', retry count '" +
                                 std::to_string(args->RetryCount) + "'.";
        if (args->RetryCount < args->TotalRetryCount) {
            Logger::Info(text, true);
            onUpdateCompleteOne(args->Name, 0, UpdateStateType::Failure);
        } else {
            Logger::Error(text, true);
            openDisplay(kResourceFailureMessage);
        }
        break;
    }
    default:
        break;
    }
}

void ProcedureUpdateResources::onDownloadEvent(const Platform::Framework::GameEventArgs& e)
{
    switch (e.Id()) {
    case DownloadStartEventArgs::EventId: {
        const auto& a = static_cast<const DownloadStartEventArgs&>(e);
        if (auto name = downloadName(a.UserData); !name.empty()) {
            onUpdateCompleteOne(name, 0, UpdateStateType::Start);
            m_UpdateInfoDatas.emplace_back(name);
        }
        break;
    }
    case DownloadUpdateEventArgs::EventId: {
        const auto& a = static_cast<const DownloadUpdateEventArgs&>(e);
        if (auto name = downloadName(a.UserData); !name.empty()) {
            onUpdateCompleteOne(name, a.CurrentLength, UpdateStateType::Change);
        }
        break;
    }
    case DownloadSuccessEventArgs::EventId: {
        const auto& a = static_cast<const DownloadSuccessEventArgs&>(e);
        if (auto name = downloadName(a.UserData); !name.empty()) {
            onUpdateCompleteOne(name, a.CurrentLength, UpdateStateType::Success);
        }
        break;
    }
    case DownloadFailureEventArgs::EventId: {
        const auto& a = static_cast<const DownloadFailureEventArgs&>(e);
        auto name = downloadName(a.UserData);
        if (name.empty()) {
            break;
        }
        if (isNoData(a.ErrorMessage) || a.ErrorMessage.find(kNotFound) != std::string::npos) {
            Logger::Error("Download of '" + name + "' failed: " + a.ErrorMessage, true);
            openDisplay(kNoNetworkMessage);
        } else {
            onUpdateCompleteOne(name, 0, UpdateStateType::Failure);
        }
        break;
    }
    default:
        break;
    }
}

void ProcedureUpdateResources::onUpdateCompleteOne(const std::string& name, int64_t length, UpdateStateType type)
{
    auto it = std::find_if(m_UpdateInfoDatas.begin(), m_UpdateInfoDatas.end(),
                           [&](const UpdateInfoData& d) { return d.m_Name == name; });
    if (it == m_UpdateInfoDatas.end()) {
        return;
    }
    switch (type) {
    case UpdateStateType::Start:
        Logger::Warning("Update '" + name + "' is invalid.", false);
        it->Length = length;
        break;
    case UpdateStateType::Success:
        Logger::Warning("Update '" + name + "' is success.", false);
        it->Length = length;
        break;
    case UpdateStateType::Change:
        it->Length = length;
        break;
    case UpdateStateType::Failure:
        Logger::Warning("Update '" + name + "' is failure.", false);
        m_UpdateInfoDatas.erase(it);
        break;
    }
    // Progress within a file is shown, not logged: the log gets a line per file's start and end.
    refreshProgress(type != UpdateStateType::Change);
}

void ProcedureUpdateResources::refreshProgress(bool log)
{
    int64_t sum = 0;
    for (const auto& d : m_UpdateInfoDatas) {
        sum += d.Length;
    }
    // A file that is tried again loses its entry and starts from its first (or its resumed) byte:
    // the line shows the most received so far, so it never goes back while the file catches up.
    m_ProgressLength = std::max(m_ProgressLength, sum);
    sum = m_ProgressLength;
    int64_t speed = 0;
    if (auto downloads = GameEntryMain::Download()) {
        speed = static_cast<int64_t>(downloads->CurrentSpeed());
    }
    m_ProgressText = FileUtils::GetByteLengthString(sum) + "/" +
                     FileUtils::GetByteLengthString(m_UpdateTotalZipLength) + " Download speed now is " +
                     FileUtils::GetByteLengthString(speed);
    LauncherDialogs::RefreshProgress(static_cast<float>(sum), static_cast<float>(m_UpdateTotalZipLength),
                                     m_ProgressText, log);
}

void ProcedureUpdateResources::openDisplay(const std::string& content)
{
    if (m_IsAssetLoadFailed) {
        return;
    }
    m_IsAssetLoadFailed = true;
    LauncherDialogs::Open(1, "", content, "Confirm", [](const Platform::Core::Object&) { LauncherDialogs::Quit(); });
}

void ProcedureUpdateResources::subscribe(bool on)
{
    auto events = GameEntryMain::Event();
    if (!events || on == m_Subscribed) {
        return;
    }
    const int resourceIds[] = {EventId::ResourceUpdateStart, EventId::ResourceUpdateChanged,
                               EventId::ResourceUpdateSuccess, EventId::ResourceUpdateFailure};
    const int downloadIds[] = {DownloadStartEventArgs::EventId, DownloadSuccessEventArgs::EventId,
                               DownloadUpdateEventArgs::EventId, DownloadFailureEventArgs::EventId};
    if (on) {
        EventHandler resource(this, kResourceHandler,
                              [this](const Platform::Core::RefObject*, const Platform::Framework::GameEventArgs& e) {
                                  onResourceUpdateEvent(e);
                              });
        EventHandler download(this, kDownloadHandler,
                              [this](const Platform::Core::RefObject*, const Platform::Framework::GameEventArgs& e) {
                                  onDownloadEvent(e);
                              });
        for (int id : resourceIds) {
            events->Subscribe(id, resource);
        }
        for (int id : downloadIds) {
            events->Subscribe(id, download);
        }
    } else {
        for (int id : resourceIds) {
            if (events->Check(id, EventHandler(this, kResourceHandler, {}))) {
                events->Unsubscribe(id, EventHandler(this, kResourceHandler, {}));
            }
        }
        for (int id : downloadIds) {
            if (events->Check(id, EventHandler(this, kDownloadHandler, {}))) {
                events->Unsubscribe(id, EventHandler(this, kDownloadHandler, {}));
            }
        }
    }
    m_Subscribed = on;
}

void ProcedureUpdateResources::OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown)
{
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    ++m_Generation;
    subscribe(false);
}

} // namespace Main::Runtime::Procedure
