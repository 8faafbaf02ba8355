// The download component: files fetched to a local path, queued by priority on a fixed number of
// agents and driven from the frame loop's late hooks. A file is written to "<path>.download"
// beside its target and renamed into place only once complete, checked (its length, CRC-32 and the
// caller's own check, when given) and synced to disk (the file before the rename, its folder
// after), so a cut or refused download never leaves a partial or wrong file under the real name
// and never touches what the target held before; the next download of the same path goes on from
// the partial file when the server answers the range request (206), and starts over when it does
// not. A file that fails its check is removed, never resumed.
//
// Targets are confined: a path resolves (relative ones against the download folder, links
// followed) inside the download folder, the player's data folder unless set. One target has one
// download at a time. A download fails once it passes the length its caller expects or the size
// cap, when it stalls, when it stays below the lowest rate, and when it runs past its deadline.
// All agents share one libcurl session, so files from one server reuse its connections.
// The file itself is written, checked, synced and renamed by the session's worker threads, so that
// the main thread never waits for the disk. Start, update, success and failure are framework
// events, delivered on the following frame (success and failure once the workers are done with
// the file). A download that cannot even start (a refused address or target) is no exception:
// it gets a serial id like any other and ends in its failure event.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Event/GameEventArgs.h"
#include "Platform/Framework/WebRequest/HttpSession.h"
#include "Platform/Framework/WebRequest/HttpTransfer.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Framework {

struct DownloadFile;
struct DownloadPrepareJob;

// What a caller knows about one download.
struct DownloadOptions
{
    // The file's length in bytes; the download fails once it receives more, or ends with another
    // length. -1: not known.
    int64_t ExpectedLength = -1;
    // Seconds the whole download may take; 0: the component's Deadline().
    float DeadlineSeconds = 0.0f;
    // The file's CRC-32 (zlib's, as a signed 32-bit number): a complete file with another is
    // refused. None: not checked.
    std::optional<int32_t> ExpectedCrc32;
    // A last check of the complete file before it replaces the target: the reason it is not the
    // file wanted, or empty. It runs on a worker thread of the session, so it may only read the
    // file and what it holds itself (copies, never game state).
    std::function<std::string(const std::filesystem::path& file)> Verify;
};

class DownloadComponent : public FrameworkComponent
{
public:
    static constexpr const char* kTempSuffix = ".download";
    // Bytes a downloaded file may have unless set otherwise (1 GiB).
    static constexpr int64_t kDefaultMaxFileSize = int64_t{1} << 30;

    struct Info
    {
        int SerialId = 0;
        std::string Tag;
        int Priority = 0;
        // As the caller gave it (the events carry this text).
        std::string DownloadPath;
        std::string DownloadUri;
        bool Running = false;
        Platform::Core::Object UserData;
        // The resolved, absolute target inside the download folder.
        std::string LocalPath;
        DownloadOptions Options;
    };

    DownloadComponent() = default;
    DownloadComponent(const DownloadComponent&) = delete;

    void Awake() override;
    void OnDestroy() override;

    // Agents are made when the component wakes up (3 by default).
    int AgentCount() const { return m_AgentCount; }
    void SetAgentCount(int count);
    // Seconds without a received byte after which a download fails (30 by default).
    float Timeout() const { return m_Timeout; }
    void SetTimeout(float seconds) { m_Timeout = seconds; }
    // Seconds a download may take in all when its caller set no deadline; 0 (the default): none.
    float Deadline() const { return m_Deadline; }
    void SetDeadline(float seconds) { m_Deadline = seconds < 0 ? 0.0f : seconds; }
    // The lowest rate: a download that receives fewer than LowSpeedLimit() bytes a second over
    // LowSpeedTime() seconds on end fails (1024 bytes over 30 s by default; whole seconds, at least
    // 1). A limit or time of 0 turns it off.
    int64_t LowSpeedLimit() const { return m_LowSpeedLimit; }
    float LowSpeedTime() const { return m_LowSpeedTime; }
    void SetLowSpeedLimit(int64_t bytesPerSecond, float seconds);
    // Bytes a file may have; a download that passes it fails (1 GiB by default).
    int64_t MaxFileSize() const { return m_MaxFileSize; }
    void SetMaxFileSize(int64_t bytes);
    // The folder targets must resolve inside; empty (the default): the player's data folder.
    const std::filesystem::path& DownloadRoot() const { return m_DownloadRoot; }
    void SetDownloadRoot(std::filesystem::path folder) { m_DownloadRoot = std::move(folder); }
    // Bytes gathered before they are handed to the writing thread (1 MiB by default).
    size_t FlushSize() const { return m_FlushSize; }
    void SetFlushSize(size_t bytes) { m_FlushSize = bytes == 0 ? 1 : bytes; }
    int FreeAgentCount() const;
    int WorkingAgentCount() const;
    int WaitingTaskCount() const { return static_cast<int>(m_Waiting.size()); }
    // Bytes per second received over the last second, all agents together.
    float CurrentSpeed() const;

    // Queues a download and gives its serial id. It is refused, with a failure event on the next
    // frame that says why and nothing written, for an address that is not http, https or an
    // allowed file; a path that is empty, holds a NUL, names no file or a folder, or resolves
    // outside the download folder; and a target that another download (waiting, running or being
    // finished) already has. It never throws for any of these.
    int AddDownload(const std::string& downloadPath, const std::string& downloadUri, const std::string& tag = {},
                    int priority = 0, Platform::Core::Object userData = {});
    int AddDownload(const std::string& downloadPath, const std::string& downloadUri, const DownloadOptions& options,
                    const std::string& tag = {}, int priority = 0, Platform::Core::Object userData = {});
    // Drops a waiting download or aborts a running one (its partial file stays for a resume); no
    // event follows. False when unknown.
    bool RemoveDownload(int serialId);
    int RemoveDownloads(const std::string& tag);
    int RemoveAllDownloads();
    std::optional<Info> GetDownloadInfo(int serialId) const;
    std::vector<Info> GetAllDownloadInfos() const;

    // Starts waiting downloads on free agents and moves the running ones on (the late hook).
    void Pump();

private:
    struct Agent
    {
        std::unique_ptr<HttpTransfer> Transfer;
        std::optional<Info> Current;
        // Set while a worker looks up the partial file's length; the transfer starts after.
        std::shared_ptr<DownloadPrepareJob> Preparing;
        // The temporary file, written by the workers; made when the first byte is to be written.
        std::shared_ptr<DownloadFile> File;
        int64_t StartLength = 0; // bytes of the partial file when the download started
        int64_t Length = 0;      // bytes of the file so far (written, queued or buffered)
        int64_t ReportedLength = 0;
        std::vector<uint8_t> Buffer; // received, not yet handed to the workers
        std::string WriteError;
        bool DropPartial = false; // the partial file cannot be continued: the next try starts over
    };
    // A download whose file the workers are finishing (synced and renamed) or closing after a
    // failure; its event follows once they are done.
    struct Finishing
    {
        Info Meta;
        int64_t Length = 0;
        std::shared_ptr<DownloadFile> File;
        std::optional<std::string> Failure;
        bool Dropped = false;
    };
    // The absolute target inside the download folder, or why the path is refused.
    std::string resolveTarget(const std::string& downloadPath, std::string& local) const;
    void failRefused();
    // Starts the transfers whose look-up is done and gives free agents the next waiting
    // downloads; true when a transfer started.
    bool startWaiting();
    void start(Agent& agent, int64_t partialLength);
    bool write(Agent& agent, const uint8_t* data, size_t size);
    void handOver(Agent& agent);
    void finish(Agent& agent);
    void closeFile(Agent& agent, bool dropPartial, std::optional<std::string> failure, bool dropped);
    void failed(Agent& agent, const std::string& why);
    void failed(const Info& info, const std::string& why);
    void fireFailure(const Info& info, std::string message);
    void pollFinishing();
    void record(int64_t bytes);
    void fire(std::shared_ptr<const GameEventArgs> e);

    int m_AgentCount = 3;
    float m_Timeout = 30.0f;
    float m_Deadline = 0.0f;
    int64_t m_LowSpeedLimit = 1024;
    float m_LowSpeedTime = 30.0f;
    int64_t m_MaxFileSize = kDefaultMaxFileSize;
    std::filesystem::path m_DownloadRoot;
    size_t m_FlushSize = 1024 * 1024;
    std::shared_ptr<HttpSession> m_Session;
    std::vector<std::unique_ptr<Agent>> m_Agents;
    std::vector<Info> m_Waiting; // priority order
    // Refused when added: each ends in its failure event at the next pump.
    std::vector<std::pair<Info, std::string>> m_Refused;
    std::vector<Finishing> m_Finishing;
    int m_Serial = 0;
    Platform::Engine::CallbackId m_Hook{};
    bool m_Hooked = false;
    // Bytes received, with when, for the last second (the speed).
    std::deque<std::pair<std::chrono::steady_clock::time_point, int64_t>> m_Received;
};

} // namespace Platform::Framework
