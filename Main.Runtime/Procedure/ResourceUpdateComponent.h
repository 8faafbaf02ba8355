// The framework's resource version list and resource groups for an updatable installation: the
// list of the server's resource files (name, length, CRC-32) kept in the read-write folder with
// the internal resource version it belongs to, the state of each group (a file is ready when the
// read-write folder or the installation holds it with the listed length and CRC-32), and the
// update of a group's missing files from the update prefix address, each checked before it is
// kept and retried. A new list and its files wait in the staging folder until CommitUpdate puts
// them in place; the list then in force tells the resource manager which downloaded copies it may
// use, and downloads it no longer describes are removed. Names from the list become local paths
// only as plain path segments under the group's folder; a list that breaks this is refused whole.
#pragma once

#include "Main.Runtime/Utils/DownloadEventSubscription.h"
#include "Main.Runtime/Utils/StagedFiles.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Event/GameEventArgs.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Main::Runtime::Procedure {

// One resource file's update: start, progress, success and failure carry these fields.
class ResourceUpdateEventArgs : public Platform::Framework::GameEventArgs
{
public:
    explicit ResourceUpdateEventArgs(int id) : m_Id(id) {}
    int Id() const override { return m_Id; }
    std::string Name;
    std::string DownloadPath;
    std::string DownloadUri;
    int64_t CurrentLength = 0;
    int64_t CompressedLength = 0;
    // Retries made before this failure, and how many the component makes at most.
    int32_t RetryCount = 0;
    int32_t TotalRetryCount = 0;
    std::string ErrorMessage;

private:
    int m_Id;
};

class ResourceUpdateComponent : public Platform::Framework::FrameworkComponent
{
public:
    static constexpr const char* kRemoteVersionListName = "GameResourceVersion.json";
    static constexpr const char* kLocalVersionListName = "GameResourceVersion.local.json";
    static constexpr int32_t kUpdateRetryCount = 3;
    static constexpr size_t kMaxEntries = 65536;
    static constexpr int64_t kMaxFileLength = int64_t{1} << 30;
    static constexpr size_t kMaxNameLength = 512;

    struct Entry
    {
        std::string Name;
        int64_t Length = 0;
        int32_t HashCode = 0;
    };

    struct ResourceGroup
    {
        std::string Name;
        bool Ready = false;
        int32_t TotalCount = 0;
        int32_t ReadyCount = 0;
        int64_t TotalCompressedLength = 0;
        int64_t ReadyCompressedLength = 0;
    };

    enum class CheckVersionListResult
    {
        Updated,
        NeedUpdate,
    };

    struct UpdateVersionListCallbacks
    {
        std::function<void(const std::string& downloadPath, const std::string& downloadUri)> Success;
        std::function<void(const std::string& downloadUri, const std::string& errorMessage)> Failure;
    };
    using CheckResourcesCallback = std::function<void(int32_t movedCount, int32_t removedCount, int32_t updateCount,
                                                      int64_t updateTotalLength, int64_t updateTotalZipLength)>;
    using UpdateResourcesCallback = std::function<void(const std::string& resourceGroup, bool result)>;

    ResourceUpdateComponent();
    ~ResourceUpdateComponent() override;

    void Update() override;
    void OnDestroy() override;

    // The server folder every remote name is appended to.
    void SetUpdatePrefixUri(std::string prefix) { m_UpdatePrefixUri = std::move(prefix); }
    const std::string& UpdatePrefixUri() const { return m_UpdatePrefixUri; }

    // Package mode: the installation is complete as it is; reports in the next frame.
    void InitResources(std::function<void()> onComplete);

    // Whether the local list belongs to `latestInternalResourceVersion`.
    CheckVersionListResult CheckVersionList(int32_t latestInternalResourceVersion);
    // Downloads the server's list, checks its length and CRC-32 and stages it as the list of the
    // version last checked (in force from the commit). The compressed figures are carried (the
    // list is served plain).
    void UpdateVersionList(int32_t versionListLength, int32_t versionListHashCode, int32_t versionListZipLength,
                           int32_t versionListZipHashCode, UpdateVersionListCallbacks callbacks);
    // Reads the local list and works out every group's state; calls back before it returns.
    void CheckResources(CheckResourcesCallback callback);
    // A group of the local list, or none.
    std::optional<ResourceGroup> GetResourceGroup(const std::string& name) const;
    // Downloads the group's files that are not ready into the staging folder; the callback gets
    // the result once every file is there, checked, or one has failed after its retries.
    void UpdateResources(const std::string& resourceGroupName, UpdateResourcesCallback callback);
    // Puts the staged files and list in place, removes the downloads the list in force no longer
    // describes, and hands that list to the resource manager. False with `error` (and
    // LastError()) naming what could not be moved.
    bool CommitUpdate(std::string& error);
    const std::vector<std::filesystem::path>& StagedFilesToCommit() const { return m_Staged.Files(); }
    // Drops the group update under way: its downloads are removed (partial files stay for a
    // resume) and its callback is not called.
    void StopUpdateResources();

    const std::string& LastError() const { return m_LastError; }
    // A version list or group update is still waiting for its downloads.
    bool IsBusy() const
    {
        return m_VersionListCallbacks.Success || m_VersionListCallbacks.Failure || !m_Pending.empty();
    }
    // Reads a list text; throws std::runtime_error naming `source` and the reason.
    static std::vector<Entry> ParseList(const std::string& text, const std::string& source);
    // The group of a listed name: its first path segment.
    static std::string GroupOf(const std::string& name);

private:
    class Ticket;
    struct Pending
    {
        Entry Item;
        int32_t RetryCount = 0;
    };

    void onDownloadSuccess(const Platform::Framework::GameEventArgs& e);
    void onDownloadFailure(const Platform::Framework::GameEventArgs& e);
    void onDownloadStartOrUpdate(const Platform::Framework::GameEventArgs& e);
    bool isReady(const Entry& entry) const;
    bool loadLocalList();
    void startOne(const std::string& name);
    void fileFailed(const std::string& name, const std::string& uri, const std::string& message);
    void finishGroupIfDone();
    void fire(std::shared_ptr<ResourceUpdateEventArgs> e);
    void publishListInForce();
    std::filesystem::path readWritePath(const std::string& relative) const;

    std::string m_UpdatePrefixUri;
    std::vector<std::function<void()>> m_DueNextFrame;
    std::optional<int32_t> m_CheckedVersion;
    // The list being checked and updated (the new one once it is fetched).
    std::vector<Entry> m_Entries;
    // The list in force: what the last commit put in place.
    std::vector<Entry> m_InForce;
    StagedFiles m_Staged;
    bool m_ListLoaded = false;
    std::map<std::string, ResourceGroup> m_Groups;

    UpdateVersionListCallbacks m_VersionListCallbacks;
    int32_t m_VersionListLength = 0;
    int32_t m_VersionListHashCode = 0;

    std::string m_UpdatingGroup;
    UpdateResourcesCallback m_UpdateCallback;
    std::map<std::string, Pending> m_Pending;
    bool m_UpdateFailed = false;

    DownloadEventSubscription m_DownloadEvents{
        this, [this](const Platform::Framework::GameEventArgs& e) { onDownloadSuccess(e); },
        [this](const Platform::Framework::GameEventArgs& e) { onDownloadFailure(e); }};
    bool m_ProgressSubscribed = false;
    std::string m_LastError;
};

} // namespace Main::Runtime::Procedure
