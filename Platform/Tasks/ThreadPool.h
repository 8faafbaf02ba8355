// A small pool of worker threads for continuations that switched away from the main thread.
#pragma once

#include <condition_variable>
#include <coroutine>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform::Tasks {

class ThreadPool
{
public:
    static ThreadPool& Instance();

    explicit ThreadPool(unsigned threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Post(std::coroutine_handle<> handle);
    void Post(std::function<void()> job);

private:
    struct Job
    {
        std::coroutine_handle<> Handle;
        std::function<void()> Action;
    };
    void workerLoop();

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Job> m_Jobs;
    bool m_Stopping = false;
    std::vector<std::thread> m_Threads;
};

} // namespace Platform::Tasks
