// Where the game's files live: the installation's read-only data (share/quorvale beside the
// executable) and the player's read-write data (settings store, downloads, caches).
#pragma once

#include <filesystem>
#include <string>

namespace Platform::Core {

class AppPaths
{
public:
    // Read-only data: <prefix>/share/quorvale, where the executable is <prefix>/<dir>/quorvale.
    // QUORVALE_SHARE_DIR overrides it (tests and running from the build tree).
    static std::filesystem::path ReadOnlyDataDir();

    // Read-write data: --data-dir when given, else $XDG_DATA_HOME/quorvale, else
    // ~/.local/share/quorvale.
    static std::filesystem::path ReadWriteDataDir();
    static void SetReadWriteDataDir(std::filesystem::path dir);

    // The default read-write folder from the environment alone (no --data-dir).
    static std::filesystem::path DefaultReadWriteDataDir();

    static std::filesystem::path ExecutablePath();
    static void SetReadOnlyDataDir(std::filesystem::path dir);
};

} // namespace Platform::Core
