// The game side's asset paths.
#include "HotfixFramework.Runtime/Utils/AssetUtility.h"

#include "HotfixCommon/Constant/Constant.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Utils/AssetUtility.h"
#include "Platform/Framework/Component/BaseComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/Scene/SceneComponent.h"

#include <fmt/format.h>

namespace HotfixFramework::Runtime {

namespace {

// Builds asset paths from names and answers a few questions that need the running components. Most
// of the functions only join strings and do not check that the asset exists. The effect functions
// do look: they try a prefab for the stored quality level first and fall back to the plain one.
// The procedure check works on resource groups instead of paths, and the scene extension passes a
// built path on to the scene component.
const std::string kEffectRoot = "Assets/Asset/Prefabs/EffectPrefab/";

std::string formPath(const std::string& module, const std::string& folder, const std::string& name)
{
    return fmt::format("Assets/Zarn/AssetsHotfix/{0}/UI/UIForms/{1}/{2}.prefab", module, folder, name);
}

} // namespace

// Any result but NotExist counts as present. Without a resource component the answer is false,
// which sends the effect functions to their plain prefab.
bool AssetUtility::HasAsset(const std::string& assetName)
{
    auto resources = GameEntry::Resource();
    return resources && resources->Manager().HasAsset(assetName) != Platform::Framework::HasAssetResult::NotExist;
}

// Gives the suffix that goes between an effect's name and its extension. The default level stands
// in when the setting component or its store is null. A level outside 1 to 3 gives no suffix, so
// the effect functions then test the plain name itself.
std::string AssetUtility::EffectQualityLevelName()
{
    int level = kDefaultEffectQuality;
    if (auto setting = GameEntry::Setting(); setting && setting->Settings()) {
        level = setting->Settings()->GetInt(kEffectQualitySetting, kDefaultEffectQuality);
    }
    switch (level) {
    case 1:
        return "_l";
    case 2:
        return "_m";
    case 3:
        return "_h";
    default:
        return {};
    }
}

// --- UI ---

std::string AssetUtility::UI::GetUIFormAsset(const UIFormInfo& info)
{
    // The folder is the asset name without "Form": UIMainMenuForm lies in the folder UIMainMenu,
    // under its full name.
    return formPath(info.ModuleName, Main::Runtime::AssetUtility::RemoveAll(info.AssetName, "Form"), info.AssetName);
}

std::string AssetUtility::UI::GetUISubFormAsset(const UIFormInfo& info)
{
    // The part before the first underscore names the folder, so UIBag_Info is looked for in UIBag.
    // A name without an underscore is logged and gives an empty path, which the caller has to
    // expect.
    const auto underscore = info.AssetName.find('_');
    if (underscore == std::string::npos) {
        Main::Runtime::Logger::Error(kSubFormNameError, false);
        return {};
    }
    return formPath(info.ModuleName, info.AssetName.substr(0, underscore), info.AssetName);
}

std::string AssetUtility::UI::GetUIComSubFormAsset(const UIFormInfo& info)
{
    // Common sub-forms share one folder in their module, so their names need no underscore.
    return formPath(info.ModuleName, "UISub", info.AssetName);
}

std::string AssetUtility::UI::GetSpritePath(const std::string& groupName, const std::string& spriteName)
{
    // Nothing is put between the root and the group name, so a separator there has to come from
    // the root itself. The other paths built on kHotfixRoot follow the same pattern.
    return kHotfixRoot + groupName + "/UI/UIArt/UISprites/" + spriteName + ".png";
}

std::string AssetUtility::UI::GetSpriteCollectionPath(const std::string& groupName, const std::string& collectionName)
{
    return kHotfixRoot + groupName + "/UI/UIArt/AtlasCollection/" + collectionName + ".asset";
}

std::string AssetUtility::UI::GetTexturePath(const std::string& groupName, const std::string& textureName)
{
    return kHotfixRoot + groupName + "/UI/UIArt/Texture/" + textureName + ".png";
}

// Takes no group, unlike GetTexturePath: render textures are looked for in one folder shared by
// all modules.
std::string AssetUtility::UI::GetRenderTexturePath(const std::string& textureName)
{
    return "Assets/Zarn/AssetsHotfix/UI/UIArt/Texture/" + textureName + ".renderTexture";
}

std::string AssetUtility::UI::GetUIDamagePrefabPath(const std::string& name)
{
    return "Assets/Zarn/AssetsHotfix/UI/UIPrefab/UIUnit/DamagePrefab/" + name + ".prefab";
}

std::string AssetUtility::UI::GetUITopUnitPrefabPath(const std::string& name)
{
    return "Assets/Zarn/AssetsHotfix/UI/UIPrefab/UIUnit/UIFightUnit/" + name + ".prefab";
}

std::string AssetUtility::UI::GetHPChangePrefabPath()
{
    return "Assets/Zarn/AssetsHotfix/UI/UIPrefab/UIUnit/HPChange.prefab";
}

std::string AssetUtility::UI::GetPlayerHudPath()
{
    return "Assets/Zarn/AssetsHotfix/UI/UIPrefab/UIHUD/UIPlayerHUDPanel.prefab";
}

std::string AssetUtility::UI::GetMonsterHudPath()
{
    return "Assets/Zarn/AssetsHotfix/UI/UIPrefab/UIHUD/UIMonsterHUD.prefab";
}

std::string AssetUtility::UI::GetNpcHudPath()
{
    return "Assets/Zarn/AssetsHotfix/UI/UIPrefab/UIHUD/UINpcHUDPanel.prefab";
}

std::string AssetUtility::UI::GetHeadIcon(const std::string& iconName)
{
    return "Assets/Zarn/AssetsHotfix/UI/IconNew/" + iconName + ".png";
}

// Weapon and head icons come from the same folder, so the same name gives the same picture in both
// functions.
std::string AssetUtility::UI::GetWeaponIcon(const std::string& iconName)
{
    return "Assets/Zarn/AssetsHotfix/UI/IconNew/" + iconName + ".png";
}

std::string AssetUtility::UI::GetDefaultIcon()
{
    return "Assets/Zarn/AssetsHotfix/UI/IconNew/Icon_Empty.png";
}

// --- sounds, entities, characters, weapons ---

std::string AssetUtility::Sound::GetMusicAsset(const std::string& groupName, const std::string& assetName)
{
    // No extension is added, so the asset name has to bring its own. Music, sounds and UI sounds
    // all resolve to the same folder of the group.
    return kHotfixRoot + groupName + "/Sounds/" + assetName;
}

std::string AssetUtility::Sound::GetSoundAsset(const std::string& groupName, const std::string& assetName)
{
    return kHotfixRoot + groupName + "/Sounds/" + assetName;
}

std::string AssetUtility::Sound::GetUISoundAsset(const std::string& groupName, const std::string& assetName)
{
    return kHotfixRoot + groupName + "/Sounds/" + assetName;
}

std::string AssetUtility::Entity::GetEntityAsset(const std::string& groupName, const std::string& entityModelName)
{
    return kHotfixRoot + groupName + "/EntityPrefabs/" + entityModelName + ".prefab";
}

// Bound to one module's prefab folder, where GetEntityAsset takes the group from its caller.
std::string AssetUtility::Entity::GetUIEntityAsset(const std::string& modelName)
{
    return fmt::format("Assets/Zarn/AssetsHotfix/BrovikHotfix/Prefabs/{0}.prefab", modelName);
}

std::string AssetUtility::Entity::GetCharacterMatPath(const std::string& entityMatName)
{
    return fmt::format("Assets/Asset/CharacterResources/{0}.mat", entityMatName);
}

// Gives the same path as the function of this name in Entity, so a change of folder has to be made
// in both.
std::string AssetUtility::Character::GetCharacterMatPath(const std::string& matName)
{
    return fmt::format("Assets/Asset/CharacterResources/{0}.mat", matName);
}

std::string AssetUtility::Character::GetCharacterPath(const std::string& characterModelName)
{
    return fmt::format("Assets/Asset/Prefabs/CharacterPrefab/{0}.prefab", characterModelName);
}

std::string AssetUtility::Weapon::GetWeaponAsset(const std::string& assetName)
{
    return fmt::format("Assets/Asset/Prefabs/WeaponPrefab/{0}.prefab", assetName);
}

// Uses the effect prefab folder but, unlike GetEffectPrefabPath, tries no quality suffix.
std::string AssetUtility::Weapon::GetBullletAsset(const std::string& assetName)
{
    return fmt::format("Assets/Asset/Prefabs/EffectPrefab/{0}.prefab", assetName);
}

// --- effects ---

std::string AssetUtility::Effect::GetEffectPrefabPath(const std::string& effectName)
{
    // At level 3 the name Fire is tried as Fire_h.prefab and falls back to Fire.prefab. The
    // fallback is returned without a check, so the result can name an asset that does not exist.
    const std::string candidate = kEffectRoot + effectName + EffectQualityLevelName() + ".prefab";
    if (HasAsset(candidate)) {
        return candidate;
    }
    return kEffectRoot + effectName + ".prefab";
}

std::string AssetUtility::Effect::GetBeHitEffectPrefabPath(const std::string& effectName, bool crit)
{
    // A named effect takes precedence, and crit then plays no part; it only chooses between the
    // two common effects.
    if (!effectName.empty()) {
        return GetEffectPrefabPath(effectName);
    }
    // Kept without its extension so that the quality suffix can go in before it.
    const std::string base =
        kEffectRoot + (crit ? "CommonEffect/Effect_Common_Crit" : "CommonEffect/Effect_Common_Hit");
    const std::string candidate = base + EffectQualityLevelName() + ".prefab";
    if (HasAsset(candidate)) {
        return candidate;
    }
    return base + ".prefab";
}

// --- scenes ---

std::string AssetUtility::Scene::GetSceneAsset(const std::string& groupName, const std::string& sceneName)
{
    return fmt::format("Assets/Zarn/AssetsHotfix/{0}/Scenes/{1}", groupName, sceneName) + kSceneExtension;
}

std::string AssetUtility::Scene::GetTempSceneAsset(const std::string& sceneName)
{
    return std::string("Assets/Zarn/") + kArtPackFolder + "/Scenes/" + sceneName + kSceneExtension;
}

std::string AssetUtility::Scene::GetSceneUnitAsset(const std::string& assetName)
{
    // The path starts right at the prefab root, so any subfolder has to be part of the asset name.
    return fmt::format("Assets/Asset/Prefabs/{0}.prefab", assetName);
}

// --- procedures ---

bool AssetUtility::Procedure::isNeedUpdate(const std::string& procedureName)
{
    // Each early return answers false because there is nothing to fetch or no way to tell: editor
    // resource mode, a procedure without an asset group, or no resource component. Only a known
    // group that is not ready yet gives true.
    if (auto base = Main::Runtime::GameEntryMain::Base(); base && base->EditorResourceMode()) {
        return false;
    }
    const std::string group = HotfixCommon::Constant::Procedure::FindAssetGroup(procedureName);
    if (group.empty()) {
        return false;
    }
    auto resources = Main::Runtime::GameEntryMain::Resource();
    if (!resources) {
        return false;
    }
    // The launcher's assembly check of a ready group comes with the script assembly update; a
    // ready group has nothing to fetch until then.
    return !resources->Manager().IsResourceGroupReady(group);
}

// Expects a bare scene name. GetTempSceneAsset adds the folder and the extension, so a full path
// passed in would get both twice.
void SceneComponentExtension::LoadSceneEx(Platform::Framework::SceneComponent& scene, const std::string& sceneName,
                                          int /*priority*/, Platform::Core::Object userData)
{
    scene.LoadScene(AssetUtility::Scene::GetTempSceneAsset(sceneName), std::move(userData));
}

} // namespace HotfixFramework::Runtime
