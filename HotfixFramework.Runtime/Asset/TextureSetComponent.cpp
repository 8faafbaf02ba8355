// The texture cache: the store and its growth, the three sources, the shared pool and the sweep.
#include "HotfixFramework.Runtime/Asset/TextureSetComponent.h"

#include "HotfixFramework.Runtime/Asset/SharedAssetPool.h"
#include "HotfixFramework.Runtime/Asset/Texture2DAsset.h"
#include "HotfixFramework.Runtime/Awaitable/AwaitableExtensions.h"
#include "Main.Runtime/Log/Logger.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Engine/Time.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Component/ObjectPoolComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/FileSystem/FileSystemComponent.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"
#include "Platform/Framework/WebRequest/WebRequestEvents.h"

#include <stdexcept>

namespace HotfixFramework::Runtime {

using Main::Runtime::Logger;
using Platform::Engine::Texture;
using Platform::Framework::FileSystem;
using Platform::Framework::FileSystemError;
using Platform::Framework::FrameworkComponents;
using Platform::Framework::ReferencePool;

// Only a texture that came through the resource manager has an asset to give back; one from the
// store or the network just drops its references. Without a resource component the asset is only
// let go.
void TextureItemObject::Release(bool /*isShutdown*/)
{
    if (m_TextureLoad == TextureLoad::FromResource && m_Asset) {
        if (auto resources = FrameworkComponents::Get<Platform::Framework::ResourceComponent>()) {
            resources->Manager().UnloadAsset(m_Asset);
        }
    }
    m_Asset.reset();
}

// Packs what the answer to a web request needs into one pooled record that travels as the
// request's user data. The owner serves as an identity: the event handlers compare it with
// themselves to tell their own requests from those of others.
std::shared_ptr<WebGetTextureData> WebGetTextureData::Create(std::shared_ptr<ISetTexture2dObject> setter,
                                                             const TextureSetComponent* owner, std::string filePath)
{
    auto data = ReferencePool::Acquire<WebGetTextureData>();
    data->m_SetTexture2dObject = std::move(setter);
    data->m_UserData = owner;
    data->m_FilePath = std::move(filePath);
    return data;
}

// Empties the record so that, while it waits for reuse, it neither keeps a setter alive nor
// matches an owner. Whoever needs the fields must copy them before the record is released.
void WebGetTextureData::Clear()
{
    m_SetTexture2dObject.reset();
    m_UserData = nullptr;
    m_FilePath.clear();
}

void TextureSetComponent::Awake()
{
    FrameworkComponent::Awake();
    if (auto resources = FrameworkComponents::Get<Platform::Framework::ResourceComponent>()) {
        Texture2DAsset::RegisterLoader(resources->Manager());
    }
}

void TextureSetComponent::LateUpdate()
{
    // The end of the first frame: the framework's other components are all up by then.
    EnsureSetUp();
}

// Runs once, from the first LateUpdate or from the first operation that needs the cache, whichever
// comes earlier. Settings read here, such as the pool's release interval and the first buffer
// length, therefore have to be set before that moment to count in this set-up.
void TextureSetComponent::EnsureSetUp()
{
    if (m_SetUp) {
        return;
    }
    // Set before the work, so a call made while set-up is running returns at once instead of
    // starting it again.
    m_SetUp = true;
    m_TexturePool = SharedAssetPool<TextureItemObject>(kPoolName, m_AutoReleaseInterval, "TextureSetComponent");
    m_LoadTextureObjectsLinkedList.clear();

    // 1. The store, when its file exists (else the first save creates it).
    const std::string name = settingName();
    // Kept even when no such file exists yet, because CheckFileSystem creates the store at this
    // path on the first save.
    m_FullPath = Platform::Core::AppPaths::ReadWriteDataDir() / (name + ".dat");
    m_Buffer.assign(static_cast<size_t>(m_InitBufferLength), 0);
    std::error_code ec;
    // The overload with an error code does not throw: a path that cannot be examined counts as
    // absent.
    if (std::filesystem::exists(m_FullPath, ec)) {
        if (auto files = FrameworkComponents::Get<Platform::Framework::FileSystemComponent>()) {
            try {
                m_TextureFileSystem = files->LoadFileSystem(m_FullPath);
            } catch (const FileSystemError& e) {
                // Nothing in it can be trusted: a fresh store takes its place.
                Logger::Error(std::string(e.what()) + "; the texture cache starts again empty", true);
                // If this fails too, the store stays null: reads find nothing, and the next save
                // tries to create it again through CheckFileSystem.
                try {
                    m_TextureFileSystem =
                        files->CreateFileSystem(m_FullPath, m_FileSystemMaxFileLength, 8 * m_FileSystemMaxFileLength);
                } catch (const std::exception& again) {
                    Logger::Error(std::string("Texture cache: ") + again.what(), true);
                }
            } catch (const std::invalid_argument&) {
                // Opened already by an earlier cache component of this run.
                m_TextureFileSystem = files->GetFileSystem(m_FullPath);
            }
        }
    }

    // 2. Resources: the load callbacks.
    std::weak_ptr<TextureSetComponent> weak = std::static_pointer_cast<TextureSetComponent>(shared_from_this());
    // The callbacks hold the component weakly, so a load still under way does not keep it alive,
    // and an answer that comes after its end is dropped. The setter comes back as the user data
    // that SetTextureByResources passed in.
    m_LoadAssetCallbacks.Success = [weak](const std::string& assetName,
                                          const std::shared_ptr<Platform::Framework::Asset>& asset, float,
                                          const Platform::Core::Object& userData) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        auto setter = userData.As<ISetTexture2dObject>();
        if (!setter) {
            throw std::invalid_argument("Texture load of '" + assetName + "': the user data is no texture setter");
        }
        auto texture = std::dynamic_pointer_cast<Texture2DAsset>(asset);
        if (!texture) {
            self->releaseSetter(setter);
            return;
        }
        const std::string& key = setter->Texture2dFilePath();
        // Two loads of one key can be under way together. The later one to finish takes a spawn of
        // the entry the earlier one registered, so both images share one texture.
        if (auto pooled = self->spawnPooled(key)) {
            self->apply(setter, pooled, true);
            return;
        }
        self->registerSpawned(key, texture->Texture(), TextureLoad::FromResource, asset);
        // The last argument says whether a spawn has to be given back later. Without a pool
        // nothing was registered, so there is nothing to return.
        self->apply(setter, texture->Texture(), self->m_TexturePool != nullptr);
    };
    m_LoadAssetCallbacks.Failure = [weak](const std::string& assetName, Platform::Framework::LoadResourceStatus,
                                          const std::string& message, const Platform::Core::Object& userData) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        Logger::Warning("Texture '" + assetName + "' did not load: " + message, false);
        if (auto setter = userData.As<ISetTexture2dObject>()) {
            self->releaseSetter(setter);
        }
    };
    m_LoadAssetCallbacks.CheckType = false;

    // 3. Network: the web-request events.
    if (auto events = FrameworkComponents::Get<Platform::Framework::EventComponent>()) {
        // The handler is built from this component, a fixed name and the function. OnDestroy
        // builds handlers with the same component and name to remove them, so the names in both
        // places must stay equal.
        events->Subscribe(Platform::Framework::WebRequestSuccessEventArgs::EventId,
                          Platform::Framework::EventHandler(
                              this, "onWebRequestSuccess",
                              [weak](const Platform::Core::RefObject*, const Platform::Framework::GameEventArgs& e) {
                                  if (auto self = weak.lock()) {
                                      self->onWebRequestSuccess(e);
                                  }
                              }));
        events->Subscribe(Platform::Framework::WebRequestFailureEventArgs::EventId,
                          Platform::Framework::EventHandler(
                              this, "onWebRequestFailure",
                              [weak](const Platform::Core::RefObject*, const Platform::Framework::GameEventArgs& e) {
                                  if (auto self = weak.lock()) {
                                      self->onWebRequestFailure(e);
                                  }
                              }));
        m_Subscribed = true;
    }
}

void TextureSetComponent::OnDestroy()
{
    // Unsubscribing comes first, so no web event reaches the component once its list, pool and
    // store are being taken down. The flag covers a component that was destroyed before set-up or
    // that found no event component.
    if (m_Subscribed) {
        if (auto events = FrameworkComponents::Get<Platform::Framework::EventComponent>()) {
            events->Unsubscribe(Platform::Framework::WebRequestSuccessEventArgs::EventId,
                                Platform::Framework::EventHandler(this, "onWebRequestSuccess", {}));
            events->Unsubscribe(Platform::Framework::WebRequestFailureEventArgs::EventId,
                                Platform::Framework::EventHandler(this, "onWebRequestFailure", {}));
        }
        m_Subscribed = false;
    }
    m_LoadTextureObjectsLinkedList.clear();
    m_TexturePool.reset();
    // The store is closed with its owner; the file stays for the next start.
    if (m_TextureFileSystem) {
        if (auto files = FrameworkComponents::Get<Platform::Framework::FileSystemComponent>()) {
            files->DestroyFileSystem(m_TextureFileSystem, false);
        }
        m_TextureFileSystem.reset();
    }
    FrameworkComponent::OnDestroy();
}

// Gives the store's base name, without ".dat". EnsureSetUp uses it to find the file, and
// growFileSystem to learn which of the two names is in use. With no settings, or with a value that
// is neither name, the default is returned.
std::string TextureSetComponent::settingName() const
{
    auto settings = FrameworkComponents::Get<Platform::Framework::SettingComponent>();
    if (!settings || !settings->Settings()) {
        return kFileSystemName;
    }
    std::string value = settings->Settings()->GetString(kSettingKey, kFileSystemName);
    // The value becomes a file name: only the two names the cache itself writes are taken.
    if (value != kFileSystemName && value != kFileSystemNewName) {
        Logger::Warning(std::string("Setting '") + kSettingKey + "' holds '" + value +
                            "', which names no texture cache; the default is used",
                        true);
        return kFileSystemName;
    }
    return value;
}

// The upper bound is half of the store's own limit, so a store created with the largest accepted
// value can still double once. The value is used when a store is created; one that is already open
// keeps its size until it grows.
void TextureSetComponent::SetFileSystemMaxFileLength(int files)
{
    if (files < 1 || files > FileSystem::kMaxFileCountLimit / 2) {
        throw std::invalid_argument("TextureSetComponent: the store's file count must be 1 to " +
                                    std::to_string(FileSystem::kMaxFileCountLimit / 2));
    }
    m_FileSystemMaxFileLength = files;
}

// Read only during set-up. Later the buffer grows by itself in CheckBuffer, so a change after
// set-up has no effect.
void TextureSetComponent::SetInitBufferLength(int bytes)
{
    if (bytes < 1) {
        throw std::invalid_argument("TextureSetComponent: the read buffer must have at least 1 byte");
    }
    m_InitBufferLength = bytes;
}

// Read anew by each decode, each read from the store and each new web request, so a change applies
// from the next one on. A request already sent keeps the body limit it was given, but its bytes
// are decoded under the new cap.
void TextureSetComponent::SetMaxImageBytes(int64_t bytes)
{
    if (bytes < 1) {
        throw std::invalid_argument("TextureSetComponent: the image size cap must be at least 1 byte");
    }
    m_MaxImageBytes = bytes;
}

// Returns null when there is no pool or no entry for the key. A texture returned here has taken
// one spawn, so the caller must pass it to apply with spawned set to true, or the sweep will never
// give that spawn back.
std::shared_ptr<Texture> TextureSetComponent::spawnPooled(const std::string& key)
{
    if (!m_TexturePool || !m_TexturePool->CanSpawn(key)) {
        return nullptr;
    }
    auto item = m_TexturePool->Spawn(key);
    return item ? std::static_pointer_cast<Texture>(item->Target()) : nullptr;
}

// Registers the entry as already spawned, which counts the image about to be served; no further
// Spawn is needed for it. The asset is passed only for textures from the resource manager, so that
// TextureItemObject::Release can unload it.
void TextureSetComponent::registerSpawned(const std::string& key, const std::shared_ptr<Texture>& texture,
                                          TextureLoad load, std::shared_ptr<Platform::Framework::Asset> asset)
{
    if (m_TexturePool) {
        m_TexturePool->Register(std::make_shared<TextureItemObject>(key, texture, load, std::move(asset)), true);
    }
}

// The common end of every path that shows a texture. The record is added before the setter runs,
// so the sweep can find the spawn even if setting the texture throws. Until then the record also
// keeps setter and texture alive.
void TextureSetComponent::apply(const std::shared_ptr<ISetTexture2dObject>& setter,
                                const std::shared_ptr<Texture>& texture, bool spawned)
{
    m_LoadTextureObjectsLinkedList.push_back({setter, texture, spawned});
    setter->SetTexture(texture);
}

void TextureSetComponent::SetTexture(const std::shared_ptr<ISetTexture2dObject>& setter,
                                     const std::shared_ptr<Texture>& texture)
{
    EnsureSetUp();
    if (!setter || !texture) {
        return;
    }
    // The texture belongs to the caller and did not come from the pool, so the record says there
    // is no spawn to return.
    apply(setter, texture, false);
}

// Hands the setter back to the reference pool. A refused release is logged and not passed on, so
// one bad setter cannot break off a sweep or an event handler.
void TextureSetComponent::releaseSetter(const std::shared_ptr<ISetTexture2dObject>& setter)
{
    if (!setter) {
        return;
    }
    try {
        ReferencePool::Release(setter);
    } catch (const std::exception& e) {
        Logger::Warning(std::string("Texture setter: ") + e.what(), false);
    }
}

// Makes the shared read buffer at least this long by doubling: from 4096 bytes, a request for
// 10000 goes to 8192 and then 16384. It never shrinks. Growing wipes the content, so it must be
// called before a read and not between a read and the use of its bytes.
void TextureSetComponent::CheckBuffer(size_t length)
{
    // Starts from at least 1, since doubling an empty buffer's 0 would never end.
    size_t size = std::max<size_t>(m_Buffer.size(), 1);
    if (size >= length) {
        return;
    }
    while (size < length) {
        size *= 2;
    }
    m_Buffer.assign(size, 0);
}

// Turns each decode failure into a logged null, so callers have a single result to test. The name
// is only used in messages.
std::shared_ptr<Texture> TextureSetComponent::decode(const std::vector<uint8_t>& bytes, const std::string& name)
{
    try {
        return ImageBytes::Decode(bytes, name, m_MaxImageBytes, m_MaxImageDimension);
    } catch (const std::exception& e) {
        Logger::Warning(std::string("Texture cache: ") + e.what(), true);
        return nullptr;
    }
}

std::shared_ptr<Texture> TextureSetComponent::readTexture(const std::string& name)
{
    if (!m_TextureFileSystem) {
        return nullptr;
    }
    auto info = m_TextureFileSystem->GetFileInfo(name);
    if (!info) {
        return nullptr;
    }
    // Checked from the entry's recorded length before the buffer grows, so an oversized entry
    // costs no memory. Decode would refuse it as well, but only after it had been read.
    if (info->Length > m_MaxImageBytes) {
        Logger::Warning("Texture cache " + m_FullPath.string() + ": '" + name + "' has " +
                            std::to_string(info->Length) + " bytes, more than the " + std::to_string(m_MaxImageBytes) +
                            " accepted",
                        true);
        return nullptr;
    }
    CheckBuffer(static_cast<size_t>(info->Length));
    std::optional<size_t> got;
    try {
        got = m_TextureFileSystem->ReadFile(name, m_Buffer.data(), m_Buffer.size());
    } catch (const FileSystemError& e) {
        Logger::Warning(std::string("Texture cache: ") + e.what(), true);
        return nullptr;
    }
    if (!got) {
        return nullptr;
    }
    // Only the bytes just read are copied. The buffer is usually longer than the file, and its
    // tail can still hold bytes of an earlier, larger one.
    std::vector<uint8_t> bytes(m_Buffer.begin(), m_Buffer.begin() + static_cast<std::ptrdiff_t>(*got));
    return decode(bytes, m_FullPath.string() + ":" + name);
}

// Works entirely inside the call: first the pool, then the store. The setter's path is both the
// pool key and the file name in the store. If neither has a usable texture, the setter is let go
// and nothing is set on its image.
void TextureSetComponent::SetTextureByFileSystem(const std::shared_ptr<ISetTexture2dObject>& setter)
{
    EnsureSetUp();
    if (!setter) {
        return;
    }
    const std::string key = setter->Texture2dFilePath();
    if (auto pooled = spawnPooled(key)) {
        apply(setter, pooled, true);
        return;
    }
    auto texture = readTexture(key);
    if (!texture) {
        releaseSetter(setter);
        return;
    }
    registerSpawned(key, texture, TextureLoad::FromFileSystem);
    apply(setter, texture, m_TexturePool != nullptr);
}

// Asks the store alone; a texture that is only in the pool gives false.
bool TextureSetComponent::HasFile(const std::string& name)
{
    EnsureSetUp();
    return m_TextureFileSystem && m_TextureFileSystem->HasFile(name);
}

// Prepares the store for one more write: creates it on the first save and has it grown once it is
// full. With room for 64 files, 63 stored files pass and 64 lead to growth. True means that a
// write can be tried, not that it will succeed, because a failed growth also returns true and
// leaves the full store in place.
bool TextureSetComponent::CheckFileSystem()
{
    EnsureSetUp();
    auto files = FrameworkComponents::Get<Platform::Framework::FileSystemComponent>();
    if (!files) {
        Logger::Error("TextureSetComponent: no file system component; nothing is cached", true);
        return false;
    }
    if (!m_TextureFileSystem) {
        try {
            m_TextureFileSystem =
                files->CreateFileSystem(m_FullPath, m_FileSystemMaxFileLength, 8 * m_FileSystemMaxFileLength);
        } catch (const std::exception& e) {
            Logger::Error(std::string("Texture cache: ") + e.what(), true);
            return false;
        }
    }
    if (m_TextureFileSystem->FileCount() < m_TextureFileSystem->MaxFileCount()) {
        return true;
    }
    return growFileSystem();
}

// Moves the cache into a store twice as large, in the order copy, switch, save the setting, drop
// the old file. Each file passes through m_Buffer, so callers must not expect that buffer to keep
// its content.
bool TextureSetComponent::growFileSystem()
{
    auto files = FrameworkComponents::Get<Platform::Framework::FileSystemComponent>();
    auto settings = FrameworkComponents::Get<Platform::Framework::SettingComponent>();
    // This copy of the pointer keeps the old store within reach after the member has been switched
    // to the new one.
    const auto old = m_TextureFileSystem;
    const int oldMax = old->MaxFileCount();
    // Beyond half the limit a doubled count would exceed what a store accepts.
    if (oldMax > FileSystem::kMaxFileCountLimit / 2) {
        return true; // as large as a store gets: the write is refused
    }
    // The setting written below makes the two names take turns: the first growth goes to
    // kFileSystemNewName, the next one back to kFileSystemName.
    const std::string newName = settingName() != kFileSystemName ? kFileSystemName : kFileSystemNewName;
    const auto newPath = Platform::Core::AppPaths::ReadWriteDataDir() / (newName + ".dat");
    // Copy first; only a complete copy replaces the old store, which stays as it was otherwise.
    std::shared_ptr<FileSystem> grown;
    try {
        // A store still open at the new path is closed before that file is created anew.
        if (auto stale = files->GetFileSystem(newPath)) {
            files->DestroyFileSystem(stale, false);
        }
        // Keeps eight blocks per file, as in a first store: 64 files become 128 files with 1024
        // blocks, unless the block limit is lower.
        grown = files->CreateFileSystem(newPath, oldMax * 2, std::min(oldMax * 16, FileSystem::kMaxBlockCountLimit));
        for (const auto& info : old->GetAllFileInfos()) {
            CheckBuffer(static_cast<size_t>(info.Length));
            std::optional<size_t> got;
            try {
                got = old->ReadFile(info.Name, m_Buffer.data(), m_Buffer.size());
            } catch (const FileSystemError& e) {
                // A damaged file is left behind; the others move.
                Logger::Warning(std::string("Texture cache: ") + e.what(), true);
                continue;
            }
            // An entry that yields no bytes object is passed over, but a refused write gives up
            // the whole move. The exception is thrown outside the inner try, so it reaches the
            // outer handler, which keeps the old store.
            if (got && !grown->WriteFile(info.Name, m_Buffer.data(), *got)) {
                throw FileSystemError("file system " + newPath.string() + ": refused '" + info.Name + "'");
            }
        }
    } catch (const std::exception& e) {
        Logger::Error(std::string("Texture cache: cannot grow into ") + newPath.string() + ": " + e.what() +
                          "; the old store is kept",
                      true);
        // The half-filled new file is deleted with its store. The members have not been switched
        // yet, so the pending save goes on with the old store.
        if (grown) {
            files->DestroyFileSystem(grown, true);
        }
        return true;
    }
    // Then the setting, saved before the old file goes, so a restart finds the new one.
    bool saved = true;
    if (settings && settings->Settings()) {
        settings->Settings()->SetString(kSettingKey, newName);
        saved = settings->SaveAndWait();
    }
    m_TextureFileSystem = grown;
    m_FullPath = newPath;
    // The old file is deleted only when the saved setting no longer points to it. If saving
    // failed, a restart would still look for the old name, so that file stays while this run goes
    // on with the new store.
    if (saved) {
        files->DestroyFileSystem(old, true);
    } else {
        Logger::Error("Texture cache: the setting naming " + newPath.string() + " was not saved; " +
                          old->FullPath().string() + " is kept",
                      true);
        files->DestroyFileSystem(old, false);
    }
    return true;
}

// Stores the texture as PNG, whatever format it came from. The texture is tested first, so a null
// one neither creates nor grows a store. CheckFileSystem can replace m_TextureFileSystem, so the
// member must be read after it.
bool TextureSetComponent::SaveTexture(const std::string& name, const std::shared_ptr<Texture>& texture)
{
    if (!texture || !CheckFileSystem()) {
        return false;
    }
    try {
        return m_TextureFileSystem->WriteFile(name, texture->EncodePng());
    } catch (const std::exception& e) {
        Logger::Error(std::string("Texture cache: ") + e.what(), true);
        return false;
    }
}

// Stores the bytes exactly as given, without examining them; the size and header checks happen
// when readTexture loads them again.
bool TextureSetComponent::SaveTexture(const std::string& name, const std::vector<uint8_t>& bytes)
{
    if (!CheckFileSystem()) {
        return false;
    }
    try {
        return m_TextureFileSystem->WriteFile(name, bytes);
    } catch (const std::exception& e) {
        Logger::Error(std::string("Texture cache: ") + e.what(), true);
        return false;
    }
}

// Returns the serial number that RemoveWebRequest takes, or 0 when no request was started. Only
// the pool is asked first; the store is not read here, even when a save name is given. The result
// arrives later in onWebRequestSuccess or onWebRequestFailure.
int TextureSetComponent::SetTextureByNetwork(const std::shared_ptr<ISetTexture2dObject>& setter,
                                             const std::string& saveName)
{
    EnsureSetUp();
    if (!setter) {
        return 0;
    }
    const std::string url = setter->Texture2dFilePath();
    if (auto pooled = spawnPooled(url)) {
        apply(setter, pooled, true);
        return 0;
    }
    auto web = FrameworkComponents::Get<Platform::Framework::WebRequestComponent>();
    if (!web) {
        Logger::Error("TextureSetComponent: no web-request component to fetch " + url, true);
        releaseSetter(setter);
        return 0;
    }
    auto data = WebGetTextureData::Create(setter, this, saveName);
    Platform::Framework::HttpRequest request;
    request.Uri = url;
    // The same cap that decode applies, so the request does not ask for more than would be
    // accepted afterwards.
    request.MaxBodyBytes = m_MaxImageBytes;
    try {
        return web->AddWebRequest(std::move(request), {}, 0,
                                  Platform::Core::Object(std::static_pointer_cast<Platform::Core::RefObject>(data)));
    } catch (const std::invalid_argument& e) {
        Logger::Error(std::string("Texture from the network: ") + e.what(), true);
        // A refused request brings no event, so the setter and the record, which the handlers
        // would otherwise let go, are released here.
        releaseSetter(setter);
        ReferencePool::Release(data);
        return 0;
    }
}

void TextureSetComponent::onWebRequestSuccess(const Platform::Framework::GameEventArgs& e)
{
    const auto& args = static_cast<const Platform::Framework::WebRequestSuccessEventArgs&>(e);
    auto data = args.UserData.As<WebGetTextureData>();
    // The events reach every subscriber, so a request without this kind of record, or with another
    // component's record, is left alone.
    if (!data || data->m_UserData != this) {
        return;
    }
    // Setter and save name are taken out before the record goes back to the pool, where Clear
    // would empty them.
    auto setter = data->m_SetTexture2dObject;
    const std::string saveName = data->m_FilePath;
    ReferencePool::Release(data);
    // One erase both tells whether the request was cancelled and forgets its number, so the set
    // does not keep finished requests.
    const bool removed = m_AllRemoveNetworkRequest.erase(args.SerialId) != 0;
    auto texture = decode(args.Bytes, args.WebRequestUri);
    if (!texture) {
        releaseSetter(setter);
        return;
    }
    // Saving comes after decoding, so bytes that do not decode never reach the store from here. It
    // also happens for a cancelled request, since the download is already complete.
    if (!saveName.empty()) {
        SaveTexture(saveName, args.Bytes);
    }
    const std::string key = setter ? setter->Texture2dFilePath() : args.WebRequestUri;
    if (removed || !setter) {
        // Kept for the next request of the address, but shown nowhere: not spawned, so it can expire.
        if (m_TexturePool) {
            m_TexturePool->Register(std::make_shared<TextureItemObject>(key, texture, TextureLoad::FromNet), false);
        }
        releaseSetter(setter);
        return;
    }
    registerSpawned(key, texture, TextureLoad::FromNet);
    apply(setter, texture, m_TexturePool != nullptr);
}

void TextureSetComponent::onWebRequestFailure(const Platform::Framework::GameEventArgs& e)
{
    const auto& args = static_cast<const Platform::Framework::WebRequestFailureEventArgs&>(e);
    auto data = args.UserData.As<WebGetTextureData>();
    if (!data || data->m_UserData != this) {
        return;
    }
    // A failed request ends here too, so its cancel mark is removed just as on success.
    m_AllRemoveNetworkRequest.erase(args.SerialId);
    auto setter = data->m_SetTexture2dObject;
    ReferencePool::Release(data);
    Logger::Warning("Texture " + args.WebRequestUri + " did not arrive: " + args.ErrorMessage, false);
    releaseSetter(setter);
}

void TextureSetComponent::RemoveWebRequest(int serialId)
{
    EnsureSetUp();
    // Marked before the web component is asked. If the request can no longer be dropped, its
    // success event still comes and finds the mark, and the texture is then pooled without being
    // shown.
    m_AllRemoveNetworkRequest.insert(serialId);
    auto web = FrameworkComponents::Get<Platform::Framework::WebRequestComponent>();
    if (web && web->RemoveWebRequest(serialId)) {
        // Dropped before it ended: no event comes for it.
        m_AllRemoveNetworkRequest.erase(serialId);
    }
}

// The awaitable form of SetTextureByNetwork. Parameters are taken by value because they must
// outlive the suspension. After the task resumes, exactly one of the two callbacks is due: onLoad
// once the texture is set, onError otherwise, also for a null setter. If the component has gone
// meanwhile, neither is called.
Platform::Tasks::Task<void> TextureSetComponent::SetTextureByNetworkAsync(std::shared_ptr<ISetTexture2dObject> setter,
                                                                          std::string saveName,
                                                                          std::function<void()> onError,
                                                                          std::function<void()> onLoad)
{
    EnsureSetUp();
    std::weak_ptr<TextureSetComponent> weak = std::static_pointer_cast<TextureSetComponent>(shared_from_this());
    const std::string url = setter ? setter->Texture2dFilePath() : std::string();
    std::shared_ptr<Texture> texture = setter ? spawnPooled(url) : nullptr;
    bool spawned = texture != nullptr;
    if (!texture && setter) {
        auto web = FrameworkComponents::Get<Platform::Framework::WebRequestComponent>();
        AwaitableExtensions::WebResultPtr result;
        if (web) {
            try {
                result = co_await AwaitableExtensions::AddWebRequestAsync(*web, url, nullptr, {});
            } catch (const std::exception& e) {
                Logger::Error(std::string("Texture from the network: ") + e.what(), true);
            }
        }
        // The component can be destroyed while the request runs, so from here this branch uses
        // self and not the members directly. The lock alone is not enough: a destroyed component
        // can still be held by someone, hence the IsAlive test.
        auto self = weak.lock();
        if (!self || !Platform::Engine::IsAlive(self)) {
            co_return;
        }
        // A null result means that there was no web component or that the request threw. In the
        // second case the error has been logged, so the warning below is kept for results that did
        // arrive.
        if (result && !result->IsError && result->Bytes) {
            texture = self->decode(*result->Bytes, url);
            if (texture) {
                if (!saveName.empty()) {
                    self->SaveTexture(saveName, *result->Bytes);
                }
                self->registerSpawned(url, texture, TextureLoad::FromNet);
                spawned = self->m_TexturePool != nullptr;
            }
        } else if (result) {
            Logger::Warning("Texture " + url + " did not arrive: " + result->ErrorMessage, false);
        }
        if (texture) {
            self->apply(setter, texture, spawned);
        } else {
            self->releaseSetter(setter);
        }
    } else if (texture) {
        // Reached only with a pooled texture, where nothing was awaited, so the members can be
        // used directly.
        apply(setter, texture, spawned);
    }
    if (texture) {
        if (onLoad) {
            onLoad();
        }
    } else if (onError) {
        onError();
    }
}

// The callback form: a pooled texture is set inside the call, otherwise the setter travels as user
// data and comes back in the callbacks built by EnsureSetUp. The path is the asset name and the
// pool key alike.
void TextureSetComponent::SetTextureByResources(const std::shared_ptr<ISetTexture2dObject>& setter)
{
    EnsureSetUp();
    if (!setter) {
        return;
    }
    const std::string key = setter->Texture2dFilePath();
    if (auto pooled = spawnPooled(key)) {
        apply(setter, pooled, true);
        return;
    }
    auto resources = FrameworkComponents::Get<Platform::Framework::ResourceComponent>();
    if (!resources) {
        releaseSetter(setter);
        return;
    }
    resources->Manager().LoadAsset(key, typeid(Texture2DAsset), 0, m_LoadAssetCallbacks,
                                   Platform::Core::Object(std::static_pointer_cast<Platform::Core::RefObject>(setter)));
}

Platform::Tasks::Task<void> TextureSetComponent::SetTextureByResourcesAsync(std::shared_ptr<ISetTexture2dObject> setter)
{
    EnsureSetUp();
    if (!setter) {
        co_return;
    }
    // A copy held by the coroutine, so the key is still valid after the wait, whatever happens to
    // the setter's own string.
    const std::string key = setter->Texture2dFilePath();
    if (auto pooled = spawnPooled(key)) {
        apply(setter, pooled, true);
        co_return;
    }
    auto resources = FrameworkComponents::Get<Platform::Framework::ResourceComponent>();
    if (!resources) {
        releaseSetter(setter);
        co_return;
    }
    std::weak_ptr<TextureSetComponent> weak = std::static_pointer_cast<TextureSetComponent>(shared_from_this());
    std::shared_ptr<Texture2DAsset> asset;
    try {
        // After an exception the asset stays null, so the test below handles a thrown error and an
        // empty result alike.
        asset = co_await AwaitableExtensions::LoadAssetAsync<Texture2DAsset>(*resources, key);
    } catch (const std::exception& e) {
        Logger::Warning("Texture '" + key + "' did not load: " + e.what(), false);
    }
    auto self = weak.lock();
    if (!self || !Platform::Engine::IsAlive(self)) {
        co_return;
    }
    if (!asset) {
        self->releaseSetter(setter);
        co_return;
    }
    // Another request may have pooled it meanwhile.
    if (auto pooled = self->spawnPooled(key)) {
        self->apply(setter, pooled, true);
        co_return;
    }
    // The asset goes into the pool entry along with its texture, because unloading it later needs
    // the asset itself.
    self->registerSpawned(key, asset->Texture(), TextureLoad::FromResource, asset);
    self->apply(setter, asset->Texture(), self->m_TexturePool != nullptr);
}

// Counts unscaled time, so sweeps go on while the game is paused or slowed. The counter restarts
// at zero and drops any excess: with an interval of 30, a total of 30.02 sweeps once and the next
// sweep is a full 30 seconds away.
void TextureSetComponent::Update()
{
    m_CheckCanReleaseTime += Platform::Engine::Time::unscaledDeltaTime();
    if (m_CheckCanReleaseTime < m_CheckCanReleaseInterval) {
        return;
    }
    sweep();
    m_CheckCanReleaseTime = 0.0f;
}

// Lets go of the records whose setter reports that it can be released. This ends the image's claim
// only; the texture stays in the pool for later requests until the pool drops it.
void TextureSetComponent::sweep()
{
    for (auto it = m_LoadTextureObjectsLinkedList.begin(); it != m_LoadTextureObjectsLinkedList.end();) {
        if (!it->Setter->IsCanRelease()) {
            ++it;
            continue;
        }
        // Records of textures supplied by the caller, or made without a pool, took no spawn and
        // must not return one. The pool finds the entry by the texture pointer.
        if (it->Spawned && m_TexturePool) {
            try {
                m_TexturePool->Unspawn(it->Texture.get());
            } catch (const std::exception& e) {
                Logger::Warning(std::string("Texture pool: ") + e.what(), false);
            }
        }
        // Done even if the unspawn failed, so a faulty record is removed now and not tried again
        // at each sweep. Erase returns the next record, so the loop does not advance by itself.
        releaseSetter(it->Setter);
        it = m_LoadTextureObjectsLinkedList.erase(it);
    }
}

} // namespace HotfixFramework::Runtime
