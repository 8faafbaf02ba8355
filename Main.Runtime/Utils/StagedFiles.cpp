// The staging folder of an update and the commit that moves its files into place.
#include "Main.Runtime/Utils/StagedFiles.h"

#include "Platform/Core/AppPaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Main::Runtime {

namespace fs = std::filesystem;

namespace {

// Makes a rename in `folder` survive a crash (best effort: a folder that cannot be opened is left).
void syncFolder(const fs::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

fs::path StagedFiles::Folder()
{
    return Platform::Core::AppPaths::ReadWriteDataDir() / kFolderName;
}

fs::path StagedFiles::StagedPath(const fs::path& finalPath)
{
    const fs::path root = Platform::Core::AppPaths::ReadWriteDataDir();
    fs::path relative = finalPath.lexically_normal().lexically_relative(root.lexically_normal());
    // Only places inside the read-write folder are staged; anything else keeps its own name there.
    if (relative.empty() || *relative.begin() == "..") {
        relative = finalPath.filename();
    }
    return Folder() / relative;
}

void StagedFiles::RemoveFolder()
{
    std::error_code ec;
    fs::remove_all(Folder(), ec);
}

void StagedFiles::Add(const fs::path& finalPath)
{
    if (std::find(m_Files.begin(), m_Files.end(), finalPath) == m_Files.end()) {
        m_Files.push_back(finalPath);
    }
}

bool StagedFiles::Commit(std::string& error)
{
    while (!m_Files.empty()) {
        const fs::path target = m_Files.front();
        const fs::path staged = StagedPath(target);
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (::rename(staged.c_str(), target.c_str()) != 0) {
            error = "cannot move " + staged.string() + " to " + target.string() + ": " + std::strerror(errno);
            return false;
        }
        syncFolder(target.parent_path());
        m_Files.erase(m_Files.begin());
    }
    return true;
}

} // namespace Main::Runtime
