// The framework's file system component: the single-file stores in use, by full path. Creating,
// opening and destroying a store go through it, so one path is never open twice.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/FileSystem/FileSystem.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Platform::Framework {

class FileSystemComponent : public FrameworkComponent
{
public:
    FileSystemComponent() = default;
    FileSystemComponent(const FileSystemComponent&) = delete;

    size_t Count() const { return m_FileSystems.size(); }
    bool HasFileSystem(const std::filesystem::path& fullPath) const { return GetFileSystem(fullPath) != nullptr; }
    std::shared_ptr<FileSystem> GetFileSystem(const std::filesystem::path& fullPath) const;
    // Both throw FileSystemError (see FileSystem), and std::invalid_argument when the path is
    // open already.
    std::shared_ptr<FileSystem> CreateFileSystem(const std::filesystem::path& fullPath, int maxFileCount,
                                                 int maxBlockCount);
    std::shared_ptr<FileSystem> LoadFileSystem(const std::filesystem::path& fullPath);
    // Closes the store; with deletePhysicalFile its file goes too.
    void DestroyFileSystem(const std::shared_ptr<FileSystem>& fileSystem, bool deletePhysicalFile);

    void OnDestroy() override;

private:
    void checkFree(const std::filesystem::path& fullPath) const;
    std::vector<std::shared_ptr<FileSystem>> m_FileSystems;
};

} // namespace Platform::Framework
