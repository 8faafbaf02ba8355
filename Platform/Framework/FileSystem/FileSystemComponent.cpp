// The open single-file stores.
#include "Platform/Framework/FileSystem/FileSystemComponent.h"

#include "Platform/Framework/GameFrameworkLog.h"

#include <algorithm>

namespace Platform::Framework {

namespace {

// Tracks the open stores in one list and finds them by normalized path, comparing text without
// asking the disk: "a/./b" matches "a/b", but a link or a relative spelling of the same file does
// not. Creating and loading both pass checkFree before they touch the file, then add the store to
// the list. Callers share ownership with the list.
std::filesystem::path normal(const std::filesystem::path& p)
{
    return p.lexically_normal();
}

} // namespace

std::shared_ptr<FileSystem> FileSystemComponent::GetFileSystem(const std::filesystem::path& fullPath) const
{
    auto wanted = normal(fullPath);
    for (const auto& fs : m_FileSystems) {
        if (normal(fs->FullPath()) == wanted) {
            return fs;
        }
    }
    return nullptr;
}

void FileSystemComponent::checkFree(const std::filesystem::path& fullPath) const
{
    if (HasFileSystem(fullPath)) {
        throw std::invalid_argument("File system '" + fullPath.string() + "' is already open.");
    }
}

std::shared_ptr<FileSystem> FileSystemComponent::CreateFileSystem(const std::filesystem::path& fullPath,
                                                                  int maxFileCount, int maxBlockCount)
{
    // Must come first: creating truncates whatever file is at the path, which would wipe a store
    // still in use.
    checkFree(fullPath);
    std::shared_ptr<FileSystem> fs = FileSystem::Create(fullPath, maxFileCount, maxBlockCount);
    m_FileSystems.push_back(fs);
    return fs;
}

std::shared_ptr<FileSystem> FileSystemComponent::LoadFileSystem(const std::filesystem::path& fullPath)
{
    checkFree(fullPath);
    std::shared_ptr<FileSystem> fs = FileSystem::Load(fullPath);
    m_FileSystems.push_back(fs);
    return fs;
}

void FileSystemComponent::DestroyFileSystem(const std::shared_ptr<FileSystem>& fileSystem, bool deletePhysicalFile)
{
    if (!fileSystem) {
        throw std::invalid_argument("File system is invalid.");
    }
    auto path = fileSystem->FullPath();
    // Gives up the list's reference only. The descriptor closes when the last shared_ptr to the
    // store goes.
    m_FileSystems.erase(std::remove(m_FileSystems.begin(), m_FileSystems.end(), fileSystem), m_FileSystems.end());
    if (deletePhysicalFile) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        // A file that is already gone is not an error for remove, so it brings no warning.
        if (ec) {
            GameFrameworkLog::Warning("File system " + path.string() + ": cannot delete the file: " + ec.message());
        }
    }
}

void FileSystemComponent::OnDestroy()
{
    m_FileSystems.clear();
    FrameworkComponent::OnDestroy();
}

} // namespace Platform::Framework
