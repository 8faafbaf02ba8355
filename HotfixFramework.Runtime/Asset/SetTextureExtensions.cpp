// Raw-image entry points of the texture cache.
#include "HotfixFramework.Runtime/Asset/SetTextureExtensions.h"

#include "HotfixFramework.Runtime/Asset/AssetObjectComponent.h"
#include "HotfixFramework.Runtime/Asset/SetRawImage.h"
#include "HotfixFramework.Runtime/Asset/TextureSetComponent.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"

namespace HotfixFramework::Runtime {

namespace {

// Turns a widget plus a file name, URL or resource path into a SetRawImage and passes it to the
// texture cache component, either as a plain call or as a task. The component is looked up before
// a setter is created, so without it no setter enters a widget's list. The spinner variant ties
// its callbacks together through one shared state object, because the spinner and the picture can
// finish in either order. Base64 export stands apart: it clones the texture, encodes the clone and
// passes the bytes to the helper below.
std::string base64(const std::vector<uint8_t>& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters for every three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Bytes 77, 97, 110 join to 0x4D616E, whose six-bit groups 19, 22, 5, 46 give TWFu.
        uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // One or two bytes are left, and the missing ones count as zero bits: 77 alone gives TQ==, 77
    // and 97 give TWE=.
    if (i < bytes.size()) {
        uint32_t v = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) {
            v |= uint32_t(bytes[i + 1]) << 8;
        }
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

} // namespace

void SetTextureExtensions::SetTextureByFileSystem(const std::shared_ptr<Platform::UI::RawImage>& rawImage,
                                                  const std::string& fileName)
{
    if (auto component = GameEntry::TextureSet()) {
        component->SetTextureByFileSystem(SetRawImage::Create(rawImage, fileName));
    }
}

void SetTextureExtensions::SetTextureByFileSystemOrNetwork(const std::shared_ptr<Platform::UI::RawImage>& rawImage,
                                                           const std::string& url, const std::string& saveName)
{
    auto component = GameEntry::TextureSet();
    if (!component) {
        return;
    }
    // The setter's key follows the source: the save name for the store, the URL for the network.
    if (component->HasFile(saveName)) {
        component->SetTextureByFileSystem(SetRawImage::Create(rawImage, saveName));
    } else {
        component->SetTextureByNetwork(SetRawImage::Create(rawImage, url), saveName);
    }
}

int SetTextureExtensions::SetTextureByNetwork(const std::shared_ptr<Platform::UI::RawImage>& rawImage,
                                              const std::string& url, const std::string& saveName)
{
    auto component = GameEntry::TextureSet();
    return component ? component->SetTextureByNetwork(SetRawImage::Create(rawImage, url), saveName) : 0;
}

// The request is picked by serial id alone; the widget plays no part.
void SetTextureExtensions::RemoveNetworkTexture(const std::shared_ptr<Platform::UI::RawImage>&, int serialId)
{
    if (auto component = GameEntry::TextureSet()) {
        component->RemoveWebRequest(serialId);
    }
}

void SetTextureExtensions::SetTexture(const std::shared_ptr<Platform::UI::RawImage>& rawImage,
                                      const std::string& resourcePath)
{
    if (auto component = GameEntry::TextureSet()) {
        component->SetTextureByResources(SetRawImage::Create(rawImage, resourcePath));
    }
}

std::string SetTextureExtensions::TextureToBase64(const std::shared_ptr<Platform::Engine::Texture>& texture, int kind)
{
    if (!texture) {
        return {};
    }
    auto readable = DeCompress(texture);
    return base64(kind == 0 ? readable->EncodeJpeg() : readable->EncodePng());
}

std::shared_ptr<Platform::Engine::Texture>
SetTextureExtensions::DeCompress(const std::shared_ptr<Platform::Engine::Texture>& texture)
{
    return texture ? texture->Clone() : nullptr;
}

namespace Texture {

Platform::Tasks::Task<void>
SetTextureExtensions::SetTextureByNetworkAsync(std::shared_ptr<Platform::UI::RawImage> rawImage, std::string url,
                                               std::string saveName, std::string fallbackResource,
                                               std::function<void()> onLoad, std::function<void()> onError)
{
    auto component = GameEntry::TextureSet();
    if (!component) {
        co_return;
    }
    // Copies its captures, since it can run after this call's arguments are gone. The fallback
    // gets a setter of its own, listed after the failed one, and is not awaited because this is a
    // plain callback.
    auto fallback = [rawImage, fallbackResource, onError]() {
        if (onError) {
            onError();
        }
        if (!fallbackResource.empty()) {
            SetTextureByResourcesAsync(rawImage, fallbackResource).Forget();
        }
    };
    co_await component->SetTextureByNetworkAsync(SetRawImage::Create(rawImage, url), saveName, fallback, onLoad);
}

Platform::Tasks::Task<void>
SetTextureExtensions::SetTextureByResourcesAsync(std::shared_ptr<Platform::UI::RawImage> rawImage,
                                                 std::string resourcePath)
{
    auto component = GameEntry::TextureSet();
    if (!component) {
        co_return;
    }
    co_await component->SetTextureByResourcesAsync(SetRawImage::Create(rawImage, resourcePath));
}

namespace {

// What the loading spinner of one request needs across frames.
struct SpinnerState
{
    // Stays 0 when there is no asset component, which tells the end action that there is nothing
    // to recycle.
    int SerialId = 0;
    // Set once the request has ended, so that a spinner arriving later is given back instead of
    // shown.
    bool Canceled = false;
};

} // namespace

Platform::Tasks::Task<void>
SetTextureExtensions::SetTextureWithLoading(std::shared_ptr<Platform::UI::RawImage> rawImage, std::string url,
                                            std::string saveName, std::string loadingResource,
                                            std::string fallbackResource)
{
    auto component = GameEntry::TextureSet();
    if (!component) {
        co_return;
    }
    if (component->HasFile(saveName)) {
        component->SetTextureByFileSystem(SetRawImage::Create(rawImage, saveName));
        co_return;
    }
    if (!loadingResource.empty()) {
        // Requested ahead of the network setter so that it is listed earlier: the network picture
        // then interrupts it, and a late loading picture cannot cover the real one. In the reverse
        // order the loading picture would interrupt the network setter.
        SetTextureByResourcesAsync(rawImage, loadingResource).Forget();
    }
    auto state = std::make_shared<SpinnerState>();
    auto assets = GameEntry::AssetObject();
    if (assets) {
        // Weak references, so a pending spinner load keeps neither the widget nor the asset
        // component alive.
        std::weak_ptr<Platform::UI::RawImage> weakImage = rawImage;
        std::weak_ptr<AssetObjectComponent> weakAssets = assets;
        state->SerialId = AssetObjectComponentExtension::LoadGameObject(
            *assets, kLoadingAssetPath, "UIAvatarLoading",
            [state, weakImage, weakAssets](bool ok, const std::shared_ptr<Platform::Core::RefObject>& instance,
                                           int serialId) {
                if (!ok) {
                    return;
                }
                if (state->Canceled) {
                    if (auto a = weakAssets.lock()) {
                        a->RecycleAsset(serialId);
                    }
                    return;
                }
                auto spinner = std::dynamic_pointer_cast<Platform::Engine::GameObject>(instance);
                auto image = weakImage.lock();
                if (spinner && image && Platform::Engine::IsAlive(image)) {
                    spinner->SetParent(image->gameObject(), false);
                    spinner->transform()->SetPosition(image->transform()->position());
                    // Activated last, after the spinner has its parent and position.
                    spinner->SetActive(true);
                }
            });
    }
    std::weak_ptr<AssetObjectComponent> weakAssets = assets;
    // Ends the spinner on success, on error and on interruption. It can run more than once for a
    // request: after a success the setter still holds it as its interruption action, and a later
    // setter's texture runs it again unless Clear has dropped it.
    auto end = [state, weakAssets]() {
        if (state->SerialId > 0) {
            if (auto a = weakAssets.lock()) {
                a->RecycleAsset(state->SerialId);
            }
        }
        state->Canceled = true;
    };
    auto onError = [end, rawImage, fallbackResource]() {
        // The spinner goes first, whether or not a fallback resource is named.
        end();
        if (!fallbackResource.empty()) {
            SetTextureByResourcesAsync(rawImage, fallbackResource).Forget();
        }
    };
    co_await component->SetTextureByNetworkAsync(SetRawImage::Create(rawImage, url, end), saveName, onError, end);
}

} // namespace Texture

} // namespace HotfixFramework::Runtime
