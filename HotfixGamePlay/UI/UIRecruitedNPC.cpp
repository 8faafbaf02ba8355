// The staff list.
#include "HotfixGamePlay/UI/UIRecruitedNPC.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Escort/DartBaseConfig.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/UI/ListFormBinding.h"
#include "HotfixGamePlay/UI/Recruited_npc.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using HotfixFramework::Runtime::GameEntry;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;

// Shows hired fighters as rows of a loop list and keeps them current through one messenger event.
// OnInit binds the widgets and then hooks the list, the buttons and the handler; OnOpen subscribes
// and fills recruits from its argument, and OnClose unsubscribes. After that, onRecruitedChange
// replaces recruits from the store. Both the row callback and the room check of the hire button
// read that same vector.
std::vector<std::string> UIRecruitedNPC::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    const std::string button = "Main.Runtime.UIButtonSuper";
    return {button, text, "Platform.UI.LoopListView", button, text};
}

void UIRecruitedNPC::GetBindComponents(Platform::Engine::GameObject& go)
{
    // The widgets are bound by position, so this order has to match the kinds BindKinds returns:
    // close button 0, title 1, list 2, hire button 3, its label 4.
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_VListS_List, m_Btn_Refresh, m_TxtM_Refresh);
}

void UIRecruitedNPC::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    auto self = std::static_pointer_cast<UIRecruitedNPC>(shared_from_this());
    std::weak_ptr<UIRecruitedNPC> weak = self;
    StartFormList(m_VListS_List, weak, &UIRecruitedNPC::OnGetItemByIndex, "staff list");
    HookFormButton(m_Btn_Close, weak, &UIRecruitedNPC::Btn_CloseEvent);
    HookFormButton(m_Btn_Refresh, weak, &UIRecruitedNPC::Btn_RefreshEvent);
    m_OnRecruitedChange = Main::Runtime::RegistFunction::Bind(self, &UIRecruitedNPC::onRecruitedChange);
}

void UIRecruitedNPC::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    // An opening that follows another without a close between them would otherwise subscribe on
    // top of the earlier one.
    unsubscribe();
    SubscribeFormEvent(EventName::GAME_RECRUITED_CHANGE, m_OnRecruitedChange, m_Subscribed);
    // Emptied before the argument is checked, so a refused opening does not keep the fighters of
    // the previous one.
    recruits.clear();
    if (!userData.Is<Platform::Core::ObjectList>()) {
        // At once: a fading close asked for during the opening does not complete, and the form
        // would stay open on nothing.
        ItemForms::CloseRefused(*this);
        return;
    }
    recruits = EntriesOf<Recruit::RecruitCharacter>(userData);
    refresh();
}

void UIRecruitedNPC::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    unsubscribe();
}

void UIRecruitedNPC::unsubscribe()
{
    UnsubscribeFormEvent(EventName::GAME_RECRUITED_CHANGE, m_OnRecruitedChange, m_Subscribed);
}

Object UIRecruitedNPC::onRecruitedChange(const Object&)
{
    // The openers hand over a copy of the store's hired list, so a hire or a dismissal is read
    // from the store itself.
    auto engine = Life::LifeEngine::GetInstance();
    // Without an engine or a recruit store the fighters already listed stay and are merely
    // redrawn.
    if (engine && engine->lifeRecruit()) {
        recruits = engine->lifeRecruit()->RecruitedCharacters();
    }
    refresh();
    return Object();
}

// Draws recruits as it stands and does not read the store, so callers set the vector first.
// Changing it without this call leaves the list with an old row count.
void UIRecruitedNPC::refresh()
{
    RebindRows(m_VListS_List, recruits.size(), true);
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIRecruitedNPC::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                 int index)
{
    return NewCardRow<Recruited_npc>(list, recruits, index, ItemTemplate,
                                     [](Recruited_npc& card, const auto& recruit) { card.BindRecruit(recruit); });
}

void UIRecruitedNPC::Btn_CloseEvent()
{
    Close();
}

void UIRecruitedNPC::Btn_RefreshEvent()
{
    auto engine = Life::LifeEngine::GetInstance();
    const auto config = engine ? engine->dartBaseConfig() : nullptr;
    if (!config) {
        return;
    }
    // The player's own fighter takes a room too.
    if (static_cast<int64_t>(recruits.size()) >= config->MaxRecruitCount()) {
        // With a maximum of 5, four listed fighters still lead to the market; five end here.
        ItemForms::Toast(RoomsFull);
        return;
    }
    // The result is not awaited: the click handler returns whether or not the market has opened.
    Expression::ExpressionExecutor::Execute("OpenRecruitUI", "", std::make_shared<Platform::Core::ObjectList>(),
                                            nullptr)
        .Forget();
}

} // namespace HotfixGamePlay::UI
