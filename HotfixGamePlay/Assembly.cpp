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
#include "HotfixGamePlay/Expression/CommandRegistration.h"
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

using Expression::AddCommand;
using Expression::AddField;
using Expression::FieldResolver;
using Expression::IFieldResolver;

// Records a form under `fullName` in two places: in the assembly, with its chain of bases, and in
// the component factory that object templates go through. Standard C++ cannot list a class's bases
// at run time, so the chain is spelled out here and has to match the real inheritance of T. A list
// row or other behaviour that is not a form goes through addComponent instead.
template <typename T> void addForm(Platform::Core::Assembly& assembly, const char* fullName)
{
    // The bases run from the nearest, UIFixBaseForm, to the farthest, Component. A search by one
    // of these four types can match the form; a further base that T may have is not recorded
    // unless it is added to this list.
    assembly.Add<T, HotfixFramework::Runtime::UIFixBaseForm, Main::Runtime::UIBaseForm,
                 Platform::Framework::UIFormLogic, Platform::Engine::Component>(fullName);
    // The string is the same as in the assembly entry above, so one full name serves both the type
    // list and the factory. Changing it for one of the two would split them.
    Platform::Framework::ComponentFactory::Instance().Register<T>(fullName);
}

// The counterpart of addForm for behaviours that sit on objects but are not forms, such as the
// rows and sub-panels of UIGameRoot. Component is the sole base recorded, so a search for forms by
// base does not return them.
template <typename T> void addComponent(Platform::Core::Assembly& assembly, const char* fullName)
{
    // Entering a form here by mistake would still compile, since a form is also a Component, but
    // its form bases would be lost from the list.
    assembly.Add<T, Platform::Engine::Component>(fullName);
    // Registration needs the concrete type T at compile time, which is why it happens in this
    // template and not later from the name alone.
    Platform::Framework::ComponentFactory::Instance().Register<T>(fullName);
}

// Fills the list from top to bottom, so the place of a call here decides the place of its class in
// the assembly. GetAssembly runs it behind a static guard, and nothing in here tests whether an
// entry is already present. A new class needs its header included above and a call in the group it
// belongs to.
void registerTypes(Platform::Core::Assembly& assembly)
{
    // The game's procedures, found by the procedure machine through their base.
    assembly
        .Add<Procedure::ProcedureLoadGame, Main::Runtime::Procedure::ProcedureBase, Platform::Framework::ProcedureBase>(
            Procedure::ProcedureLoadGame::FullName);
    // Both procedure bases are given, the program's own ProcedureBase and the framework's, so that
    // a search through either one reaches the class.
    assembly
        .Add<Procedure::ProcedureNewGame, Main::Runtime::Procedure::ProcedureBase, Platform::Framework::ProcedureBase>(
            Procedure::ProcedureNewGame::FullName);
    // Commands: each with its registered command name as the CommandResolverHandler mark.
    AddCommand<Life::NextMonthCommand>(assembly, "HotfixGamePlay.Life.NextMonthCommand", "NextMonth");
    // The two strings do different jobs: the first is the full type name, the second the name that
    // expressions use. They need not resemble each other: DelayCommand is called as
    // "DelaySeconds". Renaming the class leaves expressions working as long as the second string
    // stays.
    AddCommand<Commands::DelayCommand>(assembly, "HotfixGamePlay.Commands.DelayCommand", "DelaySeconds");
    // The publisher's gift-code redemption.
    AddCommand<Commands::DoGiftCode>(assembly, "HotfixGamePlay.Commands.DoGiftCode", "DoGiftCode");
    // Equipment and property effect builders of item effect expressions.
    AddCommand<Commands::EquipBaseAtk>(assembly, "HotfixGamePlay.Commands.EquipBaseAtk", "EquipBaseAtk");
    AddCommand<Commands::EquipBaseArmor>(assembly, "HotfixGamePlay.Commands.EquipBaseArmor", "EquipBaseArmor");
    AddCommand<Commands::EquipArmorIgnore>(assembly, "HotfixGamePlay.Commands.EquipArmorIgnore", "EquipArmorIgnore");
    AddCommand<Commands::EquipCriticalBonus>(assembly, "HotfixGamePlay.Commands.EquipCriticalBonus",
                                             "EquipCriticalBonus");
    AddCommand<Commands::EquipCriticalChance>(assembly, "HotfixGamePlay.Commands.EquipCriticalChance",
                                              "EquipCriticalChance");
    AddCommand<Commands::EquipHitChance>(assembly, "HotfixGamePlay.Commands.EquipHitChance", "EquipHitChance");
    AddCommand<Commands::EquipMissChance>(assembly, "HotfixGamePlay.Commands.EquipMissChance", "EquipMissChance");
    AddCommand<Commands::EquipProp>(assembly, "HotfixGamePlay.Commands.EquipProp", "EquipProp");
    // The resolver's command name drops the "Resolver" of the class: expressions say
    // "EquipEffect". ChangePropertyEffectResolver, BattleEffectResolver and ForgeEffectResolver
    // follow the same pattern.
    AddCommand<Commands::EquipEffectResolver>(assembly, "HotfixGamePlay.Commands.EquipEffectResolver", "EquipEffect");
    AddCommand<Commands::ChangePropertyEffectResolver>(assembly, "HotfixGamePlay.Commands.ChangePropertyEffectResolver",
                                                       "ChangePropertyEffect");
    AddCommand<Commands::RecoveryPropertyEffect>(assembly, "HotfixGamePlay.Commands.RecoveryPropertyEffect",
                                                 "RecoveryPropertyEffect");
    AddCommand<Commands::RevokePropertyEffect>(assembly, "HotfixGamePlay.Commands.RevokePropertyEffect",
                                               "RevokePropertyEffect");
    // Another pair that differs: the class is LearnSkill, while the expression name is
    // "LearnSkillEffect".
    AddCommand<Commands::LearnSkill>(assembly, "HotfixGamePlay.Commands.LearnSkill", "LearnSkillEffect");
    // The battle effect builders of skill Effect expressions, closed by "BattleEffect".
    AddCommand<Battle::BattleAttack>(assembly, "HotfixGamePlay.Battle.BattleAttack", "ConsoleNormalATK");
    // For the weapon, poison and blood attacks from here to ConsoleBloodATK the command name
    // equals the class name. The plain attack above breaks the pattern: its class is BattleAttack
    // and its command "ConsoleNormalATK".
    AddCommand<Battle::ConsoleSwordATK>(assembly, "HotfixGamePlay.Battle.ConsoleSwordATK", "ConsoleSwordATK");
    AddCommand<Battle::ConsoleAxATK>(assembly, "HotfixGamePlay.Battle.ConsoleAxATK", "ConsoleAxATK");
    AddCommand<Battle::ConsoleBowATK>(assembly, "HotfixGamePlay.Battle.ConsoleBowATK", "ConsoleBowATK");
    AddCommand<Battle::ConsoleKnifeATK>(assembly, "HotfixGamePlay.Battle.ConsoleKnifeATK", "ConsoleKnifeATK");
    AddCommand<Battle::ConsoleSpearATK>(assembly, "HotfixGamePlay.Battle.ConsoleSpearATK", "ConsoleSpearATK");
    AddCommand<Battle::ConsolePoisonATK>(assembly, "HotfixGamePlay.Battle.ConsolePoisonATK", "ConsolePoisonATK");
    AddCommand<Battle::ConsoleBloodATK>(assembly, "HotfixGamePlay.Battle.ConsoleBloodATK", "ConsoleBloodATK");
    AddCommand<Battle::AttackBonus>(assembly, "HotfixGamePlay.Battle.AttackBonus", "AttackBonus");
    AddCommand<Battle::SkillEffect>(assembly, "HotfixGamePlay.Battle.SkillEffect", "SkillEffect");
    AddCommand<Battle::BattleEffectResolver>(assembly, "HotfixGamePlay.Battle.BattleEffectResolver", "BattleEffect");
    // The dot is part of the command name, not a separator between type and namespace. This class
    // is easily mixed up with BattleAttack above, which is registered as "ConsoleNormalATK"; the
    // two names lead to different classes.
    AddCommand<Battle::BattleNormalAttack>(assembly, "HotfixGamePlay.Battle.BattleNormalAttack",
                                           "RPGBattle.NormalAttack");
    // The battle commands and the martial hall's.
    Battle::RegisterBattleCommands(assembly);
    // Single entries resume here after the battle group. A helper such as RegisterBattleCommands
    // receives the same assembly, so what it adds lands between the entries before and after its
    // call.
    AddCommand<Commands::ObtainLifeAsset>(assembly, "HotfixGamePlay.Commands.ObtainLifeAsset", "ObtainLifeAsset");
    AddCommand<Commands::LostLifeAsset>(assembly, "HotfixGamePlay.Commands.LostLifeAsset", "LostLifeAsset");
    // Forge-time builders of template items.
    AddCommand<Commands::ForgeBaseAtk>(assembly, "HotfixGamePlay.Commands.ForgeBaseAtk", "ForgeBaseAtk");
    // The armour builder answers to "ForgeEquip", not to "ForgeBaseArmor" as its neighbour
    // ForgeBaseAtk would suggest. Item texts have to use the registered name.
    AddCommand<Commands::ForgeBaseArmor>(assembly, "HotfixGamePlay.Commands.ForgeBaseArmor", "ForgeEquip");
    AddCommand<Commands::ForgeProp>(assembly, "HotfixGamePlay.Commands.ForgeProp", "ForgeProp");
    AddCommand<Commands::ForgeEffectResolver>(assembly, "HotfixGamePlay.Commands.ForgeEffectResolver", "ForgeEffect");
    // Further commands are added by this helper and the ones below. When looking for a command
    // name that does not appear in this function, search the Register functions it calls.
    Commands::RegisterJourneyCommands(assembly);
    // Item commands, forging and breaking down.
    Commands::RegisterItemCommands(assembly);
    // The assembly is passed by reference through all these helpers, so they extend one shared
    // list instead of returning lists to be merged.
    Commands::RegisterEventCommands(assembly);
    // Recruit, shop and industry commands and the in-game menus.
    Commands::RegisterMenuCommands(assembly);
    // Game state fields: each with its registered field name as the FieldResolverHandler mark.
    AddField<Expression::ChallengeResolver>(assembly, "HotfixGamePlay.Expression.ChallengeResolver", "ChallengedCity");
    AddField<Expression::ExploreCount>(assembly, "HotfixGamePlay.Expression.ExploreCount", "ExploreCount");
    // The field name is what expressions read, and it can differ from the class: SelectedCharacter
    // is read as "SelectedNPC", EventResolver as "Event" and MoneyResolver as "TotalMoney".
    AddField<Expression::SelectedCharacter>(assembly, "HotfixGamePlay.Expression.SelectedCharacter", "SelectedNPC");
    AddField<Expression::RecruitedNPC>(assembly, "HotfixGamePlay.Expression.RecruitedNPC", "RecruitedNPC");
    AddField<Expression::RecruitedTeam>(assembly, "HotfixGamePlay.Expression.RecruitedTeam", "RecruitedTeam");
    AddField<Expression::EventResolver>(assembly, "HotfixGamePlay.Expression.EventResolver", "Event");
    AddField<Expression::MoneyResolver>(assembly, "HotfixGamePlay.Expression.MoneyResolver", "TotalMoney");
    // PlaceResolver is the common base of the six place fields below and has no field name of its
    // own. It is therefore added directly, with its two bases, instead of through AddField, which
    // would ask for a name.
    assembly.Add<Expression::PlaceResolver, FieldResolver, IFieldResolver>("HotfixGamePlay.Expression.PlaceResolver");
    // The second template argument names PlaceResolver as an additional base. The other five place
    // fields do the same, so a new field derived from PlaceResolver should pass it too; the fields
    // outside this group leave the argument out.
    AddField<Expression::CurrentPlace, Expression::PlaceResolver>(assembly, "HotfixGamePlay.Expression.CurrentPlace",
                                                                  "CurrentPlace");
    AddField<Expression::LastPlace, Expression::PlaceResolver>(assembly, "HotfixGamePlay.Expression.LastPlace",
                                                               "LastPlace");
    AddField<Expression::SelectedPlace, Expression::PlaceResolver>(assembly, "HotfixGamePlay.Expression.SelectedPlace",
                                                                   "SelectedPlace");
    AddField<Expression::ParentPlace, Expression::PlaceResolver>(assembly, "HotfixGamePlay.Expression.ParentPlace",
                                                                 "ParentPlace");
    AddField<Expression::CurrentPlaceType, Expression::PlaceResolver>(
        assembly, "HotfixGamePlay.Expression.CurrentPlaceType", "CurrentPlaceType");
    AddField<Expression::CurrentBattleDepth, Expression::PlaceResolver>(
        assembly, "HotfixGamePlay.Expression.CurrentBattleDepth", "CurrentBattleDepth");
    // The plain form of AddField resumes here, because these classes are not registered as place
    // fields.
    AddField<Expression::TeamCountResolver>(assembly, "HotfixGamePlay.Expression.TeamCountResolver", "TeamCount");
    AddField<Expression::TimeYear>(assembly, "HotfixGamePlay.Expression.TimeYear", "TimeYear");
    AddField<Expression::TimeMonth>(assembly, "HotfixGamePlay.Expression.TimeMonth", "TimeMonth");
    AddField<Expression::HasRecruitPanel>(assembly, "HotfixGamePlay.Expression.HasRecruitPanel", "HasRecruitPanel");
    // Components.
    assembly.Add<Utils::SimplePoolAutoRelease, Platform::Engine::Component>(
        "HotfixGamePlay.Utils.SimplePoolAutoRelease");
    // Object templates name their components by the same full names.
    Platform::Framework::ComponentFactory::Instance().Register<Utils::SimplePoolAutoRelease>(
        "HotfixGamePlay.Utils.SimplePoolAutoRelease");
    // The world scene's components, listed and registered for templates the same way.
    World::RegisterWorldComponents(assembly);
    // Like RegisterWorldComponents, this adds to the assembly it is given, so both calls have to
    // stay inside this function, before GetAssembly hands out its const reference.
    World::RegisterWorldInteraction(assembly);
    // The game's forms and the behaviours of their list rows.
    addForm<UI::UITalkDialog>(assembly, UI::UITalkDialog::TypeName);
    // This pair of calls does by hand what addComponent does in one: the assembly entry with
    // Component as base, then the factory entry under the same TypeName. Save_Item below is
    // written the same way. Keep both calls together when moving either.
    assembly.Add<UI::Option_Item, Platform::Engine::Component>(UI::Option_Item::TypeName);
    Platform::Framework::ComponentFactory::Instance().Register<UI::Option_Item>(UI::Option_Item::TypeName);
    addForm<UI::UIGameRoot>(assembly, UI::UIGameRoot::TypeName);
    // The four UIGame parts that follow are behaviours used with UIGameRoot, not forms, hence
    // addComponent. TypeName comes from the class itself, so the name is kept in one place.
    addComponent<UI::UIGameSubPlace>(assembly, UI::UIGameSubPlace::TypeName);
    addComponent<UI::UIGameNearbyCharacters>(assembly, UI::UIGameNearbyCharacters::TypeName);
    addComponent<UI::UIGameCurEvent>(assembly, UI::UIGameCurEvent::TypeName);
    addComponent<UI::UIGameCurCommand>(assembly, UI::UIGameCurCommand::TypeName);
    addForm<UI::UILoadGamePanel>(assembly, UI::UILoadGamePanel::TypeName);
    assembly.Add<UI::Save_Item, Platform::Engine::Component>(UI::Save_Item::TypeName);
    Platform::Framework::ComponentFactory::Instance().Register<UI::Save_Item>(UI::Save_Item::TypeName);
    // The remaining forms are registered by area, one helper for each, all into this assembly.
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
    // The save-type helpers take no assembly, unlike the calls above, so their registrations go
    // somewhere other than this list. They run here so that asking for the module's assembly also
    // makes the save types known.
    Life::RegisterLifeSaveTypes();
    Recruit::RegisterRecruitSaveTypes();
    Escort::RegisterEscortSaveTypes();
}

} // namespace

// Returns the one assembly of the module, filled on the first call. Callers get a const reference
// to a function-local static, so it stays valid until static destruction at exit and is not theirs
// to extend.
const Platform::Core::Assembly& GetAssembly()
{
    // Constructed before `registered` below, whose initializer needs it.
    static Platform::Core::Assembly assembly("HotfixGamePlay");
    // The comma expression runs registerTypes and then yields true, which turns a void call into
    // the initializer of a static. The language runs such an initializer once, even with several
    // threads arriving together. Code called from registerTypes must use the assembly it is passed
    // and not call GetAssembly: re-entering this initialization is undefined behaviour.
    static const bool registered = (registerTypes(assembly), true);
    (void)registered;
    return assembly;
}

} // namespace HotfixGamePlay
