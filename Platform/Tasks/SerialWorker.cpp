// The serial worker queue.
#include "Platform/Tasks/SerialWorker.h"

#include "Platform/Tasks/TaskCompletionSource.h"

namespace Platform::Tasks {

// Run queues jobs under m_Mutex for a single thread, which settles each job's task through a
// completion source; the destructor lets that queue drain before joining.
SerialWorker::SerialWorker(std::string name) : m_Name(std::move(name))
{
    m_Thread = std::thread([this] { workerLoop(); });
}

SerialWorker::~SerialWorker()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

Task<void> SerialWorker::Run(std::function<void()> job)
{
    TaskCompletionSource<void> source;
    Task<void> task = source.GetTask();
    {
        std::lock_guard lock(m_Mutex);
        // The captured copy of the source keeps the task from being abandoned when Run returns.
        m_Jobs.push_back([source, job = std::move(job)]() mutable {
            try {
                job();
                source.TrySetResult();
            } catch (...) {
                source.TrySetException(std::current_exception());
            }
        });
    }
    m_Wake.notify_one();
    return task;
}

void SerialWorker::WaitIdle()
{
    std::unique_lock lock(m_Mutex);
    // A running job has already left m_Jobs, so an empty queue alone does not mean idle.
    m_Idle.wait(lock, [this] { return m_Jobs.empty() && !m_Busy; });
}

void SerialWorker::workerLoop()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
            // Stopping with two jobs queued still runs both: only an empty queue ends the loop.
            if (m_Jobs.empty()) {
                return; // stopping with nothing left
            }
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
            m_Busy = true;
        }
        job();
        // Releases the job's captures before m_Busy clears, so WaitIdle cannot return ahead of
        // that.
        job = nullptr;
        {
            std::lock_guard lock(m_Mutex);
            m_Busy = false;
        }
        m_Idle.notify_all();
    }
}

} // namespace Platform::Tasks
