// LubanConfigManager: reads the packaged and the downloaded configuration version lists, decides
// which table files the read-write folder must hold (by CRC-32), downloads them with retries and
// answers where each table is read from. A downloaded file is checked against its listed CRC-32 and
// size before it is kept, and waits in the staging folder with the new list until the update is
// committed (CommitUpdate), so that a failed update leaves the tables and their list as they were.
// A downloaded list whose names could leave the configuration folder, or whose entries name the
// file in two ways that disagree, is refused whole.
#pragma once

#include "Main.Runtime/Config/ConfigInfo.h"
#include "Main.Runtime/Utils/DownloadEventSubscription.h"
#include "Main.Runtime/Utils/FileUtils.h"
#include "Main.Runtime/Utils/StagedFiles.h"
#include "Main.Runtime/Utils/VersionListUpdate.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Framework {
class GameEventArgs;
}

namespace Main::Runtime {

using OnInitConfigCompleteCallback = std::function<void()>;
using CheckConfigVersionListCompleteCallback = CheckVersionListCompleteCallback;
// (files to download, their bytes as the list gives them).
using CheckConfigCompleteCallback = std::function<void(int32_t updateCount, int64_t updateTotalLength)>;
// (true: every file is in place; false: the update failed for good). `error` names the file and
// the reason of the last failure, empty on success.
using UpdateConfigCompleteCallback = std::function<void(bool result, const std::string& error)>;

// The user data of the manager's downloads: how a download event is recognised as ours.
class ConfigDownloadTicket : public Platform::Core::RefObject
{
public:
    explicit ConfigDownloadTicket(std::string key) : Key(std::move(key)) {}
    std::string Key;
};

// List readiness, the verified downloads, their retries and the commit are VersionListUpdate's.
class LubanConfigManager : public VersionListUpdate
{
public:
    // A listed file may claim at most this many kilobytes (1 GiB, the download cap); a larger
    // size would overflow the update total and cannot be downloaded anyway.
    static constexpr int64_t kMaxSizeKilobytes = int64_t{1} << 20;
    // A downloaded list may name at most this many files.
    static constexpr size_t kMaxEntries = 4096;

    LubanConfigManager();
    ~LubanConfigManager();
    LubanConfigManager(const LubanConfigManager&) = delete;
    LubanConfigManager& operator=(const LubanConfigManager&) = delete;

    // Package mode: reads the packaged list now and calls back.
    void InitConfigVersion(OnInitConfigCompleteCallback onInitConfigCompleteCallback);
    // Reads both lists on the next frame; the callback gets the comparison of their versions, or
    // Error (with LastError() naming the list and the reason) when the downloaded list is missing,
    // unreadable or refused.
    void CheckVersionList(CheckConfigVersionListCompleteCallback checkConfigVersionListComplete);
    // Decides the update set (when the versions differ) and calls back before it returns. Throws
    // std::invalid_argument naming the file when a listed size is not a decimal integer.
    void CheckConfigVersion(CheckConfigCompleteCallback completeCallback);
    // Downloads the update set into the staging folder; the callback gets the result once every
    // file is there, checked, or one has failed for good.
    void UpdateConfigs(UpdateConfigCompleteCallback updateConfigCompleteCallback);
    // The entry listed under `configName` in the list in use. Throws std::logic_error when no list
    // was read yet.
    std::optional<ConfigInfo> FindConfigInfoByName(const std::string& configName) const;
    void LoadBytes(const std::string& fileUri, LoadBytesCallbacks loadBytesCallbacks, Platform::Core::Object userData);

    // Puts a packaged list in place directly (tools and tests that build the list in memory).
    void SetReadOnlyList(ConfigInfoMap list, std::string version);
    // The list in use (packaged in package mode, else the downloaded one) and its version.
    const ConfigInfoMap& CurrentConfigs() const;
    const std::string& CurrentVersion() const;
    bool HasVersionList() const;
    const ConfigInfoMap& NeedUpdateConfigs() const { return m_NeedUpdateConfigs; }

    // The places of one file (folder `ConfigFolderName`).
    static std::filesystem::path ReadOnlyFilePath(const ConfigInfo& info);
    static std::filesystem::path ReadWriteFilePath(const ConfigInfo& info);
    static std::string RemoteRelativePath(const ConfigInfo& info);
    // The signed 32-bit CRC-32 of a whole file in decimal; none when it cannot be read.
    static std::optional<std::string> FileCrc32Text(const std::filesystem::path& file);
    // Why a downloaded file is not the listed one (size in kilobytes, CRC-32), or empty. Pure: the
    // download component runs it on a worker thread before it keeps the file.
    static std::string VerifyDownloaded(const ConfigInfo& info, const std::filesystem::path& file);

    // Download events (subscribed at construction when the framework has an event component,
    // else when the first update starts).
    void OnDownloadSuccess(const Platform::Framework::GameEventArgs& e);
    void OnDownloadFailure(const Platform::Framework::GameEventArgs& e);

private:
    void onReadOnlyListRead(const std::vector<uint8_t>& bytes, const std::string& source);
    void onReadOnlyListFailed(const std::string& source, const std::string& message);
    void onReadWriteListRead(const std::vector<uint8_t>& bytes, const std::string& source);
    void onReadWriteListFailed(const std::string& source, const std::string& message);
    bool versionListsEqual() const override;
    void checkNeedUpdateConfig();
    void ensureSubscribed();
    // Adds the download of one file into the staging folder; false (with m_LastError) when there
    // is no download component.
    bool download(const ConfigInfo& info);
    void retryOrFail(ConfigInfo& info, const std::string& localPath, const std::string& reason);
    void fail(const std::string& reason);

    OnInitConfigCompleteCallback m_OnInitConfigCompleteCallback;
    CheckConfigCompleteCallback m_CheckCompleteCallback;
    std::string m_ReadWriteConfigVersion;
    std::string m_OnlyReadConfigVersion;
    ConfigInfoMap m_ReadWriteConfigs;
    // None while the packaged list is missing.
    std::optional<ConfigInfoMap> m_OnlyReadConfigs;
    UpdateConfigCompleteCallback m_UpdateConfigCompleteCallback;
    ConfigInfoMap m_NeedUpdateConfigs;
    // Its own downloads' success and failure events.
    DownloadEventSubscription m_DownloadEvents{
        this, [this](const Platform::Framework::GameEventArgs& e) { OnDownloadSuccess(e); },
        [this](const Platform::Framework::GameEventArgs& e) { OnDownloadFailure(e); }};
    // Lets the list reads, which finish on a later frame, see that the manager is gone.
    std::shared_ptr<LubanConfigManager*> m_Self;
};

} // namespace Main::Runtime
