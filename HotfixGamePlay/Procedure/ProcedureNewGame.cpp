// The game's procedure.
#include "HotfixGamePlay/Procedure/ProcedureNewGame.h"

#include "HotfixBusiness/Procedure/ProcedureChange.h"
#include "HotfixCommon/Constant/Constant.h"
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"
#include "HotfixFramework.Runtime/Sound/SoundComponentExtension.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixFramework.Runtime/Utils/AssetUtility.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionFieldResolver.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Procedure/ProcedureLoadGame.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/UI/OpenMapPanelParam.h"
#include "HotfixGamePlay/Utils/IDGenerator.h"
#include "Main.Runtime/Base/GameEntryMain.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Framework/Fsm/ProcedureOwner.h"
#include "Platform/Framework/Component/ObjectPoolComponent.h"
#include "Platform/Framework/Sound/SoundComponent.h"
#include "Platform/Framework/UI/UIComponent.h"

#include <fmt/format.h>

#include <chrono>

namespace HotfixGamePlay::Procedure {

namespace {

using HotfixBusiness::Procedure::ChangeStateByName;
using HotfixCommon::ConstantUI;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Platform::Core::Object;
using Platform::Tasks::Task;

// Runs a game from entry to exit: OnEnter starts a coroutine that loads the handed-over entry or
// creates a new game, then opens the views and starts the music. The coroutines hold the procedure
// by shared pointer and compare the m_Stay value they began with against the current one after
// waiting, so a start that outlives its visit ends without touching the screen. When no slot is
// free, a dialogue calls newGame again with the player's choice. Failure, cancelling and the
// game-end event lead back to slot selection or the main menu.
bool saveSlotFormOpen()
{
    auto ui = GameEntry::UI();
    return ui && UIExtension::HasUIForm(*ui, ConstantUI::EUIFormId::UILoadGamePanel);
}

// Called only once a game has been built or loaded: until then the open form tells
// onLoadGameFailed to return to slot selection.
void closeSaveSlotForm()
{
    if (auto ui = GameEntry::UI()) {
        UIExtension::CloseUIForm(*ui, UIExtension::GetUIForm(*ui, ConstantUI::EUIFormId::UILoadGamePanel));
    }
}

void openGameViews(std::shared_ptr<UI::OpenMapPanelParam> map)
{
    auto ui = GameEntry::UI();
    if (!ui) {
        return;
    }
    UIExtension::OpenOrRefocusUIForm(*ui, ConstantUI::EUIFormId::UIMapPanel, Object(std::move(map)));
    UIExtension::OpenOrRefocusUIForm(*ui, ConstantUI::EUIFormId::UIGameRoot);
}

// A null procedure gives false, so the callers change state only while a procedure derived from
// this base is current.
bool isLauncherProcedure(const std::shared_ptr<Platform::Framework::ProcedureBase>& procedure)
{
    return std::dynamic_pointer_cast<Main::Runtime::Procedure::ProcedureBase>(procedure) != nullptr;
}

// "{0}       {1:MM/dd hh:mm:ss}": the hour on the 12-hour clock, without a day-half mark.
std::string slotChoiceText(const Life::GameSave& slot)
{
    using namespace std::chrono;
    // Rounding down to whole days splits the time stamp into a calendar date and the time since
    // that midnight.
    const auto days = floor<std::chrono::days>(slot.UpdateAt);
    const year_month_day date{days};
    const hh_mm_ss<milliseconds> time{slot.UpdateAt - days};
    const int hour = static_cast<int>(time.hours().count()) % 12;
    // On 5 March, 15:07:09 is shown as 03/05 03:07:09; hours 0 and 12 both leave a remainder of 0
    // and are shown as 12.
    return fmt::format("{0}       {1:02}/{2:02} {3:02}:{4:02}:{5:02}", slot.Title, static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), hour == 0 ? 12 : hour, time.minutes().count(),
                       time.seconds().count());
}

} // namespace

// Gives the coroutines a strong pointer to keep the procedure alive while they wait. It is null
// without an owner or a registered procedure, and newGame and loadGame then return at once.
std::shared_ptr<ProcedureNewGame> ProcedureNewGame::self()
{
    auto owner = ProcedureOwner();
    return owner ? std::dynamic_pointer_cast<ProcedureNewGame>(owner->GetProcedure(typeid(ProcedureNewGame)))
                 : nullptr;
}

void ProcedureNewGame::OnInit(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnInit(procedureOwner);
    Expression::ExpressionFieldResolver::Initialize();
    Expression::ExpressionCommandResolver::Initialize();
}

void ProcedureNewGame::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    // Entering and leaving both advance the number: if this visit is 5, leaving makes it 6 and the
    // next entry 7, so a coroutine holding 5 can tell that its visit is over.
    ++m_Stay;
    entry = procedureOwner.GetData(ProcedureDataNames::SaveEntry).As<Life::GameSaveEntry>();
    save = procedureOwner.GetData(ProcedureDataNames::Save).As<Life::GameSave>();
    // Kept in a member because OnLeave has to unregister the same handler.
    m_GameEndHandler = Main::Runtime::RegistFunction::Bind(this, &ProcedureNewGame::onGameEnd);
    if (auto messenger = GameEntry::Messenger()) {
        messenger->RegisterEvent(EventName::GAME_END, m_GameEndHandler);
    }
    // Only the load path supplies an entry. Without one, save is the slot for the new game, or
    // null to have newGame look for a free one.
    if (entry) {
        loadGame(self()).Forget();
    } else {
        newGame(self(), save).Forget();
    }
}

void ProcedureNewGame::OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown)
{
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    // Makes every start still waiting stale before the state it would use is cleared.
    ++m_Stay;
    if (auto messenger = GameEntry::Messenger(); messenger && m_GameEndHandler) {
        messenger->UnRegisterEvent(EventName::GAME_END, m_GameEndHandler);
    }
    m_GameEndHandler = Main::Runtime::RegistFunction();
    // Left in place, the old entry would make the next visit load that game again instead of
    // starting a new one.
    procedureOwner.RemoveData(ProcedureDataNames::SaveEntry);
    procedureOwner.RemoveData(ProcedureDataNames::Save);
    Platform::Core::Log::Info(fmt::format("Stop Bgm {0}", bgmID));
    // A bgmID of 0 means that no music was started in this visit.
    if (auto sound = GameEntry::Sound(); sound && bgmID != 0) {
        sound->StopSound(bgmID);
    }
    bgmID = 0;
    entry = nullptr;
    save = nullptr;
}

// Shared first step of both starts. A null result means the visit ended during the wait and the
// caller stops silently; a missing engine throws instead, so that the caller's catch reports it.
// The caller must pass a non-null self.
Task<std::shared_ptr<Life::LifeEngine>> ProcedureNewGame::tablesAndEngine(std::shared_ptr<ProcedureNewGame> self,
                                                                          uint64_t stay)
{
    if (auto config = GameEntry::Config()) {
        co_await config->LoadGameConfig();
    }
    if (self->m_Stay != stay) {
        co_return nullptr;
    }
    auto engine = Life::LifeEngine::Instance();
    if (!engine) {
        throw std::runtime_error("the life engine cannot be created");
    }
    co_return engine;
}

Task<void> ProcedureNewGame::newGame(std::shared_ptr<ProcedureNewGame> self, Life::GameSavePtr slot)
{
    if (!self) {
        co_return;
    }
    const uint64_t stay = self->m_Stay;
    try {
        auto engine = co_await tablesAndEngine(self, stay);
        if (!engine) {
            co_return;
        }
        // A slot passed in is used even when it is occupied, which is how a choice in the
        // full-slots dialogue replaces an old game; only a null slot starts the search for the
        // first empty one.
        if (!slot) {
            for (const auto& candidate : engine->saves) {
                if (candidate && candidate->IsEmpty) {
                    slot = candidate;
                    break;
                }
            }
        }
        // This run ends here. The dialogue's choice starts a fresh newGame, which reads the visit
        // number again.
        if (!slot) {
            self->TipFullSaveEntry();
            co_return;
        }
        // Set before creation, so that whatever CreateNewGame asks of IDGenerator already works
        // with this app id.
        Utils::IDGenerator::SetAppId(Platform::Core::Random::Default().Range(0, 1000000));
        co_await engine->CreateNewGame(slot);
    } catch (const std::exception& e) {
        // Nothing was built: the player is told and goes back, as after a failed load.
        Platform::Core::Log::Warning(std::string("A new game cannot start: ") + e.what());
        // The warning is logged in any case, but the toast and the state change belong only to a
        // visit still going on.
        if (self->m_Stay == stay) {
            self->onLoadGameFailed("新游戏创建失败");
        }
        co_return;
    }
    // Creation can also outlast the visit, in which case no game views or music may appear over
    // what replaced it.
    if (self->m_Stay != stay) {
        co_return;
    }
    closeSaveSlotForm();
    auto map = std::make_shared<UI::OpenMapPanelParam>();
    map->reload = true;
    openGameViews(std::move(map));
    self->playGameBGM();
}

Task<void> ProcedureNewGame::loadGame(std::shared_ptr<ProcedureNewGame> self)
{
    if (!self) {
        co_return;
    }
    const uint64_t stay = self->m_Stay;
    // Local copies, because OnLeave sets the members to null while this coroutine may still be
    // waiting.
    auto entry = self->entry;
    auto save = self->save;
    try {
        auto engine = co_await tablesAndEngine(self, stay);
        if (!engine) {
            co_return;
        }
        co_await engine->LoadGameEntry(save, entry);
        Utils::IDGenerator::SetAppId(Platform::Core::Random::Default().Range(0, 1000000));
    } catch (const std::exception& e) {
        Platform::Core::Log::Warning(e.what());
        if (self->m_Stay == stay) {
            self->onLoadGameFailed();
        }
        co_return;
    }
    if (self->m_Stay != stay) {
        co_return;
    }
    closeSaveSlotForm();
    auto map = std::make_shared<UI::OpenMapPanelParam>();
    map->areaStates = entry->AreaStates;
    // The map gets the first team if there is one; otherwise dartTeam keeps its default.
    if (auto engine = Life::LifeEngine::GetInstance(); engine && engine->lifeRecruit() &&
                                                       !engine->lifeRecruit()->Teams().empty()) {
        map->dartTeam = engine->lifeRecruit()->Teams().front();
    }
    map->reload = true;
    openGameViews(std::move(map));
    self->playGameBGM();
}

void ProcedureNewGame::TipFullSaveEntry()
{
    auto engine = Life::LifeEngine::GetInstance();
    auto line = std::make_shared<UI::DialogueLine>();
    line->title = "提示";
    line->text = "游戏存档数已达上限，请选择一个存档开始新游戏。\n<b><color=red>原存档数据将会被覆盖</color></b>";
    // The dialogue's callbacks may run after the procedure has gone, so they hold it weakly and
    // then do nothing.
    std::weak_ptr<ProcedureNewGame> weak = self();
    line->onCancel = [weak] {
        if (auto p = weak.lock()) {
            p->cancelLoadGame();
        }
    };
    if (engine) {
        for (const auto& slot : engine->saves) {
            const std::string text = !slot || slot->IsEmpty ? std::string("空存档") : slotChoiceText(*slot);
            // Each choice captures its own slot, in the order of the engine's list, so the row
            // picked decides which save is overwritten.
            line->choices.push_back(UI::DialogueChoice{text, [weak, slot] {
                                                           if (auto p = weak.lock()) {
                                                               newGame(p, slot).Forget();
                                                           }
                                                       }});
        }
    }
    // Cancel comes after the slots: with three slots it is the fourth choice, and without an
    // engine it is the only one. It shares its callback with closing by cancel.
    line->choices.push_back(UI::DialogueChoice{"取消", line->onCancel});
    UI::DialogueHelper::Show(line);
}

// Cancelling takes the same way out as the end of a game: forms closed, then the main menu.
void ProcedureNewGame::cancelLoadGame()
{
    onGameEnd(Object());
}

// Handler of GAME_END, also called directly by cancelLoadGame. The argument is ignored and the
// empty result only satisfies the handler's signature.
Object ProcedureNewGame::onGameEnd(const Object&)
{
    if (auto ui = GameEntry::UI()) {
        ui->CloseAllLoadedUIForms();
    }
    if (auto pools = Main::Runtime::GameEntryMain::ObjectPool()) {
        pools->ReleaseAllUnused();
    }
    auto owner = ProcedureOwner();
    if (owner && isLauncherProcedure(owner->CurrentProcedure())) {
        ChangeStateByName(*owner, HotfixCommon::Constant::Procedure::ProcedureMainMenu);
    }
    return Object();
}

void ProcedureNewGame::onLoadGameFailed(const char* toast)
{
    if (auto sound = GameEntry::Sound(); sound && bgmID != 0) {
        sound->StopSound(bgmID);
    }
    auto owner = ProcedureOwner();
    if (owner && isLauncherProcedure(owner->CurrentProcedure())) {
        // An open slot form means the player picked a slot there, so ProcedureLoadGame is entered
        // again and brings the form to the front with the current slots. Otherwise, as after
        // continuing the last game, the main menu is the way back.
        if (saveSlotFormOpen() && owner->HasProcedure(typeid(ProcedureLoadGame))) {
            owner->ChangeState(std::type_index(typeid(ProcedureLoadGame)));
        } else {
            ChangeStateByName(*owner, HotfixCommon::Constant::Procedure::ProcedureMainMenu);
        }
    }
    UIExtension::ShowToast(toast, 3000);
}

void ProcedureNewGame::playGameBGM()
{
    auto sound = GameEntry::Sound();
    if (!sound) {
        return;
    }
    using HotfixFramework::Runtime::SoundComponentExtension;
    // PlaySound below names this group, so its settings are loaded first; later games find the
    // group present and skip this.
    if (!sound->HasSoundGroup(SoundComponentExtension::kMusicGroup)) {
        SoundComponentExtension::LoadSoundGroupSettings(*sound, SoundComponentExtension::kMusicGroup);
    }
    Platform::Framework::PlaySoundParams params;
    params.Loop = true;
    params.VolumeInSoundGroup = 0.3f;
    // The returned number is what OnLeave and onLoadGameFailed need to stop the looping track.
    bgmID = sound->PlaySound(HotfixFramework::Runtime::AssetUtility::Sound::GetMusicAsset("BaseAssets", "bgm.mp3"),
                             SoundComponentExtension::kMusicGroup, 20, params);
    Platform::Core::Log::Info(fmt::format("Play Bgm {0}", bgmID));
}

} // namespace HotfixGamePlay::Procedure
