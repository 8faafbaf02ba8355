// The download component: files fetched to a local path, queued by priority on a fixed number of
// agents and driven from the frame loop's late hooks. A file is written to "<path>.download"
// beside its target and renamed into place only once complete, so a cut download never leaves a
// partial file under the real name; the next download of the same path goes on from the partial
// file when the server answers the range request (206), and starts over when it does not.
// Start, update, success and failure are framework events, delivered on the following frame.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Event/GameEventArgs.h"
#include "Platform/Framework/WebRequest/HttpTransfer.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Framework {

class DownloadComponent : public FrameworkComponent
{
public:
    static constexpr const char* kTempSuffix = ".download";

    struct Info
    {
        int SerialId = 0;
        std::string Tag;
        int Priority = 0;
        std::string DownloadPath;
        std::string DownloadUri;
        bool Running = false;
        Platform::Core::Object UserData;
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
    // Bytes written between flushes to disk (1 MiB by default).
    size_t FlushSize() const { return m_FlushSize; }
    void SetFlushSize(size_t bytes) { m_FlushSize = bytes == 0 ? 1 : bytes; }
    int FreeAgentCount() const;
    int WorkingAgentCount() const;
    int WaitingTaskCount() const { return static_cast<int>(m_Waiting.size()); }
    // Bytes per second received over the last second, all agents together.
    float CurrentSpeed() const;

    // Throws std::invalid_argument for an empty path or an address that is not http, https or
    // file.
    int AddDownload(const std::string& downloadPath, const std::string& downloadUri, const std::string& tag = {},
                    int priority = 0, Platform::Core::Object userData = {});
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
        std::unique_ptr<HttpTransfer> Transfer = std::make_unique<HttpTransfer>();
        std::optional<Info> Current;
        std::FILE* File = nullptr;
        int64_t StartLength = 0; // bytes of the partial file when the download started
        int64_t Length = 0;      // bytes in the file now
        int64_t ReportedLength = 0;
        size_t Unflushed = 0;
        std::string WriteError;
        bool Restarted = false; // the server ignored the range: the file was written from the start
    };
    void start(Agent& agent);
    bool write(Agent& agent, const uint8_t* data, size_t size);
    void finish(Agent& agent);
    void closeFile(Agent& agent);
    void failed(Agent& agent, const std::string& why);
    void record(int64_t bytes);
    void fire(std::shared_ptr<const GameEventArgs> e);

    int m_AgentCount = 3;
    float m_Timeout = 30.0f;
    size_t m_FlushSize = 1024 * 1024;
    std::vector<std::unique_ptr<Agent>> m_Agents;
    std::vector<Info> m_Waiting; // priority order
    int m_Serial = 0;
    Platform::Engine::CallbackId m_Hook{};
    bool m_Hooked = false;
    // Bytes received, with when, for the last second (the speed).
    std::deque<std::pair<std::chrono::steady_clock::time_point, int64_t>> m_Received;
};

} // namespace Platform::Framework
