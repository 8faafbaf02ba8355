// The running platform's name.
#include "Platform/Engine/RuntimePlatform.h"

#include <utility>

namespace Platform::Engine {

namespace {
// An empty string stands for no forced name, which is why Force("") brings back the real platform.
std::string& forced()
{
    static std::string name;
    return name;
}
} // namespace

std::string RuntimePlatform::Name()
{
    if (!forced().empty()) {
        return forced();
    }
#if defined(__ANDROID__)
    // Tested before __linux__ because Android compilers define both macros; the other way round,
    // Android would report "Linux".
    return Android;
#elif defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "OSX";
#else
    return "Unknown";
#endif
}

void RuntimePlatform::Force(std::string name)
{
    forced() = std::move(name);
}

} // namespace Platform::Engine
