// The shared half of the version-list managers: list readiness, the comparison report, verified
// downloads into the staging folder with retries, and the commit.
#include "Main.Runtime/Utils/VersionListUpdate.h"

#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Settings/ZarnSettingsUtils.h"
#include "Platform/Framework/Component/FrameworkComponent.h"

#include <system_error>

namespace fs = std::filesystem;
using Platform::Framework::DownloadComponent;
using Platform::Framework::FrameworkComponents;

namespace Main::Runtime {

bool StageVerifiedDownload(const fs::path& finalPath, const std::string& uri,
                           const Platform::Framework::DownloadOptions& options, const std::string& tag,
                           Platform::Core::Object userData)
{
    auto downloads = FrameworkComponents::Get<DownloadComponent>();
    // False means only that there is no download component. True means the request was handed
    // over, not that it succeeded; the outcome arrives later as an event.
    if (!downloads) {
        return false;
    }
    // A refused address or target comes back as the download's failure event.
    downloads->AddDownload(StagedFiles::StagedPath(finalPath).string(), uri, options, tag, 0, std::move(userData));
    return true;
}

void DiscardStagedTry(const std::string& stagedPath)
{
    // Errors are ignored on purpose of the signature: a file that was never created is no obstacle
    // to the next try.
    std::error_code ec;
    fs::remove(stagedPath, ec);
    // The partial file goes too, so the next try starts from the first byte instead of resuming
    // data that may be what failed.
    fs::remove(stagedPath + DownloadComponent::kTempSuffix, ec);
}

VersionListUpdate::VersionListUpdate(std::string what) : m_What(std::move(what))
{
}

void VersionListUpdate::beginPackageMode()
{
    // With the callback dropped as well, a later status refresh in package mode has nobody to
    // notify.
    m_ReadOnlyVersionReady = m_ReadWriteVersionReady = false;
    m_CheckVersionListCompleteCallback = nullptr;
}

void VersionListUpdate::beginVersionListCheck(CheckVersionListCompleteCallback callback)
{
    m_CheckVersionListCompleteCallback = std::move(callback);
    // Both flags must fall before either list is loaded; one left over from an earlier check would
    // let the refresh report a result after only one new list.
    m_ReadOnlyVersionReady = m_ReadWriteVersionReady = false;
    m_ReadWriteVersionError = false;
}

fs::path VersionListUpdate::readWriteListToRead(const fs::path& listPath)
{
    std::error_code ec;
    // A staged list takes precedence over the one in place. The flag is remembered for
    // acceptReadWriteList, so this call has to come before it.
    m_ReadWriteListStaged = fs::is_regular_file(StagedFiles::StagedPath(listPath), ec);
    return m_ReadWriteListStaged ? StagedFiles::StagedPath(listPath) : listPath;
}

void VersionListUpdate::packagedListDone(const std::function<void()>& onInit)
{
    m_ReadOnlyVersionReady = true;
    m_IsLoadReadOnlyVersion = true;
    if (onInit) {
        // Calling a copy keeps the function object alive even if the callback replaces the one
        // `onInit` refers to.
        auto callback = onInit;
        callback();
    }
    refreshCheckVersionListStatus();
}

void VersionListUpdate::acceptReadWriteList(const fs::path& listPath)
{
    m_ReadWriteVersionError = false;
    m_IsLoadReadOnlyVersion = false;
    m_ReadWriteVersionReady = true;
    // The record starts afresh with each accepted list. It holds final places, not staged ones,
    // because Commit works out the staged path itself.
    m_Staged.Clear();
    if (m_ReadWriteListStaged) {
        m_Staged.Add(listPath);
    }
    refreshCheckVersionListStatus();
}

void VersionListUpdate::refuseReadWriteList(const std::string& listName, const std::string& source,
                                            const std::string& message)
{
    // Reported to the caller as an error result instead of an exception thrown into the frame
    // loop, so the version check can show its update-failure dialog instead of waiting forever.
    m_LastError = "Updatable " + listName + " '" + source + "' is invalid, error message is '" +
                  (message.empty() ? std::string("<Empty>") : message) + "'.";
    Logger::Error(m_LastError, false);
    // A refused list is never put in place.
    m_Staged.Clear();
    // Ready is set along with the error: without it the refresh would stop at its first test and
    // the caller would never hear of the refusal.
    m_ReadWriteVersionError = true;
    m_ReadWriteVersionReady = true;
    refreshCheckVersionListStatus();
}

void VersionListUpdate::refreshCheckVersionListStatus()
{
    // Runs after each list finishes, in whichever order. The first call returns here; the second
    // finds both flags set and reports the result.
    if (!m_ReadOnlyVersionReady || !m_ReadWriteVersionReady) {
        return;
    }
    // A copy, since the callback may start a new check, which assigns the member while the old
    // function is still running.
    auto callback = m_CheckVersionListCompleteCallback;
    if (m_ReadOnlyVersionError || m_ReadWriteVersionError) {
        // Nothing of a refused list is used: look-ups stay on the package.
        m_IsLoadReadOnlyVersion = true;
        if (callback) {
            callback(CheckVersionListResult::Error);
        }
        return;
    }
    // Set before the callback, so look-ups made from inside it already use the read-write list.
    m_IsLoadReadOnlyVersion = false;
    if (callback) {
        callback(versionListsEqual() ? CheckVersionListResult::Updated : CheckVersionListResult::NeedUpdate);
    }
}

std::string VersionListUpdate::stageDownload(const std::string& name, const fs::path& finalPath,
                                             const std::string& remoteRelativePath,
                                             const Platform::Framework::DownloadOptions& options,
                                             const std::string& tag, Platform::Core::Object userData)
{
    // Tested here so that the result of StageVerifiedDownload below can be ignored. An empty
    // return text means the download was handed over; anything else is the reason it was not.
    if (!FrameworkComponents::Get<DownloadComponent>()) {
        return "no download component to fetch " + name;
    }
    std::string uri;
    // An exception while building the address becomes an error text, so callers have one way of
    // failing to handle.
    try {
        uri = ZarnSettingsUtils::GetResDownLoadPath(remoteRelativePath);
    } catch (const std::exception& e) {
        return name + ": " + e.what();
    }
    StageVerifiedDownload(finalPath, uri, options, tag, std::move(userData));
    return {};
}

bool VersionListUpdate::retryAfterFailedTry(int32_t& retryCount, const std::string& name, const std::string& stagedPath,
                                            const std::string& reason)
{
    // Runs even when no try is left, so a final failure leaves no files of this download behind.
    DiscardStagedTry(stagedPath);
    // With m_UpdateRetryCount at 3, counts 0, 1 and 2 return true and log tries 2, 3 and 4; count
    // 3 returns false, which makes four tries in all. The caller must start the new download
    // itself.
    if (retryCount >= m_UpdateRetryCount) {
        return false;
    }
    ++retryCount;
    Logger::Warning("Download of " + name + " failed (" + reason + "), try " + std::to_string(retryCount + 1), false);
    return true;
}

void VersionListUpdate::recordUpdateFailure(const std::string& reason)
{
    // Only records and reports the failure; the list of staged files is left as it is.
    m_FailureFlag = true;
    m_LastError = m_What + " update failed: " + reason;
    Logger::Error(m_LastError, false);
}

bool VersionListUpdate::CommitUpdate(std::string& error)
{
    // Commit forgets each file once it is moved, so after a failure another call resumes with the
    // file that could not be moved.
    if (!m_Staged.Commit(error)) {
        m_LastError = m_What + " update cannot be put in place: " + error;
        Logger::Error(m_LastError, false);
        return false;
    }
    return true;
}

} // namespace Main::Runtime
