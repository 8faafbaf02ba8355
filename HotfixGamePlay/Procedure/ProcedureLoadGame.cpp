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
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/Fsm/ProcedureOwner.h"
#include "Platform/Framework/UI/UIComponent.h"

namespace HotfixGamePlay::Procedure {

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Platform::Core::Object;
using Platform::Tasks::Task;

void ProcedureLoadGame::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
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
    procedureOwner.RemoveData(ProcedureDataNames::LoadLast);
}

Task<Life::GameSaveEntryPtr> ProcedureLoadGame::loadSave(Life::GameSavePtr slot)
{
    if (!slot) {
        co_return nullptr;
    }
    try {
        if (auto config = GameEntry::Config()) {
            co_await config->LoadGameConfig();
        }
        co_return Life::LifeEngine::ReadSaveEntry(*slot);
    } catch (const std::exception&) {
        co_return nullptr;
    }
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
        if (engine && !last.empty()) {
            for (const auto& candidate : engine->saves) {
                if (candidate && !candidate->IsEmpty && candidate->EntryKey == last) {
                    slot = candidate;
                }
            }
        }
        entry = co_await loadSave(slot);
    } catch (const std::exception&) {
        entry = nullptr;
    }
    auto machine = owner.lock();
    if (!machine || machine->IsDestroyed()) {
        co_return;
    }
    if (entry) {
        machine->SetData(ProcedureDataNames::SaveEntry, Object(entry));
        machine->SetData(ProcedureDataNames::Save, Object(slot));
        machine->ChangeState(std::type_index(typeid(ProcedureNewGame)));
    } else {
        HotfixBusiness::Procedure::ChangeStateByName(*machine, HotfixCommon::Constant::Procedure::ProcedureMainMenu);
        UIExtension::ShowToast("读取存档失败", 3000);
    }
}

} // namespace HotfixGamePlay::Procedure
