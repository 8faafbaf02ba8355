// Installation and player data folders.
#include "Platform/Core/AppPaths.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

namespace Platform::Core {

namespace {

// Resolves the read-only and read-write data folders, trying an explicitly set folder first, then
// environment variables, then a fallback path. The two optionals hold process-wide state guarded
// by this one mutex, and callers get copies of the paths. A setter affects only later look-ups, so
// it belongs before the first use of a folder.
std::mutex g_Mutex;
std::optional<std::filesystem::path> g_ReadWrite;
std::optional<std::filesystem::path> g_ReadOnly;

std::filesystem::path fromEnv(const char* name)
{
    // An unset variable and an empty one look the same to callers: both give an empty path.
    const char* v = std::getenv(name);
    return (v && *v) ? std::filesystem::path(v) : std::filesystem::path();
}

} // namespace

std::filesystem::path AppPaths::ExecutablePath()
{
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p;
}

std::filesystem::path AppPaths::ReadOnlyDataDir()
{
    {
        std::lock_guard lock(g_Mutex);
        // A folder set by the program wins even over QUORVALE_SHARE_DIR.
        if (g_ReadOnly) {
            return *g_ReadOnly;
        }
    }
    if (auto env = fromEnv("QUORVALE_SHARE_DIR"); !env.empty()) {
        return env;
    }
    auto exe = ExecutablePath();
    if (exe.empty()) {
        return std::filesystem::path("share") / "quorvale";
    }
    // Installed as <prefix>/bin/quorvale; in the build tree as build/<preset>/Main.Runtime/quorvale
    // with the data staged at build/<preset>/share/quorvale.
    auto prefix = exe.parent_path().parent_path();
    return prefix / "share" / "quorvale";
}

void AppPaths::SetReadOnlyDataDir(std::filesystem::path dir)
{
    std::lock_guard lock(g_Mutex);
    g_ReadOnly = std::move(dir);
}

std::filesystem::path AppPaths::DefaultReadWriteDataDir()
{
    // A relative value is passed over, so the folder never depends on the working directory
    // through this variable.
    if (auto xdg = fromEnv("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) {
        return xdg / "quorvale";
    }
    if (auto home = fromEnv("HOME"); !home.empty()) {
        return home / ".local" / "share" / "quorvale";
    }
    return std::filesystem::current_path() / ".quorvale";
}

std::filesystem::path AppPaths::ReadWriteDataDir()
{
    std::lock_guard lock(g_Mutex);
    // Resolved once and kept: later environment or working directory changes no longer move the
    // folder.
    if (!g_ReadWrite) {
        g_ReadWrite = DefaultReadWriteDataDir();
    }
    return *g_ReadWrite;
}

void AppPaths::SetReadWriteDataDir(std::filesystem::path dir)
{
    std::lock_guard lock(g_Mutex);
    g_ReadWrite = std::move(dir);
}

} // namespace Platform::Core
