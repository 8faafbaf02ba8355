// One size query: the URLs of a group asked one after another with HEAD requests, their
// "Content-Length" values summed. Reference-pooled; the manager's scheduler moves it from waiting
// to being queried to finished.
#pragma once

#include "HotfixFramework.Runtime/Download/FileDownloadArgs.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace HotfixFramework::Runtime {

class FileSizeTask : public Platform::Framework::IReference
{
public:
    static std::shared_ptr<FileSizeTask> Create(const std::vector<std::string>& urls, int retryCount,
                                                bool isAutoRecycle, Platform::Core::Object userData,
                                                OnFilesSizeCallback filesSizeSuccess,
                                                OnFilesSizeCallback filesSizeFailed);
    void Clear() override;

    int SerialId() const { return m_SerialId; }
    int RetryCount() const { return m_RetryCount; }
    bool IsAutoRecycle() const { return m_IsAutoRecycle; }
    const Platform::Core::Object& UserData() const { return m_UserData; }
    int64_t AllFileSize() const { return m_AllFileSize; }
    bool RequestFailed() const { return m_RequsetFailed; }
    std::deque<std::string>& DownloadUrls() { return m_DownloadUrls; }
    // Failures so far of a URL.
    int& DownloadRetrys(const std::string& url) { return m_DownloadRetrys[url]; }
    // The size each URL reported (-1: not known, the header missing or not a number).
    const std::map<std::string, int64_t>& FileSizes() const { return m_FileSizes; }

    void StartRequestAllFilesSize()
    {
        m_IsWaitRequestAllFilesSize = false;
        m_IsStartRequest = true;
    }
    void StopRequestAllFilesSize() { m_IsWaitRequestAllFilesSize = false; }
    void AddFileSize(int64_t length) { m_AllFileSize += length; }
    void RecordFileSize(const std::string& url, int64_t length) { m_FileSizes[url] = length; }
    bool IsWaitRequest() const { return m_IsWaitRequestAllFilesSize; }
    bool IsRequesting() const { return m_IsStartRequest; }
    bool IsFinishRequest() const { return m_IsRequestAllFilesSize; }

    // Ends the query: finished, no longer being queried; the success report unless a URL failed.
    void Finish();
    // A URL gave up: the failure callback once per task (later failures are only logged by the
    // caller). The query goes on with the remaining URLs.
    void ReportFailure(const std::string& errorMessage);

private:
    void report(const OnFilesSizeCallback& callback, const std::string& errorMessage) const;

    static int s_SerialId;
    int m_SerialId = 0;
    int m_RetryCount = 0;
    std::map<std::string, int> m_DownloadRetrys;
    std::deque<std::string> m_DownloadUrls;
    std::map<std::string, int64_t> m_FileSizes;
    int64_t m_AllFileSize = 0;
    OnFilesSizeCallback m_FilesSizeSuccess;
    OnFilesSizeCallback m_FilesSizeFailed;
    bool m_IsWaitRequestAllFilesSize = false;
    bool m_IsStartRequest = false;
    bool m_IsRequestAllFilesSize = false;
    bool m_IsAutoRecycle = false;
    bool m_RequsetFailed = false;
    Platform::Core::Object m_UserData;
};

} // namespace HotfixFramework::Runtime
