// The process-wide single plain object of type T, created on first use (safely from any thread:
// a function-local static is initialised exactly once) and never replaced. T keeps its
// constructor private and befriends Singleton<T>.
#pragma once

namespace Main::Runtime {

template <typename T> class Singleton
{
public:
    static T& Instance()
    {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};

} // namespace Main::Runtime
