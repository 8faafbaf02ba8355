// The staff list.
#include "HotfixGamePlay/UI/UIRecruitedNPC.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Escort/DartBaseConfig.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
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

std::vector<std::string> UIRecruitedNPC::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    const std::string button = "Main.Runtime.UIButtonSuper";
    return {button, text, "Platform.UI.LoopListView", button, text};
}

void UIRecruitedNPC::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    using Platform::UI::Text;
    m_Btn_Close = tool->GetBindComponent<UIButtonSuper>(0);
    m_TxtM_Title = tool->GetBindComponent<Text>(1);
    m_VListS_List = tool->GetBindComponent<Platform::UI::LoopListView>(2);
    m_Btn_Refresh = tool->GetBindComponent<UIButtonSuper>(3);
    m_TxtM_Refresh = tool->GetBindComponent<Text>(4);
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
    unsubscribe();
    if (auto messenger = GameEntry::Messenger()) {
        messenger->RegisterEvent(EventName::GAME_RECRUITED_CHANGE, m_OnRecruitedChange);
        m_Subscribed = true;
    }
    recruits.clear();
    if (!userData.Is<Platform::Core::ObjectList>()) {
        // At once: a fading close asked for during the opening does not complete, and the form
        // would stay open on nothing.
        ItemForms::CloseRefused(*this);
        return;
    }
    for (const auto& entry : *userData.ListPtr()) {
        if (auto recruit = entry.As<Recruit::RecruitCharacter>()) {
            recruits.push_back(recruit);
        }
    }
    refresh();
}

void UIRecruitedNPC::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    unsubscribe();
}

void UIRecruitedNPC::unsubscribe()
{
    if (!m_Subscribed) {
        return;
    }
    m_Subscribed = false;
    if (auto messenger = GameEntry::Messenger()) {
        messenger->UnRegisterEvent(EventName::GAME_RECRUITED_CHANGE, m_OnRecruitedChange);
    }
}

Object UIRecruitedNPC::onRecruitedChange(const Object&)
{
    // The openers hand over a copy of the store's hired list, so a hire or a dismissal is read
    // from the store itself.
    auto engine = Life::LifeEngine::GetInstance();
    if (engine && engine->lifeRecruit()) {
        recruits = engine->lifeRecruit()->RecruitedCharacters();
    }
    refresh();
    return Object();
}

void UIRecruitedNPC::refresh()
{
    if (m_VListS_List && m_VListS_List->initialized()) {
        m_VListS_List->SetListItemCount(static_cast<int>(recruits.size()), true);
        m_VListS_List->RefreshAllShownItem();
    }
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIRecruitedNPC::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                 int index)
{
    if (index < 0 || static_cast<size_t>(index) >= recruits.size()) {
        return nullptr;
    }
    auto item = list.NewListViewItem(ItemTemplate);
    auto go = item ? item->gameObject() : nullptr;
    if (!go) {
        return nullptr;
    }
    if (auto row = go->GetComponent<Recruited_npc>()) {
        row->BindRecruit(recruits[static_cast<size_t>(index)]);
    }
    return item;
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
        ItemForms::Toast(RoomsFull);
        return;
    }
    Expression::ExpressionExecutor::Execute("OpenRecruitUI", "", std::make_shared<Platform::Core::ObjectList>(),
                                            nullptr)
        .Forget();
}

} // namespace HotfixGamePlay::UI
