// The download group record.
#include "HotfixFramework.Runtime/Download/FileDownloadTask.h"

#include <algorithm>

namespace HotfixFramework::Runtime {

int FileDownloadTask::s_SerialId = 0;

std::shared_ptr<FileDownloadTask> FileDownloadTask::Create(const UrlPaths& downloadUrls,
                                                           OnFileDownloadEvent onDownloadSuccess,
                                                           OnFileDownloadEvent onDownloadUpdate,
                                                           OnFileDownloadEvent onDownloadFailed)
{
    auto task = Platform::Framework::ReferencePool::Acquire<FileDownloadTask>();
    task->Clear();
    task->m_SerialId = ++s_SerialId;
    for (const auto& entry : downloadUrls) {
        const bool known = std::any_of(task->m_DownloadUrls.begin(), task->m_DownloadUrls.end(),
                                       [&](const auto& e) { return e.first == entry.first; });
        if (!known) {
            task->m_DownloadUrls.push_back(entry);
        }
    }
    task->m_OnDownloadSuccess = std::move(onDownloadSuccess);
    task->m_OnDownloadUpdate = std::move(onDownloadUpdate);
    task->m_OnDownloadFailed = std::move(onDownloadFailed);
    return task;
}

void FileDownloadTask::Clear()
{
    m_SerialId = 0;
    m_DownloadUrls.clear();
    m_DicDownloadSerialIds.clear();
    m_ListDownloadSerialIds.clear();
    m_DicDownloadUpdateSerialIds.clear();
    m_OnDownloadSuccess = nullptr;
    m_OnDownloadUpdate = nullptr;
    m_OnDownloadFailed = nullptr;
    m_TotalLength = 0;
    m_CurrentLength = 0;
    m_UpdateTotalLength = 0;
    m_TempRefreshLength = 0;
}

std::optional<std::string> FileDownloadTask::GetFolderPathByKey(const std::string& url) const
{
    for (const auto& [u, path] : m_DownloadUrls) {
        if (u == url) {
            return path;
        }
    }
    return std::nullopt;
}

} // namespace HotfixFramework::Runtime
