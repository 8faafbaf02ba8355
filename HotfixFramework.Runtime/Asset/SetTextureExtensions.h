// The entry points of the texture cache on a raw-image widget. The root namespace's operations
// use the callback and event forms; those of the Texture namespace run as tasks (with a fallback
// resource and a loading spinner). Each makes a SetRawImage for the widget and hands it to the
// cache component (GameEntry::TextureSet); without that component they do nothing.
#pragma once

#include "Platform/Engine/Render/Texture.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Image.h"

#include <functional>
#include <memory>
#include <string>

namespace HotfixFramework::Runtime {

class SetTextureExtensions
{
public:
    static void SetTextureByFileSystem(const std::shared_ptr<Platform::UI::RawImage>& rawImage,
                                       const std::string& fileName);
    static void SetTextureByFileSystemOrNetwork(const std::shared_ptr<Platform::UI::RawImage>& rawImage,
                                                const std::string& url, const std::string& saveName);
    // The web request's serial id, or 0 (shown at once from the pool, or not started).
    static int SetTextureByNetwork(const std::shared_ptr<Platform::UI::RawImage>& rawImage, const std::string& url,
                                   const std::string& saveName);
    static void RemoveNetworkTexture(const std::shared_ptr<Platform::UI::RawImage>& rawImage, int serialId);
    static void SetTexture(const std::shared_ptr<Platform::UI::RawImage>& rawImage, const std::string& resourcePath);
    // Base64 of the JPEG encoding for kind 0, of the PNG encoding for any other kind.
    static std::string TextureToBase64(const std::shared_ptr<Platform::Engine::Texture>& texture, int kind);
    // A readable copy of the texture (every texture here is readable: a plain copy of its pixels).
    static std::shared_ptr<Platform::Engine::Texture>
    DeCompress(const std::shared_ptr<Platform::Engine::Texture>& texture);
};

namespace Texture {

class SetTextureExtensions
{
public:
    // On error: the caller's action, then the fallback resource when one is named.
    static Platform::Tasks::Task<void>
    SetTextureByNetworkAsync(std::shared_ptr<Platform::UI::RawImage> rawImage, std::string url, std::string saveName,
                             std::string fallbackResource, std::function<void()> onLoad, std::function<void()> onError);
    static Platform::Tasks::Task<void> SetTextureByResourcesAsync(std::shared_ptr<Platform::UI::RawImage> rawImage,
                                                                  std::string resourcePath);
    // From the store when it holds the save name; else the loading resource at once, a spinner
    // from the asset instance pool over the widget, then the network with the fallback.
    static Platform::Tasks::Task<void> SetTextureWithLoading(std::shared_ptr<Platform::UI::RawImage> rawImage,
                                                             std::string url, std::string saveName,
                                                             std::string loadingResource, std::string fallbackResource);

    static constexpr const char* kLoadingAssetPath =
        "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIPrefabs/UIAvatarLoading.prefab";
};

} // namespace Texture

} // namespace HotfixFramework::Runtime
