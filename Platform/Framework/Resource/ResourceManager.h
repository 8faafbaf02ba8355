// Resources: finds asset files through the resource list in force (a downloaded copy in the
// read-write folder only when it is the listed file, otherwise the read-only installation's),
// loads them asynchronously (a load always completes on a later frame, as the framework's loads
// do) and keeps loaded assets by name until unloaded.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/Resource/Asset.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Platform::Framework {

// 1 is the package mode: everything comes from the installation.
enum class ResourceMode
{
    Unspecified = 0,
    Package = 1,
    Updatable = 2,
    UpdatableWhilePlaying = 3,
};

enum class LoadResourceStatus
{
    Success = 0,
    NotExist,
    NotReady,
    DependencyError,
    TypeError,
    AssetError,
};
const char* LoadResourceStatusName(LoadResourceStatus status);

enum class HasAssetResult
{
    NotExist = 0,
    NotReady,
    AssetOnDisk,
    AssetOnFileSystem,
    BinaryOnDisk,
    BinaryOnFileSystem,
};

// One file of the resource list in force: what its downloaded copy must be to be used.
struct ListedFile
{
    int64_t Length = 0;
    int32_t Crc32 = 0;
};
// Relative file path ("BaseAssets/UI/A.prefab.json") -> the listed file.
using ListedFiles = std::unordered_map<std::string, ListedFile>;

struct LoadAssetCallbacks
{
    // asset name, asset, seconds from request to completion, user data
    std::function<void(const std::string&, const std::shared_ptr<Asset>&, float, const Platform::Core::Object&)>
        Success;
    // asset name, status, error message, user data
    std::function<void(const std::string&, LoadResourceStatus, const std::string&, const Platform::Core::Object&)>
        Failure;
    // When false, an asset that is not of the requested kind (one loaded before under another
    // kind, or what a loader made) is handed to Success as it is, for the caller to judge.
    bool CheckType = true;
};

class ResourceManager
{
public:
    // Builds an asset of a kind from its file; throws std::runtime_error with what is wrong.
    using Loader =
        std::function<std::shared_ptr<Asset>(const std::string& assetName, const std::filesystem::path& file)>;

    ResourceManager();

    void SetReadOnlyPath(std::filesystem::path path) { m_ReadOnlyPath = std::move(path); }
    void SetReadWritePath(std::filesystem::path path) { m_ReadWritePath = std::move(path); }
    const std::filesystem::path& ReadOnlyPath() const { return m_ReadOnlyPath; }
    const std::filesystem::path& ReadWritePath() const { return m_ReadWritePath; }

    ResourceMode GetResourceMode() const { return m_Mode; }
    void SetResourceMode(ResourceMode mode) { m_Mode = mode; }

    // Registers how assets of kind `type` (a class deriving Asset) are read. Text and bytes are
    // known from the start; object templates add theirs.
    void RegisterLoader(std::type_index type, Loader loader);
    template <typename T> void RegisterLoader(Loader loader) { RegisterLoader(typeid(T), std::move(loader)); }

    // The downloaded files the resource list in force describes. Outside package mode a copy in
    // the read-write folder is used only when the list names it and it has the listed length and
    // CRC-32; none (the start): nothing downloaded is used. Package mode reads only the
    // installation, whatever the list.
    void SetReadWriteFiles(std::optional<ListedFiles> files);
    const std::optional<ListedFiles>& ReadWriteFiles() const { return m_ReadWriteFiles; }

    // The file that holds `assetName`: the listed downloaded copy (see SetReadWriteFiles), else the
    // read-only one; empty when neither is there (or the name is not a valid asset name).
    std::filesystem::path FindAssetFile(const std::string& assetName) const;
    HasAssetResult HasAsset(const std::string& assetName) const;

    // Queues a load; the callbacks run from a later Update, higher priority first, then in
    // request order. An asset loaded before is handed out again (the same object).
    void LoadAsset(const std::string& assetName, std::type_index assetType, int priority, LoadAssetCallbacks callbacks,
                   Platform::Core::Object userData = {});
    template <typename T>
    void LoadAsset(const std::string& assetName, LoadAssetCallbacks callbacks, Platform::Core::Object userData = {},
                   int priority = 0)
    {
        LoadAsset(assetName, typeid(T), priority, std::move(callbacks), std::move(userData));
    }
    // Reads and parses the object templates of `assetNames` on worker threads, ahead of their
    // first load: the load that asks for one later takes the parsed template (waiting for it, or
    // parsing it itself when no worker has started on it yet) instead of parsing in its frame.
    // Loads complete in the same frames as without it; a template whose file changed since, or
    // that the worker could not read, is read again the ordinary way.
    void PreloadTemplates(const std::vector<std::string>& assetNames);
    // Forgets a loaded asset (it lives on while others hold it). An object template stays parsed:
    // loading it again, with its file unchanged, hands out the same template without reading it.
    void UnloadAsset(const std::shared_ptr<Asset>& asset);
    // Forgets every loaded asset nobody else holds.
    void UnloadUnusedAssets();
    size_t LoadedAssetCount() const { return m_Loaded.size(); }
    size_t PendingLoadCount() const { return m_Pending.size(); }

    // Resource groups: a name and whether its files are all present.
    void AddResourceGroup(const std::string& name, bool ready);
    bool HasResourceGroup(const std::string& name) const { return m_Groups.count(name) != 0; }
    bool IsResourceGroupReady(const std::string& name) const;
    void SetResourceGroupReady(const std::string& name, bool ready);

    // Frame step: completes the loads requested before this frame. Seconds of real time.
    void Update(float realElapseSeconds);
    void Shutdown();

private:
    struct Pending
    {
        std::string Name;
        std::type_index Type;
        int Priority;
        uint64_t Sequence;
        uint64_t Frame;
        double RequestTime;
        LoadAssetCallbacks Callbacks;
        Platform::Core::Object UserData;
    };
    void complete(Pending& p);
    // An object template parsed before (or ahead) from `file`, when the file is as it was then.
    std::shared_ptr<Asset> parsedTemplate(const std::string& name, const std::filesystem::path& file);
    struct FileStamp
    {
        uintmax_t Size = 0;
        std::filesystem::file_time_type Time;
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> stampOf(const std::filesystem::path& file);
    struct ParsedTemplate
    {
        std::filesystem::path File;
        FileStamp Stamp;
        std::shared_ptr<Asset> Template;
    };
    struct TemplateJob;
    // Whether `file` is the listed file (its check is kept until the file's size or time changes).
    bool isListedCopy(const std::filesystem::path& file, const ListedFile& listed) const;
    struct CopyCheck
    {
        uintmax_t Size = 0;
        std::filesystem::file_time_type Time;
        bool Listed = false;
    };

    std::filesystem::path m_ReadOnlyPath;
    std::filesystem::path m_ReadWritePath;
    ResourceMode m_Mode = ResourceMode::Package;
    std::optional<ListedFiles> m_ReadWriteFiles;
    mutable std::unordered_map<std::string, CopyCheck> m_CopyChecks;
    std::map<std::type_index, Loader> m_Loaders;
    std::unordered_map<std::string, std::shared_ptr<Asset>> m_Loaded;
    // Object templates by asset name, kept for the process once parsed.
    std::unordered_map<std::string, ParsedTemplate> m_ParsedTemplates;
    std::unordered_map<std::string, std::shared_ptr<TemplateJob>> m_TemplateJobs;
    // Whether templates are read by this manager's own loader (the one registered first).
    bool m_OwnTemplateLoader = true;
    std::vector<Pending> m_Pending;
    std::map<std::string, bool> m_Groups;
    uint64_t m_Frame = 0;
    uint64_t m_Sequence = 0;
    double m_Now = 0.0;
};

} // namespace Platform::Framework
