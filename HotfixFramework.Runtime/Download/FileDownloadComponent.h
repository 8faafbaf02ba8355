// FileDownloadComponent: file downloads of the game side, reached as GameEntry::FileDownload().
// A group of files is one task: the sizes first (HEAD requests, one at a time), then every file
// at once through the framework's download component, with the group's progress, its completion
// after the last file and its first failure reported through three callbacks. The work is done by
// the FileDownloadManager on the same object.
//
// Local file names come from the addresses: the text after the last "/", without query and
// fragment. A name that is empty, "." or "..", or holds "/", "\" or NUL is refused (the failure
// callback names the address), so a hostile address never reaches outside its folder.
#pragma once

#include "HotfixFramework.Runtime/Download/FileDownloadArgs.h"
#include "HotfixFramework.Runtime/Download/FileDownloadTask.h"
#include "Platform/Framework/Component/FrameworkComponent.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace HotfixFramework::Runtime {

class FileDownloadManager;

class FileDownloadComponent : public Platform::Framework::FrameworkComponent
{
public:
    void Awake() override;
    void Start() override;

    int RetryCount() const { return m_RetryCount; }
    void SetRetryCount(int count) { m_RetryCount = count < 0 ? 0 : count; }
    // The manager on the same object; none (logged) when the object has none.
    std::shared_ptr<FileDownloadManager> Manager();

    // Size queries; each returns the size task's serial id (0 without a manager).
    int GetAllFileSize(const std::string& url, OnFilesSizeCallback onSuccess, OnFilesSizeCallback onFailed);
    int GetAllFileSize(const std::vector<std::string>& urls, OnFilesSizeCallback onSuccess,
                       OnFilesSizeCallback onFailed);
    int GetAllFileSize(const std::string& url, int retryCount, bool isAutoRecycle, OnFilesSizeCallback onSuccess,
                       OnFilesSizeCallback onFailed);
    int GetAllFileSize(const std::vector<std::string>& urls, int retryCount, bool isAutoRecycle,
                       OnFilesSizeCallback onSuccess, OnFilesSizeCallback onFailed);

    // Download groups; each returns the download task's serial id, 0 when none was made (a
    // refused file name or a list mismatch is then reported through onFailed at once).
    int AddFileDownload(const std::map<std::string, std::string>& urlPaths, OnFileDownloadEvent onSuccess,
                        OnFileDownloadEvent onUpdate, OnFileDownloadEvent onFailed);
    int AddFileDownload(const FileDownloadTask::UrlPaths& urlPaths, OnFileDownloadEvent onSuccess,
                        OnFileDownloadEvent onUpdate, OnFileDownloadEvent onFailed);
    int AddFileDownload(const std::vector<std::string>& urls, const std::string& folder, OnFileDownloadEvent onSuccess,
                        OnFileDownloadEvent onUpdate, OnFileDownloadEvent onFailed);
    int AddFileDownload(const std::vector<std::string>& urls, const std::vector<std::string>& paths,
                        OnFileDownloadEvent onSuccess, OnFileDownloadEvent onUpdate, OnFileDownloadEvent onFailed);
    // Only the files not yet in the folder; 0 and no task when every one is there.
    int AddFileDownloadWithoutLocalFile(const std::vector<std::string>& urls, const std::string& folder,
                                        OnFileDownloadEvent onSuccess, OnFileDownloadEvent onUpdate,
                                        OnFileDownloadEvent onFailed);
    int AddFileDownloadWithoutLocalFile(const std::vector<std::string>& urls, const std::vector<std::string>& paths,
                                        OnFileDownloadEvent onSuccess, OnFileDownloadEvent onUpdate,
                                        OnFileDownloadEvent onFailed);
    // The URLs, in order, whose file (the folder joined with the URL's file name) does not exist;
    // a URL without a usable file name counts as missing.
    static std::vector<std::string> CheckLocalFileDownload(const std::vector<std::string>& urls,
                                                           const std::string& folder);

    // The URL's file name (see above); none when it is refused.
    static std::optional<std::string> FileNameOfUrl(const std::string& url);

private:
    static std::optional<std::string> joinFolder(const std::string& folder, const std::string& url);

    int m_RetryCount = 2;
    std::shared_ptr<FileDownloadManager> m_FileDownloadManager;
};

} // namespace HotfixFramework::Runtime
