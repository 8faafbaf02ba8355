// The save-slot form.
#include "HotfixGamePlay/UI/UILoadGamePanel.h"

#include "HotfixBusiness/Procedure/ProcedureChange.h"
#include "HotfixCommon/Constant/Constant.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Procedure/ProcedureLoadGame.h"
#include "HotfixGamePlay/Procedure/ProcedureNewGame.h"
#include "HotfixGamePlay/UI/Save_Item.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/ProcedureComponent.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

#include <typeindex>

namespace HotfixGamePlay::UI {

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;
using Procedure::ProcedureDataNames;
using Procedure::ProcedureLoadGame;
using Procedure::ProcedureNewGame;

// Lists the save slots and hands the chosen one to the game procedure. OnInit binds the widgets
// and hooks the list and the buttons; OnOpen refills m_Saves, from which OnGetItemByIndex builds
// each row. A row click ends in setSelectedSave, which redraws the rows so the highlight follows
// m_Selected. Btn_LoadEvent starts the coroutine load, which reads the slot through loadSave,
// stores the result in the procedure machine's data and changes state. The coroutine holds the
// form only weakly, so it can finish after the form is gone.
std::vector<std::string> UILoadGamePanel::BindKinds() const
{
    // The order is a contract with GetBindComponents, which fetches by position: 0 close button, 1
    // title, 2 list, 3 load button.
    return {"Main.Runtime.UIButtonSuper", "Platform.UI.Text", "Platform.UI.LoopListView", "Main.Runtime.UIButtonSuper"};
}

void UILoadGamePanel::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    m_Btn_Close = tool->GetBindComponent<UIButtonSuper>(0);
    m_TxtM_Title = tool->GetBindComponent<Platform::UI::Text>(1);
    m_VListS_Saves = tool->GetBindComponent<Platform::UI::LoopListView>(2);
    m_Btn_Load = tool->GetBindComponent<UIButtonSuper>(3);
}

void UILoadGamePanel::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    // The callbacks live in widgets that the form itself holds, so a strong pointer in them would
    // keep the form alive in a cycle.
    std::weak_ptr<UILoadGamePanel> weak = std::static_pointer_cast<UILoadGamePanel>(shared_from_this());
    if (m_VListS_Saves) {
        StartFormList(m_VListS_Saves, weak, &UILoadGamePanel::OnGetItemByIndex, "save-slot list");
    }
    HookFormButton(m_Btn_Close, weak, &UILoadGamePanel::Btn_CloseEvent);
    HookFormButton(m_Btn_Load, weak, &UILoadGamePanel::Btn_LoadEvent);
}

void UILoadGamePanel::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    m_Saves.clear();
    if (userData.Is<Platform::Core::ObjectList>() && userData.ListPtr()) {
        for (const auto& entry : *userData.ListPtr()) {
            // Each entry gets a row, a null one too, so row indexes stay equal to slot indexes.
            m_Saves.push_back(entry.As<Life::GameSave>());
        }
    } else {
        m_Saves.assign(FallbackRows, nullptr);
    }
    // The selection and the loading flag belong to one opening; a form opened again starts without
    // them.
    m_Selected = nullptr;
    m_Loading = false;
    if (m_VListS_Saves && m_VListS_Saves->initialized()) {
        m_VListS_Saves->SetListItemCount(static_cast<int>(m_Saves.size()), true);
        m_VListS_Saves->RefreshAllShownItem();
    }
}

std::shared_ptr<Platform::UI::LoopListViewItem> UILoadGamePanel::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                  int index)
{
    // An index outside the list, such as -1 or 5 with five slots, gives a null slot. The sign is
    // tested before the cast, which would turn -1 into a huge number.
    Life::GameSavePtr slot =
        index >= 0 && static_cast<size_t>(index) < m_Saves.size() ? m_Saves[static_cast<size_t>(index)] : nullptr;
    auto item = list.NewListViewItem(SaveTemplate);
    if (!item) {
        return nullptr;
    }
    auto row = item->gameObject() ? item->gameObject()->GetComponent<Save_Item>() : nullptr;
    if (!row) {
        return item;
    }
    row->BindSave(slot);
    if (auto button = row->rowButton()) {
        std::weak_ptr<UILoadGamePanel> weak = std::static_pointer_cast<UILoadGamePanel>(shared_from_this());
        // The listener does not keep the save alive. If the save is gone by the time of the click,
        // lock gives null and the selection is cleared.
        std::weak_ptr<Life::GameSave> weakSlot = slot;
        const bool absent = !slot;
        // A row is bound again at each refresh; without this, listeners would pile up and one
        // click would run several.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([weak, weakSlot, absent]() {
            auto self = weak.lock();
            if (!self || !Platform::Engine::IsAlive(self)) {
                return;
            }
            auto chosen = weakSlot.lock();
            self->setSelectedSave(absent ? nullptr : chosen);
        });
    }
    // With nothing selected m_Selected is null, so without the null test every absent slot would
    // be drawn as selected.
    row->SetSelected(slot != nullptr && slot == m_Selected);
    return item;
}

void UILoadGamePanel::setSelectedSave(const Life::GameSavePtr& save)
{
    // Set before the refresh, because the rows compare their slot with m_Selected while they are
    // bound.
    m_Selected = save;
    if (m_VListS_Saves && m_VListS_Saves->initialized()) {
        m_VListS_Saves->RefreshAllShownItem();
    }
}

void UILoadGamePanel::Btn_CloseEvent()
{
    Close();
    auto procedures = GameEntry::Procedure();
    if (!procedures) {
        return;
    }
    // Only a form shown by the load procedure leads back to the main menu; over any other
    // procedure it just closes.
    if (std::dynamic_pointer_cast<ProcedureLoadGame>(procedures->CurrentProcedure())) {
        if (auto machine = procedures->Manager().Fsm()) {
            HotfixBusiness::Procedure::ChangeStateByName(*machine,
                                                         HotfixCommon::Constant::Procedure::ProcedureMainMenu);
        }
    }
}

void UILoadGamePanel::Btn_LoadEvent()
{
    if (!m_Selected) {
        UIExtension::ShowToast(NothingSelected, 3000);
        return;
    }
    if (m_Loading) {
        return;
    }
    m_Loading = true;
    // The slot is passed by value, so selecting another row during the load does not change what
    // is loaded.
    load(std::static_pointer_cast<UILoadGamePanel>(shared_from_this()), m_Selected).Forget();
}

Platform::Tasks::Task<Life::GameSaveEntryPtr> UILoadGamePanel::loadSave(Life::GameSavePtr selected)
{
    try {
        if (auto config = GameEntry::Config()) {
            // Awaited before the empty test, so a new game started in an empty slot has the
            // configuration requested too.
            co_await config->LoadGameConfig();
        }
        if (selected->IsEmpty) {
            co_return nullptr;
        }
        co_return Life::LifeEngine::ReadSaveEntry(*selected);
    } catch (const std::exception& e) {
        // The task is detached, so the exception ends here as a log line and a null entry.
        Platform::Core::Log::Warning("The save " + selected->EntryKey + " cannot be loaded: " + e.what());
    }
    co_return nullptr;
}

Platform::Tasks::Task<void> UILoadGamePanel::load(std::weak_ptr<UILoadGamePanel> self, Life::GameSavePtr selected)
{
    auto entry = co_await loadSave(selected);
    auto form = self.lock();
    // Only the flag needs the form; the handover below works without it.
    if (form) {
        form->m_Loading = false;
    }
    // A null entry means failure only for a slot that is not empty; for an empty slot it means a
    // new game.
    if (!entry && !selected->IsEmpty) {
        UIExtension::ShowToast(LoadFailed, 3000);
        co_return;
    }
    auto procedures = GameEntry::Procedure();
    auto machine = procedures ? procedures->Manager().Fsm() : nullptr;
    if (!machine || machine->IsDestroyed()) {
        Platform::Core::Log::Warning("No procedure machine: the save slot cannot be handed over");
        co_return;
    }
    // A running game leaves through the load procedure, so the new-game procedure is entered afresh.
    if (std::dynamic_pointer_cast<ProcedureNewGame>(procedures->CurrentProcedure())) {
        machine->ChangeState(std::type_index(typeid(ProcedureLoadGame)));
    }
    // Both values go in before the state change, so they are already there when the new-game
    // procedure is entered.
    machine->SetData(ProcedureDataNames::SaveEntry, Object(entry));
    machine->SetData(ProcedureDataNames::Save, Object(selected));
    machine->ChangeState(std::type_index(typeid(ProcedureNewGame)));
}

} // namespace HotfixGamePlay::UI
