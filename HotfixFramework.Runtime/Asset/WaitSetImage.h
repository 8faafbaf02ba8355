// WaitSetImage: one request to show a sprite of a sprite collection on an image widget. It may
// wait while its collection loads; it can be released once the widget is gone or shows something
// else than a sprite of its name.
#pragma once

#include "Platform/Core/RefObject.h"
#include "Platform/Engine/Render/Sprite.h"
#include "Platform/Framework/Pool/ReferencePool.h"
#include "Platform/UI/Image.h"

#include <memory>
#include <string>

namespace HotfixFramework::Runtime {

class ISetSpriteObject : public Platform::Framework::IReference, public Platform::Core::RefObject
{
public:
    virtual const std::string& SpritePath() const = 0;
    virtual const std::string& CollectionPath() const = 0;
    virtual void SetSprite(const std::shared_ptr<Platform::Engine::Sprite>& sprite) = 0;
    virtual bool IsCanRelease() = 0;
};

class WaitSetImage : public ISetSpriteObject
{
public:
    static std::shared_ptr<WaitSetImage> Create(const std::shared_ptr<Platform::UI::Image>& image,
                                                std::string collectionPath, std::string spritePath);

    const std::string& SpritePath() const override { return m_SpritePath; }
    const std::string& CollectionPath() const override { return m_CollectionPath; }
    const std::string& SpriteName() const { return m_SpriteName; }
    // Shows the sprite (none clears it) while the widget exists.
    void SetSprite(const std::shared_ptr<Platform::Engine::Sprite>& sprite) override;
    bool IsCanRelease() override;
    void Clear() override;

    // The file name of a sprite path without its extension: "UI/Icons/sword.png" and
    // "UI/old.set/sword" give "sword"; a path with neither "/" nor "." is its own name.
    static std::string GetSpriteName(const std::string& spritePath);

private:
    std::weak_ptr<Platform::UI::Image> m_Image;
    std::string m_SpritePath;
    std::string m_CollectionPath;
    std::string m_SpriteName;
};

} // namespace HotfixFramework::Runtime
