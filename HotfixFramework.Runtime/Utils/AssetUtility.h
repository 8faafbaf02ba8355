// Every asset path of the game side, built from a resource group's folder and an asset name so
// that no caller spells a path. Hot-update assets sit under "Assets/Zarn/AssetsHotfix/"; a file
// of the installation follows from the path by the one rule of the resource manager (drop the
// prefix, add ".json" to templates).
#pragma once

#include "HotfixCommon/Constant/ConstantUI.h"
#include "Platform/Core/Object.h"

#include <string>

namespace Platform::Framework {
class SceneComponent;
}

namespace HotfixFramework::Runtime {

class AssetUtility
{
public:
    static constexpr const char* kHotfixRoot = "Assets/Zarn/AssetsHotfix/";
    static constexpr const char* kPackedRoot = "Assets/Zarn/AssetsPacked/";
    static constexpr const char* kEffectQualitySetting = "Setting.EffectQualityLevel";
    static constexpr int kDefaultEffectQuality = 2;
    // The folder beside "AssetsHotfix" that holds the art pack's scenes.
    static constexpr const char* kArtPackFolder = "AssetsArt";
    static constexpr const char* kSceneExtension = ".unity";

    // "_l", "_m" or "_h" for the stored effect quality 1, 2 or 3 (2 when none is stored); empty
    // for any other value.
    static std::string EffectQualityLevelName();
    static std::string CharacterSceneMatQualityLevelName() { return {}; }

    class UI
    {
    public:
        using UIFormInfo = HotfixCommon::ConstantUI::UIFormInfo;
        static constexpr const char* kSubFormNameError = "UISubForm prefab wrong name.It should be [UIxxx_xxxSubForm]";

        // "Assets/Zarn/AssetsHotfix/{module}/UI/UIForms/{name without "Form"}/{name}.prefab".
        static std::string GetUIFormAsset(const UIFormInfo& info);
        // The folder is the part of the name before its first "_"; a name without one gives the
        // empty path (and an unprinted error entry).
        static std::string GetUISubFormAsset(const UIFormInfo& info);
        // "Assets/Zarn/AssetsHotfix/{module}/UI/UIForms/UISub/{name}.prefab".
        static std::string GetUIComSubFormAsset(const UIFormInfo& info);
        static std::string GetSpritePath(const std::string& groupName, const std::string& spriteName);
        static std::string GetSpriteCollectionPath(const std::string& groupName, const std::string& collectionName);
        static std::string GetTexturePath(const std::string& groupName, const std::string& textureName);
        static std::string GetRenderTexturePath(const std::string& textureName);
        static std::string GetUIDamagePrefabPath(const std::string& name);
        static std::string GetUITopUnitPrefabPath(const std::string& name);
        static std::string GetHPChangePrefabPath();
        static std::string GetPlayerHudPath();
        static std::string GetMonsterHudPath();
        static std::string GetNpcHudPath();
        static std::string GetHeadIcon(const std::string& iconName);
        static std::string GetWeaponIcon(const std::string& iconName);
        static std::string GetDefaultIcon();
    };

    class Sound
    {
    public:
        // "Assets/Zarn/AssetsHotfix/{group}/Sounds/{name}" (the name carries its extension).
        static std::string GetMusicAsset(const std::string& groupName, const std::string& assetName);
        static std::string GetSoundAsset(const std::string& groupName, const std::string& assetName);
        static std::string GetUISoundAsset(const std::string& groupName, const std::string& assetName);
    };

    class Entity
    {
    public:
        static std::string GetEntityAsset(const std::string& groupName, const std::string& entityModelName);
        static std::string GetUIEntityAsset(const std::string& modelName);
        static std::string GetCharacterMatPath(const std::string& entityMatName);
    };

    class Character
    {
    public:
        static std::string GetCharacterMatPath(const std::string& matName);
        static std::string GetCharacterPath(const std::string& characterModelName);
    };

    class Weapon
    {
    public:
        static std::string GetWeaponAsset(const std::string& assetName);
        static std::string GetBullletAsset(const std::string& assetName);
    };

    class Effect
    {
    public:
        // The quality variant "{name}{suffix}" when the resources have it, else "{name}".
        static std::string GetEffectPrefabPath(const std::string& effectName);
        // An empty name: the common hit or crit effect, by quality when available.
        static std::string GetBeHitEffectPrefabPath(const std::string& effectName, bool crit);
    };

    class Scene
    {
    public:
        static std::string GetSceneAsset(const std::string& groupName, const std::string& sceneName);
        static std::string GetTempSceneAsset(const std::string& sceneName);
        static std::string GetSceneUnitAsset(const std::string& assetName);
    };

    class Procedure
    {
    public:
        // Whether entering the procedure needs its resource group updated first: never in the
        // editor's resource mode or for a procedure without a group; always while the group is
        // not ready.
        static bool isNeedUpdate(const std::string& procedureName);
    };

    // Whether the resource manager has an asset at the path.
    static bool HasAsset(const std::string& assetName);
};

// Scene loading by the art pack's scene name.
class SceneComponentExtension
{
public:
    // Loads GetTempSceneAsset(sceneName). The framework's scene component has no load priority;
    // `priority` is accepted for the callers' sake.
    static void LoadSceneEx(Platform::Framework::SceneComponent& scene, const std::string& sceneName, int priority,
                            Platform::Core::Object userData = {});
};

} // namespace HotfixFramework::Runtime
