// The version check of an updatable installation: fetches the configuration, resource and
// assembly version lists (in that order) into the read-write folder, retries a failed fetch up to
// six times, stops an application older than the record allows with the new-version dialog,
// brings the resource version list up to date and has the managers compare the other two lists.
// Once all three are current it changes to the resource update. Every failure that stops it ends
// in the update-failure dialog, whose "Retry" starts over.
#pragma once

#include "Main.Runtime/Procedure/ProcedureBase.h"
#include "Main.Runtime/Procedure/ResourceUpdateComponent.h"
#include "Main.Runtime/Procedure/ResourcesType.h"
#include "Main.Runtime/Procedure/VersionInfo.h"
#include "Platform/Core/RefObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Platform::Framework {
class GameEventArgs;
}

namespace Main::Runtime::Procedure {

class ProcedureCheckVersion : public ProcedureBase, public std::enable_shared_from_this<ProcedureCheckVersion>
{
public:
    // The user data of the list downloads.
    class CheckData : public Platform::Core::RefObject
    {
    public:
        explicit CheckData(ResourcesType type) : CheckType(type) {}
        ResourcesType CheckType;
    };

    static constexpr const char* kNoNetworkMessage =
        "Network not available now. Please check if connected to usable WiFi or mobile network.";
    static constexpr const char* kUpdateFailureMessage = "Game update fails! Check the network and restart it!";
    static constexpr const char* kNewVersionMessage = "A new version is available. Would you like to update?";
    // The resource version record is small; a larger reply is not read.
    static constexpr size_t kMaxVersionFileBytes = 1u << 20;

    bool UseNativeDialog() const override { return true; }
    void OnEnter(Platform::Framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

    CheckVersionInfo& GetCheckVersionInfo(ResourcesType resourcesType);
    const VersionInfo& CurrentVersionInfo() const { return m_VersionInfo; }
    bool CheckVersionFailure() const { return m_CheckVersionFailure; }

    // Whether the device has any network; the desktop is taken as connected. Tests replace it.
    static void SetNetworkReachability(std::function<bool()> reachable);

private:
    void onStartCheckVersion();
    void downloadList(ResourcesType type);
    void onDownloadSuccess(const Platform::Framework::GameEventArgs& e);
    void onDownloadFailure(const Platform::Framework::GameEventArgs& e);
    void onListDownloadFailed(ResourcesType type, const std::string& message);
    void checkVersionList();
    void onUpdateResourcesVersionListSuccess(const std::string& downloadPath, const std::string& downloadUri);
    void onUpdateResourcesVersionListFailure(const std::string& downloadUri, const std::string& errorMessage);
    void checkVersionError(const std::string& reason);
    void onNeedDownloadNewApp();
    void removeDownloads();
    std::weak_ptr<ProcedureCheckVersion> weakSelf();

    int32_t m_DownLoadVersionRetryCount = 5;
    std::map<ResourcesType, CheckVersionInfo> m_CheckVersionInfos;
    bool m_CheckVersionFailure = false;
    VersionInfo m_VersionInfo;
    ResourceUpdateComponent::UpdateVersionListCallbacks m_UpdateVersionListCallbacks;
    // The downloads in flight, so that a new start never collides with an old one.
    std::map<ResourcesType, int> m_SerialIds;
    // Bumped on every start: callbacks of an earlier start are ignored.
    int m_Generation = 0;
    bool m_Subscribed = false;
};

} // namespace Main::Runtime::Procedure
