// TextureSetComponent: puts textures on raw-image widgets from three sources: the texture file
// system (a single-file store in the player's data folder that keeps downloaded pictures), the
// network and the game's resources. Loaded textures are shared between widgets through a
// multi-spawn pool; every 30 s (unscaled) the textures that no widget shows any more are handed
// back, and the pool lets them go after 60 s unused. The store starts with room for 64 files and,
// when full, moves into a store of twice the size, alternating between "TextureFileSystem.dat" and
// "TextureFileSystemNew.dat"; the settings key "TextureFileSystemFullPath" names the current one.
// Image bytes from the network and from the store are outside input: their size and dimensions
// are capped before they are decoded.
#pragma once

#include "HotfixFramework.Runtime/Asset/SetRawImage.h"
#include "Platform/Engine/Render/Texture.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Event/EventPool.h"
#include "Platform/Framework/FileSystem/FileSystem.h"
#include "Platform/Framework/Pool/ObjectBase.h"
#include "Platform/Framework/Pool/ObjectPoolBase.h"
#include "Platform/Framework/Resource/ResourceManager.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace HotfixFramework::Runtime {

enum class TextureLoad
{
    FromFileSystem = 0,
    FromNet = 1,
    FromResource = 2,
};

// A pooled texture: named after the request's key, its target the texture.
class TextureItemObject : public Platform::Framework::ObjectBase
{
public:
    TextureItemObject(std::string name, std::shared_ptr<Platform::Engine::Texture> texture, TextureLoad textureLoad,
                      std::shared_ptr<Platform::Framework::Asset> asset = nullptr)
        : ObjectBase(std::move(name), texture), m_TextureLoad(textureLoad), m_Asset(std::move(asset))
    {
    }
    TextureLoad Load() const { return m_TextureLoad; }
    // A texture from resources is unloaded through the resource manager; the others go with the
    // last holder.
    void Release(bool isShutdown) override;

private:
    TextureLoad m_TextureLoad;
    std::shared_ptr<Platform::Framework::Asset> m_Asset;
};

class TextureSetComponent;

// The user data of a network request.
class WebGetTextureData : public Platform::Framework::IReference, public Platform::Core::RefObject
{
public:
    std::shared_ptr<ISetTexture2dObject> m_SetTexture2dObject;
    const TextureSetComponent* m_UserData = nullptr;
    std::string m_FilePath;

    static std::shared_ptr<WebGetTextureData> Create(std::shared_ptr<ISetTexture2dObject> setter,
                                                     const TextureSetComponent* owner, std::string filePath);
    void Clear() override;
};

class TextureSetComponent : public Platform::Framework::FrameworkComponent
{
public:
    static constexpr const char* kPoolName = "TexturePool";
    static constexpr const char* kSettingKey = "TextureFileSystemFullPath";
    static constexpr const char* kFileSystemName = "TextureFileSystem";
    static constexpr const char* kFileSystemNewName = "TextureFileSystemNew";
    static constexpr int64_t kDefaultMaxImageBytes = int64_t{16} << 20;

    TextureSetComponent() = default;
    TextureSetComponent(const TextureSetComponent&) = delete;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // From the store; nothing changes when the name is missing or its bytes are no image.
    void SetTextureByFileSystem(const std::shared_ptr<ISetTexture2dObject>& setter);
    // 0 when the texture was pooled and is shown at once; else the web request's serial id (0 too
    // when the address is refused, which is logged).
    int SetTextureByNetwork(const std::shared_ptr<ISetTexture2dObject>& setter, const std::string& saveName);
    Platform::Tasks::Task<void> SetTextureByNetworkAsync(std::shared_ptr<ISetTexture2dObject> setter,
                                                         std::string saveName, std::function<void()> onError,
                                                         std::function<void()> onLoad);
    void SetTextureByResources(const std::shared_ptr<ISetTexture2dObject>& setter);
    Platform::Tasks::Task<void> SetTextureByResourcesAsync(std::shared_ptr<ISetTexture2dObject> setter);
    // Records (setter, texture) as live and shows it.
    void SetTexture(const std::shared_ptr<ISetTexture2dObject>& setter,
                    const std::shared_ptr<Platform::Engine::Texture>& texture);

    bool HasFile(const std::string& name);
    // The PNG encoding of the texture, or the bytes as they are. False when the store refuses.
    bool SaveTexture(const std::string& name, const std::shared_ptr<Platform::Engine::Texture>& texture);
    bool SaveTexture(const std::string& name, const std::vector<uint8_t>& bytes);

    void RemoveWebRequest(int serialId);

    // Settings the hosting template may set.
    float CheckCanReleaseInterval() const { return m_CheckCanReleaseInterval; }
    void SetCheckCanReleaseInterval(float seconds) { m_CheckCanReleaseInterval = seconds; }
    float AutoReleaseInterval() const { return m_AutoReleaseInterval; }
    void SetAutoReleaseInterval(float seconds) { m_AutoReleaseInterval = seconds; }
    int FileSystemMaxFileLength() const { return m_FileSystemMaxFileLength; }
    void SetFileSystemMaxFileLength(int files);
    int InitBufferLength() const { return m_InitBufferLength; }
    void SetInitBufferLength(int bytes);
    int64_t MaxImageBytes() const { return m_MaxImageBytes; }
    void SetMaxImageBytes(int64_t bytes);
    uint32_t MaxImageDimension() const { return m_MaxImageDimension; }
    void SetMaxImageDimension(uint32_t pixels) { m_MaxImageDimension = pixels; }

    // State (tests, diagnostics).
    const std::filesystem::path& FullPath() const { return m_FullPath; }
    const std::shared_ptr<Platform::Framework::FileSystem>& TextureFileSystem() const { return m_TextureFileSystem; }
    size_t BufferLength() const { return m_Buffer.size(); }
    size_t LiveCount() const { return m_LoadTextureObjectsLinkedList.size(); }
    const std::shared_ptr<Platform::Framework::ObjectPool<TextureItemObject>>& TexturePool() const
    {
        return m_TexturePool;
    }
    // Sets up now when the end of the first frame has not come yet (every operation does).
    void EnsureSetUp();

private:
    struct LiveRecord
    {
        std::shared_ptr<ISetTexture2dObject> Setter;
        std::shared_ptr<Platform::Engine::Texture> Texture;
        bool Spawned = false; // holds one spawn of the pooled texture
    };

    std::shared_ptr<Platform::Engine::Texture> spawnPooled(const std::string& key);
    void registerSpawned(const std::string& key, const std::shared_ptr<Platform::Engine::Texture>& texture,
                         TextureLoad load, std::shared_ptr<Platform::Framework::Asset> asset = nullptr);
    void apply(const std::shared_ptr<ISetTexture2dObject>& setter,
               const std::shared_ptr<Platform::Engine::Texture>& texture, bool spawned);
    // The texture of a stored file, or none (missing, damaged, not an image: logged).
    std::shared_ptr<Platform::Engine::Texture> readTexture(const std::string& name);
    std::shared_ptr<Platform::Engine::Texture> decode(const std::vector<uint8_t>& bytes, const std::string& name);
    void CheckBuffer(size_t length);
    // Opens the store when missing and grows it when full; false when there is none to write to.
    bool CheckFileSystem();
    bool growFileSystem();
    std::string settingName() const;
    void onWebRequestSuccess(const Platform::Framework::GameEventArgs& e);
    void onWebRequestFailure(const Platform::Framework::GameEventArgs& e);
    void sweep();
    void releaseSetter(const std::shared_ptr<ISetTexture2dObject>& setter);

    float m_CheckCanReleaseInterval = 30.0f; // unscaled seconds
    float m_AutoReleaseInterval = 60.0f;     // seconds
    int m_FileSystemMaxFileLength = 64;
    int m_InitBufferLength = 64 * 1024; // bytes
    int64_t m_MaxImageBytes = kDefaultMaxImageBytes;
    uint32_t m_MaxImageDimension = 8192; // pixels a side
    float m_CheckCanReleaseTime = 0.0f;
    std::list<LiveRecord> m_LoadTextureObjectsLinkedList;
    std::shared_ptr<Platform::Framework::ObjectPool<TextureItemObject>> m_TexturePool;
    std::shared_ptr<Platform::Framework::FileSystem> m_TextureFileSystem;
    std::filesystem::path m_FullPath;
    std::vector<uint8_t> m_Buffer;
    std::set<int> m_AllRemoveNetworkRequest;
    Platform::Framework::LoadAssetCallbacks m_LoadAssetCallbacks;
    bool m_Subscribed = false;
    bool m_SetUp = false;
};

} // namespace HotfixFramework::Runtime
