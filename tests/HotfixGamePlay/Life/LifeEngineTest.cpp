// The life engine: one instance with its clock, shops and slot list; a new game; the month end
// (with and without an automatic team, with a dialogue already up) and DoNextMonth's order; the
// selection and change handlers with the one-frame refresh and the inventory save throttle; the
// game's end; and a failed create or load leaving no game.
#include "LifeEngineTestSupport.h"

#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/EventTriggerHelper.h"
#include "HotfixGamePlay/Life/NextMonthCommand.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Main.Runtime/Messenger/RegistFunction.h"

using namespace LifeEngineTests;
using HotfixGamePlay::EventName;
using HotfixGamePlay::Life::GameSave;
using HotfixGamePlay::Life::GameSaveEntry;
using HotfixGamePlay::Life::GameState;
using HotfixGamePlay::Life::SaveKeys;
using HotfixGamePlay::Life::SubPropertyType;
using HotfixGamePlay::Life::TimeSpan;
using HotfixGamePlay::Recruit::RecruitTeam;

namespace {

// Records the events it hears, with the clock's month at that moment.
class Listener
{
public:
    // The handler is bound to this object's address, so a Listener has to stay where it was built.
    // It hears only what is sent after this point, which is why tests create it once the new game
    // is running.
    Listener(Main::Runtime::MessengerComponent& messenger, uint32_t id) : m_Messenger(messenger), m_Id(id)
    {
        m_Handler = Main::Runtime::RegistFunction::Bind(this, &Listener::heard);
        m_Messenger.RegisterEvent(m_Id, m_Handler);
    }
    // The same stored handler is given back, so the registration ends with the listener's scope,
    // before the fixture's TearDown.
    ~Listener() { m_Messenger.UnRegisterEvent(m_Id, m_Handler); }
    std::vector<TimeSpan> Months;
    std::function<void()> OnHeard;

private:
    Object heard(const Object&)
    {
        auto clock = GameState::Clock();
        // With no current game there is no clock, and {-1, -1} marks that, since {0, 0} is a real
        // month, the first one.
        Months.push_back(clock ? clock->Time() : TimeSpan{-1, -1});
        // The hook runs inside the event's dispatch, so what it reads is the game as the other
        // listeners find it at that moment, not as it is once the sender has finished.
        if (OnHeard) {
            OnHeard();
        }
        return Object();
    }
    Main::Runtime::MessengerComponent& m_Messenger;
    uint32_t m_Id;
    Main::Runtime::RegistFunction m_Handler;
};

// A result that is not a bool counts as false, so a test pairs a condition that should fail with a
// nearby one that should hold.
bool Holds(const char* expression)
{
    const Object v = HotfixGamePlay::Expression::ExpressionHelper::ExecuteExpression(expression, nullptr);
    return v.Kind() == Platform::Core::ObjectKind::Bool && v.Get<bool>();
}

// Puts a team straight into the list without going through hiring. The game must have been
// started, since the team is placed in the home city.
std::shared_ptr<RecruitTeam> AddTeam(LifeEngine& engine, bool isAI)
{
    auto team = std::make_shared<RecruitTeam>();
    team->name = "一队";
    team->isAI = isAI;
    team->curPlace = engine.bornPlace();
    engine.lifeRecruit()->Teams().push_back(team);
    return team;
}

TEST_F(LifeEngineTest, OneInstanceWithItsClockShopsAndFiveEmptySlots)
{
    auto first = LifeEngine::Instance();
    auto second = LifeEngine::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    ASSERT_TRUE(first->lifeTime());
    ASSERT_TRUE(first->lifeShops());
    // The clock sits on the same game object as the engine.
    EXPECT_EQ(first->lifeTime()->gameObject(), first->gameObject());
    EXPECT_TRUE(first->lifeTime()->Stopped());
    ASSERT_EQ(first->saves.size(), 5u);
    // The slots exist from the start and are only marked empty, so a new game can be given one of
    // the five by index.
    for (const auto& slot : first->saves) {
        EXPECT_TRUE(slot->IsEmpty);
    }
    EXPECT_FALSE(first->isReady);
    EXPECT_FALSE(first->savesUnreadable());
}

TEST_F(LifeEngineTest, ANewGameHasThePlayerAsItsOnlyHireAndARunningClock)
{
    // The argument picks the slot: 2 is the third of the five, and currentSave must be that very
    // object.
    auto engine = NewGame(2);
    EXPECT_TRUE(engine->isReady);
    EXPECT_EQ(engine->currentSave, engine->saves[2]);
    const auto& hired = engine->lifeRecruit()->RecruitedCharacters();
    ASSERT_EQ(hired.size(), 1u);
    EXPECT_TRUE(hired[0]->isPlayer);
    // The hired player and the engine share one life object, so a change made through either is
    // seen by both.
    EXPECT_EQ(hired[0]->LifeData, engine->lifeData());
    EXPECT_EQ(hired[0]->Salary, 0);
    ASSERT_TRUE(engine->lifeData()->current);
    ASSERT_TRUE(engine->lifeData()->current->Place);
    EXPECT_EQ(engine->lifeData()->current->Place->Id, 10102) << "the first Host place of the table";
    ASSERT_TRUE(engine->lifeData()->current->Next) << "the first month's forecast appended a node";
    ASSERT_TRUE(engine->bornPlace());
    EXPECT_GE(engine->bornPlace()->Id, 10001);
    EXPECT_LE(engine->bornPlace()->Id, 10049);
    EXPECT_FALSE(engine->lifeTime()->Stopped());
    EXPECT_EQ(engine->lifeTime()->Time(), (TimeSpan{0, 0}));
    EXPECT_EQ(engine->lifeData()->moneyInventory->DefaultMoneyCount(), 3000);
    EXPECT_EQ(engine->dartBaseConfig()->roomLevel, 1);
    EXPECT_EQ(engine->dartBaseConfig()->characterCounter, 1);
    EXPECT_TRUE(engine->onGoingDartMgr()->AllTasks().empty());
    EXPECT_EQ(engine->lifeExplore()->exploreTypes.size(), 3u);
    EXPECT_EQ(engine->lifeDartExplore()->exploreTypes.size(), 4u);
    EXPECT_EQ(GameState::PlayerLife(), engine->lifeData()) << "the engine is the running game's state";
    EXPECT_FALSE(Store().HasSetting(SaveKeys::GameSave)) << "starting a game writes nothing";

    // Expression conditions read the player's properties.
    engine->lifeData()->property->GetProperty(SubPropertyType::Prestige)->SetValue(40);
    // 40 and 39 stand on the two sides of the limit: ">=" holds at 40 itself and fails one below.
    EXPECT_TRUE(Holds("Prestige>=40"));
    engine->lifeData()->property->GetProperty(SubPropertyType::Prestige)->SetValue(39);
    EXPECT_FALSE(Holds("Prestige>=40"));
}

TEST_F(LifeEngineTest, HomeCitiesAreDrawnFromTheWholeRange)
{
    std::set<int32_t> seen;
    // The range 10001 to 10049 has 49 ids. Sixty even draws from it would give about 35 different
    // ones, so asking for more than 20 leaves wide room for chance but still fails when the draw
    // sticks to a few cities. Each game is ended before the next one begins.
    for (int i = 0; i < 60; ++i) {
        auto engine = NewGame();
        seen.insert(engine->bornPlace()->Id);
        engine->GameEnd();
    }
    // The set is sorted, so its first and last elements are the lowest and highest id drawn, and
    // checking these two covers the rest.
    EXPECT_GE(*seen.begin(), 10001);
    EXPECT_LE(*seen.rbegin(), 10049);
    EXPECT_GT(seen.size(), 20u);
}

TEST_F(LifeEngineTest, TheMonthEndWaitsForThePlayerThenMovesTheCalendarOnce)
{
    auto engine = NewGame();
    Listener time(*Messenger, EventName::GAME_TIME_CHANGE);
    // Keeps the calendar where it is and sets the clock's count to 43188, so close to the month's
    // end that two frames bring the dialogue up.
    engine->lifeTime()->Reset(engine->lifeTime()->Time(), 43188);
    Frames(2);
    auto dialog = Dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->Line);
    EXPECT_EQ(dialog->Line->title, "月底结算");
    ASSERT_EQ(dialog->Line->choices.size(), 1u);
    EXPECT_EQ(dialog->Line->choices[0].text, "确定");
    EXPECT_FALSE(dialog->Line->autoSelection) << "no team runs by itself";
    EXPECT_TRUE(dialog->Line->onCancel);
    EXPECT_EQ(engine->lifeTime()->Time(), (TimeSpan{0, 0}));
    EXPECT_TRUE(engine->lifeTime()->Stopped()) << "the dialogue stops the clock";

    // Thirty frames go by without an answer. The calendar must still read {0, 0}, so the month
    // moves because of the answer and not because time passed.
    Frames(30);
    EXPECT_EQ(engine->lifeTime()->Time(), (TimeSpan{0, 0})) << "it waits for the answer";
    dialog->Choose(0);
    Frames(2);
    EXPECT_EQ(engine->lifeTime()->Time(), (TimeSpan{0, 1}));
    EXPECT_EQ(time.Months, (std::vector<TimeSpan>{{0, 1}})) << "announced once, after the calendar moved";
    EXPECT_FALSE(engine->lifeTime()->Stopped());
    SettleSaves();
    EXPECT_TRUE(Store().HasSetting(SaveKeys::GameSave)) << "the new month saves the game";
    EXPECT_TRUE(Store().HasSetting(SaveKeys::LastSaveKey));
}

TEST_F(LifeEngineTest, EachMonthEndLineRunsTheSecondHalfOnceWhicheverAnswerComes)
{
    auto engine = NewGame();
    auto line = HotfixGamePlay::Life::NextMonthCommand::MonthEndLine("text", false);
    // Three answers go to the same line: cancel, the choice, and cancel again. Only the first may
    // move the month, so the calendar reads {0, 1}; were each to count, it would read {0, 3}.
    line->onCancel();
    line->choices[0].onSelect();
    line->onCancel();
    Frames(1);
    EXPECT_EQ(engine->lifeTime()->Time(), (TimeSpan{0, 1}));
}

TEST_F(LifeEngineTest, AnAutomaticTeamGetsTheSixSecondAnswer)
{
    auto engine = NewGame();
    // The team that does not run by itself comes first and the automatic one second, so the check
    // has to look beyond the first team, and one automatic team among several is enough.
    AddTeam(*engine, false);
    AddTeam(*engine, true);
    engine->lifeTime()->Reset(engine->lifeTime()->Time(), 43188);
    Frames(2);
    auto dialog = Dialog();
    ASSERT_TRUE(dialog && dialog->Line);
    ASSERT_TRUE(dialog->Line->autoSelection);
    // Index 0 is the line's only choice, the same one a player would press, so a timeout ends the
    // month by the usual way.
    EXPECT_EQ(dialog->Line->autoSelection->choiceIdx, 0);
    EXPECT_EQ(dialog->Line->autoSelection->timeoutMs, 6000);
}

TEST_F(LifeEngineTest, TheCloseButtonMovesTheMonthAsTheAnswerDoes)
{
    auto engine = NewGame();
    engine->lifeTime()->Reset(engine->lifeTime()->Time(), 43188);
    Frames(2);
    ASSERT_TRUE(Dialog());
    // No choice is made here. The line's cancel handler alone has to move the month, or closing
    // the dialogue would leave the clock stopped at the month's end.
    Dialog()->Cancel();
    Frames(1);
    EXPECT_EQ(engine->lifeTime()->Time(), (TimeSpan{0, 1}));
}

TEST_F(LifeEngineTest, AMonthEndDuringAnotherDialogueIsShownWhenThatOneCloses)
{
    auto engine = NewGame();
    // A dialogue asked for in the frame before the month's end, still loading when it comes.
    auto other = std::make_shared<DialogueLine>();
    other->title = "奇遇";
    // The choice has no handler, so picking it only closes the dialogue.
    other->choices.push_back({"好", nullptr});
    HotfixGamePlay::UI::DialogueHelper::Show(other);
    // The command is run by hand, with no frame since the dialogue was asked for, so it falls into
    // the time while that form is still loading. Its task succeeds at once: the command does not
    // wait for the player's answer.
    auto monthEnd = HotfixGamePlay::Expression::ExpressionExecutor::Execute("NextMonth", "", nullptr, nullptr);
    EXPECT_TRUE(monthEnd.IsSucceeded());
    // Only the month end is counted as waiting; the line shown first already has the form.
    EXPECT_EQ(HotfixGamePlay::UI::DialogueHelper::PendingCount(), 1u);
    Frames(3);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->Line, other) << "the open dialogue keeps its line";
    // Answering the first line frees the form, and within the next three frames the waiting line
    // takes it without being asked for again.
    Dialog()->Choose(0);
    Frames(3);
    ASSERT_TRUE(Dialog());
    ASSERT_TRUE(Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->title, "月底结算");
    Dialog()->Choose(0);
    Frames(2);
    EXPECT_EQ(engine->lifeTime()->Time(), (TimeSpan{0, 1}));
    EXPECT_EQ(HotfixGamePlay::UI::DialogueHelper::PendingCount(), 0u);
}

TEST_F(LifeEngineTest, ALineShownOverAnotherWaitsItsTurnAndCancelsNothing)
{
    NewGame();
    int cancelled = 0;
    auto first = std::make_shared<DialogueLine>();
    first->title = "一";
    // Counts how often the first line is cancelled. It must stay at 0 to the end, both when the
    // second line arrives and when the form closes.
    first->onCancel = [&] { ++cancelled; };
    auto second = std::make_shared<DialogueLine>();
    second->title = "二";
    HotfixGamePlay::UI::DialogueHelper::Show(first);
    Frames(2);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->Line, first);
    HotfixGamePlay::UI::DialogueHelper::Show(second);
    Frames(1);
    EXPECT_EQ(cancelled, 0) << "the line on screen was answered by a line the player never saw";
    EXPECT_EQ(Dialog()->Line, first);
    EXPECT_EQ(HotfixGamePlay::UI::DialogueHelper::PendingCount(), 1u);
    // Once the form is free, the waiting line comes up.
    Dialog()->Close();
    // Closing the form is not the same as cancelling its line: the waiting line comes up, and the
    // first line's cancel handler still has not run.
    Frames(15);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->Line, second);
    EXPECT_EQ(HotfixGamePlay::UI::DialogueHelper::PendingCount(), 0u);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(LifeEngineTest, DoNextMonthClosesTheMonthInOrder)
{
    auto engine = NewGame();
    auto settlement = std::make_shared<HotfixGamePlay::Settlement::MoneySettlement>(
        -100, HotfixGamePlay::Settlement::SettlementSourceType::Recruit, 1, 0);
    engine->lifeSettlement()->Add(settlement);
    engine->lifeSettlement()->DoMonthlySettlement();
    // The payment must really have been made this month. Without the 1 here, the 0 looked for
    // after the month end would prove nothing.
    ASSERT_EQ(settlement->curPaidTimes, 1);
    auto before = engine->lifeData()->current;
    Listener time(*Messenger, EventName::GAME_TIME_CHANGE);
    bool refreshedBeforeEvent = false;
    // Three steps are looked at from inside the time event: the hiring offers carry the new month,
    // the life has moved to another node, and the month's payments are closed. A listener that
    // reads any of them on GAME_TIME_CHANGE relies on this order.
    time.OnHeard = [&] {
        refreshedBeforeEvent = engine->lifeRecruit()->lastRefreshTime == TimeSpan{0, 1} &&
                               engine->lifeData()->current != before && settlement->curPaidTimes == 0;
    };
    auto task = HotfixGamePlay::Life::NextMonthCommand::DoNextMonth();
    // The second half of the month end finishes within the call, so the checks below need no
    // frames.
    EXPECT_TRUE(task.IsSucceeded());
    EXPECT_EQ(engine->lifeTime()->Time(), (TimeSpan{0, 1}));
    EXPECT_EQ(settlement->curPaidTimes, 0) << "the month's payments are closed";
    EXPECT_EQ(engine->lifeData()->current->Prev, before) << "the life took its next step";
    EXPECT_EQ(engine->lifeRecruit()->Recruits().size(), 3u) << "the first renewal of the offers";
    EXPECT_EQ(time.Months, (std::vector<TimeSpan>{{0, 1}}));
    EXPECT_TRUE(refreshedBeforeEvent);
}

TEST_F(LifeEngineTest, WithoutAGameTheMonthEndFails)
{
    // Engine() only brings up the engine; no game is started. Both ways into the month end then
    // answer with a faulted task, and nothing is thrown at the caller.
    auto engine = Engine();
    auto task = HotfixGamePlay::Expression::ExpressionExecutor::Execute("NextMonth", "", nullptr, nullptr);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_TRUE(HotfixGamePlay::Life::NextMonthCommand::DoNextMonth().IsFaulted());
}

TEST_F(LifeEngineTest, SelectionsClearEachOtherAndRefreshAFrameLater)
{
    auto engine = NewGame();
    int refreshes = 0;
    engine->AfterLifeChange.Add([&] { ++refreshes; });
    auto place = Tables->TbPlace->Get(10001);
    auto character = std::make_shared<cfg::GameCharacter>();
    // The selection is changed within SendEvent, so it can be read right after. Only the refresh
    // of the view is put off to a later frame.
    Messenger->SendEvent(EventName::GAME_SELECTED_CHARACTER_CHANGE, Object(character));
    EXPECT_EQ(engine->selectedCharacter(), character);
    EXPECT_EQ(refreshes, 0) << "never during the change";
    Frames(2);
    EXPECT_EQ(refreshes, 1);
    Messenger->SendEvent(EventName::GAME_SELECTED_PLACE_CHANGE, Object(place));
    EXPECT_EQ(engine->selectedPlace(), place);
    EXPECT_FALSE(engine->selectedCharacter());
    Messenger->SendEvent(EventName::GAME_SELECTED_CHARACTER_CHANGE, Object(character));
    EXPECT_FALSE(engine->selectedPlace());
    // A value of the wrong type counts as no place. It still clears the character chosen just
    // before, so both selections end up empty.
    Messenger->SendEvent(EventName::GAME_SELECTED_PLACE_CHANGE, Object("not a place"));
    EXPECT_FALSE(engine->selectedPlace());
    EXPECT_FALSE(engine->selectedCharacter());
    Messenger->SendEvent(EventName::GAME_SELECTED_CHARACTER_CHANGE, Object(character));
    // Sent without a value while a character is selected: moving to another place drops both
    // selections.
    Messenger->SendEvent(EventName::GAME_PLACE_CHANGE);
    EXPECT_FALSE(engine->selectedPlace());
    EXPECT_FALSE(engine->selectedCharacter());
    // The first change gave one refresh. Since then came five more (place, character, the text,
    // character, place change) with no frame between them, and each still brings its own refresh:
    // 1 + 5 = 6. They are put off but not merged into one.
    Frames(2);
    EXPECT_EQ(refreshes, 6) << "one refresh per change";

    // The wallet and the properties refresh the view too.
    refreshes = 0;
    // No event is sent by the test here; storing 5 in the wallet has to lead to the refresh by
    // itself.
    engine->lifeData()->moneyInventory->StoreItem(engine->lifeData()->moneyInventory->DefaultMoneyItem(), 5);
    Frames(2);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(LifeEngineTest, InventoryChangesSaveAtMostOnceEveryThreeSeconds)
{
    auto engine = NewGame();
    auto saved = [&] { return Store().HasSetting(SaveKeys::LastSaveKey); };
    // Removes the key of the last save, so finding it again means that a new save was written
    // since.
    auto forget = [&] {
        auto batch = Store().BeginBatch();
        batch.RemoveSetting(SaveKeys::LastSaveKey);
        batch.Commit();
    };
    Frames(200); // engine time past 3 s: the first change saves
    Messenger->SendEvent(EventName::GAME_INVENTORY_CHANGE);
    SettleSaves();
    ASSERT_TRUE(saved());
    forget();
    Frames(118); // t + 2 s
    Messenger->SendEvent(EventName::GAME_INVENTORY_CHANGE);
    SettleSaves();
    EXPECT_FALSE(saved());
    // The wait counts from the last save and not from the last change. From the save at t, t + 4 s
    // is past the three seconds; had the change at t + 2 s started the wait anew, only 2 s would
    // have gone by and nothing would be saved.
    Frames(120); // t + 4 s
    Messenger->SendEvent(EventName::GAME_INVENTORY_CHANGE);
    SettleSaves();
    EXPECT_TRUE(saved());
    // Time changes always save.
    forget();
    // This comes right after the save at t + 4 s, well within three seconds, so the limit for
    // inventory changes does not apply to time changes.
    Messenger->SendEvent(EventName::GAME_TIME_CHANGE);
    SettleSaves();
    EXPECT_TRUE(saved());
}

TEST_F(LifeEngineTest, LosingFocusSaves)
{
    auto engine = NewGame();
    // Gaining focus must write nothing, so that the save found further down comes from losing it.
    engine->OnApplicationFocus(true);
    SettleSaves();
    EXPECT_FALSE(Store().HasSetting(SaveKeys::GameSave));
    engine->OnApplicationFocus(false);
    SettleSaves();
    EXPECT_TRUE(Store().HasSetting(SaveKeys::GameSave));
}

TEST_F(LifeEngineTest, GameEndLeavesNoGame)
{
    auto engine = NewGame();
    AddTeam(*engine, false);
    // The collections are given content before the end, since finding them empty afterwards would
    // otherwise say nothing.
    engine->mapAreaStates[3] = {3, true};
    engine->mapCityStates[10001] = {10001, 2};
    // The entry holds a null shop. Only the entry itself matters here, and the end of the game has
    // to cope with it.
    auto shop = std::shared_ptr<HotfixGamePlay::Items::ShopStore>();
    engine->lifeShops()->dataMap[1] = shop;
    HotfixGamePlay::Escort::DartStoreMgr::Instance().GetDartStore(10001);
    auto forged = HotfixGamePlay::Items::ItemConfig::TbItem().DataList().size();
    bool readyAtGameEnd = false;
    Listener end(*Messenger, EventName::GAME_END);
    end.OnHeard = [&] { readyAtGameEnd = engine->isReady; };
    // Moves the clock away from its starting values, so {0, 0} and 0 minutes afterwards can only
    // come from a reset.
    engine->lifeTime()->Reset({2, 5}, 999);

    engine->GameEnd();
    EXPECT_EQ(end.Months.size(), 1u);
    EXPECT_TRUE(readyAtGameEnd) << "the game procedure hears the end before anything is emptied";
    EXPECT_FALSE(engine->isReady);
    EXPECT_EQ(engine->lifeTime()->Time(), (TimeSpan{0, 0}));
    EXPECT_EQ(engine->lifeTime()->minutes, 0);
    EXPECT_TRUE(engine->lifeTime()->Stopped());
    EXPECT_TRUE(engine->lifeRecruit()->RecruitedCharacters().empty());
    EXPECT_TRUE(engine->lifeRecruit()->Teams().empty());
    EXPECT_TRUE(engine->mapAreaStates.empty());
    EXPECT_TRUE(engine->mapCityStates.empty());
    EXPECT_TRUE(engine->lifeShops()->dataMap.empty());
    EXPECT_TRUE(engine->onGoingDartMgr()->AllTasks().empty());
    EXPECT_TRUE(HotfixGamePlay::Escort::DartStoreMgr::Instance().DataMap().empty());
    EXPECT_TRUE(HotfixGamePlay::Escort::ExploreTaskMgr::Instance().AllExplore().empty());
    EXPECT_LE(HotfixGamePlay::Items::ItemConfig::TbItem().DataList().size(), forged);
    EXPECT_FALSE(GameState::Current());
    EXPECT_TRUE(engine->currentSave) << "the slot is kept";

    // The handlers are gone and a save writes nothing.
    Messenger->SendEvent(EventName::GAME_TIME_CHANGE);
    auto save = engine->SaveGame();
    SettleSaves();
    EXPECT_TRUE(save.IsSucceeded());
    EXPECT_FALSE(Store().HasSetting(SaveKeys::GameSave));
}

// A team's road event keeps the team it was triggered with, and the player's own character may be
// one of its members, whose life holds the event: the game's end lets go of it, so the ended game
// does not keep itself alive.
TEST_F(LifeEngineTest, TheEndedGamesTeamsAreFreedWithTheEventsTriggeredForThem)
{
    auto engine = NewGame();
    auto team = AddTeam(*engine, false);
    // This pointer keeps the player alive to the end of the test, so the team cannot be freed just
    // because its member went away. GameEnd has to cut the links itself.
    const auto player = engine->lifeRecruit()->RecruitedCharacters().front();
    // Builds the ring: the team holds the player, the player's life holds the event, and the
    // event's entries hold the team.
    team->roles.push_back(player);
    player->Team = team;
    auto roadEvent = std::make_shared<cfg::GameEvent>();
    roadEvent->Id = 424242;
    auto entries = Platform::Core::MakeEnv({{"exploreTeam", Object(team)}});
    ASSERT_TRUE(HotfixGamePlay::Life::EventTriggerHelper::Trigger(roadEvent, entries).IsSucceeded());
    // The test gives up its own holds, this environment and the team pointer below, and keeps only
    // a weak one. Otherwise the team would outlive the game because of the test itself.
    entries.reset();
    const std::weak_ptr<RecruitTeam> gone = team;
    team.reset();
    ASSERT_FALSE(gone.expired()) << "the event keeps its team while the game runs";

    engine->GameEnd();
    EXPECT_TRUE(gone.expired());
}

TEST_F(LifeEngineTest, AFailedNewGameLeavesNoGame)
{
    auto engine = Engine();
    // No home city can be found.
    Tables->TbPlace = MakeTable<cfg::TbPlace>(nlohmann::json::array({{{"Id", 10102},
                                                                      {"PlaceType", 4},
                                                                      {"Name", "总镖局"},
                                                                      {"Commands", nlohmann::json::array()},
                                                                      {"Description", ""},
                                                                      {"Parent", 0}}}));
    // The table now has place 10102 alone, which lies outside the home range of 10001 to 10049, so
    // the start fails while drawing the home city.
    auto task = engine->CreateNewGame(engine->saves[0]);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_FALSE(engine->isReady);
    // A failed start ends in the same state as a finished game: clock stopped at 0 minutes and no
    // current state, so later code does not meet a half-built game.
    EXPECT_TRUE(engine->lifeTime()->Stopped());
    EXPECT_EQ(engine->lifeTime()->minutes, 0);
    EXPECT_FALSE(GameState::Current());
}

TEST_F(LifeEngineTest, AnEntryThatCannotBeRebuiltFailsTheLoadAndLeavesNoGame)
{
    auto engine = Engine();
    auto entry = std::make_shared<GameSaveEntry>();
    entry->bref = engine->saves[0];
    // The recruit part is present but empty and the home place is a real one, so the load can only
    // fail for want of the player among the hired.
    entry->Recruit = HotfixGamePlay::Recruit::RecruitStoreJson{};
    entry->BornPlace = Tables->TbPlace->Get(10001);
    // No hired character: nobody is the player.
    auto task = engine->LoadGameEntry(engine->saves[0], entry);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_FALSE(engine->isReady);
    EXPECT_TRUE(engine->lifeTime()->Stopped());
    EXPECT_FALSE(GameState::Current());
}

} // namespace
