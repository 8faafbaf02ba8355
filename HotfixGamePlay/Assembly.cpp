// Registration file of the HotfixGamePlay module. Every class that is found by name or by base type
// (procedures, commands, fields, forms, components) is listed here, in declaration order.
#include "HotfixGamePlay/Assembly.h"

#include "HotfixGamePlay/Battle/BattleEffectCommands.h"
#include "HotfixGamePlay/Battle/ConsoleBattle.h"
#include "HotfixGamePlay/Commands/DelayCommand.h"
#include "HotfixGamePlay/Commands/DoGiftCode.h"
#include "HotfixGamePlay/Commands/EventCommandRegistration.h"
#include "HotfixGamePlay/Commands/EquipEffectResolver.h"
#include "HotfixGamePlay/Commands/EquipProp.h"
#include "HotfixGamePlay/Commands/EquipValueCommands.h"
#include "HotfixGamePlay/Commands/ExploreCommands.h"
#include "HotfixGamePlay/Commands/ForgeCommands.h"
#include "HotfixGamePlay/Commands/ItemCommandRegistry.h"
#include "HotfixGamePlay/Commands/LearnSkill.h"
#include "HotfixGamePlay/Commands/LifeAssetCommands.h"
#include "HotfixGamePlay/Commands/MenuCommandRegistration.h"
#include "HotfixGamePlay/Commands/PropertyEffectCommands.h"
#include "HotfixGamePlay/Escort/RouteTask.h"
#include "HotfixGamePlay/Expression/CommandResolverHandler.h"
#include "HotfixGamePlay/Expression/GameStateFields.h"
#include "HotfixGamePlay/Items/ItemSaveTypes.h"
#include "HotfixGamePlay/Life/LifeSaveTypes.h"
#include "HotfixGamePlay/Life/NextMonthCommand.h"
#include "HotfixGamePlay/Procedure/ProcedureLoadGame.h"
#include "HotfixGamePlay/Procedure/ProcedureNewGame.h"
#include "HotfixGamePlay/Recruit/RecruitSaveTypes.h"
#include "HotfixGamePlay/UI/Option_Item.h"
#include "HotfixGamePlay/UI/UIAgencyRegistration.h"
#include "HotfixGamePlay/UI/UICharacterFormsRegistration.h"
#include "HotfixGamePlay/UI/UIEscortFormsRegistration.h"
#include "HotfixGamePlay/UI/UIForgeRegistration.h"
#include "HotfixGamePlay/UI/Save_Item.h"
#include "HotfixGamePlay/UI/UIGameListWidgets.h"
#include "HotfixGamePlay/UI/UIGameRoot.h"
#include "HotfixGamePlay/UI/UIIndustryFormsRegistration.h"
#include "HotfixGamePlay/UI/UILoadGamePanel.h"
#include "HotfixGamePlay/UI/UIMapRegistration.h"
#include "HotfixGamePlay/UI/UIShopRegistration.h"
#include "HotfixGamePlay/UI/UIStaffFormsRegistration.h"
#include "HotfixGamePlay/UI/UITalkDialog.h"
#include "HotfixGamePlay/Utils/Pool/SimplePoolAutoRelease.h"
#include "HotfixGamePlay/World/Interact/WorldInteractionRegistration.h"
#include "HotfixGamePlay/World/WorldComponents.h"
#include "Platform/Framework/Template/ComponentFactory.h"

namespace HotfixGamePlay {

namespace {

using Expression::CommandResolver;
using Expression::CommandResolverHandler;
using Expression::FieldResolver;
using Expression::FieldResolverHandler;
using Expression::ICommandResolver;
using Expression::IFieldResolver;

template <typename T> void addForm(Platform::Core::Assembly& assembly, const char* fullName)
{
    assembly.Add<T, HotfixFramework::Runtime::UIFixBaseForm, Main::Runtime::UIBaseForm,
                 Platform::Framework::UIFormLogic, Platform::Engine::Component>(fullName);
    Platform::Framework::ComponentFactory::Instance().Register<T>(fullName);
}

template <typename T> void addComponent(Platform::Core::Assembly& assembly, const char* fullName)
{
    assembly.Add<T, Platform::Engine::Component>(fullName);
    Platform::Framework::ComponentFactory::Instance().Register<T>(fullName);
}

void registerTypes(Platform::Core::Assembly& assembly)
{
    // The game's procedures, found by the procedure machine through their base.
    assembly
        .Add<Procedure::ProcedureLoadGame, Main::Runtime::Procedure::ProcedureBase, Platform::Framework::ProcedureBase>(
            Procedure::ProcedureLoadGame::FullName);
    assembly
        .Add<Procedure::ProcedureNewGame, Main::Runtime::Procedure::ProcedureBase, Platform::Framework::ProcedureBase>(
            Procedure::ProcedureNewGame::FullName);
    // Commands: each with its registered command name as the CommandResolverHandler mark.
    assembly.Add<Life::NextMonthCommand, CommandResolver, ICommandResolver>("HotfixGamePlay.Life.NextMonthCommand")
        .Mark(CommandResolverHandler::MarkName, "NextMonth");
    assembly.Add<Commands::DelayCommand, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.DelayCommand")
        .Mark(CommandResolverHandler::MarkName, "DelaySeconds");
    // The publisher's gift-code redemption.
    assembly.Add<Commands::DoGiftCode, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.DoGiftCode")
        .Mark(CommandResolverHandler::MarkName, "DoGiftCode");
    // Equipment and property effect builders of item effect expressions.
    assembly.Add<Commands::EquipBaseAtk, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.EquipBaseAtk")
        .Mark(CommandResolverHandler::MarkName, "EquipBaseAtk");
    assembly.Add<Commands::EquipBaseArmor, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.EquipBaseArmor")
        .Mark(CommandResolverHandler::MarkName, "EquipBaseArmor");
    assembly
        .Add<Commands::EquipArmorIgnore, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.EquipArmorIgnore")
        .Mark(CommandResolverHandler::MarkName, "EquipArmorIgnore");
    assembly
        .Add<Commands::EquipCriticalBonus, CommandResolver, ICommandResolver>(
            "HotfixGamePlay.Commands.EquipCriticalBonus")
        .Mark(CommandResolverHandler::MarkName, "EquipCriticalBonus");
    assembly
        .Add<Commands::EquipCriticalChance, CommandResolver, ICommandResolver>(
            "HotfixGamePlay.Commands.EquipCriticalChance")
        .Mark(CommandResolverHandler::MarkName, "EquipCriticalChance");
    assembly.Add<Commands::EquipHitChance, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.EquipHitChance")
        .Mark(CommandResolverHandler::MarkName, "EquipHitChance");
    assembly
        .Add<Commands::EquipMissChance, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.EquipMissChance")
        .Mark(CommandResolverHandler::MarkName, "EquipMissChance");
    assembly.Add<Commands::EquipProp, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.EquipProp")
        .Mark(CommandResolverHandler::MarkName, "EquipProp");
    assembly
        .Add<Commands::EquipEffectResolver, CommandResolver, ICommandResolver>(
            "HotfixGamePlay.Commands.EquipEffectResolver")
        .Mark(CommandResolverHandler::MarkName, "EquipEffect");
    assembly
        .Add<Commands::ChangePropertyEffectResolver, CommandResolver, ICommandResolver>(
            "HotfixGamePlay.Commands.ChangePropertyEffectResolver")
        .Mark(CommandResolverHandler::MarkName, "ChangePropertyEffect");
    assembly
        .Add<Commands::RecoveryPropertyEffect, CommandResolver, ICommandResolver>(
            "HotfixGamePlay.Commands.RecoveryPropertyEffect")
        .Mark(CommandResolverHandler::MarkName, "RecoveryPropertyEffect");
    assembly
        .Add<Commands::RevokePropertyEffect, CommandResolver, ICommandResolver>(
            "HotfixGamePlay.Commands.RevokePropertyEffect")
        .Mark(CommandResolverHandler::MarkName, "RevokePropertyEffect");
    assembly.Add<Commands::LearnSkill, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.LearnSkill")
        .Mark(CommandResolverHandler::MarkName, "LearnSkillEffect");
    // The battle effect builders of skill Effect expressions, closed by "BattleEffect".
    assembly.Add<Battle::BattleAttack, CommandResolver, ICommandResolver>("HotfixGamePlay.Battle.BattleAttack")
        .Mark(CommandResolverHandler::MarkName, "ConsoleNormalATK");
    assembly.Add<Battle::ConsoleSwordATK, CommandResolver, ICommandResolver>("HotfixGamePlay.Battle.ConsoleSwordATK")
        .Mark(CommandResolverHandler::MarkName, "ConsoleSwordATK");
    assembly.Add<Battle::ConsoleAxATK, CommandResolver, ICommandResolver>("HotfixGamePlay.Battle.ConsoleAxATK")
        .Mark(CommandResolverHandler::MarkName, "ConsoleAxATK");
    assembly.Add<Battle::ConsoleBowATK, CommandResolver, ICommandResolver>("HotfixGamePlay.Battle.ConsoleBowATK")
        .Mark(CommandResolverHandler::MarkName, "ConsoleBowATK");
    assembly.Add<Battle::ConsoleKnifeATK, CommandResolver, ICommandResolver>("HotfixGamePlay.Battle.ConsoleKnifeATK")
        .Mark(CommandResolverHandler::MarkName, "ConsoleKnifeATK");
    assembly.Add<Battle::ConsoleSpearATK, CommandResolver, ICommandResolver>("HotfixGamePlay.Battle.ConsoleSpearATK")
        .Mark(CommandResolverHandler::MarkName, "ConsoleSpearATK");
    assembly.Add<Battle::ConsolePoisonATK, CommandResolver, ICommandResolver>("HotfixGamePlay.Battle.ConsolePoisonATK")
        .Mark(CommandResolverHandler::MarkName, "ConsolePoisonATK");
    assembly.Add<Battle::ConsoleBloodATK, CommandResolver, ICommandResolver>("HotfixGamePlay.Battle.ConsoleBloodATK")
        .Mark(CommandResolverHandler::MarkName, "ConsoleBloodATK");
    assembly.Add<Battle::AttackBonus, CommandResolver, ICommandResolver>("HotfixGamePlay.Battle.AttackBonus")
        .Mark(CommandResolverHandler::MarkName, "AttackBonus");
    assembly.Add<Battle::SkillEffect, CommandResolver, ICommandResolver>("HotfixGamePlay.Battle.SkillEffect")
        .Mark(CommandResolverHandler::MarkName, "SkillEffect");
    assembly
        .Add<Battle::BattleEffectResolver, CommandResolver, ICommandResolver>(
            "HotfixGamePlay.Battle.BattleEffectResolver")
        .Mark(CommandResolverHandler::MarkName, "BattleEffect");
    assembly
        .Add<Battle::BattleNormalAttack, CommandResolver, ICommandResolver>("HotfixGamePlay.Battle.BattleNormalAttack")
        .Mark(CommandResolverHandler::MarkName, "RPGBattle.NormalAttack");
    // The battle commands and the martial hall's.
    Battle::RegisterBattleCommands(assembly);
    assembly
        .Add<Commands::ObtainLifeAsset, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.ObtainLifeAsset")
        .Mark(CommandResolverHandler::MarkName, "ObtainLifeAsset");
    assembly.Add<Commands::LostLifeAsset, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.LostLifeAsset")
        .Mark(CommandResolverHandler::MarkName, "LostLifeAsset");
    // Forge-time builders of template items.
    assembly.Add<Commands::ForgeBaseAtk, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.ForgeBaseAtk")
        .Mark(CommandResolverHandler::MarkName, "ForgeBaseAtk");
    assembly.Add<Commands::ForgeBaseArmor, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.ForgeBaseArmor")
        .Mark(CommandResolverHandler::MarkName, "ForgeEquip");
    assembly.Add<Commands::ForgeProp, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.ForgeProp")
        .Mark(CommandResolverHandler::MarkName, "ForgeProp");
    assembly
        .Add<Commands::ForgeEffectResolver, CommandResolver, ICommandResolver>(
            "HotfixGamePlay.Commands.ForgeEffectResolver")
        .Mark(CommandResolverHandler::MarkName, "ForgeEffect");
    Commands::RegisterJourneyCommands(assembly);
    // Item commands, forging and breaking down.
    Commands::RegisterItemCommands(assembly);
    Commands::RegisterEventCommands(assembly);
    // Recruit, shop and industry commands and the in-game menus.
    Commands::RegisterMenuCommands(assembly);
    // Game state fields: each with its registered field name as the FieldResolverHandler mark.
    assembly
        .Add<Expression::ChallengeResolver, FieldResolver, IFieldResolver>(
            "HotfixGamePlay.Expression.ChallengeResolver")
        .Mark(FieldResolverHandler::MarkName, "ChallengedCity");
    assembly.Add<Expression::ExploreCount, FieldResolver, IFieldResolver>("HotfixGamePlay.Expression.ExploreCount")
        .Mark(FieldResolverHandler::MarkName, "ExploreCount");
    assembly
        .Add<Expression::SelectedCharacter, FieldResolver, IFieldResolver>(
            "HotfixGamePlay.Expression.SelectedCharacter")
        .Mark(FieldResolverHandler::MarkName, "SelectedNPC");
    assembly.Add<Expression::RecruitedNPC, FieldResolver, IFieldResolver>("HotfixGamePlay.Expression.RecruitedNPC")
        .Mark(FieldResolverHandler::MarkName, "RecruitedNPC");
    assembly.Add<Expression::RecruitedTeam, FieldResolver, IFieldResolver>("HotfixGamePlay.Expression.RecruitedTeam")
        .Mark(FieldResolverHandler::MarkName, "RecruitedTeam");
    assembly.Add<Expression::EventResolver, FieldResolver, IFieldResolver>("HotfixGamePlay.Expression.EventResolver")
        .Mark(FieldResolverHandler::MarkName, "Event");
    assembly.Add<Expression::MoneyResolver, FieldResolver, IFieldResolver>("HotfixGamePlay.Expression.MoneyResolver")
        .Mark(FieldResolverHandler::MarkName, "TotalMoney");
    assembly.Add<Expression::PlaceResolver, FieldResolver, IFieldResolver>("HotfixGamePlay.Expression.PlaceResolver");
    assembly
        .Add<Expression::CurrentPlace, Expression::PlaceResolver, FieldResolver, IFieldResolver>(
            "HotfixGamePlay.Expression.CurrentPlace")
        .Mark(FieldResolverHandler::MarkName, "CurrentPlace");
    assembly
        .Add<Expression::LastPlace, Expression::PlaceResolver, FieldResolver, IFieldResolver>(
            "HotfixGamePlay.Expression.LastPlace")
        .Mark(FieldResolverHandler::MarkName, "LastPlace");
    assembly
        .Add<Expression::SelectedPlace, Expression::PlaceResolver, FieldResolver, IFieldResolver>(
            "HotfixGamePlay.Expression.SelectedPlace")
        .Mark(FieldResolverHandler::MarkName, "SelectedPlace");
    assembly
        .Add<Expression::ParentPlace, Expression::PlaceResolver, FieldResolver, IFieldResolver>(
            "HotfixGamePlay.Expression.ParentPlace")
        .Mark(FieldResolverHandler::MarkName, "ParentPlace");
    assembly
        .Add<Expression::CurrentPlaceType, Expression::PlaceResolver, FieldResolver, IFieldResolver>(
            "HotfixGamePlay.Expression.CurrentPlaceType")
        .Mark(FieldResolverHandler::MarkName, "CurrentPlaceType");
    assembly
        .Add<Expression::CurrentBattleDepth, Expression::PlaceResolver, FieldResolver, IFieldResolver>(
            "HotfixGamePlay.Expression.CurrentBattleDepth")
        .Mark(FieldResolverHandler::MarkName, "CurrentBattleDepth");
    assembly
        .Add<Expression::TeamCountResolver, FieldResolver, IFieldResolver>(
            "HotfixGamePlay.Expression.TeamCountResolver")
        .Mark(FieldResolverHandler::MarkName, "TeamCount");
    assembly.Add<Expression::TimeYear, FieldResolver, IFieldResolver>("HotfixGamePlay.Expression.TimeYear")
        .Mark(FieldResolverHandler::MarkName, "TimeYear");
    assembly.Add<Expression::TimeMonth, FieldResolver, IFieldResolver>("HotfixGamePlay.Expression.TimeMonth")
        .Mark(FieldResolverHandler::MarkName, "TimeMonth");
    assembly
        .Add<Expression::HasRecruitPanel, FieldResolver, IFieldResolver>("HotfixGamePlay.Expression.HasRecruitPanel")
        .Mark(FieldResolverHandler::MarkName, "HasRecruitPanel");
    // Components.
    assembly.Add<Utils::SimplePoolAutoRelease, Platform::Engine::Component>(
        "HotfixGamePlay.Utils.SimplePoolAutoRelease");
    // Object templates name their components by the same full names.
    Platform::Framework::ComponentFactory::Instance().Register<Utils::SimplePoolAutoRelease>(
        "HotfixGamePlay.Utils.SimplePoolAutoRelease");
    // The world scene's components, listed and registered for templates the same way.
    World::RegisterWorldComponents(assembly);
    World::RegisterWorldInteraction(assembly);
    // The game's forms and the behaviours of their list rows.
    addForm<UI::UITalkDialog>(assembly, UI::UITalkDialog::TypeName);
    assembly.Add<UI::Option_Item, Platform::Engine::Component>(UI::Option_Item::TypeName);
    Platform::Framework::ComponentFactory::Instance().Register<UI::Option_Item>(UI::Option_Item::TypeName);
    addForm<UI::UIGameRoot>(assembly, UI::UIGameRoot::TypeName);
    addComponent<UI::UIGameSubPlace>(assembly, UI::UIGameSubPlace::TypeName);
    addComponent<UI::UIGameNearbyCharacters>(assembly, UI::UIGameNearbyCharacters::TypeName);
    addComponent<UI::UIGameCurEvent>(assembly, UI::UIGameCurEvent::TypeName);
    addComponent<UI::UIGameCurCommand>(assembly, UI::UIGameCurCommand::TypeName);
    addForm<UI::UILoadGamePanel>(assembly, UI::UILoadGamePanel::TypeName);
    assembly.Add<UI::Save_Item, Platform::Engine::Component>(UI::Save_Item::TypeName);
    Platform::Framework::ComponentFactory::Instance().Register<UI::Save_Item>(UI::Save_Item::TypeName);
    UI::RegisterMapForms(assembly);
    UI::RegisterCharacterForms(assembly);
    UI::RegisterItemForms(assembly);
    UI::RegisterEscortForms(assembly);
    UI::RegisterIndustryForms(assembly);
    UI::RegisterAgencyForms(assembly);
    UI::RegisterForgeForms(assembly);
    UI::RegisterStaffForms(assembly);
    // The item kinds a save names by type.
    Items::RegisterItemSaveTypes();
    Life::RegisterLifeSaveTypes();
    Recruit::RegisterRecruitSaveTypes();
    Escort::RegisterEscortSaveTypes();
}

} // namespace

const Platform::Core::Assembly& GetAssembly()
{
    static Platform::Core::Assembly assembly("HotfixGamePlay");
    static const bool registered = (registerTypes(assembly), true);
    (void)registered;
    return assembly;
}

} // namespace HotfixGamePlay
