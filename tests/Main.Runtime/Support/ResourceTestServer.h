// An in-process resource server for launcher tests: files by their path under the platform
// folder ("/Default0/Linux/..."), served on 127.0.0.1 by cpp-httplib, each able to answer
// normally, stall, drip a byte every half second, be cut off halfway, fail with 500 or answer 404;
// a second address closes every connection without a byte. It counts
// the requests of every path, so tests can see the retries.
#pragma once

#include "../../Platform/Framework/WebRequest/LocalHttpServer.h"

#include "Main.Runtime/Settings/ZarnSettingsUtils.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace LauncherTests {

enum class ReplyMode
{
    Normal,
    // Holds the reply until the server stops (the client's stall timer ends it).
    Stall,
    Fail500,
    NotFound,
    // One byte of the file every half second (never silent long enough for a stall timer).
    Drip,
    // The first half of the file, then the connection drops.
    Cut,
};

class ResourceTestServer
{
public:
    // Mount folder of the platform tree ("/<admin>/Linux"), as the download path rule builds it.
    static constexpr const char* kPrefix = "/Default0/Linux/";

    ResourceTestServer()
    {
        m_Http.Server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::string path = req.path;
            ReplyMode mode = ReplyMode::Normal;
            std::string body;
            bool found = false;
            {
                std::lock_guard lock(m_Mutex);
                ++m_Requests[path];
                if (auto it = m_Modes.find(path); it != m_Modes.end()) {
                    mode = it->second.Mode;
                    if (it->second.Remaining > 0 && --it->second.Remaining == 0) {
                        m_Modes.erase(it);
                    }
                }
                if (auto it = m_Files.find(path); it != m_Files.end()) {
                    body = it->second;
                    found = true;
                }
            }
            switch (mode) {
            case ReplyMode::Stall:
                while (!m_Stopping) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                res.status = 503;
                return;
            case ReplyMode::Fail500:
                res.status = 500;
                res.set_content("failed", "text/plain");
                return;
            case ReplyMode::NotFound:
                found = false;
                break;
            case ReplyMode::Drip:
                if (!found) {
                    break;
                }
                res.set_chunked_content_provider("application/octet-stream",
                                                 [this, body](size_t offset, httplib::DataSink& sink) {
                                                     for (int i = 0; i < 10 && !m_Stopping; ++i) {
                                                         std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                                     }
                                                     if (m_Stopping || offset >= body.size()) {
                                                         sink.done();
                                                         return true;
                                                     }
                                                     return sink.write(body.data() + offset, 1);
                                                 });
                return;
            case ReplyMode::Cut:
                if (!found) {
                    break;
                }
                res.set_content_provider(body.size(), "application/octet-stream",
                                         [body](size_t offset, size_t, httplib::DataSink& sink) {
                                             const size_t half = body.size() / 2;
                                             if (offset >= half) {
                                                 return false; // the connection drops here
                                             }
                                             return sink.write(body.data() + offset, half - offset);
                                         });
                return;
            case ReplyMode::Normal:
                break;
            }
            if (!found) {
                res.status = 404;
                res.set_content("not found", "text/plain");
                return;
            }
            res.set_content(body, "application/octet-stream");
        });
    }
    ~ResourceTestServer() { Stop(); }

    void Start() { m_Http.Start(); }
    void Stop()
    {
        m_Stopping = true;
        m_Http.Stop();
    }

    // Serves `content` at the platform-folder path `relative` ("LubanConfig/ConfigVersion.xml").
    void Put(const std::string& relative, std::string content)
    {
        std::lock_guard lock(m_Mutex);
        m_Files[kPrefix + relative] = std::move(content);
    }
    // Serves every file below `folder` under its relative path.
    void PutTree(const std::filesystem::path& folder)
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                Put(std::filesystem::relative(entry.path(), folder).generic_string(),
                    std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
            }
        }
    }
    // The next `times` requests of `relative` (0: all of them) get `mode`.
    void SetMode(const std::string& relative, ReplyMode mode, int times = 0)
    {
        std::lock_guard lock(m_Mutex);
        m_Modes[kPrefix + relative] = {mode, times};
    }
    int Requests(const std::string& relative)
    {
        std::lock_guard lock(m_Mutex);
        auto it = m_Requests.find(kPrefix + relative);
        return it == m_Requests.end() ? 0 : it->second;
    }
    // A base address whose server accepts each connection and closes it without a byte (for up
    // to five seconds after the first call).
    std::string SilentBaseUrl()
    {
        if (!m_Silent) {
            m_Silent = std::make_unique<FrameworkTests::ResettingListener>();
        }
        return m_Silent->Url("");
    }
    // The base address for the launcher settings' resource server.
    std::string BaseUrl() const { return m_Http.Url(""); }
    // Points the launcher's global settings at this server (internal address, default admin).
    static void ConfigureSettings(const std::string& baseUrl)
    {
        auto settings = std::make_shared<Main::Runtime::ZarnGlobalSettings>();
        settings->m_ResourcesArea.InnerResourceSourceUrl = baseUrl;
        Main::Runtime::ZarnSettingsUtils::SetGlobalSettings(settings);
    }

private:
    struct ModeEntry
    {
        ReplyMode Mode = ReplyMode::Normal;
        int Remaining = 0;
    };
    FrameworkTests::LocalHttpServer m_Http;
    std::mutex m_Mutex;
    std::map<std::string, std::string> m_Files;
    std::map<std::string, ModeEntry> m_Modes;
    std::map<std::string, int> m_Requests;
    std::atomic<bool> m_Stopping{false};
    std::unique_ptr<FrameworkTests::ResettingListener> m_Silent;
};

} // namespace LauncherTests
