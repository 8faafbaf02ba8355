// Choosing the saved game to load.
#include "HotfixGamePlay/Procedure/ProcedureLoadGame.h"

#include "HotfixBusiness/Procedure/ProcedureChange.h"
#include "HotfixCommon/Constant/Constant.h"
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Procedure/ProcedureNewGame.h"
#include "Platform/Core/Log.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/Fsm/ProcedureOwner.h"
#include "Platform/Framework/UI/UIComponent.h"

#include <fmt/format.h>

namespace HotfixGamePlay::Procedure {

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Platform::Core::Object;
using Platform::Tasks::Task;

// Entry takes one of two paths: with the load-last flag set, a detached coroutine continues the
// last game, otherwise the save-slot form opens over the engine's slots. The coroutine matches the
// stored key against the slots, reads the entry and hands entry and slot to ProcedureNewGame as
// procedure data. A failure leads to the main menu with a toast, while the detailed reason is
// noted on the life engine.
void ProcedureLoadGame::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    // Anything other than a stored bool of true counts as false, so the slot form is the default.
    const Object flag = procedureOwner.GetData(ProcedureDataNames::LoadLast);
    loadLast = flag.Is<bool>() && flag.Get<bool>();
    if (loadLast) {
        loadLastSave(ProcedureOwner()).Forget();
        return;
    }
    auto engine = Life::LifeEngine::Instance();
    auto ui = GameEntry::UI();
    if (!engine || !ui) {
        return;
    }
    auto slots = std::make_shared<Platform::Core::ObjectList>();
    for (const auto& slot : engine->saves) {
        slots->push_back(Object(slot));
    }
    UIExtension::OpenOrRefocusUIForm(*ui, HotfixCommon::ConstantUI::EUIFormId::UILoadGamePanel, Object(slots));
}

void ProcedureLoadGame::OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown)
{
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    // ProcedureNewGame can come back here after a failed load to show the form again; a flag left
    // behind would continue the last save instead.
    procedureOwner.RemoveData(ProcedureDataNames::LoadLast);
}

Task<Life::GameSaveEntryPtr> ProcedureLoadGame::loadSave(Life::GameSavePtr slot)
{
    // Returns before any note is made, so the reason loadLastSave recorded for the missing slot is
    // not overwritten.
    if (!slot) {
        co_return nullptr;
    }
    std::string failure;
    try {
        if (auto config = GameEntry::Config()) {
            co_await config->LoadGameConfig();
        }
        if (auto entry = Life::LifeEngine::ReadSaveEntry(*slot, &failure)) {
            co_return entry;
        }
    } catch (const std::exception& e) {
        failure = std::string("The game tables did not load: ") + e.what();
    }
    // Reached both when the entry could not be read and when an exception was caught; failure
    // holds the text of whichever happened.
    if (auto engine = Life::LifeEngine::GetInstance()) {
        engine->NoteLoadFailure(failure);
    }
    co_return nullptr;
}

std::string ProcedureLoadGame::noSlotReason(const std::string& last, const std::vector<Life::GameSavePtr>& saves)
{
    if (last.empty()) {
        return std::string("There is no game to continue: ") + Life::SaveKeys::LastSaveKey + " is missing";
    }
    std::string games;
    // Empty and null slots are left out: occupied slots a and b give "its games are a, b", and
    // none gives "it holds no game".
    for (const auto& slot : saves) {
        if (slot && !slot->IsEmpty) {
            games += (games.empty() ? "" : ", ") + slot->EntryKey;
        }
    }
    return fmt::format("{} names the game {}, which no slot of the slot list {} holds ({})",
                       Life::SaveKeys::LastSaveKey, last, Life::SaveKeys::GameSave,
                       games.empty() ? "it holds no game" : "its games are " + games);
}

Task<void> ProcedureLoadGame::loadLastSave(std::weak_ptr<Platform::Framework::ProcedureOwner> owner)
{
    Life::GameSaveEntryPtr entry;
    Life::GameSavePtr slot;
    try {
        auto setting = GameEntry::Setting();
        const std::string last =
            setting && setting->Settings() ? setting->Settings()->GetString(Life::SaveKeys::LastSaveKey) : "";
        auto engine = Life::LifeEngine::Instance();
        if (engine) {
            // Clears the reason of an earlier attempt, so that what remains afterwards belongs to
            // this one.
            engine->NoteLoadFailure({});
            if (!last.empty()) {
                // The search does not stop at a match: if two slots held the same key, the later
                // one would be taken.
                for (const auto& candidate : engine->saves) {
                    if (candidate && !candidate->IsEmpty && candidate->EntryKey == last) {
                        slot = candidate;
                    }
                }
            }
            if (!slot) {
                const std::string reason = noSlotReason(last, engine->saves);
                Platform::Core::Log::Warning(reason);
                engine->NoteLoadFailure(reason);
            }
        }
        entry = co_await loadSave(slot);
    } catch (const std::exception& e) {
        Platform::Core::Log::Warning(std::string("The last game cannot be continued: ") + e.what());
        entry = nullptr;
    }
    // The load may have taken many frames, so the owner is held weakly and checked again before
    // its state is touched.
    auto machine = owner.lock();
    if (!machine || machine->IsDestroyed()) {
        co_return;
    }
    if (entry) {
        // Both values must be set before the state changes, because ProcedureNewGame reads them in
        // OnEnter and an entry there selects loading over a new game.
        machine->SetData(ProcedureDataNames::SaveEntry, Object(entry));
        machine->SetData(ProcedureDataNames::Save, Object(slot));
        machine->ChangeState(std::type_index(typeid(ProcedureNewGame)));
    } else {
        HotfixBusiness::Procedure::ChangeStateByName(*machine, HotfixCommon::Constant::Procedure::ProcedureMainMenu);
        UIExtension::ShowToast("读取存档失败", 3000);
    }
}

} // namespace HotfixGamePlay::Procedure
