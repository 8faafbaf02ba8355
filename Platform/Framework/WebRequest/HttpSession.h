// What the transfers of one component share: one libcurl multi handle that moves them all on, a
// share handle for DNS answers, TLS sessions and open connections (so an update of many small
// files pays one TCP and TLS set-up per agent, not per file), and a few worker threads for the
// work that must not run on the main thread (local file reads, syncing finished files to disk).
// Everything but the worker jobs runs on the main thread.
#pragma once

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <vector>

namespace Platform::Tasks {
class ThreadPool;
}

namespace Platform::Framework {

class HttpSession
{
public:
    // A transfer on the session, told when libcurl has finished it.
    class Listener
    {
    public:
        virtual void OnCurlDone(CURLcode result) = 0;

    protected:
        ~Listener() = default;
    };

    HttpSession();
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // Moves every transfer of the session on without waiting, and tells the finished ones. Once
    // per frame, before the transfers' Poll. Costs nothing while no transfer is on the session.
    void Perform();
    // The worker threads come in two sets, so that quick jobs never queue behind syncs.
    enum class Lane
    {
        Read,  // file reads and look-ups
        Write, // writing files and syncing them to disk
    };
    // Runs `job` on one of the session's worker threads of `lane`. A job must end soon after the
    // flag its owner gave it is set: the session waits for running jobs when it goes.
    void Post(std::function<void()> job, Lane lane = Lane::Read);

    CURLM* Multi() const { return m_Multi; }
    CURLSH* Share() const { return m_Share; }
    // Adds an easy handle whose CURLOPT_PRIVATE is its Listener.
    void Add(CURL* easy);
    void Remove(CURL* easy);

private:
    CURLM* m_Multi = nullptr;
    CURLSH* m_Share = nullptr;
    // The easy handles on the multi handle (a few): a session of idle components is asked to
    // move on every frame.
    std::vector<CURL*> m_Attached;
    std::unique_ptr<Platform::Tasks::ThreadPool> m_Readers;
    std::unique_ptr<Platform::Tasks::ThreadPool> m_Writers;
};

} // namespace Platform::Framework
