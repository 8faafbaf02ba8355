// The file-download component's calls, handed to its manager.
#include "HotfixFramework.Runtime/Download/FileDownloadComponent.h"

#include "HotfixFramework.Runtime/Download/FileDownloadManager.h"
#include "Main.Runtime/Log/Logger.h"
#include "Platform/Engine/GameObject.h"

#include <filesystem>
#include <system_error>

namespace HotfixFramework::Runtime {

namespace {

// Brings the several call shapes for size queries and downloads into one form each and passes them
// to the FileDownloadManager on the same object. Shorter overloads fill in defaults or build URL
// and path pairs, then call the fullest overload, which gets the manager through Manager().
// Refused names and mismatched lists stop before the manager is called and are reported by
// failAtOnce within the call. Folder downloads and the local-file check both use joinFolder, so
// they agree on each path.
void failAtOnce(const OnFileDownloadEvent& onFailed, const std::string& error)
{
    Main::Runtime::Logger::Error("FileDownloadComponent: " + error, false);
    if (!onFailed) {
        return;
    }
    auto args = Platform::Framework::ReferencePool::Acquire<FileDownloadArgs>();
    args->ErrorMessage = error;
    try {
        onFailed(*args);
    } catch (...) {
        // The args return to the pool on this path too before the callback's exception travels on.
        // A handler must not keep a reference to them after it returns.
        Platform::Framework::ReferencePool::Release(args);
        throw;
    }
    Platform::Framework::ReferencePool::Release(args);
}

} // namespace

void FileDownloadComponent::Awake()
{
    FrameworkComponent::Awake();
    if (auto owner = gameObject()) {
        m_FileDownloadManager = owner->GetComponent<FileDownloadManager>();
    }
}

void FileDownloadComponent::Start()
{
    // Asks Manager() rather than the member, so a manager that Awake did not find gets a second
    // lookup.
    if (!Manager()) {
        Main::Runtime::Logger::Error("In FileDownloadComponent, the FileDownloadManager must be on the gameObject",
                                     false);
    }
}

// Keeps the first manager found. While there is none, each call searches again, so callers have to
// check for null.
std::shared_ptr<FileDownloadManager> FileDownloadComponent::Manager()
{
    // The template may list the manager after the component.
    if (!m_FileDownloadManager) {
        if (auto owner = gameObject()) {
            m_FileDownloadManager = owner->GetComponent<FileDownloadManager>();
        }
    }
    return m_FileDownloadManager;
}

int FileDownloadComponent::GetAllFileSize(const std::string& url, OnFilesSizeCallback onSuccess,
                                          OnFilesSizeCallback onFailed)
{
    return GetAllFileSize(std::vector<std::string>{url}, m_RetryCount, true, std::move(onSuccess), std::move(onFailed));
}

int FileDownloadComponent::GetAllFileSize(const std::vector<std::string>& urls, OnFilesSizeCallback onSuccess,
                                          OnFilesSizeCallback onFailed)
{
    return GetAllFileSize(urls, m_RetryCount, true, std::move(onSuccess), std::move(onFailed));
}

int FileDownloadComponent::GetAllFileSize(const std::string& url, int retryCount, bool isAutoRecycle,
                                          OnFilesSizeCallback onSuccess, OnFilesSizeCallback onFailed)
{
    return GetAllFileSize(std::vector<std::string>{url}, retryCount, isAutoRecycle, std::move(onSuccess),
                          std::move(onFailed));
}

int FileDownloadComponent::GetAllFileSize(const std::vector<std::string>& urls, int retryCount, bool isAutoRecycle,
                                          OnFilesSizeCallback onSuccess, OnFilesSizeCallback onFailed)
{
    auto manager = Manager();
    // Unlike the download calls, this path runs neither callback; the returned 0 is the caller's
    // only sign that no query started.
    if (!manager) {
        Main::Runtime::Logger::Error("In FileDownloadComponent, the FileDownloadManager must be on the gameObject",
                                     false);
        return 0;
    }
    return manager->GetAllFileSize(urls, retryCount, isAutoRecycle, Platform::Core::Object(), std::move(onSuccess),
                                   std::move(onFailed));
}

int FileDownloadComponent::AddFileDownload(const std::map<std::string, std::string>& urlPaths,
                                           OnFileDownloadEvent onSuccess, OnFileDownloadEvent onUpdate,
                                           OnFileDownloadEvent onFailed)
{
    // A map iterates in key order, so the pairs arrive sorted by URL.
    return AddFileDownload(FileDownloadTask::UrlPaths(urlPaths.begin(), urlPaths.end()), std::move(onSuccess),
                           std::move(onUpdate), std::move(onFailed));
}

int FileDownloadComponent::AddFileDownload(const FileDownloadTask::UrlPaths& urlPaths, OnFileDownloadEvent onSuccess,
                                           OnFileDownloadEvent onUpdate, OnFileDownloadEvent onFailed)
{
    auto manager = Manager();
    if (!manager) {
        // onFailed runs before this call returns, so the handler cannot rely on the caller having
        // received the id.
        failAtOnce(onFailed, "In FileDownloadComponent, the FileDownloadManager must be on the gameObject");
        return 0;
    }
    return manager->AddFileDownload(urlPaths, std::move(onSuccess), std::move(onUpdate), std::move(onFailed));
}

int FileDownloadComponent::AddFileDownload(const std::vector<std::string>& urls, const std::string& folder,
                                           OnFileDownloadEvent onSuccess, OnFileDownloadEvent onUpdate,
                                           OnFileDownloadEvent onFailed)
{
    FileDownloadTask::UrlPaths urlPaths;
    for (const auto& url : urls) {
        auto path = joinFolder(folder, url);
        // One refused URL ends the whole group: the pairs gathered so far are dropped and the
        // manager is not called, so the earlier URLs are not downloaded either.
        if (!path) {
            failAtOnce(onFailed, "Url:" + url + " has no usable file name");
            return 0;
        }
        urlPaths.emplace_back(url, *path);
    }
    return AddFileDownload(urlPaths, std::move(onSuccess), std::move(onUpdate), std::move(onFailed));
}

int FileDownloadComponent::AddFileDownload(const std::vector<std::string>& urls, const std::vector<std::string>& paths,
                                           OnFileDownloadEvent onSuccess, OnFileDownloadEvent onUpdate,
                                           OnFileDownloadEvent onFailed)
{
    // The lists are paired by index, and the loop below would read past a shorter paths list.
    // Three URLs with two paths report "AddFileDownload: 3 URLs but 2 paths".
    if (urls.size() != paths.size()) {
        failAtOnce(onFailed, "AddFileDownload: " + std::to_string(urls.size()) + " URLs but " +
                                 std::to_string(paths.size()) + " paths");
        return 0;
    }
    FileDownloadTask::UrlPaths urlPaths;
    for (size_t i = 0; i < urls.size(); ++i) {
        urlPaths.emplace_back(urls[i], paths[i]);
    }
    return AddFileDownload(urlPaths, std::move(onSuccess), std::move(onUpdate), std::move(onFailed));
}

int FileDownloadComponent::AddFileDownloadWithoutLocalFile(const std::vector<std::string>& urls,
                                                           const std::string& folder, OnFileDownloadEvent onSuccess,
                                                           OnFileDownloadEvent onUpdate, OnFileDownloadEvent onFailed)
{
    auto missing = CheckLocalFileDownload(urls, folder);
    // No callback runs here, onSuccess included, so a caller waiting for completion has to handle
    // the 0 itself.
    if (missing.empty()) {
        return 0;
    }
    return AddFileDownload(missing, folder, std::move(onSuccess), std::move(onUpdate), std::move(onFailed));
}

int FileDownloadComponent::AddFileDownloadWithoutLocalFile(const std::vector<std::string>& urls,
                                                           const std::vector<std::string>& paths,
                                                           OnFileDownloadEvent onSuccess, OnFileDownloadEvent onUpdate,
                                                           OnFileDownloadEvent onFailed)
{
    return AddFileDownload(urls, paths, std::move(onSuccess), std::move(onUpdate), std::move(onFailed));
}

std::vector<std::string> FileDownloadComponent::CheckLocalFileDownload(const std::vector<std::string>& urls,
                                                                       const std::string& folder)
{
    std::vector<std::string> missing;
    for (const auto& url : urls) {
        auto path = joinFolder(folder, url);
        std::error_code ec;
        // The error-code overload returns false instead of throwing when the lookup fails, so such
        // a file counts as missing, as does a directory of that name. Size and content are not
        // compared. A URL with a refused name is listed too, which lets AddFileDownload report it
        // instead of it vanishing silently.
        if (!path || !std::filesystem::is_regular_file(*path, ec)) {
            missing.push_back(url);
        }
    }
    return missing;
}

std::optional<std::string> FileDownloadComponent::FileNameOfUrl(const std::string& url)
{
    std::string text = url.substr(0, url.find_first_of("?#"));
    // "http://host" names no file: the name is taken from the path after the authority.
    if (const size_t scheme = text.find("://"); scheme != std::string::npos) {
        if (text.find('/', scheme + 3) == std::string::npos) {
            return std::nullopt;
        }
    }
    const size_t slash = text.find_last_of('/');
    std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    // The names "." and ".." would mean the folder itself and its parent. The explicit length 3
    // keeps the NUL in the search set; built from the bare literal, the string would end before
    // it.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> FileDownloadComponent::joinFolder(const std::string& folder, const std::string& url)
{
    // A refusal is passed on as an empty optional, so callers must test the result before using
    // the path.
    auto name = FileNameOfUrl(url);
    if (!name) {
        return std::nullopt;
    }
    // A plain file name joined to the folder names a file directly inside it.
    return (std::filesystem::path(folder) / *name).string();
}

} // namespace HotfixFramework::Runtime
