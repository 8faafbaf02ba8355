// The engine behaviour behind FileDownloadComponent: a per-frame scheduler that asks sizes with
// HEAD requests (one task at a time, one URL at a time, retried per URL), and the download groups,
// which it hands to the framework's download component and follows through its events.
#pragma once

#include "HotfixFramework.Runtime/Download/FileDownloadTask.h"
#include "HotfixFramework.Runtime/Download/FileSizeTask.h"
#include "Platform/Engine/Component.h"
#include "Platform/Framework/Event/GameEventArgs.h"
#include "Platform/Tasks/Task.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace HotfixFramework::Runtime {

class FileDownloadManager : public Platform::Engine::Component
{
public:
    // Seconds one HEAD request may take, and may go without a byte (30 and 10 by default).
    double HeadTimeout() const { return m_HeadTimeout; }
    void SetHeadTimeout(double seconds) { m_HeadTimeout = seconds; }
    double HeadStallTimeout() const { return m_HeadStallTimeout; }
    void SetHeadStallTimeout(double seconds) { m_HeadStallTimeout = seconds; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Serial id of the new size task.
    int GetAllFileSize(const std::vector<std::string>& urls, int retryCount, bool isAutoRecycle,
                       Platform::Core::Object userData, OnFilesSizeCallback filesSizeSuccess,
                       OnFilesSizeCallback filesSizeFailed);
    void RemoveAllFileSizeTask(int serialId);
    // A group: its size query first, then every file at once. Serial id of the download task.
    int AddFileDownload(const FileDownloadTask::UrlPaths& downloadUrls, OnFileDownloadEvent onDownloadSuccess,
                        OnFileDownloadEvent onDownloadUpdate, OnFileDownloadEvent onDownloadFailed);
    // Stops following the framework's download events.
    void ShutdownDownload();

    // What the scheduler holds (for status displays and tests).
    size_t SizeTaskCount() const { return m_DicTasks.size(); }
    size_t DownloadTaskCount() const { return m_DicFileDownloadTasks.size(); }
    int CurrentSizeTaskSerialId() const { return m_CurRequestSizeTask ? m_CurRequestSizeTask->SerialId() : 0; }

private:
    static Platform::Tasks::Task<void> requestSingleFileSize(std::weak_ptr<FileDownloadManager> self,
                                                             std::shared_ptr<FileSizeTask> task, int taskSerialId,
                                                             std::string url);
    bool isCurrent(const std::shared_ptr<FileSizeTask>& task, int taskSerialId) const;
    void startGroup(std::shared_ptr<FileDownloadTask> task, const FileSizeArgs& sizes,
                    std::map<std::string, int64_t> fileSizes);
    std::shared_ptr<FileDownloadTask> findTask(int downloadSerialId) const;
    void failGroup(const std::shared_ptr<FileDownloadTask>& task, int downloadSerialId, const std::string& error);
    void recycle(const std::shared_ptr<FileDownloadTask>& task);
    void onDownloadUpdate(const Platform::Framework::GameEventArgs& e);
    void onDownloadSuccess(const Platform::Framework::GameEventArgs& e);
    void onDownloadFailure(const Platform::Framework::GameEventArgs& e);

    std::map<int, std::shared_ptr<FileDownloadTask>> m_DicFileDownloadTasks;
    // Serial ids grow, so the map keeps the order of creation.
    std::map<int, std::shared_ptr<FileSizeTask>> m_DicTasks;
    std::shared_ptr<FileSizeTask> m_CurRequestSizeTask;
    bool m_RequestSingleFileing = false;
    bool m_Subscribed = false;
    double m_HeadTimeout = 30.0;
    double m_HeadStallTimeout = 10.0;
};

} // namespace HotfixFramework::Runtime
