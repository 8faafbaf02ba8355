// Opens a web address with the system's handler (the desktop's browser through xdg-open). Only
// http:// and https:// addresses without control characters are opened, and the address is
// handed over as one argument of an argument vector (no shell), so text from a label or a
// download cannot run a command. The launcher is replaceable so that tests open nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Engine {

class UrlOpener
{
public:
    // Starts the program of argv[0] (looked up on PATH) with the arguments; true when started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr const char* kSystemOpener = "xdg-open";

    // "http://" or "https://" (any case) followed by at least one character, no byte below 0x20
    // and no 0x7F.
    static bool IsSafeWebAddress(std::string_view url);
    // Refused addresses are logged and not opened. True when the launcher started the opener.
    static bool Open(const std::string& url);
    // Null restores the system launcher (posix_spawnp). Returns the previous one.
    static Launcher SetLauncher(Launcher launcher);
};

} // namespace Platform::Engine
