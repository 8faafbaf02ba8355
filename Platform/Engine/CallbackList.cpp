// Shared pieces of the callback lists: process-wide ids and the failure log entry.
#include "Platform/Engine/CallbackList.h"

#include <atomic>

namespace Platform::Engine::detail {

CallbackId NextCallbackId()
{
    static std::atomic<CallbackId> next{1};
    return next++;
}

void LogCallbackFailure(const std::string& what, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Core::Log::Error(what + " threw: " + e.what());
    } catch (...) {
        Core::Log::Error(what + " threw an exception of unknown type");
    }
}

} // namespace Platform::Engine::detail
