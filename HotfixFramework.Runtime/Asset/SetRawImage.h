// SetRawImage: one request to show a texture on a raw-image widget. Setters are reference-pooled
// and listed per widget in order of creation; when a later request's texture is shown, the
// earlier setters of the widget are interrupted (they forget the widget and run their
// interruption action once), so a slow early answer never replaces a newer picture.
#pragma once

#include "Platform/Core/RefObject.h"
#include "Platform/Engine/Render/Texture.h"
#include "Platform/Framework/Pool/ReferencePool.h"
#include "Platform/UI/Image.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace HotfixFramework::Runtime {

// The interface of a texture setter: the request's key (a resource path, a URL or a file-system
// name), showing the texture, and whether the setter may go back to the pool.
class ISetTexture2dObject : public Platform::Framework::IReference, public Platform::Core::RefObject
{
public:
    virtual const std::string& Texture2dFilePath() const = 0;
    virtual void SetTexture(const std::shared_ptr<Platform::Engine::Texture>& texture) = 0;
    virtual bool IsCanRelease() = 0;
};

class SetRawImage : public ISetTexture2dObject
{
public:
    static std::shared_ptr<SetRawImage> Create(const std::shared_ptr<Platform::UI::RawImage>& rawImage,
                                               std::string filePath, std::function<void()> onLoadInterrupted = {});

    const std::string& Texture2dFilePath() const override { return m_FilePath; }
    void SetTexture(const std::shared_ptr<Platform::Engine::Texture>& texture) override;
    // The widget is gone, shows no texture, or shows another one than this setter's.
    bool IsCanRelease() override;
    void Clear() override;

    std::shared_ptr<Platform::UI::RawImage> RawImage() const { return m_RawImage.lock(); }
    const std::shared_ptr<Platform::Engine::Texture>& Texture2D() const { return m_Texture2D; }

    // Some setter of the widget still has its widget and no texture yet.
    static bool IsLoading(int64_t widgetId);
    // The id a widget is listed under (its object's instance id); 0 for none.
    static int64_t WidgetId(const Platform::UI::RawImage* rawImage);
    // Setters listed for the widget (tests, diagnostics).
    static size_t SetterCount(int64_t widgetId);

private:
    void leaveList();

    std::weak_ptr<Platform::UI::RawImage> m_RawImage;
    int64_t m_WidgetId = 0;
    std::shared_ptr<Platform::Engine::Texture> m_Texture2D;
    std::string m_FilePath;
    std::function<void()> m_OnLoadInterrupted;

    // Widget id -> its setters in order of creation. Lists stay; setters leave them.
    static std::map<int64_t, std::vector<std::shared_ptr<SetRawImage>>>& setImageMap();
};

} // namespace HotfixFramework::Runtime
