// Opening web addresses with the system's handler.
#include "Platform/Engine/UrlOpener.h"

#include "Platform/Core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <mutex>

// Checks a web address, then hands it to a launcher as a two-entry argument list. The default
// launcher starts a child process and returns without waiting for it to end, so success means
// started, not that a page appeared. The launcher slot is shared state: it is read and replaced
// under one mutex.
extern char** environ;

namespace Platform::Engine {

namespace {

std::mutex& launcherMutex()
{
    static std::mutex m;
    return m;
}

// Children already started; each call reaps the ones that have ended, so none stays a zombie.
std::vector<pid_t>& children()
{
    static std::vector<pid_t> list;
    return list;
}

bool spawnLauncher(const std::vector<std::string>& argv)
{
    if (argv.empty()) {
        return false;
    }
    auto& running = children();
    // With WNOHANG, waitpid gives 0 only while the child still runs. A reaped pid and an error
    // (-1) both drop the entry.
    std::erase_if(running, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) {
        // The pointers borrow from argv's strings, which outlive the call; posix_spawnp does not
        // modify them.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    // The error number comes back as the result, not in errno; on failure pid is not recorded.
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        Platform::Core::Log::Error(std::string("Cannot start '") + argv[0] + "' (error " + std::to_string(rc) + ").");
        return false;
    }
    running.push_back(pid);
    return true;
}

UrlOpener::Launcher& launcher()
{
    static UrlOpener::Launcher current = spawnLauncher;
    return current;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The size test comes first, since std::equal would otherwise read past the end of a shorter
    // text.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

bool UrlOpener::IsSafeWebAddress(std::string_view url)
{
    size_t scheme = 0;
    if (startsWithNoCase(url, "https://")) {
        scheme = 8;
    } else if (startsWithNoCase(url, "http://")) {
        scheme = 7;
    } else {
        return false;
    }
    if (url.size() <= scheme) {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

bool UrlOpener::Open(const std::string& url)
{
    if (!IsSafeWebAddress(url)) {
        // Control characters are not written to the log either.
        std::string shown = url.substr(0, 200);
        std::replace_if(
            shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
        Platform::Core::Log::Warning("Not opening '" + shown + "': only http:// and https:// addresses are opened.");
        return false;
    }
    Launcher current;
    {
        std::lock_guard lock(launcherMutex());
        current = launcher();
    }
    // Called on a copy after the lock is released, so a launcher may itself call SetLauncher
    // without deadlock.
    return current && current({kSystemOpener, url});
}

UrlOpener::Launcher UrlOpener::SetLauncher(Launcher replacement)
{
    std::lock_guard lock(launcherMutex());
    auto previous = std::move(launcher());
    launcher() = replacement ? std::move(replacement) : Launcher(spawnLauncher);
    return previous;
}

} // namespace Platform::Engine
