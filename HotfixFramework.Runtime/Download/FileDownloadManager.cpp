// The size scheduler, the HEAD routine and the download groups' event handling.
#include "HotfixFramework.Runtime/Download/FileDownloadManager.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "Main.Runtime/Log/Logger.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"
#include "Platform/Framework/WebRequest/HttpTransfer.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <utility>

namespace HotfixFramework::Runtime {

namespace {

using Platform::Framework::DownloadFailureEventArgs;
using Platform::Framework::DownloadSuccessEventArgs;
using Platform::Framework::DownloadUpdateEventArgs;
using Platform::Framework::EventHandler;

// "Content-Length" as bytes; 0 when missing, not a whole number or negative (a negative length
// would shrink the group's total).
int64_t parseContentLength(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) {
        return -1;
    }
    int64_t value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || value < 0) {
        return -1;
    }
    return value;
}

void callDownload(const OnFileDownloadEvent& callback, int serialId, int64_t total, int64_t current,
                  const std::string& error)
{
    if (!callback) {
        return;
    }
    auto args = Platform::Framework::ReferencePool::Acquire<FileDownloadArgs>();
    args->SerialId = serialId;
    args->TotalLength = total;
    args->CurrentLength = current;
    args->ErrorMessage = error;
    auto call = callback; // the callback may recycle its task
    try {
        call(*args);
    } catch (...) {
        Platform::Framework::ReferencePool::Release(args);
        throw;
    }
    Platform::Framework::ReferencePool::Release(args);
}

} // namespace

void FileDownloadManager::Awake()
{
    auto events = GameEntry::Event();
    if (!events) {
        Main::Runtime::Logger::Error("FileDownloadManager: no event component; downloads cannot be followed", false);
        return;
    }
    events->Subscribe(DownloadSuccessEventArgs::EventId,
                      EventHandler(this, "OnDownloadSuccess",
                                   [this](const Platform::Core::RefObject*,
                                          const Platform::Framework::GameEventArgs& e) { onDownloadSuccess(e); }));
    events->Subscribe(DownloadUpdateEventArgs::EventId,
                      EventHandler(this, "OnDownloadUpdate",
                                   [this](const Platform::Core::RefObject*,
                                          const Platform::Framework::GameEventArgs& e) { onDownloadUpdate(e); }));
    events->Subscribe(DownloadFailureEventArgs::EventId,
                      EventHandler(this, "OnDownloadFailure",
                                   [this](const Platform::Core::RefObject*,
                                          const Platform::Framework::GameEventArgs& e) { onDownloadFailure(e); }));
    m_Subscribed = true;
}

void FileDownloadManager::ShutdownDownload()
{
    if (!m_Subscribed) {
        return;
    }
    m_Subscribed = false;
    auto events = GameEntry::Event();
    if (!events) {
        return;
    }
    auto none = [](const Platform::Core::RefObject*, const Platform::Framework::GameEventArgs&) {};
    for (auto [id, name] : {std::pair{DownloadSuccessEventArgs::EventId, "OnDownloadSuccess"},
                            std::pair{DownloadUpdateEventArgs::EventId, "OnDownloadUpdate"},
                            std::pair{DownloadFailureEventArgs::EventId, "OnDownloadFailure"}}) {
        EventHandler handler(this, name, none);
        if (events->Check(id, handler)) {
            events->Unsubscribe(id, handler);
        }
    }
}

void FileDownloadManager::OnDestroy()
{
    ShutdownDownload();
    // HEAD routines still running see that the manager is gone and drop their results.
    m_CurRequestSizeTask.reset();
    m_DicTasks.clear();
    m_DicFileDownloadTasks.clear();
}

int FileDownloadManager::GetAllFileSize(const std::vector<std::string>& urls, int retryCount, bool isAutoRecycle,
                                        Platform::Core::Object userData, OnFilesSizeCallback filesSizeSuccess,
                                        OnFilesSizeCallback filesSizeFailed)
{
    auto task = FileSizeTask::Create(urls, retryCount, isAutoRecycle, std::move(userData), std::move(filesSizeSuccess),
                                     std::move(filesSizeFailed));
    m_DicTasks[task->SerialId()] = task;
    return task->SerialId();
}

void FileDownloadManager::RemoveAllFileSizeTask(int serialId)
{
    auto it = m_DicTasks.find(serialId);
    if (it == m_DicTasks.end()) {
        return;
    }
    auto task = it->second;
    m_DicTasks.erase(it);
    task->StopRequestAllFilesSize();
    if (task->IsRequesting() || m_CurRequestSizeTask == task) {
        m_CurRequestSizeTask.reset();
        m_RequestSingleFileing = false;
    }
    Platform::Framework::ReferencePool::Release(task);
}

void FileDownloadManager::Update()
{
    // One step a frame.
    if (!m_CurRequestSizeTask) {
        for (auto& [serial, task] : m_DicTasks) {
            if (task->IsWaitRequest()) {
                m_CurRequestSizeTask = task;
                task->StartRequestAllFilesSize();
                break;
            }
        }
        return;
    }
    auto task = m_CurRequestSizeTask;
    if (task->IsFinishRequest()) {
        m_CurRequestSizeTask.reset();
        if (task->IsAutoRecycle()) {
            Platform::Framework::ReferencePool::Release(task);
        }
        return;
    }
    if (m_RequestSingleFileing) {
        return;
    }
    if (!task->DownloadUrls().empty()) {
        std::string url = task->DownloadUrls().front();
        task->DownloadUrls().pop_front();
        m_RequestSingleFileing = true;
        requestSingleFileSize(std::static_pointer_cast<FileDownloadManager>(shared_from_this()), task, task->SerialId(),
                              std::move(url))
            .Forget();
        return;
    }
    if (task->IsAutoRecycle()) {
        m_DicTasks.erase(task->SerialId());
    }
    task->Finish();
}

bool FileDownloadManager::isCurrent(const std::shared_ptr<FileSizeTask>& task, int taskSerialId) const
{
    // A recycled record may come back as another task: the serial id tells them apart.
    return m_CurRequestSizeTask == task && task->SerialId() == taskSerialId;
}

Platform::Tasks::Task<void> FileDownloadManager::requestSingleFileSize(std::weak_ptr<FileDownloadManager> self,
                                                                       std::shared_ptr<FileSizeTask> task,
                                                                       int taskSerialId, std::string url)
{
    for (;;) {
        Platform::Framework::HttpTransfer transfer;
        std::string error;
        int64_t length = -1;
        bool refused = false;
        {
            auto manager = self.lock();
            if (!manager || !manager->isCurrent(task, taskSerialId)) {
                co_return;
            }
            Platform::Framework::HttpRequest request;
            request.Uri = url;
            request.Method = Platform::Framework::HttpMethod::Head;
            request.AcceptCompressed = false;
            request.TimeoutSeconds = manager->m_HeadTimeout;
            request.StallTimeoutSeconds = manager->m_HeadStallTimeout;
            try {
                transfer.Start(request);
            } catch (const std::exception& e) {
                error = e.what();
                refused = true;
            }
        }
        if (!refused) {
            while (!transfer.Poll()) {
                co_await Platform::Tasks::NextFrame();
                auto manager = self.lock();
                if (!manager || !manager->isCurrent(task, taskSerialId)) {
                    transfer.Cancel();
                    co_return;
                }
            }
            if (transfer.Succeeded()) {
                length = parseContentLength(transfer.ResponseHeader("Content-Length"));
            } else {
                error = transfer.ErrorMessage();
            }
        }
        auto manager = self.lock();
        if (!manager || !manager->isCurrent(task, taskSerialId)) {
            co_return; // the task was removed meanwhile
        }
        if (error.empty()) {
            task->RecordFileSize(url, length);
            task->AddFileSize(length < 0 ? 0 : length);
            manager->m_RequestSingleFileing = false;
            co_return;
        }
        int& failures = task->DownloadRetrys(url);
        if (!refused && failures < task->RetryCount()) {
            ++failures;
            continue; // the same URL again; the in-flight flag stays set
        }
        const std::string text = "Url:" + url + " Error retrieving size: " + error;
        Main::Runtime::Logger::Error(text, false);
        task->RecordFileSize(url, -1);
        task->ReportFailure(text);
        // The callback may have removed the task; only a current one frees the scheduler here
        // (RemoveAllFileSizeTask did so otherwise).
        if (manager->isCurrent(task, taskSerialId)) {
            manager->m_RequestSingleFileing = false;
        }
        co_return;
    }
}

int FileDownloadManager::AddFileDownload(const FileDownloadTask::UrlPaths& downloadUrls,
                                         OnFileDownloadEvent onDownloadSuccess, OnFileDownloadEvent onDownloadUpdate,
                                         OnFileDownloadEvent onDownloadFailed)
{
    auto task = FileDownloadTask::Create(downloadUrls, std::move(onDownloadSuccess), std::move(onDownloadUpdate),
                                         std::move(onDownloadFailed));
    std::vector<std::string> urls;
    for (const auto& entry : task->m_DownloadUrls) {
        urls.push_back(entry.first);
    }
    std::weak_ptr<FileDownloadManager> weak = std::static_pointer_cast<FileDownloadManager>(shared_from_this());
    const int serial = task->SerialId();
    // The group starts once its sizes are known; when a size cannot be read the group still
    // starts, that size being only part of the progress total. The size task is auto-recycled, so
    // its per-URL sizes are copied out before it goes.
    auto start = [weak, task, serial](const FileSizeArgs& sizes, const FileSizeTask* sizeTask) {
        auto manager = weak.lock();
        if (!manager || task->SerialId() != serial) {
            return;
        }
        manager->startGroup(task, sizes, sizeTask ? sizeTask->FileSizes() : std::map<std::string, int64_t>{});
    };
    // The callbacks find their size task by its serial id (handed in the args).
    auto withTask = [weak, start](const FileSizeArgs& sizes) {
        auto manager = weak.lock();
        const FileSizeTask* sizeTask = nullptr;
        if (manager) {
            if (manager->m_CurRequestSizeTask && manager->m_CurRequestSizeTask->SerialId() == sizes.SerialId) {
                sizeTask = manager->m_CurRequestSizeTask.get();
            }
        }
        start(sizes, sizeTask);
    };
    GetAllFileSize(urls, 2, true, Platform::Core::Object(), withTask, withTask);
    return serial;
}

void FileDownloadManager::startGroup(std::shared_ptr<FileDownloadTask> task, const FileSizeArgs& sizes,
                                     std::map<std::string, int64_t> fileSizes)
{
    task->m_TotalLength = sizes.CurrentLength;
    auto downloads = GameEntry::Download();
    m_DicFileDownloadTasks[task->SerialId()] = task;
    if (!downloads) {
        failGroup(task, 0, "no download component");
        return;
    }
    for (const auto& [url, path] : task->m_DownloadUrls) {
        Platform::Framework::DownloadOptions options;
        // A size the server gave is the length the file must have: a reply of another length
        // fails instead of leaving a wrong file.
        if (auto it = fileSizes.find(url); it != fileSizes.end() && it->second > 0) {
            options.ExpectedLength = it->second;
        }
        int downloadSerial = 0;
        try {
            downloadSerial = downloads->AddDownload(path, url, options);
        } catch (const std::exception& e) {
            failGroup(task, 0, "Url:" + url + " Path:" + path + " " + e.what());
            return;
        }
        task->m_DicDownloadSerialIds[downloadSerial] = url;
        task->m_ListDownloadSerialIds.push_back(downloadSerial);
    }
}

std::shared_ptr<FileDownloadTask> FileDownloadManager::findTask(int downloadSerialId) const
{
    for (const auto& [serial, task] : m_DicFileDownloadTasks) {
        if (task->m_DicDownloadSerialIds.count(downloadSerialId) != 0) {
            return task;
        }
    }
    return nullptr;
}

void FileDownloadManager::onDownloadUpdate(const Platform::Framework::GameEventArgs& e)
{
    const auto& args = static_cast<const DownloadUpdateEventArgs&>(e);
    auto task = findTask(args.SerialId);
    if (!task) {
        return;
    }
    task->m_DicDownloadUpdateSerialIds[args.SerialId] = args.CurrentLength;
    int64_t sum = 0;
    for (const auto& [serial, bytes] : task->m_DicDownloadUpdateSerialIds) {
        sum += bytes;
    }
    task->m_UpdateTotalLength = sum;
    task->m_TempRefreshLength = sum;
    callDownload(task->m_OnDownloadUpdate, args.SerialId, task->m_TotalLength, sum, {});
}

void FileDownloadManager::onDownloadSuccess(const Platform::Framework::GameEventArgs& e)
{
    const auto& args = static_cast<const DownloadSuccessEventArgs&>(e);
    auto task = findTask(args.SerialId);
    if (!task) {
        return;
    }
    task->m_CurrentLength += args.CurrentLength;
    Main::Runtime::Logger::Info("TaskCurLen" + std::to_string(task->m_CurrentLength), false);
    auto& running = task->m_ListDownloadSerialIds;
    running.erase(std::remove(running.begin(), running.end(), args.SerialId), running.end());
    if (!running.empty()) {
        return;
    }
    task->m_DicDownloadUpdateSerialIds.clear();
    // A group that has reported success is done: it leaves the manager, and its record goes back
    // to the pool after the report.
    m_DicFileDownloadTasks.erase(task->SerialId());
    try {
        callDownload(task->m_OnDownloadSuccess, args.SerialId, task->m_TotalLength, task->m_CurrentLength, {});
    } catch (...) {
        recycle(task);
        throw;
    }
    recycle(task);
}

void FileDownloadManager::onDownloadFailure(const Platform::Framework::GameEventArgs& e)
{
    const auto& args = static_cast<const DownloadFailureEventArgs&>(e);
    auto task = findTask(args.SerialId);
    if (!task) {
        return;
    }
    auto& running = task->m_ListDownloadSerialIds;
    running.erase(std::remove(running.begin(), running.end(), args.SerialId), running.end());
    failGroup(task, args.SerialId, args.ErrorMessage);
}

void FileDownloadManager::failGroup(const std::shared_ptr<FileDownloadTask>& task, int downloadSerialId,
                                    const std::string& error)
{
    // The first failure cancels the rest of the group; files already written stay.
    if (auto downloads = GameEntry::Download()) {
        for (int serial : task->m_ListDownloadSerialIds) {
            downloads->RemoveDownload(serial);
        }
    }
    task->m_ListDownloadSerialIds.clear();
    m_DicFileDownloadTasks.erase(task->SerialId());
    try {
        callDownload(task->m_OnDownloadFailed, downloadSerialId, task->m_TotalLength, task->m_CurrentLength, error);
    } catch (...) {
        recycle(task);
        throw;
    }
    recycle(task);
}

void FileDownloadManager::recycle(const std::shared_ptr<FileDownloadTask>& task)
{
    Platform::Framework::ReferencePool::Release(task);
}

} // namespace HotfixFramework::Runtime
