// Test servers on 127.0.0.1, on a port the system picks: an HTTP server (cpp-httplib) run on a
// thread of its own, and a listener that resets every connection it accepts.
#pragma once

#include "Platform/Engine/Engine.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace FrameworkTests {

class LocalHttpServer
{
public:
    httplib::Server Server;

    void Start()
    {
        // The server's Stop waits for idle keep-alive connections, and a connection the server
        // closes while the client reuses it fails that request: unless a test of connection reuse
        // asks for keep-alive, every reply closes its connection.
        if (!m_KeepAliveSet) {
            Server.set_keep_alive_max_count(1);
        }
        m_Port = Server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_Port, 0) << "cannot bind a port on 127.0.0.1";
        m_Thread = std::thread([this] { Server.listen_after_bind(); });
        for (int i = 0; i < 200 && !Server.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(Server.is_running());
    }
    ~LocalHttpServer() { Stop(); }
    // Stops listening and waits for every handler to finish (again: nothing happens).
    void Stop()
    {
        Server.stop();
        if (m_Thread.joinable()) {
            m_Thread.join();
        }
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }
    int Port() const { return m_Port; }
    // Keeps idle connections open this long, and serves up to `count` requests on one.
    void KeepAlive(time_t seconds, size_t count)
    {
        Server.set_keep_alive_timeout(seconds);
        Server.set_keep_alive_max_count(count);
        m_KeepAliveSet = true;
    }

private:
    int m_Port = 0;
    bool m_KeepAliveSet = false;
    std::thread m_Thread;
};

// Runs its action when the scope ends. Tests whose handlers use the test's locals stop the
// server this way, after those locals and before they go (a handler may still be running when an
// assertion ends the test early).
class ScopeExit
{
public:
    explicit ScopeExit(std::function<void()> action) : m_Action(std::move(action)) {}
    ~ScopeExit() { m_Action(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    std::function<void()> m_Action;
};

// Holds server handlers back until opened (or until their own time limit), for replies that must
// come late or in a given order. Open it before stopping the server, so no handler is left waiting.
class ReplyGate
{
public:
    // In a handler: waits until the gate is open, at most `seconds`.
    void Wait(double seconds = 5.0)
    {
        std::unique_lock lock(m_Mutex);
        m_Opened.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_Open; });
    }
    void Open()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Open = true;
        }
        m_Opened.notify_all();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Opened;
    bool m_Open = false;
};

// Accepts connections and closes each with a reset (SO_LINGER 0), for up to five seconds.
class ResettingListener
{
public:
    ResettingListener()
    {
        m_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(m_Socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_Socket, 4) != 0) {
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
            return;
        }
        socklen_t len = sizeof addr;
        ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&addr), &len);
        m_Port = ntohs(addr.sin_port);
        m_Thread = std::thread([this] {
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!m_Stop && std::chrono::steady_clock::now() < until) {
                pollfd p{m_Socket, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0) {
                    int c = ::accept(m_Socket, nullptr, nullptr);
                    if (c >= 0) {
                        char buffer[256];
                        (void)::recv(c, buffer, sizeof buffer, 0); // let the request arrive
                        linger l{1, 0};
                        ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
                        ::close(c);
                        ++Accepted;
                    }
                }
            }
        });
    }
    ~ResettingListener()
    {
        m_Stop = true;
        if (m_Thread.joinable()) {
            m_Thread.join();
        }
        ::close(m_Socket);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }
    std::atomic<int> Accepted{0};

private:
    int m_Socket = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

// Steps frames until `done` holds, at most `seconds` of wall time; false when it never did.
inline bool RunFramesUntil(const std::function<bool()>& done, double seconds = 10.0)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        Platform::Engine::Engine::StepFrame();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

} // namespace FrameworkTests
