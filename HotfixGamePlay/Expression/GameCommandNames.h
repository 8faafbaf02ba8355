// Every command name of the game, grouped by subsystem, in registration order within a group. The
// registry test walks the registry against it, and the content check accepts a command in a table's
// expression only when it is one of these (a name the registry does not hold yet yields nothing
// until its command is built, like any unregistered name).
#pragma once

#include <string>
#include <vector>

namespace HotfixGamePlay::Expression {

inline const std::vector<std::string>& GameCommandNames()
{
    static const std::vector<std::string> names = {
        // Month end
        "NextMonth",
        // World scene
        "InteractToGate",
        "InteractToNPC",
        "StopInteractToNPC",
        // Publisher services
        "DoGiftCode",
        // Command base
        "DelaySeconds",
        // Item commands
        "ReceiveItem",
        "ReceiveRandomItem",
        "LostItem",
        "CountItem",
        "PurchaseItem",
        "OpenKnapsack",
        "SellItem",
        "ItemUsage",
        "HasAnyItem",
        "ExchangeItem",
        // Equipment and property effect commands
        "EquipBaseAtk",
        "EquipBaseArmor",
        "EquipArmorIgnore",
        "EquipCriticalBonus",
        "EquipCriticalChance",
        "EquipHitChance",
        "EquipMissChance",
        "EquipProp",
        "EquipEffect",
        "ChangePropertyEffect",
        "RecoveryPropertyEffect",
        "RevokePropertyEffect",
        "LearnSkillEffect",
        "ObtainLifeAsset",
        "LostLifeAsset",
        // Forging
        "ForgeBaseAtk",
        "ForgeEquip",
        "ForgeProp",
        "ForgeEffect",
        "MakeWeapon",
        "MakeMedicine",
        "MakeFood",
        "DoForge",
        "OpenForgeEquipMenu",
        "OpenForgeMedicineMenu",
        // Breaking down items
        "BreakItem",
        "BreakItemSelector",
        // Exploration
        "ExploreNearby",
        "CompleteExplore",
        "DoExplore",
        "RefreshExplore",
        // Battle effect commands
        "RPGBattle.NormalAttack",
        "ConsoleNormalATK",
        "ConsoleSwordATK",
        "ConsoleAxATK",
        "ConsoleBowATK",
        "ConsoleKnifeATK",
        "ConsoleSpearATK",
        "ConsolePoisonATK",
        "ConsoleBloodATK",
        "AttackBonus",
        "SkillEffect",
        "BattleEffect",
        // Battle commands
        "RealTimeBattle",
        "ConsoleBattle",
        // Martial challenges
        "HasMartialChallenge",
        "DoMartialChallenge",
        "OpenMartialMenu",
        // Event and choice commands
        "DoEvent",
        "AddForecastEvent",
        "Tip",
        "LastEffectResult",
        "Confirm",
        "Confirmed",
        "RandomEvent",
        "SelectEvent",
        "ListenMapMessage",
        "ListenNPCMessage",
        "ElapsedMonth",
        // Property commands
        "ChangeProperty",
        "RecoveryProperty",
        // Recruit commands
        "OpenRecruitUI",
        "OpenTeamUI",
        "OpenDartStore",
        "RecruitNPC",
        "ChangeSalary",
        "SelfDismiss",
        "DismissRecruit",
        "RefreshRecruit",
        // Team recovery commands
        "HasTeamNeedRecovery",
        "TRecoveryTeam",
        "RecoveryTeam",
        // Place, route and talk commands
        "SelectedNPC",
        "CurrentPlace",
        "ParentPlace",
        "TopLevelPlace",
        "TalkToNPC",
        "BackPlace",
        "BackHost",
        "RoutePlace",
        "Talk",
        // Shop and industry commands
        "ShopToNPC",
        "TShopToNPC",
        "SShopToNPC",
        "PurchasePlace",
        "CanPurchasePlace",
        "OpenIndustry",
        "OpenPurchaseIndustry",
        // Team operations menu
        "OpenTeamMenu",
        // Trading and post-station menus
        "OpenTradingMenu",
        "OpenYizhanMenu",
        // Accounting and settings menus
        "OpenAccountingMenu",
        "OpenSettingMenu",
        // World-scene and inert commands
        "MapJump",
        "NPCMove",
        "NPCMoveToNearGate",
        "ShowNPCNearPlayer",
        "HideNPC",
        "UnloadNPC",
        "StartQuest",
        "TerminateQuest",
        "CompleteQuest",
        "IsQuestActive",
        "IsQuestComplete",
        "IsQuestTerminated",
        "IsQuestStarted",
    };
    return names;
}

} // namespace HotfixGamePlay::Expression
