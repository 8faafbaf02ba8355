// One download group: its files (URL -> local path, in the caller's order), the framework
// downloads it started and their progress, and its three callbacks. Reference-pooled.
#pragma once

#include "HotfixFramework.Runtime/Download/FileDownloadArgs.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace HotfixFramework::Runtime {

class FileDownloadTask : public Platform::Framework::IReference
{
public:
    using UrlPaths = std::vector<std::pair<std::string, std::string>>;

    // A URL listed twice keeps its first path.
    static std::shared_ptr<FileDownloadTask> Create(const UrlPaths& downloadUrls, OnFileDownloadEvent onDownloadSuccess,
                                                    OnFileDownloadEvent onDownloadUpdate,
                                                    OnFileDownloadEvent onDownloadFailed);
    void Clear() override;

    // The URL's local path; none when the task does not hold the URL.
    std::optional<std::string> GetFolderPathByKey(const std::string& url) const;

    int SerialId() const { return m_SerialId; }
    const UrlPaths& DownloadUrls() const { return m_DownloadUrls; }

    static int s_SerialId;
    int m_SerialId = 0;
    UrlPaths m_DownloadUrls;
    std::map<int, std::string> m_DicDownloadSerialIds;
    std::vector<int> m_ListDownloadSerialIds;
    std::map<int, int64_t> m_DicDownloadUpdateSerialIds;
    OnFileDownloadEvent m_OnDownloadSuccess;
    OnFileDownloadEvent m_OnDownloadUpdate;
    OnFileDownloadEvent m_OnDownloadFailed;
    // Bytes: the group's size from its size query, the finished files, the running progress.
    int64_t m_TotalLength = 0;
    int64_t m_CurrentLength = 0;
    int64_t m_UpdateTotalLength = 0;
    int64_t m_TempRefreshLength = 0;
};

} // namespace HotfixFramework::Runtime
