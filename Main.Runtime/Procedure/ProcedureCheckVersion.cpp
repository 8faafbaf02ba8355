// The version check.
#include "Main.Runtime/Procedure/ProcedureCheckVersion.h"

#include "Main.Runtime/Assemblies/AssembliesComponent.h"
#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/Config/LubanConfigComponent.h"
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Procedure/LauncherDialogs.h"
#include "Main.Runtime/Procedure/ProcedureUpdateResources.h"
#include "Main.Runtime/Settings/ZarnSettingsUtils.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Main.Runtime/UI/UIInitRootForm.h"
#include "Main.Runtime/Utils/StagedFiles.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Engine/UrlOpener.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Main::Runtime::Procedure {

namespace fs = std::filesystem;
using Platform::Framework::DownloadFailureEventArgs;
using Platform::Framework::DownloadSuccessEventArgs;
using Platform::Framework::EventHandler;

namespace {

// OnLeave finds the subscriptions again by owner and these names, passing an empty callback.
// Subscribing and unsubscribing must therefore use the same constants.
constexpr const char* kSuccessHandler = "ProcedureCheckVersion.OnDownloadSuccess";
constexpr const char* kFailureHandler = "ProcedureCheckVersion.OnDownloadFailure";

// Holds the process-wide probe in a function-local static, which is built on first use. An empty
// function means that no probe is set, and OnEnter then takes the network as reachable.
std::function<bool()>& reachability()
{
    static std::function<bool()> reachable;
    return reachable;
}

// The same relative path serves twice in downloadList: appended to the download address and placed
// under the read-write folder. The literals stand in when the settings object is null, so a check
// without global settings asks for "ResourceVersion.txt".
std::string relativePath(ResourcesType type)
{
    auto global = ZarnSettingsUtils::GlobalSettings();
    auto kavrix = ZarnSettingsUtils::KavrixSettings();
    switch (type) {
    case ResourcesType::Config:
        return global ? global->ConfigFolderName() + "/" + global->ConfigVersionFileName()
                      : std::string("LubanConfig/ConfigVersion.xml");
    case ResourcesType::Resources:
        return global ? global->ResourceVersionFileName() : std::string("ResourceVersion.txt");
    case ResourcesType::Assemblies:
        return kavrix ? kavrix->KavrixAssemblyPath + "/" + kavrix->AssembliesVersionTextFileName
                      : std::string("KavrixAssemblies/AssembliesVersion.dat");
    case ResourcesType::None:
        break;
    }
    return {};
}

std::string kindName(ResourcesType type)
{
    switch (type) {
    case ResourcesType::Config:
        return "configuration";
    case ResourcesType::Resources:
        return "resource";
    case ResourcesType::Assemblies:
        return "assembly";
    case ResourcesType::None:
        break;
    }
    return "unknown";
}

} // namespace

void ProcedureCheckVersion::SetNetworkReachability(std::function<bool()> reachable)
{
    reachability() = std::move(reachable);
}

// Callbacks and dialog buttons capture this weak pointer, so they neither keep the procedure alive
// nor touch it once it is destroyed.
std::weak_ptr<ProcedureCheckVersion> ProcedureCheckVersion::weakSelf()
{
    return weak_from_this();
}

void ProcedureCheckVersion::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    // The resource updater gets its address prefix before any list is requested, since
    // checkVersionList may start its download as soon as the resource record has arrived.
    if (auto resources = Platform::Framework::FrameworkComponents::Get<ResourceUpdateComponent>()) {
        resources->SetUpdatePrefixUri(ZarnSettingsUtils::GetResDownLoadPath(""));
    }
    // The flag keeps a second enter from subscribing the same handlers twice; OnLeave resets it.
    if (auto events = GameEntryMain::Event(); events && !m_Subscribed) {
        events->Subscribe(DownloadSuccessEventArgs::EventId,
                          EventHandler(this, kSuccessHandler,
                                       [this](const Platform::Core::RefObject*,
                                              const Platform::Framework::GameEventArgs& e) { onDownloadSuccess(e); }));
        events->Subscribe(DownloadFailureEventArgs::EventId,
                          EventHandler(this, kFailureHandler,
                                       [this](const Platform::Core::RefObject*,
                                              const Platform::Framework::GameEventArgs& e) { onDownloadFailure(e); }));
        m_Subscribed = true;
    }
    const bool reachable = reachability() ? reachability()() : true;
    if (reachable) {
        onStartCheckVersion();
        return;
    }
    // While this dialog is open the info map is still empty, so OnUpdate does nothing. "Retry"
    // starts the check directly and does not ask the probe again.
    Logger::Info(kNoNetworkMessage, true);
    auto self = weakSelf();
    LauncherDialogs::Open(
        2, "Tip", kNoNetworkMessage, "Retry",
        [self](const Platform::Core::Object&) {
            if (auto p = self.lock()) {
                p->onStartCheckVersion();
            }
        },
        "Quit", [](const Platform::Core::Object&) { LauncherDialogs::Quit(); });
}

// Every start, whether the first or one from a "Retry" button, rebuilds the whole state:
// generation, downloads, callbacks, infos and failure flag. Nothing of an earlier attempt counts
// towards the new one.
void ProcedureCheckVersion::onStartCheckVersion()
{
    // Raised before anything else, so a callback created under generation 1 finds 2 here and
    // returns without touching the new infos.
    ++m_Generation;
    removeDownloads();
    const int generation = m_Generation;
    auto self = weakSelf();
    m_UpdateVersionListCallbacks.Success = [self, generation](const std::string& path, const std::string& uri) {
        if (auto p = self.lock(); p && p->m_Generation == generation) {
            p->onUpdateResourcesVersionListSuccess(path, uri);
        }
    };
    m_UpdateVersionListCallbacks.Failure = [self, generation](const std::string& uri, const std::string& message) {
        if (auto p = self.lock(); p && p->m_Generation == generation) {
            p->onUpdateResourcesVersionListFailure(uri, message);
        }
    };
    m_CheckVersionInfos.clear();
    // All three entries must exist before the first download starts. OnUpdate compares the number
    // of complete entries with the map's size, so a map filled step by step could look finished at
    // 1 of 1, and a failed download looks up its entry at once.
    for (auto type : {ResourcesType::Resources, ResourcesType::Config, ResourcesType::Assemblies}) {
        CheckVersionInfo info;
        info.ResourcesType = type;
        m_CheckVersionInfos[type] = info;
    }
    // Cleared before the loop below, which stops on it, and before download events arrive, which
    // are dropped while it is set.
    m_CheckVersionFailure = false;
    if (auto root = UIExtension::ZarnUIInitRootForm()) {
        root->OnOpenLoadingForm(false);
    }
    // downloadList can fail for good within the call, for instance when no address can be built
    // and all retries are used up. The flag is then set and the remaining lists are not requested,
    // as the failure dialog is already open.
    for (auto type : {ResourcesType::Config, ResourcesType::Resources, ResourcesType::Assemblies}) {
        if (m_CheckVersionFailure) {
            return;
        }
        downloadList(type);
    }
}

// Used for the first try and for each retry of one list. The outcome arrives later through the
// download events, matched by the CheckData passed as user data.
void ProcedureCheckVersion::downloadList(ResourcesType type)
{
    const std::string relative = relativePath(type);
    std::string uri;
    auto downloads = GameEntryMain::Download();
    if (!downloads) {
        checkVersionError("no download component");
        return;
    }
    // Building the address may throw. The failure goes through the normal retry counting, which
    // calls this method again, so the recursion ends when the count passes its limit.
    try {
        uri = ZarnSettingsUtils::GetResDownLoadPath(relative);
    } catch (const std::exception& e) {
        // No address for this platform: the same as a failed try.
        onListDownloadFailed(type, e.what());
        return;
    }
    // The lists wait in the staging folder: the ones in force change only when the whole update
    // is committed. A list left there by a cut check is fetched afresh, never resumed.
    const fs::path local = StagedFiles::StagedPath(Platform::Core::AppPaths::ReadWriteDataDir() / relative);
    // Both removals use the error-code form, so a file that is not there, the usual case, neither
    // throws nor stops the download.
    std::error_code ec;
    fs::remove(local, ec);
    fs::remove(local.string() + Platform::Framework::DownloadComponent::kTempSuffix, ec);
    // A refused address or target comes back as the download's failure event.
    m_SerialIds[type] =
        downloads->AddDownload(local.string(), uri, {}, 0, Platform::Core::Object(std::make_shared<CheckData>(type)));
}

// Throws std::out_of_range for a type without an entry, which is the case for all types before a
// start and after a leave. Event handlers and callbacks therefore test contains first. The
// returned reference is valid only until the map is cleared.
CheckVersionInfo& ProcedureCheckVersion::GetCheckVersionInfo(ResourcesType resourcesType)
{
    auto it = m_CheckVersionInfos.find(resourcesType);
    if (it == m_CheckVersionInfos.end()) {
        const std::string message = "Can not find the CheckVersionInfo for the specified ResourcesType";
        Logger::Error(message, true);
        throw std::out_of_range(message);
    }
    return it->second;
}

void ProcedureCheckVersion::onDownloadSuccess(const Platform::Framework::GameEventArgs& e)
{
    // The cast relies on the handler being subscribed under DownloadSuccessEventArgs::EventId
    // only.
    const auto& args = static_cast<const DownloadSuccessEventArgs&>(e);
    auto data = args.UserData.As<CheckData>();
    // The event is raised for other downloads as well; those without CheckData are ignored here,
    // as is whatever arrives after the check has failed or the procedure has been left.
    if (m_CheckVersionFailure || !data || !m_CheckVersionInfos.contains(data->CheckType)) {
        return;
    }
    // The download is over, so its serial must not be handed to removeDownloads later.
    m_SerialIds.erase(data->CheckType);
    auto& info = GetCheckVersionInfo(data->CheckType);
    // A list is processed once per start; a repeated success event for the same type ends here.
    if (info.UpdateVersionFlag) {
        return;
    }
    info.UpdateVersionFlag = true;
    const int generation = m_Generation;
    auto self = weakSelf();
    switch (data->CheckType) {
    case ResourcesType::Resources: {
        std::error_code ec;
        const auto size = fs::file_size(args.DownloadPath, ec);
        std::string text;
        // The size is tested before reading, so an oversized reply never reaches memory. A file of
        // exactly 1048576 bytes is still read; one byte more leaves the text empty and sets the
        // error below.
        if (!ec && size <= kMaxVersionFileBytes) {
            std::ifstream in(args.DownloadPath, std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            text = s.str();
        }
        // The file system error is looked at first, because the size has no meaning when file_size
        // failed. An empty string means that the text was read and may be parsed.
        std::string error = ec ? ec.message() : (size > kMaxVersionFileBytes ? "larger than 1 MiB" : std::string());
        std::optional<VersionInfo> parsed;
        if (error.empty()) {
            parsed = VersionInfo::Parse(text, error);
        }
        if (!parsed) {
            checkVersionError("Resource version file '" + args.DownloadPath + "' cannot be read: " + error);
            return;
        }
        m_VersionInfo = *parsed;
        // Published before the version comparison, so the new-version dialog can fall back on
        // AppVersion for the address when the procedure no longer exists.
        AppVersion::SetGameUpdateUrl(m_VersionInfo.GameUpdateUrl);
        AppVersion::SetGameGatewayUrl(m_VersionInfo.GameGatewayUrl);
        // Only a strictly older application is stopped; one equal to the applicable version goes
        // on to the resource list.
        if (AppVersion::InternalGameVersion() < m_VersionInfo.ApplicableGameVersion) {
            onNeedDownloadNewApp();
        } else {
            checkVersionList();
        }
        break;
    }
    case ResourcesType::Assemblies: {
        auto assemblies = GameEntryMain::Assemblies();
        if (!assemblies) {
            checkVersionError("no assembly component");
            return;
        }
        // The result may come after a retry or a leave, hence the three tests: the procedure
        // exists, the generation is still the same and the entry is present.
        assemblies->CheckVersionList([self, generation](CheckVersionListResult result) {
            auto p = self.lock();
            if (!p || p->m_Generation != generation || !p->m_CheckVersionInfos.contains(ResourcesType::Assemblies)) {
                return;
            }
            if (result == CheckVersionListResult::Error) {
                auto a = GameEntryMain::Assemblies();
                // A rejected signature is told apart from the other errors: it marks the list
                // complete so that the launcher goes on, while any other error opens the failure
                // dialog.
                if (a && a->Manager().SignatureRejected()) {
                    // Nothing of a list without the installation's signature is used: the
                    // packaged list stays in force and the assembly loading tells the player.
                    Logger::Warning(a->Manager().LastError(), true);
                    p->GetCheckVersionInfo(ResourcesType::Assemblies).LatestComplete = true;
                    return;
                }
                p->checkVersionError(a ? a->Manager().LastError() : std::string("the assembly list cannot be read"));
                return;
            }
            p->GetCheckVersionInfo(ResourcesType::Assemblies).LatestComplete = true;
        });
        break;
    }
    case ResourcesType::Config: {
        auto config = GameEntryMain::LubanConfig();
        if (!config) {
            checkVersionError("no configuration component");
            return;
        }
        // Unlike the assembly list, every error result stops the check here. LatestComplete stays
        // false, so OnUpdate cannot move on.
        config->CheckVersionList([self, generation](CheckVersionListResult result) {
            auto p = self.lock();
            if (!p || p->m_Generation != generation || !p->m_CheckVersionInfos.contains(ResourcesType::Config)) {
                return;
            }
            if (result == CheckVersionListResult::Error) {
                // A refused list is not used; the update that follows would have nothing sound to
                // compare against, so the player is told instead of the launcher going on.
                auto c = GameEntryMain::LubanConfig();
                p->checkVersionError(c ? c->Manager().LastError()
                                       : std::string("the configuration list is unreadable"));
                return;
            }
            p->GetCheckVersionInfo(ResourcesType::Config).LatestComplete = true;
        });
        break;
    }
    case ResourcesType::None:
        break;
    }
}

// Runs only after the resource record was parsed and the application found new enough, since it
// works on the lengths and hashes in m_VersionInfo.
void ProcedureCheckVersion::checkVersionList()
{
    auto resources = Platform::Framework::FrameworkComponents::Get<ResourceUpdateComponent>();
    if (!resources) {
        checkVersionError("no resource update component");
        return;
    }
    // When an update is needed, the entry stays incomplete until the success callback set in
    // onStartCheckVersion reports. Otherwise the list in force is current and the entry is
    // completed at once.
    if (resources->CheckVersionList(m_VersionInfo.InternalResourceVersion) ==
        ResourceUpdateComponent::CheckVersionListResult::NeedUpdate) {
        resources->UpdateVersionList(m_VersionInfo.VersionListLength, m_VersionInfo.VersionListHashCode,
                                     m_VersionInfo.VersionListZipLength, m_VersionInfo.VersionListZipHashCode,
                                     m_UpdateVersionListCallbacks);
        return;
    }
    GetCheckVersionInfo(ResourcesType::Resources).LatestComplete = true;
}

void ProcedureCheckVersion::onUpdateResourcesVersionListSuccess(const std::string&, const std::string&)
{
    // The entry is tested first because GetCheckVersionInfo throws when it is missing.
    if (m_CheckVersionInfos.contains(ResourcesType::Resources)) {
        GetCheckVersionInfo(ResourcesType::Resources).LatestComplete = true;
    }
}

void ProcedureCheckVersion::onUpdateResourcesVersionListFailure(const std::string& downloadUri,
                                                                const std::string& errorMessage)
{
    checkVersionError("Update resource version list from '" + downloadUri + "' failed: " + errorMessage);
}

void ProcedureCheckVersion::onDownloadFailure(const Platform::Framework::GameEventArgs& e)
{
    const auto& args = static_cast<const DownloadFailureEventArgs&>(e);
    auto data = args.UserData.As<CheckData>();
    // The same filter as for successes. It also keeps failure events that follow checkVersionError
    // from starting new retries.
    if (m_CheckVersionFailure || !data || !m_CheckVersionInfos.contains(data->CheckType)) {
        return;
    }
    m_SerialIds.erase(data->CheckType);
    onListDownloadFailed(data->CheckType, args.ErrorMessage);
}

void ProcedureCheckVersion::onListDownloadFailed(ResourcesType type, const std::string& message)
{
    auto& info = GetCheckVersionInfo(type);
    // The count holds the retries already made. With the limit at 5, the first failure finds 0 and
    // the sixth finds 5, so both try again; the seventh finds 6 and gives up, which makes seven
    // tries in all.
    if (info.DownLoadCount > m_DownLoadVersionRetryCount) {
        checkVersionError("The " + kindName(type) + " version list cannot be downloaded: " + message);
        return;
    }
    ++info.DownLoadCount;
    // The count has just been raised, so the first failure logs "try 2", the number of the attempt
    // about to start.
    Logger::Warning("Download of the " + kindName(type) + " version list failed (" + message + "), try " +
                        std::to_string(info.DownLoadCount + 1),
                    false);
    // Only the failed list is fetched again; the other two keep their progress.
    downloadList(type);
}

// The single way into the failure dialog. Several lists can fail in one start, but only the first
// reason is logged and only one dialog opens, until a retry clears the flag.
void ProcedureCheckVersion::checkVersionError(const std::string& reason)
{
    if (m_CheckVersionFailure) {
        return;
    }
    // Set before the downloads are removed, so that events arriving from here on are dropped by
    // both handlers.
    m_CheckVersionFailure = true;
    Logger::Error(reason, true);
    removeDownloads();
    auto self = weakSelf();
    LauncherDialogs::Open(
        2, "Tips", kUpdateFailureMessage, "Retry",
        [self](const Platform::Core::Object&) {
            if (auto p = self.lock()) {
                p->onStartCheckVersion();
            }
        },
        "Quit", [](const Platform::Core::Object&) { LauncherDialogs::Quit(); });
}

// The resource entry is left incomplete on purpose of this path: OnUpdate can never count all
// three, so the launcher waits at the dialog, whose one button ends in quitting.
void ProcedureCheckVersion::onNeedDownloadNewApp()
{
    auto self = weakSelf();
    LauncherDialogs::Open(1, "Tips", kNewVersionMessage, "Download", [self](const Platform::Core::Object&) {
        auto p = self.lock();
        // The procedure's own record is preferred; the address stored in AppVersion serves when
        // the procedure is gone.
        const std::string url = p ? p->m_VersionInfo.GameUpdateUrl : AppVersion::GameUpdateUrl();
        // The address comes from the server: only http and https addresses are opened, as one
        // argument of the system opener, never through a shell.
        if (!url.empty()) {
            Platform::Engine::UrlOpener::Open(url);
        }
        // Quits even when the address is empty and nothing was opened, as this application version
        // may not go on.
        LauncherDialogs::Quit();
    });
}

void ProcedureCheckVersion::removeDownloads()
{
    if (auto downloads = GameEntryMain::Download()) {
        for (const auto& [type, serial] : m_SerialIds) {
            downloads->RemoveDownload(serial);
        }
    }
    // The serials are dropped even without a download component, so a new start begins with an
    // empty record.
    m_SerialIds.clear();
}

// Polls the entries instead of acting in the callbacks, so the change of state happens in one
// place, whichever list finishes last.
void ProcedureCheckVersion::OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                     float realElapseSeconds)
{
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    // Empty before the first start, for example behind the no-network dialog; without this test 0
    // of 0 would count as complete.
    if (m_CheckVersionInfos.empty()) {
        return;
    }
    int complete = 0;
    for (const auto& [type, info] : m_CheckVersionInfos) {
        if (info.LatestComplete) {
            ++complete;
        }
    }
    // With two of three lists current the progress shows 2 of 3; with the third the state changes.
    // The return matters, because leaving clears the map that the progress line reads.
    if (complete == static_cast<int>(m_CheckVersionInfos.size())) {
        ChangeState<ProcedureUpdateResources>(procedureOwner);
        return;
    }
    LauncherDialogs::RefreshProgress(static_cast<float>(complete), static_cast<float>(m_CheckVersionInfos.size()), {});
}

void ProcedureCheckVersion::OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown)
{
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    // Results still on their way become stale, even if the procedure is entered again before they
    // arrive.
    ++m_Generation;
    m_CheckVersionInfos.clear();
    m_SerialIds.clear();
    if (auto events = GameEntryMain::Event(); events && m_Subscribed) {
        // Each handler is looked up before it is removed, so one that is no longer registered is
        // skipped.
        if (events->Check(DownloadSuccessEventArgs::EventId, EventHandler(this, kSuccessHandler, {}))) {
            events->Unsubscribe(DownloadSuccessEventArgs::EventId, EventHandler(this, kSuccessHandler, {}));
        }
        if (events->Check(DownloadFailureEventArgs::EventId, EventHandler(this, kFailureHandler, {}))) {
            events->Unsubscribe(DownloadFailureEventArgs::EventId, EventHandler(this, kFailureHandler, {}));
        }
    }
    // Reset even when the event component is already gone, so that the next enter subscribes
    // afresh.
    m_Subscribed = false;
}

} // namespace Main::Runtime::Procedure
