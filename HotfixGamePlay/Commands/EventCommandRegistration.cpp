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
#include "HotfixGamePlay/Expression/CommandRegistration.h"

namespace HotfixGamePlay::Commands {

using Expression::AddCommand;

// Each call ties a resolver type to its full type name and to the word that expressions use for
// it. Both names are plain texts, so the compiler does not notice one that disagrees with the type
// argument. A new command needs all three to match, and its header must be included above.
void RegisterEventCommands(Platform::Core::Assembly& assembly)
{
    // The word drops the "Resolver" ending here, but there is no general rule for deriving it from
    // the class name. Look the word up in this list rather than guessing it from the type.
    AddCommand<DoEventResolver>(assembly, "HotfixGamePlay.Commands.DoEventResolver", "DoEvent");
    AddCommand<AddForecastEvent>(assembly, "HotfixGamePlay.Commands.AddForecastEvent", "AddForecastEvent");
    AddCommand<TipResolver>(assembly, "HotfixGamePlay.Commands.TipResolver", "Tip");
    AddCommand<LastEffectResult>(assembly, "HotfixGamePlay.Commands.LastEffectResult", "LastEffectResult");
    // The word is "Confirm" although the class is spelled ConformResolver. Expressions depend on
    // the word, so correcting the class spelling must leave the last argument alone.
    AddCommand<ConformResolver>(assembly, "HotfixGamePlay.Commands.ConformResolver", "Confirm");
    // Only the ending separates this word from "Confirm", and the two do different work: "Confirm"
    // shows the question and waits, while "Confirmed" shows nothing and picks one of its arguments
    // by "$Effect".
    AddCommand<ConfirmedResolver>(assembly, "HotfixGamePlay.Commands.ConfirmedResolver", "Confirmed");
    AddCommand<RandomEventResolver>(assembly, "HotfixGamePlay.Commands.RandomEventResolver", "RandomEvent");
    AddCommand<SelectEventResolver>(assembly, "HotfixGamePlay.Commands.SelectEventResolver", "SelectEvent");
    // The two listening commands wait for nothing when resolved: both return CommandHelper::Done
    // for themselves at once and read neither arguments nor environment.
    AddCommand<ListenMapMessage>(assembly, "HotfixGamePlay.Commands.ListenMapMessage", "ListenMapMessage");
    AddCommand<ListenNPCMessage>(assembly, "HotfixGamePlay.Commands.ListenNPCMessage", "ListenNPCMessage");
    AddCommand<ElapsedMonth>(assembly, "HotfixGamePlay.Commands.ElapsedMonth", "ElapsedMonth");
    AddCommand<ChangePropertyCommand>(assembly, "HotfixGamePlay.Commands.ChangePropertyCommand", "ChangeProperty");
    AddCommand<RecoveryProperty>(assembly, "HotfixGamePlay.Commands.RecoveryProperty", "RecoveryProperty");
    AddCommand<SelectedNPC>(assembly, "HotfixGamePlay.Commands.SelectedNPC", "SelectedNPC");
    AddCommand<CurrentPlaceResolver>(assembly, "HotfixGamePlay.Commands.CurrentPlaceResolver", "CurrentPlace");
    AddCommand<ParentPlaceResolver>(assembly, "HotfixGamePlay.Commands.ParentPlaceResolver", "ParentPlace");
    // Here the word and the class name share nothing: an expression must say "TopLevelPlace", and
    // a search for CurrentCity in expression texts does not find its uses.
    AddCommand<CurrentCityResolver>(assembly, "HotfixGamePlay.Commands.CurrentCityResolver", "TopLevelPlace");
    AddCommand<TalkToNPC>(assembly, "HotfixGamePlay.Commands.TalkToNPC", "TalkToNPC");
    // The route commands also rename: RouteBackCommand answers to "BackPlace" and RouteCommand to
    // "RoutePlace". BackHostCommand merely loses its ending.
    AddCommand<RouteBackCommand>(assembly, "HotfixGamePlay.Commands.RouteBackCommand", "BackPlace");
    AddCommand<BackHostCommand>(assembly, "HotfixGamePlay.Commands.BackHostCommand", "BackHost");
    AddCommand<RouteCommand>(assembly, "HotfixGamePlay.Commands.RouteCommand", "RoutePlace");
    AddCommand<TalkCommand>(assembly, "HotfixGamePlay.Commands.TalkCommand", "Talk");
    AddCommand<MapJumpCommand>(assembly, "HotfixGamePlay.Commands.MapJumpCommand", "MapJump");
    AddCommand<NPCMoveCommand>(assembly, "HotfixGamePlay.Commands.NPCMoveCommand", "NPCMove");
    AddCommand<NPCMoveToNearGate>(assembly, "HotfixGamePlay.Commands.NPCMoveToNearGate", "NPCMoveToNearGate");
    AddCommand<ShowNPCNearPlayer>(assembly, "HotfixGamePlay.Commands.ShowNPCNearPlayer", "ShowNPCNearPlayer");
    AddCommand<HideNPC>(assembly, "HotfixGamePlay.Commands.HideNPC", "HideNPC");
    AddCommand<UnloadNPC>(assembly, "HotfixGamePlay.Commands.UnloadNPC", "UnloadNPC");
    AddCommand<StartQuestCommand>(assembly, "HotfixGamePlay.Commands.StartQuestCommand", "StartQuest");
    AddCommand<TerminateQuest>(assembly, "HotfixGamePlay.Commands.TerminateQuest", "TerminateQuest");
    AddCommand<CompleteQuest>(assembly, "HotfixGamePlay.Commands.CompleteQuest", "CompleteQuest");
    // The four quest queries differ only in their last word. When one of these lines is copied for
    // a new query, the type, the type name and the word all have to change, or two words end up
    // with the same resolver.
    AddCommand<IsQuestActive>(assembly, "HotfixGamePlay.Commands.IsQuestActive", "IsQuestActive");
    AddCommand<IsQuestComplete>(assembly, "HotfixGamePlay.Commands.IsQuestComplete", "IsQuestComplete");
    AddCommand<IsQuestTerminated>(assembly, "HotfixGamePlay.Commands.IsQuestTerminated", "IsQuestTerminated");
    AddCommand<IsQuestStarted>(assembly, "HotfixGamePlay.Commands.IsQuestStarted", "IsQuestStarted");
}

} // namespace HotfixGamePlay::Commands
