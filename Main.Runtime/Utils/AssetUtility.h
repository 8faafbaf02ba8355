// The launcher's own asset path builders for UI assets, kept beside the game side's
// (HotfixFramework::Runtime::AssetUtility), which is the one the system uses.
#pragma once

#include <string>

namespace Main::Runtime {

class AssetUtility
{
public:
    class UI
    {
    public:
        // "Assets/Zarn/AssetsHotfix/UI/UIForms/{0}/{1}.prefab": {0} the name with every "Form"
        // removed, {1} the name.
        static std::string GetUIFormAsset(const std::string& assetName);
        static std::string GetSpritePath(const std::string& spriteName);
        static std::string GetSpriteCollectionPath(const std::string& collectionName);
        static std::string GetTexturePath(const std::string& textureName);
        static std::string GetRenderTexturePath(const std::string& textureName);
    };

    // `text` with every occurrence of `what` removed.
    static std::string RemoveAll(std::string text, const std::string& what);
};

} // namespace Main::Runtime
