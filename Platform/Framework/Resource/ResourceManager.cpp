// Asset look-up and asynchronous loads.
#include "Platform/Framework/Resource/ResourceManager.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Framework/Resource/AssetPath.h"
#include "Platform/Framework/Resource/FileCrc32.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/Tasks/DispatchScope.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace Platform::Framework {

namespace {

std::vector<uint8_t> readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + file.string());
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return bytes;
}

} // namespace

const char* LoadResourceStatusName(LoadResourceStatus status)
{
    switch (status) {
    case LoadResourceStatus::Success:
        return "Success";
    case LoadResourceStatus::NotExist:
        return "NotExist";
    case LoadResourceStatus::NotReady:
        return "NotReady";
    case LoadResourceStatus::DependencyError:
        return "DependencyError";
    case LoadResourceStatus::TypeError:
        return "TypeError";
    case LoadResourceStatus::AssetError:
        return "AssetError";
    }
    return "?";
}

ResourceManager::ResourceManager()
{
    RegisterLoader<TextAsset>([](const std::string& name, const std::filesystem::path& file) {
        auto bytes = readBytes(file);
        return std::make_shared<TextAsset>(name, std::string(bytes.begin(), bytes.end()));
    });
    RegisterLoader<BytesAsset>([](const std::string& name, const std::filesystem::path& file) {
        return std::make_shared<BytesAsset>(name, readBytes(file));
    });
    RegisterLoader<ObjectTemplate>([](const std::string& name, const std::filesystem::path& file) {
        auto bytes = readBytes(file);
        return ObjectTemplate::Parse(name, std::string(bytes.begin(), bytes.end()), file.string());
    });
}

void ResourceManager::RegisterLoader(std::type_index type, Loader loader)
{
    m_Loaders[type] = std::move(loader);
}

void ResourceManager::SetReadWriteFiles(std::optional<ListedFiles> files)
{
    m_ReadWriteFiles = std::move(files);
    m_CopyChecks.clear();
}

bool ResourceManager::isListedCopy(const std::filesystem::path& file, const ListedFile& listed) const
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || static_cast<int64_t>(size) != listed.Length) {
        return false;
    }
    const auto time = std::filesystem::last_write_time(file, ec);
    if (ec) {
        return false;
    }
    auto& check = m_CopyChecks[file.string()];
    if (check.Size != size || check.Time != time) {
        auto got = FileCrc32(file);
        check = CopyCheck{size, time, got && got->Length == listed.Length && got->Crc32 == listed.Crc32};
    }
    return check.Listed;
}

std::filesystem::path ResourceManager::FindAssetFile(const std::string& assetName) const
{
    auto relative = AssetPath::ToRelativeFile(assetName);
    if (!relative) {
        return {};
    }
    std::error_code ec;
    // A downloaded copy the list in force does not describe (an older release's, one an update
    // cut off, one changed on disk) is never mixed with the installation's files.
    if (m_Mode != ResourceMode::Package && m_ReadWriteFiles && !m_ReadWritePath.empty()) {
        if (auto it = m_ReadWriteFiles->find(relative->generic_string()); it != m_ReadWriteFiles->end()) {
            auto candidate = m_ReadWritePath / *relative;
            if (isListedCopy(candidate, it->second)) {
                return candidate;
            }
        }
    }
    if (!m_ReadOnlyPath.empty()) {
        auto candidate = m_ReadOnlyPath / *relative;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return {};
}

HasAssetResult ResourceManager::HasAsset(const std::string& assetName) const
{
    if (m_Loaded.count(assetName)) {
        return HasAssetResult::AssetOnDisk;
    }
    auto file = FindAssetFile(assetName);
    if (file.empty()) {
        return HasAssetResult::NotExist;
    }
    return AssetPath::IsTemplateName(assetName) ? HasAssetResult::AssetOnDisk : HasAssetResult::BinaryOnDisk;
}

void ResourceManager::LoadAsset(const std::string& assetName, std::type_index assetType, int priority,
                                LoadAssetCallbacks callbacks, Platform::Core::Object userData)
{
    m_Pending.push_back(Pending{assetName, assetType, priority, m_Sequence++, m_Frame, m_Now, std::move(callbacks),
                                std::move(userData)});
}

void ResourceManager::complete(Pending& p)
{
    auto fail = [&p](LoadResourceStatus status, const std::string& message) {
        if (p.Callbacks.Failure) {
            p.Callbacks.Failure(p.Name, status, message, p.UserData);
        }
    };
    std::shared_ptr<Asset> asset;
    if (auto it = m_Loaded.find(p.Name); it != m_Loaded.end()) {
        asset = it->second;
    } else {
        auto loader = m_Loaders.find(p.Type);
        if (loader == m_Loaders.end()) {
            fail(LoadResourceStatus::TypeError, "Can not load asset '" + p.Name + "': no loader for type " +
                                                    Platform::Core::DemangledName(p.Type.name()));
            return;
        }
        auto file = FindAssetFile(p.Name);
        if (file.empty()) {
            fail(LoadResourceStatus::NotExist, "Can not load asset '" + p.Name + "': no such file in " +
                                                   m_ReadOnlyPath.string() +
                                                   (m_Mode != ResourceMode::Package && m_ReadWriteFiles
                                                        ? " or as a listed file in " + m_ReadWritePath.string()
                                                        : std::string()));
            return;
        }
        try {
            asset = loader->second(p.Name, file);
        } catch (const std::exception& e) {
            fail(LoadResourceStatus::AssetError,
                 "Can not load asset '" + p.Name + "' from " + file.string() + ": " + e.what());
            return;
        }
        m_Loaded[p.Name] = asset;
    }
    if (p.Callbacks.CheckType && std::type_index(typeid(*asset)) != p.Type &&
        p.Type != std::type_index(typeid(Asset))) {
        fail(LoadResourceStatus::TypeError, "Can not load asset '" + p.Name + "' as " +
                                                Platform::Core::DemangledName(p.Type.name()) + ": it is a " +
                                                Platform::Core::DemangledName(typeid(*asset).name()));
        return;
    }
    if (p.Callbacks.Success) {
        p.Callbacks.Success(p.Name, asset, static_cast<float>(m_Now - p.RequestTime), p.UserData);
    }
}

void ResourceManager::Update(float realElapseSeconds)
{
    m_Now += realElapseSeconds;
    ++m_Frame;
    // Only loads requested before this frame; callbacks may request more, which wait a frame.
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& p : m_Pending) {
        (p.Frame < m_Frame ? due : later).push_back(std::move(p));
    }
    m_Pending = std::move(later);
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.Priority != b.Priority ? a.Priority > b.Priority : a.Sequence < b.Sequence;
    });
    // One failing load callback never drops the other loads finishing this frame. The callbacks
    // are a dispatch: tasks they complete resume once every load of the frame is reported.
    Platform::Tasks::DispatchScope dispatch;
    for (auto& p : due) {
        try {
            complete(p);
        } catch (const std::exception& e) {
            Platform::Core::Log::Error("A load callback of asset '" + p.Name + "' threw: " + e.what());
        } catch (...) {
            Platform::Core::Log::Error("A load callback of asset '" + p.Name + "' threw an exception of unknown type");
        }
    }
}

void ResourceManager::UnloadAsset(const std::shared_ptr<Asset>& asset)
{
    if (!asset) {
        return;
    }
    auto it = m_Loaded.find(asset->Name());
    if (it != m_Loaded.end() && it->second == asset) {
        m_Loaded.erase(it);
    }
}

void ResourceManager::UnloadUnusedAssets()
{
    for (auto it = m_Loaded.begin(); it != m_Loaded.end();) {
        if (it->second.use_count() == 1) {
            it = m_Loaded.erase(it);
        } else {
            ++it;
        }
    }
}

void ResourceManager::AddResourceGroup(const std::string& name, bool ready)
{
    m_Groups[name] = ready;
}

bool ResourceManager::IsResourceGroupReady(const std::string& name) const
{
    auto it = m_Groups.find(name);
    return it != m_Groups.end() && it->second;
}

void ResourceManager::SetResourceGroupReady(const std::string& name, bool ready)
{
    auto it = m_Groups.find(name);
    if (it == m_Groups.end()) {
        throw std::invalid_argument("Resource group '" + name + "' does not exist");
    }
    it->second = ready;
}

void ResourceManager::Shutdown()
{
    m_Pending.clear();
    m_Loaded.clear();
}

} // namespace Platform::Framework
