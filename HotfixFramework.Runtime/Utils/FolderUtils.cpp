// Folder helpers over std::filesystem; failures while copying throw filesystem_error to the caller.
#include "HotfixFramework.Runtime/Utils/FolderUtils.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace HotfixFramework::Runtime {

namespace {

// The list is complete before a caller copies anything, so files created by the copying can't turn
// up in the walk. Folders themselves are not listed, and a missing root throws from the iterator.
std::vector<fs::path> filesUnder(const fs::path& root, SearchOption option)
{
    std::vector<fs::path> files;
    if (option == SearchOption::AllDirectories) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    } else {
        for (const auto& entry : fs::directory_iterator(root)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    return files;
}

} // namespace

bool FolderUtils::ClearFolder(const std::string& path)
{
    // Also false when the path names a file, so a plain file is never touched.
    if (!fs::is_directory(path)) {
        return false;
    }
    for (const auto& entry : fs::directory_iterator(path)) {
        fs::remove_all(entry.path());
    }
    return true;
}

bool FolderUtils::CopyFolder(const std::string& srcPath, const std::string& tarPath)
{
    if (!fs::is_directory(srcPath)) {
        return false;
    }
    fs::create_directories(tarPath);
    // Subfolders wait until the files of this level are copied. Each then goes through this method
    // again, which creates its target first, so empty subfolders are copied as well.
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(srcPath)) {
        if (entry.is_directory()) {
            folders.push_back(entry.path());
        } else {
            // Without overwrite_existing, copy_file would throw on the first file that is already
            // in the target.
            fs::copy_file(entry.path(), fs::path(tarPath) / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        }
    }
    for (const auto& folder : folders) {
        CopyFolder(folder.string(), (fs::path(tarPath) / folder.filename()).string());
    }
    return true;
}

bool FolderUtils::CopyFilesToRootPath(const std::string& sourceRootPath, const std::string& destRootPath,
                                      SearchOption searchOption)
{
    for (const auto& file : filesUnder(sourceRootPath, searchOption)) {
        // The part below the source root is kept: "a/b/c.txt" from root "a" into "d" becomes
        // "d/b/c.txt". copy_file creates no folders, so the parent is made for each file; folders
        // that hold no files don't appear in the destination.
        fs::path target = fs::path(destRootPath) / fs::relative(file, sourceRootPath);
        fs::create_directories(target.parent_path());
        fs::copy_file(file, target, fs::copy_options::overwrite_existing);
    }
    return true;
}

bool FolderUtils::CopyFiles(const std::string& sourceRootPath, const std::string& destRootPath,
                            SearchOption searchOption)
{
    // One folder is enough here because no file keeps its subfolder: "a/x/1.txt" and "a/y/1.txt"
    // both go to "d/1.txt". It is created even when no file is found.
    fs::create_directories(destRootPath);
    for (const auto& file : filesUnder(sourceRootPath, searchOption)) {
        fs::copy_file(file, fs::path(destRootPath) / file.filename(), fs::copy_options::overwrite_existing);
    }
    return true;
}

} // namespace HotfixFramework::Runtime
