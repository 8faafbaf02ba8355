// Worker threads for SwitchToThreadPool.
#include "Platform/Tasks/ThreadPool.h"

#include "Platform/Core/Log.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <algorithm>
#include <exception>

namespace Platform::Tasks {

// Runs posted jobs, each a coroutine handle to resume or a callable to call, on a fixed set of
// worker threads. Post appends to one queue under the mutex and wakes one worker, which takes from
// the front and runs the job with the mutex released, so a running job may post more. Stopping
// goes before queued work: the destructor empties the queue, joins the workers and then destroys
// the coroutine frames still left.
ThreadPool& ThreadPool::Instance()
{
    // The task loop must outlive the pool: frames the pool destroys at exit post their awaiters there.
    PlayerLoop::Instance();
    // hardware_concurrency may return 0 when the count is unknown; the clamp then gives 2 threads,
    // while 16 gives 4.
    static ThreadPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
    return pool;
}

ThreadPool::ThreadPool(unsigned threads)
{
    for (unsigned i = 0; i < threads; ++i) {
        m_Threads.emplace_back([this] { workerLoop(); });
    }
}

ThreadPool::~ThreadPool()
{
    std::deque<Job> left;
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        left.swap(m_Jobs);
    }
    m_Wake.notify_all();
    for (auto& t : m_Threads) {
        // A job already running finishes first, so the join can take as long as that job.
        t.join();
    }
    // Jobs that never started at shutdown: their coroutines can never run, release them.
    for (auto& job : left) {
        if (job.Handle) {
            job.Handle.destroy();
        }
    }
}

void ThreadPool::Post(std::coroutine_handle<> handle)
{
    {
        std::lock_guard lock(m_Mutex);
        m_Jobs.push_back(Job{handle, nullptr});
    }
    m_Wake.notify_one();
}

void ThreadPool::Post(std::function<void()> job)
{
    {
        std::lock_guard lock(m_Mutex);
        m_Jobs.push_back(Job{nullptr, std::move(job)});
    }
    m_Wake.notify_one();
}

void ThreadPool::workerLoop()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
            if (m_Stopping) {
                return;
            }
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
        }
        if (job.Handle) {
            job.Handle.resume();
        } else if (job.Action) {
            // An exception that leaves a thread's function terminates the program, so a
            // std::exception is logged and the worker goes on.
            try {
                job.Action();
            } catch (const std::exception& e) {
                Platform::Core::Log::Error(std::string("Thread pool job failed: ") + e.what());
            }
        }
    }
}

} // namespace Platform::Tasks
