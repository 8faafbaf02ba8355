// Clearing and copying folders.
#pragma once

#include <string>

namespace HotfixFramework::Runtime {

enum class SearchOption
{
    TopDirectoryOnly,
    AllDirectories,
};

class FolderUtils
{
public:
    // False when the folder is missing; else deletes everything inside it (the folder stays).
    static bool ClearFolder(const std::string& path);
    // False when the source is missing; else copies files and subfolders into the target
    // (created when needed), replacing files of the same name.
    static bool CopyFolder(const std::string& srcPath, const std::string& tarPath);
    // Every file found under the source root to the same relative path under the destination.
    static bool CopyFilesToRootPath(const std::string& sourceRootPath, const std::string& destRootPath,
                                    SearchOption searchOption);
    // Every file found under the source root straight into the destination root by bare name
    // (files of the same name replace each other in the order found).
    static bool CopyFiles(const std::string& sourceRootPath, const std::string& destRootPath,
                          SearchOption searchOption);
};

} // namespace HotfixFramework::Runtime
