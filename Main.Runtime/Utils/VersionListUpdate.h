// VersionListUpdate: what the launcher's version-list managers share. Each manager reads a packaged
// and a downloaded list, reports their comparison once both are read, and fetches the files the
// downloaded list wants into the staging folder, where the download component checks each one
// before it keeps it; nothing replaces a file in force until the whole update is committed.
// StageVerifiedDownload and DiscardStagedTry are the verified download itself, used by every
// update of the launcher.
#pragma once

#include "Main.Runtime/Utils/StagedFiles.h"
#include "Platform/Core/Object.h"
#include "Platform/Framework/Download/DownloadComponent.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Main::Runtime {

// The outcome of reading both version lists.
enum class CheckVersionListResult
{
    Updated,
    NeedUpdate,
    Error,
};

using CheckVersionListCompleteCallback = std::function<void(CheckVersionListResult)>;

// Queues the download of the file whose place is `finalPath` under its staged name; `options`
// say what the file must be before it is kept. False when there is no download component.
bool StageVerifiedDownload(const std::filesystem::path& finalPath, const std::string& uri,
                           const Platform::Framework::DownloadOptions& options, const std::string& tag,
                           Platform::Core::Object userData);
// Removes whatever a failed try left at `stagedPath` (and its partial file), so that the next try
// starts from nothing; the copy in force is never touched.
void DiscardStagedTry(const std::string& stagedPath);

class VersionListUpdate
{
public:
    // Tries of one file after its first.
    static constexpr int32_t kUpdateRetryCount = 3;

    virtual ~VersionListUpdate() = default;
    VersionListUpdate(const VersionListUpdate&) = delete;
    VersionListUpdate& operator=(const VersionListUpdate&) = delete;

    bool IsLoadReadOnlyVersion() const { return m_IsLoadReadOnlyVersion; }
    bool FailureFlag() const { return m_FailureFlag; }
    const std::string& LastError() const { return m_LastError; }
    // The places of the files waiting for the commit.
    const std::vector<std::filesystem::path>& StagedFilesToCommit() const { return m_Staged.Files(); }
    // Puts the staged files and the staged (accepted) list in place: the update's last step, once
    // every kind of the update has succeeded. False with `error` (and LastError()) naming what
    // could not be moved.
    bool CommitUpdate(std::string& error);

protected:
    // `what` names the kind of file in messages ("assembly", "configuration").
    explicit VersionListUpdate(std::string what);

    // True when both lists were read whole and describe the same version.
    virtual bool versionListsEqual() const = 0;

    // Package mode: the packaged list alone is in force, whatever an earlier check read.
    void beginPackageMode();
    // A check of both lists starts; `callback` gets its result.
    void beginVersionListCheck(CheckVersionListCompleteCallback callback);
    // The downloaded list to read: the one the version check has just fetched while it waits in
    // the staging folder, else the one in force at `listPath`.
    std::filesystem::path readWriteListToRead(const std::filesystem::path& listPath);
    // The packaged list is read (or cannot be): look-ups use it, `onInit` runs when given.
    void packagedListDone(const std::function<void()>& onInit);
    // The downloaded list at `listPath` is accepted; a staged one is committed with the files.
    void acceptReadWriteList(const std::filesystem::path& listPath);
    // The downloaded list is refused whole (the manager has already dropped its entries).
    void refuseReadWriteList(const std::string& listName, const std::string& source, const std::string& message);
    void refreshCheckVersionListStatus();

    // Queues the verified download of `name` from `remoteRelativePath`; the reason when it cannot.
    std::string stageDownload(const std::string& name, const std::filesystem::path& finalPath,
                              const std::string& remoteRelativePath,
                              const Platform::Framework::DownloadOptions& options, const std::string& tag,
                              Platform::Core::Object userData);
    // After a failed try at `stagedPath`: true (counted in `retryCount`) when another try is due.
    bool retryAfterFailedTry(int32_t& retryCount, const std::string& name, const std::string& stagedPath,
                             const std::string& reason);
    // The update failed for good: download events are ignored from now on.
    void recordUpdateFailure(const std::string& reason);

    CheckVersionListCompleteCallback m_CheckVersionListCompleteCallback;
    bool m_ReadOnlyVersionReady = false;
    bool m_ReadWriteVersionReady = false;
    bool m_ReadOnlyVersionError = false;
    bool m_ReadWriteVersionError = false;
    bool m_IsLoadReadOnlyVersion = false;
    int32_t m_UpdateRetryCount = kUpdateRetryCount;
    bool m_FailureFlag = false;
    std::string m_LastError;
    // The downloaded list was read from the staging folder (it is committed with the files).
    bool m_ReadWriteListStaged = false;
    StagedFiles m_Staged;

private:
    std::string m_What;
};

} // namespace Main::Runtime
