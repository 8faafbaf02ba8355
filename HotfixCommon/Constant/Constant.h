// The fixed vocabulary beside the form registry: the procedures with their asset groups, the
// settings-store keys, the sound group names and the asset load priorities.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace HotfixCommon {

struct Constant
{
    struct ProcedureInfo
    {
        ProcedureInfo(std::string procedureName, bool isCheckAsset, bool isJumpScene, std::string groupName,
                      std::string sceneName)
            : ProcedureName(std::move(procedureName)), IsCheckAsset(isCheckAsset), IsJumpScene(isJumpScene),
              GroupName(std::move(groupName)), SceneName(std::move(sceneName))
        {
        }

        const std::string ProcedureName;
        // True: the launcher checks and updates the procedure's resource group first.
        const bool IsCheckAsset;
        // True: the procedure is reached through a scene change (SceneName).
        const bool IsJumpScene;
        const std::string GroupName;
        const std::string SceneName;
    };

    struct Procedure
    {
        static constexpr const char* ProcedureMainMenu = "HotfixBusiness.Procedure.ProcedureMainMenu";
        static constexpr const char* ProcedureResetMain = "HotfixBusiness.Procedure.ProcedureResetMain";
        static constexpr const char* ProcedureCheckAssets = "HotfixBusiness.Procedure.ProcedureCheckAssets";
        static constexpr const char* ProcedureNewGame = "HotfixGamePlay.Procedure.ProcedureNewGame";
        static constexpr const char* ProcedureLoadGame = "HotfixGamePlay.Procedure.ProcedureLoadGame";

        // Procedure type name to its entry (the reset procedure has none).
        static const std::map<std::string, ProcedureInfo, std::less<>>& ProcedureInfos();

        // Each gives false or "" for a name outside the table.
        static bool IsJumpScene(std::string_view procedureName);
        static bool IsCheckAsset(std::string_view procedureName);
        static std::string FindAssetGroup(std::string_view procedureName);
        static std::string FindSceneName(std::string_view procedureName);

        // An entry that takes the place of the table's entry of that name, or adds one; none
        // removes the replacement. The shipped table switches no check or scene change on; tests
        // and tools use this to run those roads.
        static void SetInfoOverride(const std::string& procedureName, std::optional<ProcedureInfo> info);
    };

    // Keys of the settings store; {0} is a sound group name.
    struct Setting
    {
        static constexpr const char* SoundGroupMuted = "Setting.{0}Muted";
        static constexpr const char* SoundGroupVolume = "Setting.{0}Volume";
        // 1, 2, 3 select the effect suffixes "_l", "_m", "_h" (default 2).
        static constexpr const char* EffectQualityLevel = "Setting.EffectQualityLevel";
        static constexpr const char* Language = "Setting.Language";
        static constexpr const char* QualityLevel = "Setting.QualityLevel";
        static constexpr const char* MusicMuted = "Setting.MusicMuted";
        static constexpr const char* MusicVolume = "Setting.MusicVolume";
        static constexpr const char* SoundMuted = "Setting.SoundMuted";
        static constexpr const char* SoundVolume = "Setting.SoundVolume";
        static constexpr const char* UISoundMuted = "Setting.UISoundMuted";
        static constexpr const char* UISoundVolume = "Setting.UISoundVolume";
        static constexpr const char* FreeJoystic = "Setting.FreeJoystic";
        static constexpr const char* SceneEffect = "Setting.SceneEffect";
        static constexpr const char* Shadow = "Setting.Shadow";
        static constexpr const char* CameraEffect = "Setting.CameraEffect";
        static constexpr const char* OutLine = "Setting.OutLine";
        static constexpr const char* Plant = "Setting.Plant";
        static constexpr const char* RoleCount = "Setting.RoleCount";
    };

    struct SoundGroup
    {
        static constexpr const char* Music = "Music";
        static constexpr const char* Sound = "Sound";
        static constexpr const char* Vibrate = "Vibrate";
    };

    // Entity group names.
    struct EntityGroup
    {
        static constexpr const char* Effect = "Effect";
        static constexpr const char* Elf = "Elf";
        static constexpr const char* Npc = "Npc";
        static constexpr const char* Landmark = "Landmark";
        static constexpr const char* Character = "Character";
        static constexpr const char* Ball = "Ball";
    };

    // Engine layer names (the class name is spelled so).
    struct Leyer
    {
        static constexpr const char* DefaultLayerName = "Default";
        static constexpr const char* UILayerName = "UI";
        static constexpr const char* IgnoreAirWallLayerName = "IgnoreAirWall";
        static constexpr const char* PlayerLayerName = "Player";
        static constexpr const char* MonsterLayerName = "Monster";
        static constexpr const char* Monster2LayerName = "Monster2";
        static constexpr const char* NoShadowMonsterName = "NoShadowMonster";
        static constexpr const char* NpcLayerName = "Npc";
        static constexpr const char* NodeLockAllLayerName = "NodeLockAll";
        static constexpr const char* NodeLockPlayerLayerName = "NodeLockPlayer";
        static constexpr const char* NodeLockPlayerLayerName2 = "NodeLockPlayer2";
        static constexpr const char* NodeLockMonsterLayerName = "NodeLockMonster";
        static constexpr const char* SceneUnit = "SceneUnit";
        static constexpr const char* Trigger = "Trigger";
        static constexpr const char* Bullet = "Bullet";
        static constexpr const char* Wall = "Wall";
        static constexpr const char* Ground = "Ground";
        static constexpr const char* CameraEffect = "CameraEffect";

        // The mask with bit (id AND 31) set for each layer id; an unknown layer (-1) sets bit 31.
        static int32_t GetLayerBits(const std::vector<int32_t>& layers)
        {
            uint32_t bits = 0;
            for (int32_t layer : layers) {
                bits |= 1u << (static_cast<uint32_t>(layer) & 31u);
            }
            return static_cast<int32_t>(bits);
        }
    };

    // Asset load priorities (higher loads first).
    struct AssetPriority
    {
        static constexpr int SceneAsset = 0;
        static constexpr int ConfigAsset = 100;
        static constexpr int UIFormAsset = 50;
        static constexpr int RolePlayerAsset = 90;
        static constexpr int TextureAsset = 50;
        static constexpr int SoundAsset = 30;
        static constexpr int UISoundAsset = 30;
        static constexpr int MusicAsset = 20;
        static constexpr int HUDAsset = 35;
        static constexpr int SceneUnit = 80;
        static constexpr int Weapon = 85;
        static constexpr int Material = 95;
        static constexpr int EffectAsset = 50;
    };
};

// Sound ids of the menu and game music; nothing plays a sound by them.
enum class SoundId
{
    None = 0,
    MenuBGM = 10001,
    GameBGM = 10101,
};

} // namespace HotfixCommon
