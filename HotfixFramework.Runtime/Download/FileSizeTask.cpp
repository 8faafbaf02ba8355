// The size query record and its two reports.
#include "HotfixFramework.Runtime/Download/FileSizeTask.h"

namespace HotfixFramework::Runtime {

int FileSizeTask::s_SerialId = 0;

std::shared_ptr<FileSizeTask> FileSizeTask::Create(const std::vector<std::string>& urls, int retryCount,
                                                   bool isAutoRecycle, Platform::Core::Object userData,
                                                   OnFilesSizeCallback filesSizeSuccess,
                                                   OnFilesSizeCallback filesSizeFailed)
{
    auto task = Platform::Framework::ReferencePool::Acquire<FileSizeTask>();
    task->Clear();
    task->m_DownloadUrls.assign(urls.begin(), urls.end());
    task->m_RetryCount = retryCount < 0 ? 0 : retryCount;
    task->m_SerialId = ++s_SerialId;
    task->m_IsAutoRecycle = isAutoRecycle;
    task->m_UserData = std::move(userData);
    task->m_FilesSizeSuccess = std::move(filesSizeSuccess);
    task->m_FilesSizeFailed = std::move(filesSizeFailed);
    task->m_IsWaitRequestAllFilesSize = true;
    return task;
}

void FileSizeTask::Clear()
{
    m_SerialId = 0;
    m_RetryCount = 0;
    m_DownloadRetrys.clear();
    m_DownloadUrls.clear();
    m_FileSizes.clear();
    m_AllFileSize = 0;
    m_FilesSizeSuccess = nullptr;
    m_FilesSizeFailed = nullptr;
    m_IsWaitRequestAllFilesSize = false;
    m_IsStartRequest = false;
    m_IsRequestAllFilesSize = false;
    m_IsAutoRecycle = false;
    m_RequsetFailed = false;
    m_UserData = {};
}

void FileSizeTask::Finish()
{
    m_IsRequestAllFilesSize = true;
    m_IsStartRequest = false;
    if (!m_RequsetFailed) {
        report(m_FilesSizeSuccess, {});
    }
}

void FileSizeTask::ReportFailure(const std::string& errorMessage)
{
    if (m_RequsetFailed) {
        return;
    }
    m_RequsetFailed = true;
    // A failed query is reported as a failure, never through the success callback.
    report(m_FilesSizeFailed, errorMessage);
}

void FileSizeTask::report(const OnFilesSizeCallback& callback, const std::string& errorMessage) const
{
    if (!callback) {
        return;
    }
    auto args = Platform::Framework::ReferencePool::Acquire<FileSizeArgs>();
    args->SerialId = m_SerialId;
    args->CurrentLength = m_AllFileSize;
    args->ErrorMessage = errorMessage;
    args->UserData = m_UserData;
    // Copy: the callback may recycle this task.
    auto call = callback;
    try {
        call(*args);
    } catch (...) {
        Platform::Framework::ReferencePool::Release(args);
        throw;
    }
    Platform::Framework::ReferencePool::Release(args);
}

} // namespace HotfixFramework::Runtime
