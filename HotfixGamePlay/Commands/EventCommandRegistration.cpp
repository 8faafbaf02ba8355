// The registrations of the event, choice, property, place, talk, world-scene and quest commands,
// in the order of the game's command list.
#include "HotfixGamePlay/Commands/EventCommandRegistration.h"

#include "HotfixGamePlay/Commands/EventChoiceCommands.h"
#include "HotfixGamePlay/Commands/EventCommands.h"
#include "HotfixGamePlay/Commands/PlaceCommands.h"
#include "HotfixGamePlay/Commands/PropertyCommands.h"
#include "HotfixGamePlay/Commands/QuestCommands.h"
#include "HotfixGamePlay/Commands/TalkCommands.h"
#include "HotfixGamePlay/Commands/WorldCommands.h"
#include "HotfixGamePlay/Expression/CommandResolverHandler.h"

namespace HotfixGamePlay::Commands {

namespace {

template <typename T> void add(Platform::Core::Assembly& assembly, const char* fullName, const char* commandName)
{
    assembly.Add<T, Expression::CommandResolver, Expression::ICommandResolver>(fullName).Mark(
        Expression::CommandResolverHandler::MarkName, commandName);
}

} // namespace

void RegisterEventCommands(Platform::Core::Assembly& assembly)
{
    add<DoEventResolver>(assembly, "HotfixGamePlay.Commands.DoEventResolver", "DoEvent");
    add<AddForecastEvent>(assembly, "HotfixGamePlay.Commands.AddForecastEvent", "AddForecastEvent");
    add<TipResolver>(assembly, "HotfixGamePlay.Commands.TipResolver", "Tip");
    add<LastEffectResult>(assembly, "HotfixGamePlay.Commands.LastEffectResult", "LastEffectResult");
    add<ConformResolver>(assembly, "HotfixGamePlay.Commands.ConformResolver", "Confirm");
    add<ConfirmedResolver>(assembly, "HotfixGamePlay.Commands.ConfirmedResolver", "Confirmed");
    add<RandomEventResolver>(assembly, "HotfixGamePlay.Commands.RandomEventResolver", "RandomEvent");
    add<SelectEventResolver>(assembly, "HotfixGamePlay.Commands.SelectEventResolver", "SelectEvent");
    add<ListenMapMessage>(assembly, "HotfixGamePlay.Commands.ListenMapMessage", "ListenMapMessage");
    add<ListenNPCMessage>(assembly, "HotfixGamePlay.Commands.ListenNPCMessage", "ListenNPCMessage");
    add<ElapsedMonth>(assembly, "HotfixGamePlay.Commands.ElapsedMonth", "ElapsedMonth");
    add<ChangePropertyCommand>(assembly, "HotfixGamePlay.Commands.ChangePropertyCommand", "ChangeProperty");
    add<RecoveryProperty>(assembly, "HotfixGamePlay.Commands.RecoveryProperty", "RecoveryProperty");
    add<SelectedNPC>(assembly, "HotfixGamePlay.Commands.SelectedNPC", "SelectedNPC");
    add<CurrentPlaceResolver>(assembly, "HotfixGamePlay.Commands.CurrentPlaceResolver", "CurrentPlace");
    add<ParentPlaceResolver>(assembly, "HotfixGamePlay.Commands.ParentPlaceResolver", "ParentPlace");
    add<CurrentCityResolver>(assembly, "HotfixGamePlay.Commands.CurrentCityResolver", "TopLevelPlace");
    add<TalkToNPC>(assembly, "HotfixGamePlay.Commands.TalkToNPC", "TalkToNPC");
    add<RouteBackCommand>(assembly, "HotfixGamePlay.Commands.RouteBackCommand", "BackPlace");
    add<BackHostCommand>(assembly, "HotfixGamePlay.Commands.BackHostCommand", "BackHost");
    add<RouteCommand>(assembly, "HotfixGamePlay.Commands.RouteCommand", "RoutePlace");
    add<TalkCommand>(assembly, "HotfixGamePlay.Commands.TalkCommand", "Talk");
    add<MapJumpCommand>(assembly, "HotfixGamePlay.Commands.MapJumpCommand", "MapJump");
    add<NPCMoveCommand>(assembly, "HotfixGamePlay.Commands.NPCMoveCommand", "NPCMove");
    add<NPCMoveToNearGate>(assembly, "HotfixGamePlay.Commands.NPCMoveToNearGate", "NPCMoveToNearGate");
    add<ShowNPCNearPlayer>(assembly, "HotfixGamePlay.Commands.ShowNPCNearPlayer", "ShowNPCNearPlayer");
    add<HideNPC>(assembly, "HotfixGamePlay.Commands.HideNPC", "HideNPC");
    add<UnloadNPC>(assembly, "HotfixGamePlay.Commands.UnloadNPC", "UnloadNPC");
    add<StartQuestCommand>(assembly, "HotfixGamePlay.Commands.StartQuestCommand", "StartQuest");
    add<TerminateQuest>(assembly, "HotfixGamePlay.Commands.TerminateQuest", "TerminateQuest");
    add<CompleteQuest>(assembly, "HotfixGamePlay.Commands.CompleteQuest", "CompleteQuest");
    add<IsQuestActive>(assembly, "HotfixGamePlay.Commands.IsQuestActive", "IsQuestActive");
    add<IsQuestComplete>(assembly, "HotfixGamePlay.Commands.IsQuestComplete", "IsQuestComplete");
    add<IsQuestTerminated>(assembly, "HotfixGamePlay.Commands.IsQuestTerminated", "IsQuestTerminated");
    add<IsQuestStarted>(assembly, "HotfixGamePlay.Commands.IsQuestStarted", "IsQuestStarted");
}

} // namespace HotfixGamePlay::Commands
