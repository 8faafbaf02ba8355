// The configuration version manager: list reading, the update set by CRC-32, downloads with
// retries into the staging folder (each checked before it is kept), and their commit.
#include "Main.Runtime/Config/LubanConfigManager.h"

#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Settings/ZarnSettingsUtils.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"
#include "Platform/Framework/Resource/FileCrc32.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;
using Platform::Framework::DownloadFailureEventArgs;
using Platform::Framework::DownloadSuccessEventArgs;

namespace Main::Runtime {

namespace {

// Keeps a packaged and a downloaded list of table files and works out which files must be fetched
// to match the downloaded one. CheckVersionList reads both lists, CheckConfigVersion then fills
// m_NeedUpdateConfigs from their differences, and UpdateConfigs queues a download for what is in
// that set. Download events take finished files out of it, and the update succeeds when it is
// empty; m_FailureFlag makes later events and queueing stop. InitConfigVersion is the other way in
// and reads the packaged list alone. Look-ups answer from whichever list m_IsLoadReadOnlyVersion
// selects.
std::string configFolderName()
{
    auto settings = ZarnSettingsUtils::GlobalSettings();
    // Without a settings object the fixed name is used, so paths can be built before settings
    // exist. The settings are asked on each call, and nothing is cached.
    return settings ? settings->ConfigFolderName() : "LubanConfig";
}

std::string configVersionFileName()
{
    auto settings = ZarnSettingsUtils::GlobalSettings();
    return settings ? settings->ConfigVersionFileName() : "ConfigVersion.xml";
}

std::string versionListRelativePath()
{
    return configFolderName() + "/" + configVersionFileName();
}

// Accepts a decimal integer only when it fills the whole text: "12" gives 12, while "", "12 KB",
// "+12" and numbers beyond 64 bits give none. A minus sign is accepted, so callers must deal with
// values of zero or less.
std::optional<int64_t> parseSize(const std::string& text)
{
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Cuts at the last dot only: "a.b.bytes" gives "a.b", ".bytes" gives an empty stem, and a name
// with no dot comes back whole.
std::string stemOf(const std::string& name)
{
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// What makes an entry of a downloaded list unusable, or empty. The folder part of every path is
// ours; only these texts come from the list.
std::string downloadedEntryProblem(const ConfigInfo& info)
{
    for (const auto* part : {&info.Name, &info.NameWithoutExtension, &info.Extension}) {
        if (!FileUtils::IsSafeFileName(*part)) {
            return "'" + *part + "' is not a plain file name";
        }
    }
    // RemoteRelativePath uses the stem without the rest of the name, so it is checked on its own.
    // A name such as ".bytes" has an empty stem.
    if (!FileUtils::IsSafeFileName(stemOf(info.Name))) {
        return "name '" + info.Name + "' has no usable stem";
    }
    // The update fetches and checks the file under `name`, the table loader reads it under the
    // other two: they must name one file, or the game would read a file nobody checked.
    if (info.Name != info.NameWithoutExtension + info.Extension) {
        return "name '" + info.Name + "' is not nameWithoutExtension + extension ('" + info.NameWithoutExtension +
               info.Extension + "')";
    }
    // Only a number over the limit is refused here. Text that is not a number passes, and
    // CheckConfigVersion throws on it if the file turns out to need a download.
    auto size = parseSize(info.Size);
    if (size && (*size > LubanConfigManager::kMaxSizeKilobytes)) {
        return "size " + info.Size + " KB is more than " + std::to_string(LubanConfigManager::kMaxSizeKilobytes) +
               " KB";
    }
    if (info.HashCode.empty()) {
        return "it has no hashCode";
    }
    return {};
}

} // namespace

// m_Self is a shared cell holding this manager's address. List reads keep a weak reference to the
// cell instead of a bare pointer, because they may finish after the manager is destroyed.
LubanConfigManager::LubanConfigManager()
    : VersionListUpdate("Configuration"), m_Self(std::make_shared<LubanConfigManager*>(this))
{
    ensureSubscribed();
}

LubanConfigManager::~LubanConfigManager()
{
    *m_Self = nullptr;
}

void LubanConfigManager::ensureSubscribed()
{
    m_DownloadEvents.Ensure();
}

// Packaged files carry their CRC-32 in the file name: "tbitem.bytes" with hash "-12" is stored as
// "tbitem.-12.bytes". ReadWriteFilePath uses the plain listed name instead, so a new version of a
// table replaces the old one there.
fs::path LubanConfigManager::ReadOnlyFilePath(const ConfigInfo& info)
{
    return Platform::Core::AppPaths::ReadOnlyDataDir() / configFolderName() / "Datas" /
           (info.NameWithoutExtension + "." + info.HashCode + info.Extension);
}

fs::path LubanConfigManager::ReadWriteFilePath(const ConfigInfo& info)
{
    return Platform::Core::AppPaths::ReadWriteDataDir() / configFolderName() / "Datas" / info.Name;
}

// The server uses the hashed form of the name, as the package does, so two versions of one table
// have different remote paths. With the fallback folder, "tbitem.bytes" and hash "-12" give
// "LubanConfig/Datas/tbitem.-12.bytes".
std::string LubanConfigManager::RemoteRelativePath(const ConfigInfo& info)
{
    return configFolderName() + "/Datas/" + stemOf(info.Name) + "." + info.HashCode + info.Extension;
}

// Hashes are compared as text throughout, so a list must spell them as std::to_string does: "12"
// matches, "012" or "+12" never would.
std::optional<std::string> LubanConfigManager::FileCrc32Text(const fs::path& file)
{
    auto got = Platform::Framework::FileCrc32(file);
    if (!got) {
        return std::nullopt;
    }
    return std::to_string(got->Crc32);
}

void LubanConfigManager::InitConfigVersion(OnInitConfigCompleteCallback onInitConfigCompleteCallback)
{
    // Stored before the read, because the whole read happens inside this call and both of its
    // outcomes use the callback.
    m_OnInitConfigCompleteCallback = std::move(onInitConfigCompleteCallback);
    beginPackageMode();
    const fs::path file = Platform::Core::AppPaths::ReadOnlyDataDir() / versionListRelativePath();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        onReadOnlyListFailed(file.string(), "Cannot open file " + file.string());
        return;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    onReadOnlyListRead(bytes, file.string());
}

void LubanConfigManager::CheckVersionList(CheckConfigVersionListCompleteCallback checkConfigVersionListComplete)
{
    beginVersionListCheck(std::move(checkConfigVersionListComplete));
    const std::string relative = versionListRelativePath();
    std::weak_ptr<LubanConfigManager*> self = m_Self;
    // Wraps a handler so that it runs only while the manager exists. The handler gets the manager
    // as an argument and captures nothing, so no stored callback holds a raw pointer to it.
    auto guard = [self](auto f) {
        return [self, f](auto&&... args) {
            if (auto s = self.lock(); s && *s) {
                f(**s, args...);
            }
        };
    };
    LoadBytesCallbacks readOnly;
    readOnly.Success = guard([](LubanConfigManager& m, const std::string& uri, const std::vector<uint8_t>& bytes, float,
                                const Platform::Core::Object&) { m.onReadOnlyListRead(bytes, uri); });
    readOnly.Failure = guard([](LubanConfigManager& m, const std::string& uri, const std::string& message,
                                const Platform::Core::Object&) { m.onReadOnlyListFailed(uri, message); });
    LoadBytesCallbacks readWrite;
    readWrite.Success = guard([](LubanConfigManager& m, const std::string& uri, const std::vector<uint8_t>& bytes,
                                 float, const Platform::Core::Object&) { m.onReadWriteListRead(bytes, uri); });
    readWrite.Failure = guard([](LubanConfigManager& m, const std::string& uri, const std::string& message,
                                 const Platform::Core::Object&) { m.onReadWriteListFailed(uri, message); });
    // The path is settled before either read starts. The two reads are independent, and neither
    // handler may assume that the other has already run.
    const fs::path readWriteList = readWriteListToRead(Platform::Core::AppPaths::ReadWriteDataDir() / relative);
    LoadBytes((Platform::Core::AppPaths::ReadOnlyDataDir() / relative).string(), std::move(readOnly), {});
    LoadBytes(readWriteList.string(), std::move(readWrite), {});
}

void LubanConfigManager::LoadBytes(const std::string& fileUri, LoadBytesCallbacks loadBytesCallbacks,
                                   Platform::Core::Object userData)
{
    // The read runs on by itself after this returns, so its outcome reaches the caller only
    // through the callbacks.
    FileUtils::LoadBytesCo(fileUri, std::move(loadBytesCallbacks), std::move(userData)).Forget();
}

void LubanConfigManager::onReadOnlyListRead(const std::vector<uint8_t>& bytes, const std::string& source)
{
    std::string version;
    ConfigInfoMap list;
    try {
        // Parsed into local variables, so a list that throws halfway leaves the stored list and
        // version untouched.
        list = FileUtils::AnalyConfigXml(FileUtils::BinToUtf8(bytes), version, source);
    } catch (const std::exception& e) {
        // A broken packaged list is treated like a missing one: every table then comes from the
        // read-write folder, and the installation's own files are not touched.
        Logger::Error(e.what(), false);
        onReadOnlyListFailed(source, e.what());
        return;
    }
    // List and version must both be in place before packagedListDone, since code that runs on
    // completion may look at them.
    m_OnlyReadConfigs = std::move(list);
    m_OnlyReadConfigVersion = std::move(version);
    packagedListDone(m_OnInitConfigCompleteCallback);
}

// Also reached from onReadOnlyListRead when parsing fails. It must not run once the packaged list
// counts as ready; that is an error in the order of calls and throws.
void LubanConfigManager::onReadOnlyListFailed(const std::string& source, const std::string& message)
{
    if (m_ReadOnlyVersionReady) {
        throw std::logic_error("Read-only version has been parsed.");
    }
    Logger::Error("The packaged configuration version list " + source + " cannot be read: " + message, false);
    // Package mode with no list: look-ups find nothing instead of failing.
    packagedListDone(m_OnInitConfigCompleteCallback);
}

void LubanConfigManager::onReadWriteListRead(const std::vector<uint8_t>& bytes, const std::string& source)
{
    std::string version;
    ConfigInfoMap list;
    try {
        list = FileUtils::AnalyConfigXml(FileUtils::BinToUtf8(bytes), version, source, true);
        // The limits and entry checks throw inside the same try block as the parser, so every
        // refusal takes the one path through onReadWriteListFailed. One bad entry rejects the
        // whole list.
        if (list.size() > kMaxEntries) {
            throw ConfigVersionError(source + ": " + std::to_string(list.size()) + " files, more than " +
                                     std::to_string(kMaxEntries));
        }
        for (const auto& [key, info] : list) {
            if (std::string problem = downloadedEntryProblem(info); !problem.empty()) {
                throw ConfigVersionError(source + ": entry file='" + key + "' refused: " + problem);
            }
        }
    } catch (const std::exception& e) {
        onReadWriteListFailed(source, e.what());
        return;
    }
    // Reached only when every entry has passed, so m_ReadWriteConfigs never holds a partly checked
    // list. acceptReadWriteList receives the list's final place, which may differ from the file
    // that was read.
    m_ReadWriteConfigs = std::move(list);
    m_ReadWriteConfigVersion = std::move(version);
    acceptReadWriteList(Platform::Core::AppPaths::ReadWriteDataDir() / versionListRelativePath());
}

void LubanConfigManager::onReadWriteListFailed(const std::string& source, const std::string& message)
{
    m_ReadWriteConfigs.clear();
    refuseReadWriteList("version list", source, message);
}

bool LubanConfigManager::versionListsEqual() const
{
    return m_ReadWriteConfigVersion == m_OnlyReadConfigVersion;
}

// Equal versions end the check at once with (0, 0), and no file is hashed. The version text is
// therefore what triggers an update: a list with changed files under an unchanged version is not
// noticed.
void LubanConfigManager::CheckConfigVersion(CheckConfigCompleteCallback completeCallback)
{
    m_CheckCompleteCallback = std::move(completeCallback);
    if (m_ReadWriteConfigVersion == m_OnlyReadConfigVersion) {
        m_NeedUpdateConfigs.clear();
        if (m_CheckCompleteCallback) {
            m_CheckCompleteCallback(0, 0);
        }
        return;
    }
    checkNeedUpdateConfig();
    int64_t total = 0;
    for (const auto& [key, info] : m_NeedUpdateConfigs) {
        auto size = parseSize(info.Size);
        if (!size) {
            throw std::invalid_argument("ConfigVersion.xml: size '" + info.Size + "' of '" + key +
                                        "' is not a decimal integer");
        }
        // Sizes are kilobytes; an empty or unknown size still counts one kilobyte.
        total += *size <= 0 ? 1024 : *size * 1024;
    }
    if (m_CheckCompleteCallback) {
        m_CheckCompleteCallback(static_cast<int32_t>(m_NeedUpdateConfigs.size()), total);
    }
}

// Sorts each entry of the downloaded list into one of three cases: the package has the same hash
// and its copy is read; the read-write copy already has the right CRC-32 and is kept; or the file
// joins the update set. Only entries outside the first case have their file read and hashed, which
// takes time with many tables.
void LubanConfigManager::checkNeedUpdateConfig()
{
    m_NeedUpdateConfigs.clear();
    for (auto& [key, info] : m_ReadWriteConfigs) {
        bool currentInPackage = false;
        // With no packaged list nothing counts as current in the package, so every table is
        // expected in the read-write folder.
        if (m_OnlyReadConfigs) {
            auto it = m_OnlyReadConfigs->find(key);
            currentInPackage = it != m_OnlyReadConfigs->end() && it->second.HashCode == info.HashCode;
        }
        if (currentInPackage) {
            info.IsLoadReadOnly = true;
            continue;
        }
        // Set before the entry is copied into the update set, so the copy says the same as the
        // list.
        info.IsLoadReadOnly = false;
        auto crc = FileCrc32Text(ReadWriteFilePath(info));
        if ((!crc || *crc != info.HashCode) && !m_NeedUpdateConfigs.contains(key)) {
            m_NeedUpdateConfigs.emplace(key, info);
        }
    }
}

void LubanConfigManager::UpdateConfigs(UpdateConfigCompleteCallback updateConfigCompleteCallback)
{
    m_UpdateConfigCompleteCallback = std::move(updateConfigCompleteCallback);
    // Nothing to fetch is a success, reported before this call returns.
    if (m_NeedUpdateConfigs.empty()) {
        if (m_UpdateConfigCompleteCallback) {
            m_UpdateConfigCompleteCallback(true, {});
        }
        return;
    }
    ensureSubscribed();
    // A copy: a refused download ends the update and may clear the set.
    std::vector<ConfigInfo> files;
    for (const auto& [key, info] : m_NeedUpdateConfigs) {
        files.push_back(info);
    }
    for (const auto& info : files) {
        // Stops queueing at the first refusal. download has already reported it through fail, so
        // there is no second callback here.
        if (m_FailureFlag || !download(info)) {
            return;
        }
    }
}

bool LubanConfigManager::download(const ConfigInfo& info)
{
    Platform::Framework::DownloadOptions options;
    // Checked before it is kept: a file that is not the listed one never lies where the game or
    // the next check would find it.
    options.Verify = [info](const fs::path& file) { return VerifyDownloaded(info, file); };
    auto problem = stageDownload(info.Name, ReadWriteFilePath(info), RemoteRelativePath(info), options, "LubanConfig",
                                 Platform::Core::Object(std::make_shared<ConfigDownloadTicket>(info.Path)));
    if (!problem.empty()) {
        fail(problem);
        return false;
    }
    return true;
}

std::string LubanConfigManager::VerifyDownloaded(const ConfigInfo& info, const fs::path& file)
{
    auto got = Platform::Framework::FileCrc32(file);
    if (!got) {
        return "cannot read the downloaded file " + file.string();
    }
    auto size = parseSize(info.Size);
    // Rounds the length up to whole kilobytes, as the list must do: 1024 bytes count as 1, 1025 as
    // 2. A listed size that is zero, negative or unreadable skips this test and leaves the CRC-32
    // to decide.
    if (size && *size > 0 && (got->Length + 1023) / 1024 != *size) {
        return info.Name + " has " + std::to_string(got->Length) + " bytes, the list says " + info.Size + " KB";
    }
    if (std::to_string(got->Crc32) != info.HashCode) {
        return info.Name + " has CRC-32 " + std::to_string(got->Crc32) + ", the list says " + info.HashCode;
    }
    return {};
}

void LubanConfigManager::OnDownloadSuccess(const Platform::Framework::GameEventArgs& e)
{
    const auto& args = static_cast<const DownloadSuccessEventArgs&>(e);
    auto ticket = args.UserData.As<ConfigDownloadTicket>();
    // Other downloads raise the same events, so one without our ticket is ignored, as is one that
    // arrives after the update has failed.
    if (m_FailureFlag || !ticket) {
        return;
    }
    auto it = m_NeedUpdateConfigs.find(ticket->Key);
    // An entry no longer in the set was already dealt with, so a repeated event cannot stage a
    // file or report success twice.
    if (it == m_NeedUpdateConfigs.end()) {
        return;
    }
    // The download component checked it before it kept it; it waits for the commit.
    m_Staged.Add(ReadWriteFilePath(it->second));
    // The path is taken from the entry first, as erasing ends its life.
    m_NeedUpdateConfigs.erase(it);
    if (m_NeedUpdateConfigs.empty() && m_UpdateConfigCompleteCallback) {
        // Calls a copy, since the callback may start another update and so replace the stored
        // function while it is running.
        auto callback = m_UpdateConfigCompleteCallback;
        callback(true, {});
    }
}

void LubanConfigManager::OnDownloadFailure(const Platform::Framework::GameEventArgs& e)
{
    const auto& args = static_cast<const DownloadFailureEventArgs&>(e);
    auto ticket = args.UserData.As<ConfigDownloadTicket>();
    if (m_FailureFlag || !ticket) {
        return;
    }
    auto it = m_NeedUpdateConfigs.find(ticket->Key);
    if (it == m_NeedUpdateConfigs.end()) {
        return;
    }
    retryOrFail(it->second, args.DownloadPath, args.ErrorMessage);
}

// Takes the update set's own entry by reference, so the retry count belongs to the set and not to
// a passing copy. The result of download is not needed here, because it reports its own refusal
// through fail.
void LubanConfigManager::retryOrFail(ConfigInfo& info, const std::string& localPath, const std::string& reason)
{
    // `localPath` is the staged name: the copy in force, if any, is never touched.
    if (retryAfterFailedTry(info.RetryCount, info.Name, localPath, reason)) {
        download(info);
        return;
    }
    fail(info.Name + ": " + reason);
}

// Records the failure before calling back, so the state and m_LastError are already final when the
// callback looks at them.
void LubanConfigManager::fail(const std::string& reason)
{
    recordUpdateFailure(reason);
    if (m_UpdateConfigCompleteCallback) {
        auto callback = m_UpdateConfigCompleteCallback;
        callback(false, m_LastError);
    }
}

// The name must equal the entry's key exactly. The result is a copy, so it stays valid when a
// later check replaces the list.
std::optional<ConfigInfo> LubanConfigManager::FindConfigInfoByName(const std::string& configName) const
{
    if (!HasVersionList()) {
        throw std::logic_error("FindConfigInfoByName(" + configName +
                               "): no configuration version list has been read yet");
    }
    const ConfigInfoMap& list = CurrentConfigs();
    auto it = list.find(configName);
    if (it == list.end()) {
        return std::nullopt;
    }
    return it->second;
}

// Sets the ready flag and package mode itself, so look-ups work at once; no completion callback is
// run.
void LubanConfigManager::SetReadOnlyList(ConfigInfoMap list, std::string version)
{
    m_OnlyReadConfigs = std::move(list);
    m_OnlyReadConfigVersion = std::move(version);
    m_ReadOnlyVersionReady = true;
    m_IsLoadReadOnlyVersion = true;
}

// Chooses by the same flag as CurrentVersion and HasVersionList, so the three always describe one
// list. The static empty map gives a valid reference when there is no packaged list. Callers
// should not keep the reference across another list read.
const ConfigInfoMap& LubanConfigManager::CurrentConfigs() const
{
    static const ConfigInfoMap empty;
    if (m_IsLoadReadOnlyVersion) {
        return m_OnlyReadConfigs ? *m_OnlyReadConfigs : empty;
    }
    return m_ReadWriteConfigs;
}

const std::string& LubanConfigManager::CurrentVersion() const
{
    return m_IsLoadReadOnlyVersion ? m_OnlyReadConfigVersion : m_ReadWriteConfigVersion;
}

bool LubanConfigManager::HasVersionList() const
{
    return m_IsLoadReadOnlyVersion ? m_ReadOnlyVersionReady : m_ReadWriteVersionReady;
}

} // namespace Main::Runtime
