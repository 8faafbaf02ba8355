// One worker thread that runs jobs one at a time, in the order they were started (the save's
// store writes go through one). A job's task completes back on the main thread.
#pragma once

#include "Platform/Tasks/Task.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Platform::Tasks {

class SerialWorker
{
public:
    explicit SerialWorker(std::string name);
    // Finishes the jobs already started, then stops.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Queues `job`; the task fails with the job's exception. Waiters resume on the main thread.
    Task<void> Run(std::function<void()> job);

    // Blocks until every job started so far has finished.
    void WaitIdle();

    const std::string& Name() const { return m_Name; }

private:
    void workerLoop();

    std::string m_Name;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<std::function<void()>> m_Jobs;
    bool m_Busy = false;
    bool m_Stopping = false;
    std::thread m_Thread;
};

} // namespace Platform::Tasks
