// The escort commission form.
#include "HotfixGamePlay/UI/UIDartStore.h"
#include "HotfixGamePlay/UI/ListFormBinding.h"

#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/UI/Dart_Item.h"
#include "HotfixGamePlay/UI/DetailRows.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;

// Lists the commissions of one store as cards in a scrolling list. OnInit binds the widgets and
// hooks the handlers; OnOpen takes the store and team from its argument, lets the store refresh
// itself against the game's life time, and then refreshView copies the offers into m_DartTasks.
// The list asks OnGetItemByIndex for rows, which reads only that copy, so the copy and the list's
// row count have to change together.
std::vector<std::string> UIDartStore::BindKinds() const
{
    return {"Main.Runtime.UIButtonSuper", "Platform.UI.Text", "Platform.UI.LoopListView", "Main.Runtime.UIButtonSuper",
            "Platform.UI.Text"};
}

void UIDartStore::GetBindComponents(Platform::Engine::GameObject& go)
{
    // The position in this argument list is the index of the widget, 0 for the close button up to
    // 4 for the refresh label. BindKinds names the kinds in the same order, so a widget added to
    // one must take the same place in the other.
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_VListS_Dart, m_Btn_Refresh, m_TxtM_Refresh);
}

void UIDartStore::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        // Binding comes first: until it has run, the widget members passed to the hooks below are
        // null.
        GetBindComponents(*go);
    }
    // The handlers get a weak pointer, so the form's own widgets do not keep it alive.
    std::weak_ptr<UIDartStore> weak = std::static_pointer_cast<UIDartStore>(shared_from_this());
    StartFormList(m_VListS_Dart, weak, &UIDartStore::OnGetItemByIndex, "commission list");
    HookFormButton(m_Btn_Close, weak, &UIDartStore::Btn_CloseEvent);
    HookFormButton(m_Btn_Refresh, weak, &UIDartStore::Btn_RefreshEvent);
}

void UIDartStore::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    auto param = userData.As<OpenDartStoreParam>();
    if (!param) {
        ItemForms::CloseRefused(*this);
        return;
    }
    // Both members are set before refreshView runs, because the rows read the team through
    // m_OpenParam while they are built.
    m_Store = param->Store;
    m_OpenParam = param;
    try {
        auto engine = Life::LifeEngine::GetInstance();
        if (m_Store && engine && engine->lifeTime()) {
            // Has to precede refreshView, which copies the offers; a refresh after the copy would
            // leave the old cards on show.
            m_Store->Refresh(*engine->lifeTime(), false);
        }
        refreshView();
    } catch (const std::exception& e) {
        Platform::Core::Log::Warning(std::string("The commissions cannot be listed: ") + e.what());
    }
}

void UIDartStore::refreshView()
{
    // Without a store the list becomes empty instead of keeping the rows of an earlier opening.
    m_DartTasks = m_Store ? m_Store->Darts() : std::vector<std::shared_ptr<Escort::DartTask>>{};
    if (RebindRows(m_VListS_Dart, m_DartTasks.size(), true) && !m_DartTasks.empty()) {
        // Back to the first card; an empty list has no index 0 to move to, hence the check above.
        m_VListS_Dart->MovePanelToItemIndex(0);
    }
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIDartStore::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                              int index)
{
    // With 3 commissions the indices 0 to 2 give a card, while -1 and 3 give null, meaning no row.
    if (index < 0 || static_cast<size_t>(index) >= m_DartTasks.size()) {
        return nullptr;
    }
    auto item = list.NewListViewItem(CardTemplate);
    if (!item) {
        return nullptr;
    }
    if (auto card = item->gameObject() ? item->gameObject()->GetComponent<Dart_Item>() : nullptr) {
        card->BindDartTask(m_DartTasks[static_cast<size_t>(index)], m_OpenParam ? m_OpenParam->Team : nullptr);
    }
    return item;
}

void UIDartStore::Btn_CloseEvent()
{
    Close();
}

} // namespace HotfixGamePlay::UI
