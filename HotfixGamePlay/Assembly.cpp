// Registration file of the HotfixGamePlay module. Every class that is found by name or by base type
// (procedures, commands, fields, forms, components) is listed here, in declaration order.
#include "HotfixGamePlay/Assembly.h"

#include "HotfixGamePlay/Commands/DelayCommand.h"
#include "HotfixGamePlay/Commands/DoGiftCode.h"
#include "HotfixGamePlay/Commands/EquipEffectResolver.h"
#include "HotfixGamePlay/Commands/EquipProp.h"
#include "HotfixGamePlay/Commands/EquipValueCommands.h"
#include "HotfixGamePlay/Commands/ForgeCommands.h"
#include "HotfixGamePlay/Commands/LearnSkill.h"
#include "HotfixGamePlay/Commands/LifeAssetCommands.h"
#include "HotfixGamePlay/Commands/PropertyEffectCommands.h"
#include "HotfixGamePlay/Expression/CommandResolverHandler.h"
#include "HotfixGamePlay/Items/ItemSaveTypes.h"
#include "HotfixGamePlay/Utils/Pool/SimplePoolAutoRelease.h"
#include "Platform/Framework/Template/ComponentFactory.h"

namespace HotfixGamePlay {

namespace {

using Expression::CommandResolver;
using Expression::CommandResolverHandler;
using Expression::ICommandResolver;

void registerTypes(Platform::Core::Assembly& assembly)
{
    // Commands: each with its registered command name as the CommandResolverHandler mark.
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
    // Components.
    assembly.Add<Utils::SimplePoolAutoRelease, Platform::Engine::Component>(
        "HotfixGamePlay.Utils.SimplePoolAutoRelease");
    // Object templates name their components by the same full names.
    Platform::Framework::ComponentFactory::Instance().Register<Utils::SimplePoolAutoRelease>(
        "HotfixGamePlay.Utils.SimplePoolAutoRelease");
    // The item kinds a save names by type.
    Items::RegisterItemSaveTypes();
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
