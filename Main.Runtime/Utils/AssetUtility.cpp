// The launcher's UI asset paths.
#include "Main.Runtime/Utils/AssetUtility.h"

namespace Main::Runtime {

// Builds asset paths by joining fixed folders, a name and an extension, without checking that the
// asset exists; RemoveAll derives the form's folder from its name.
std::string AssetUtility::RemoveAll(std::string text, const std::string& what)
{
    // An empty pattern is found at every position and erases nothing, so the loop would never end.
    if (what.empty()) {
        return text;
    }
    // The search resumes at the cut, so "FoFormrm" without "Form" leaves "Form".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.erase(at, what.size());
    }
    return text;
}

std::string AssetUtility::UI::GetUIFormAsset(const std::string& assetName)
{
    // "UILoginForm" gives the folder "UILogin" and the file "UILoginForm.prefab".
    return "Assets/Zarn/AssetsHotfix/UI/UIForms/" + RemoveAll(assetName, "Form") + "/" + assetName + ".prefab";
}

std::string AssetUtility::UI::GetSpritePath(const std::string& spriteName)
{
    return "Assets/UITemp/" + spriteName + ".png";
}

std::string AssetUtility::UI::GetSpriteCollectionPath(const std::string& collectionName)
{
    return "Assets/Zarn/Asset/UI/UIArt/AtlasCollection/" + collectionName + ".asset";
}

std::string AssetUtility::UI::GetTexturePath(const std::string& textureName)
{
    return "Assets/Zarn/Asset/UI/UIArt/Texture/" + textureName + ".png";
}

std::string AssetUtility::UI::GetRenderTexturePath(const std::string& textureName)
{
    return "Assets/Zarn/Asset/UI/UIArt/Texture/" + textureName + ".renderTexture";
}

} // namespace Main::Runtime
