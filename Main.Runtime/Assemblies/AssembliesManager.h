// AssembliesManager: reads the packaged and the downloaded assembly version lists, compares them,
// decides which module files of a group must be downloaded, downloads and checks them, and reads
// the modules and the metadata slices of a group. Downloaded lists are trusted only when signed
// with the installation's key (Ed25519); a downloaded module is kept only when its CRC-32, size
// and SHA-256 are the signed list's, and decompression never grows past the listed length. New
// modules and their list wait in the staging folder until the update is committed (CommitUpdate).
#pragma once

#include "Main.Runtime/Assemblies/AssemblyInfo.h"
#include "Main.Runtime/Config/LubanConfigManager.h"
#include "Main.Runtime/Utils/DownloadEventSubscription.h"
#include "Main.Runtime/Utils/FileUtils.h"
#include "Main.Runtime/Utils/StagedFiles.h"
#include "Main.Runtime/Utils/VersionListUpdate.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Main::Runtime {

using AssemblyInfoList = std::vector<std::shared_ptr<AssemblyInfo>>;
using AssemblyBytesMap = std::map<std::string, std::vector<uint8_t>>;

using OnInitAssembliesCompleteCallback = std::function<void()>;
using CheckAssembliesVersionListCompleteCallback = CheckVersionListCompleteCallback;
using CheckAssembliesCompleteCallback = std::function<void(int32_t updateCount, int64_t updateTotalLength)>;
// (group, true for success); LastError() names the file and reason of a failure.
using UpdateAssembliesCompleteCallback = std::function<void(const std::string& groupName, bool result)>;
// Name -> decompressed bytes, in the order asked for.
using OnLoadAssembliesCompleteCallback =
    std::function<void(const std::vector<std::pair<std::string, std::vector<uint8_t>>>&)>;

// A list, module or slice that cannot be used; the message names the file and the reason.
class AssemblyListError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One parsed assembly version list.
struct AssembliesVersionList
{
    AssemblyInfoList Assemblies;
    std::vector<AssemblyFileData> FileDatas;
    // The Ed25519 signature over the text before the third separator (Base64), when present.
    std::string Signature;
    // The signed text (parts one and two with the separator between).
    std::string SignedText;
};

// List readiness, the verified downloads, their retries and the commit are VersionListUpdate's.
class AssembliesManager : public VersionListUpdate
{
public:
    // Bytes a module may have, compressed or not (256 MiB).
    static constexpr int64_t kMaxModuleLength = int64_t{256} << 20;
    static constexpr size_t kMaxEntries = 1024;
    // Bytes of a list file read at all (8 MiB).
    static constexpr size_t kMaxListBytes = 8u << 20;

    AssembliesManager();
    ~AssembliesManager();
    AssembliesManager(const AssembliesManager&) = delete;
    AssembliesManager& operator=(const AssembliesManager&) = delete;

    // Splits and parses a list (BOM dropped). Throws AssemblyListError when it has fewer than two
    // parts, is not the JSON the format gives, or names anything that is not a plain file name
    // (`Name`, one `PathRoot` segment), sizes past kMaxModuleLength or slices with bad bounds.
    static AssembliesVersionList ParseAssembliesVersion(const std::string& text, const std::string& source);
    // True when `list` carries a valid signature by `publicKeyBase64` (raw 32-byte Ed25519 key).
    static bool VerifySignature(const AssembliesVersionList& list, const std::string& publicKeyBase64);
    // Signs parts one and two (the tool's half): the third part's text for `privateKeyPem`.
    static std::string SignText(const std::string& signedText, const std::string& privateKeyPem);
    // gzip-decompresses `compressed`; throws AssemblyListError naming `source` when the data is
    // broken or would grow past `maxLength` bytes.
    static std::vector<uint8_t> Decompress(const std::vector<uint8_t>& compressed, int64_t maxLength,
                                           const std::string& source);
    // The bytes of a slice; throws AssemblyListError when it does not lie inside `merged`.
    static std::vector<uint8_t> Slice(const std::vector<uint8_t>& merged, const AssemblyFileData& slice);
    static std::string Sha256Hex(const std::vector<uint8_t>& bytes);

    void InitAssembliesVersion(OnInitAssembliesCompleteCallback callback);
    void CheckVersionList(CheckAssembliesVersionListCompleteCallback callback);
    void CheckAssemblies(const std::string& groupName, CheckAssembliesCompleteCallback completeCallback);
    // Downloads the group's modules into the staging folder; CommitUpdate puts them in place.
    void UpdateAssemblies(const std::string& groupName, UpdateAssembliesCompleteCallback callback);
    // Why a downloaded module is not the signed list's one, or empty. Pure: the download component
    // runs it on a worker thread before it keeps the file, and the loading runs it again.
    static std::string VerifyDownloaded(const AssemblyInfo& info, const std::filesystem::path& file);
    void DownloadOne(const std::shared_ptr<AssemblyInfo>& needUpdateAssembly);
    void LoadHotUpdateAssembliesByGroupName(const std::string& groupName, OnLoadAssembliesCompleteCallback callback);
    void LoadMetadataForAOTAssembly(OnLoadAssembliesCompleteCallback callback);
    std::shared_ptr<AssemblyInfo> FindAssemblyInfoByName(const std::string& fileName) const;
    std::optional<AssemblyFileData> FindAssemblyFileDataByName(const std::string& fileName) const;
    AssemblyInfoList GetHotUpdateAssemblies(const std::string& groupName) const;
    void LoadBytes(const std::string& fileUri, LoadBytesCallbacks callbacks, Platform::Core::Object userData);

    // The entries of the download set (by name) and of one group.
    const std::map<std::string, std::shared_ptr<AssemblyInfo>>& NeedUpdateAssemblies() const
    {
        return m_NeedUpdateAssemblies;
    }
    AssemblyInfoList FindUpdateAssembliesByGroupName(const std::string& groupName) const;
    // The last downloaded list was refused for its signature (or a module without its SHA-256):
    // nothing of it is used, the packaged list stays in force.
    bool SignatureRejected() const { return m_SignatureRejected; }
    // Called instead of raising when a module or the merged metadata file of a load cannot be
    // read or is not the listed one; the load's callback is then never called. Null: raise.
    void SetLoadFailureCallback(std::function<void(const std::string& error)> callback)
    {
        m_OnLoadFailure = std::move(callback);
    }

    static std::filesystem::path ReadOnlyFilePath(const AssemblyInfo& info);
    static std::filesystem::path ReadWriteFilePath(const AssemblyInfo& info);
    static std::string RemoteRelativePath(const AssemblyInfo& info);

    void OnDownloadSuccess(const Platform::Framework::GameEventArgs& e);
    void OnDownloadFailure(const Platform::Framework::GameEventArgs& e);

private:
    void onReadOnlyListRead(const std::vector<uint8_t>& bytes, const std::string& source);
    void onReadOnlyListFailed();
    void onReadWriteListRead(const std::vector<uint8_t>& bytes, const std::string& source);
    void onReadWriteListFailed(const std::string& source, const std::string& message);
    bool versionListsEqual() const override;
    void findUpdateAssemblies();
    const AssemblyInfoList* currentList() const;
    void retryOrFail(const std::shared_ptr<AssemblyInfo>& info, const std::string& localPath,
                     const std::string& reason);
    void fail(const std::string& groupName, const std::string& reason);
    void ensureSubscribed();
    // Reads one module file of the current list (packaged or downloaded copy).
    void readModule(const std::shared_ptr<AssemblyInfo>& info, bool metadata);

    CheckAssembliesCompleteCallback m_CheckCompleteCallback;
    OnInitAssembliesCompleteCallback m_OnInitAssembliesCompleteCallback;
    std::optional<AssemblyInfoList> m_ReadOnlyAssemblies;
    std::optional<AssemblyInfoList> m_ReadWriteAssemblies;
    std::vector<AssemblyFileData> m_AotReadOnlyAssemblyFileDatas;
    std::vector<AssemblyFileData> m_AotReadWriteAssemblyFileDatas;
    UpdateAssembliesCompleteCallback m_UpdateAssembliesCompleteCallback;
    AssemblyInfoList m_NeedDownloadAssemblies;
    std::map<std::string, std::shared_ptr<AssemblyInfo>> m_NeedUpdateAssemblies;
    AssemblyInfoList m_DownloadedAssemblies;
    OnLoadAssembliesCompleteCallback m_OnLoadHotfixAssembliesCompleteCallback;
    OnLoadAssembliesCompleteCallback m_OnLoadAotAssembliesCompleteCallback;
    int32_t m_LoadHotfixAssemblyCount = 0;
    AssemblyBytesMap m_LoadHotfixAssemblyBytes;
    AssemblyBytesMap m_LoadAotAssemblyBytes;
    std::vector<std::string> m_LoadAssemblies;

    // Its own downloads' success and failure events.
    DownloadEventSubscription m_DownloadEvents{
        this, [this](const Platform::Framework::GameEventArgs& e) { OnDownloadSuccess(e); },
        [this](const Platform::Framework::GameEventArgs& e) { OnDownloadFailure(e); }};
    bool m_SignatureRejected = false;
    std::function<void(const std::string& error)> m_OnLoadFailure;
    // Reports a failed load through the failure callback, or raises it.
    void loadFailed(const AssemblyListError& e);
    std::shared_ptr<AssembliesManager*> m_Self;
};

} // namespace Main::Runtime
