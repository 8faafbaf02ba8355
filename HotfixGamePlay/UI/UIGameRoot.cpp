// The main game screen.
#include "HotfixGamePlay/UI/UIGameRoot.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/GameTexts.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIGameListWidgets.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Screen.h"
#include "Platform/UI/Controls/Slider.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <type_traits>

namespace HotfixGamePlay::UI {

using HotfixCommon::ConstantUI;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;

namespace {
// Labels that were not bound are null; skipping them lets the remaining texts be drawn.
void setText(const std::shared_ptr<Platform::UI::Text>& label, const std::string& text)
{
    if (label) {
        label->SetText(text);
    }
}

// Used by the buttons that open a form by its id; without a UI component the click does nothing.
void openOrRefocus(ConstantUI::EUIFormId id, Object userData = {})
{
    if (auto ui = GameEntry::UI()) {
        UIExtension::OpenOrRefocusUIForm(*ui, id, std::move(userData));
    }
}

// The shared objects of a list, as one argument.
template <typename T> Object listOf(const std::vector<std::shared_ptr<T>>& items)
{
    // The new list is a snapshot that shares its elements: the opened form sees changes to a team
    // or character, but not ones added to or removed from the source vector later.
    auto list = std::make_shared<Platform::Core::ObjectList>();
    for (const auto& item : items) {
        list->push_back(Object(item));
    }
    return Object(list);
}
} // namespace

// Covers the shutdown case, where OnClose leaves the subscriptions in place.
UIGameRoot::~UIGameRoot()
{
    unsubscribe();
}

// The order is a contract with GetBindComponents: entry n here names the type fetched there with
// index n. The 23 entries are indices 0 to 22, so inserting one shifts every index after it in
// both methods.
std::vector<std::string> UIGameRoot::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    const std::string list = "Platform.UI.LoopListView";
    const std::string button = "Main.Runtime.UIButtonSuper";
    return {"Platform.Engine.RectTransform",
            text,
            text,
            text,
            text,
            text,
            text,
            list,
            text,
            list,
            text,
            list,
            list,
            "Platform.UI.Slider",
            button,
            button,
            button,
            button,
            button,
            button,
            text,
            button,
            button};
}

// Without a bind tool the members are left as they are, which is why the code using them checks
// for null.
void UIGameRoot::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    using Platform::UI::LoopListView;
    using Platform::UI::Text;
    // Each index must agree in position and type with BindKinds: 13, for example, is the slider
    // between the last list (12) and the first button (14). An entry of another type comes back
    // null.
    m_Trans_LifeProperty = tool->GetBindComponent<Platform::Engine::RectTransform>(0);
    m_TxtM_Earn = tool->GetBindComponent<Text>(1);
    m_TxtM_Time = tool->GetBindComponent<Text>(2);
    m_TxtM_Name = tool->GetBindComponent<Text>(3);
    m_TxtM_Guanzhi = tool->GetBindComponent<Text>(4);
    m_TxtM_Influence = tool->GetBindComponent<Text>(5);
    m_TxtM_Money = tool->GetBindComponent<Text>(6);
    m_HListS_SubPlaces = tool->GetBindComponent<LoopListView>(7);
    m_TxtM_CurPlace = tool->GetBindComponent<Text>(8);
    m_HListS_Characters = tool->GetBindComponent<LoopListView>(9);
    m_TxtM_Characters = tool->GetBindComponent<Text>(10);
    m_HListS_Events = tool->GetBindComponent<LoopListView>(11);
    m_HListS_CurCommands = tool->GetBindComponent<LoopListView>(12);
    m_Slider_Time = tool->GetBindComponent<Platform::UI::Slider>(13);
    m_Btn_Canye = tool->GetBindComponent<UIButtonSuper>(14);
    m_Btn_Team = tool->GetBindComponent<UIButtonSuper>(15);
    m_Btn_Menke = tool->GetBindComponent<UIButtonSuper>(16);
    m_Btn_Explore = tool->GetBindComponent<UIButtonSuper>(17);
    m_Btn_Kufang = tool->GetBindComponent<UIButtonSuper>(18);
    m_Btn_NextMonth = tool->GetBindComponent<UIButtonSuper>(19);
    m_TxtM_NextMonth = tool->GetBindComponent<Text>(20);
    m_Btn_Setting = tool->GetBindComponent<UIButtonSuper>(21);
    m_Btn_Renwu = tool->GetBindComponent<UIButtonSuper>(22);
}

// The order matters: the widgets are bound first, since the header size, the list widgets and the
// button hooks are all taken from the bound members.
void UIGameRoot::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    // The second argument is a null pointer that is never read; it only tells the lambda which
    // widget type to look for. The result is null when the list is unbound or its object lacks
    // that widget.
    const auto widgetOn = [](const std::shared_ptr<Platform::UI::LoopListView>& list, auto* type) {
        using Widget = std::remove_pointer_t<decltype(type)>;
        auto go = list ? list->gameObject() : nullptr;
        auto widget = go ? go->GetComponent<Widget>() : nullptr;
        if (widget) {
            // Starts the list here in case the widget's Awake has not run yet, so the first
            // refresh in OnOpen finds it ready.
            widget->InitList();
        }
        return widget;
    };
    if (m_Trans_LifeProperty) {
        // Remembered once, before any opening stretches the header; OnOpen computes from this size
        // each time.
        originHeaderSize = m_Trans_LifeProperty->sizeDelta();
    }
    GameSubPlace = widgetOn(m_HListS_SubPlaces, static_cast<UIGameSubPlace*>(nullptr));
    GameNearbyCharacters = widgetOn(m_HListS_Characters, static_cast<UIGameNearbyCharacters*>(nullptr));
    GameCurCommand = widgetOn(m_HListS_CurCommands, static_cast<UIGameCurCommand*>(nullptr));
    GameCurEvent = widgetOn(m_HListS_Events, static_cast<UIGameCurEvent*>(nullptr));
    // The buttons get a weak reference, so their handlers do not keep the screen alive.
    std::weak_ptr<UIGameRoot> weak = std::static_pointer_cast<UIGameRoot>(shared_from_this());
    HookFormButton(m_Btn_Canye, weak, &UIGameRoot::Btn_CanyeEvent);
    HookFormButton(m_Btn_Team, weak, &UIGameRoot::Btn_TeamEvent);
    HookFormButton(m_Btn_Menke, weak, &UIGameRoot::Btn_MenkeEvent);
    HookFormButton(m_Btn_Explore, weak, &UIGameRoot::Btn_ExploreEvent);
    HookFormButton(m_Btn_Kufang, weak, &UIGameRoot::Btn_KufangEvent);
    HookFormButton(m_Btn_NextMonth, weak, &UIGameRoot::Btn_NextMonthEvent);
    HookFormButton(m_Btn_Setting, weak, &UIGameRoot::Btn_SettingEvent);
    HookFormButton(m_Btn_Renwu, weak, &UIGameRoot::Btn_RenwuEvent);
    // Built once and kept, because unsubscribe must hand the messenger the same function that
    // OnOpen registered.
    m_OnRecruitedChange = Main::Runtime::RegistFunction::Bind(std::static_pointer_cast<UIGameRoot>(shared_from_this()),
                                                              &UIGameRoot::onRecruitedChange);
}

void UIGameRoot::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    // The steps run in turn, and an exception skips those after it. refreshLists catches the
    // failures of its single lists itself, so a list that cannot be filled does not prevent the
    // subscriptions below.
    try {
        updateLifeProperty();
        updateLifeTimeBtn();
        refreshLists();
        // The header grows by the lower edge of the screen's safe area (pixels).
        if (m_Trans_LifeProperty && originHeaderSize) {
            const auto safe = Platform::Engine::Screen::safeArea();
            // Starts from the original height, so reopening does not add up: with a height of 200
            // and a yMin of 48 the header is 248 after the first opening and still 248 after the
            // second.
            m_Trans_LifeProperty->SetSizeDelta({originHeaderSize->x, originHeaderSize->y + safe.yMin()});
        }
        // One subscription per opening, whatever an earlier opening left.
        unsubscribe();
        if (auto engine = Life::LifeEngine::GetInstance()) {
            std::weak_ptr<UIGameRoot> weak = std::static_pointer_cast<UIGameRoot>(shared_from_this());
            // The id is needed to remove the handler again. The handler holds the screen weakly
            // and also checks that it is alive, as the engine's event can outlast it.
            m_AfterLifeChangeId = engine->AfterLifeChange.Add([weak]() {
                if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                    self->AfterLifeChange();
                }
            });
        }
        if (auto messenger = HotfixFramework::Runtime::GameEntry::Messenger()) {
            messenger->RegisterEvent(EventName::GAME_RECRUITED_CHANGE, m_OnRecruitedChange);
            // Records that there is something to unregister; unsubscribe leaves the messenger
            // alone without it.
            m_RecruitedSubscribed = true;
        }
    } catch (const std::exception& e) {
        // The screen stays open with what was drawn.
        Platform::Core::Log::Warning(std::string("The game screen could not fill itself: ") + e.what());
    }
}

void UIGameRoot::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    // On shutdown the subscriptions are left for the destructor to remove.
    if (!isShutdown) {
        unsubscribe();
    }
}

// Can be called repeatedly, and is: from OnOpen, OnClose and the destructor. The flag and the id
// each guard their own subscription, so a second call finds nothing left to do.
void UIGameRoot::unsubscribe()
{
    if (m_RecruitedSubscribed) {
        m_RecruitedSubscribed = false;
        if (auto messenger = HotfixFramework::Runtime::GameEntry::Messenger()) {
            messenger->UnRegisterEvent(EventName::GAME_RECRUITED_CHANGE, m_OnRecruitedChange);
        }
    }
    // An id of 0 means that no handler is registered with the engine.
    if (m_AfterLifeChangeId == 0) {
        return;
    }
    if (auto engine = Life::LifeEngine::GetInstance()) {
        engine->AfterLifeChange.Remove(m_AfterLifeChangeId);
    }
    // Reset even when the engine is already gone, so the old id is never used on another engine.
    m_AfterLifeChangeId = 0;
}

// Redraws the texts, which include the team and recruit counts, but leaves the lists alone.
// Exceptions are logged here so that they do not reach the sender of the event; the empty result
// carries no information.
Platform::Core::Object UIGameRoot::onRecruitedChange(const Platform::Core::Object&)
{
    try {
        updateLifeProperty();
    } catch (const std::exception& e) {
        Platform::Core::Log::Warning(std::string("The game screen could not redraw its counts: ") + e.what());
    }
    return {};
}

// Runs on each announcement of the engine and repeats the drawing part of OnOpen, without touching
// the header size or the subscriptions.
void UIGameRoot::AfterLifeChange()
{
    updateLifeProperty();
    updateLifeTimeBtn();
    refreshLists();
}

void UIGameRoot::refreshLists()
{
    // The lists follow every announced change, as the texts do: the place, the selection and the
    // queued events all change with an announcement.
    auto engine = Life::LifeEngine::GetInstance();
    // A null life is passed on as well: it empties the place, character and event lists, while the
    // global commands can still be shown.
    auto life = engine ? engine->lifeData() : nullptr;
    for (UIGameListBase* widget : std::initializer_list<UIGameListBase*>{GameSubPlace.get(), GameNearbyCharacters.get(),
                                                                         GameCurEvent.get(), GameCurCommand.get()}) {
        if (!widget) {
            continue;
        }
        // Must come before Refresh, which reads the bound life. Binding on every pass also makes
        // the widgets follow a life that was replaced.
        widget->BindLifeData(life);
        // One try per list, so a failure such as a command id missing from the table costs that
        // list its refresh and not the ones after it.
        try {
            widget->Refresh();
        } catch (const std::exception& e) {
            Platform::Core::Log::Warning(std::string("A list of the game screen cannot be filled: ") + e.what());
        }
    }
}

void UIGameRoot::updateLifeProperty()
{
    auto go = gameObject();
    // Nothing is drawn while the screen is hidden or disabled; OnOpen draws the texts again at the
    // next opening.
    if (!go || !go->activeInHierarchy() || !enabled()) {
        return;
    }
    auto engine = Life::LifeEngine::GetInstance();
    if (!engine) {
        return;
    }
    const auto& life = engine->lifeData();
    // The three blocks below depend on different data. When the life, the recruits with the base,
    // or the clock is missing, only the texts of that block keep what they showed before.
    if (life) {
        setText(m_TxtM_Name, GameTexts::AgencyName(life->name));
        // A life without a money inventory shows 0, as does one without the prestige property
        // below.
        setText(m_TxtM_Money,
                "金钱  " + std::to_string(life->moneyInventory ? life->moneyInventory->DefaultMoneyCount() : 0));
        auto prestige = life->property ? life->property->GetProperty(Life::SubPropertyType::Prestige) : nullptr;
        setText(m_TxtM_Earn, "威望 " + std::to_string(prestige ? prestige->value() : 0));
        const auto place = life->current ? life->current->Place : nullptr;
        setText(m_TxtM_CurPlace, "地点 " + (place ? place->Name : std::string()));
    }
    const auto& recruits = engine->lifeRecruit();
    const auto& base = engine->dartBaseConfig();
    if (recruits && base) {
        // Teams in use over the number the base's horseLevel allows: one team at horseLevel 3
        // reads "1/3" after the caption.
        setText(m_TxtM_Guanzhi,
                "镖队 " + std::to_string(recruits->Teams().size()) + "/" + std::to_string(base->horseLevel));
        // Each room level adds two places to a base of two: at roomLevel 3 the limit is 3 * 2 + 2
        // = 8, so five recruits read "5/8".
        setText(m_TxtM_Influence, "镖师 " + std::to_string(recruits->RecruitedCharacters().size()) + "/" +
                                      std::to_string(base->roomLevel * 2 + 2));
    }
    if (const auto& clock = engine->lifeTime()) {
        setText(m_TxtM_Time, GameTexts::Calendar(clock->Time().Year, clock->Time().Month));
    }
}

void UIGameRoot::updateLifeTimeBtn()
{
    auto clock = Life::GameState::Clock();
    // A missing clock counts as stopped, here and in OnUpdate, so the button shows the paused
    // label until there is one.
    const bool stopped = !clock || clock->Stopped();
    setText(m_TxtM_NextMonth, stopped ? PausedLabel : RunningLabel);
}

void UIGameRoot::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UIFixBaseForm::OnUpdate(elapseSeconds, realElapseSeconds);
    auto clock = Life::GameState::Clock();
    const bool stopped = !clock || clock->Stopped();
    // The label follows every change of the clock's state, whoever makes it.
    if (!lifeTimeStoped || *lifeTimeStoped != stopped) {
        // Empty before the first frame, so the first update always sets the label; afterwards it
        // is rewritten only when the state flips.
        lifeTimeStoped = stopped;
        updateLifeTimeBtn();
    }
    // "Not stopped" implies that the clock exists, so it is used below without another null check.
    if (!stopped && m_Slider_Time) {
        // Moved only when the change shows (a pixel of the slider's length or more): every move
        // lays the screen out again, which would cost more than the rest of the frame.
        const float value = static_cast<float>(clock->minutes) / static_cast<float>(Life::LifeTime::MinutesPerMonth);
        // Stands in when the slider has no RectTransform, and is also the lower bound: a slider
        // not laid out yet may have width 0, which would suppress every forward move.
        float length = 1.0f;
        if (auto* rect = dynamic_cast<Platform::Engine::RectTransform*>(m_Slider_Time->transform().get())) {
            length = std::max(1.0f, rect->rect().width);
        }
        // The difference is turned into pixels: at a length of 300, going from 0.500 to 0.502 is
        // 0.6 pixels and is skipped, while 0.504 is 1.2 and moves. Skipped steps are not lost, as
        // the comparison is with the slider's own value. A smaller value, as when a new month
        // starts, is applied at once.
        if (std::abs(value - m_Slider_Time->value()) * length >= 1.0f || value < m_Slider_Time->value()) {
            // Set without notifying, so showing the time does not trigger the slider's change
            // listeners.
            m_Slider_Time->SetValueWithoutNotify(value);
        }
    }
}

void UIGameRoot::Btn_CanyeEvent()
{
    openOrRefocus(ConstantUI::EUIFormId::UIDartBasePlace);
}

// Hands the form the current teams as a list; with no engine or recruit data the button does
// nothing.
void UIGameRoot::Btn_TeamEvent()
{
    auto engine = Life::LifeEngine::GetInstance();
    if (engine && engine->lifeRecruit()) {
        openOrRefocus(ConstantUI::EUIFormId::UIRecruitedTeam, listOf(engine->lifeRecruit()->Teams()));
    }
}

// Like Btn_TeamEvent, but with the recruited characters.
void UIGameRoot::Btn_MenkeEvent()
{
    auto engine = Life::LifeEngine::GetInstance();
    if (engine && engine->lifeRecruit()) {
        openOrRefocus(ConstantUI::EUIFormId::UIRecruitedNPC, listOf(engine->lifeRecruit()->RecruitedCharacters()));
    }
}

void UIGameRoot::Btn_ExploreEvent()
{
    openOrRefocus(ConstantUI::EUIFormId::UIMapPanel);
}

// Passes the knapsack itself, not a copied list. Unlike the team and recruit buttons, it opens its
// form without data too, with an empty argument.
void UIGameRoot::Btn_KufangEvent()
{
    auto life = Life::GameState::PlayerLife();
    openOrRefocus(ConstantUI::EUIFormId::UIInventoryPanel,
                  life && life->knapsackInventory ? Object(life->knapsackInventory) : Object());
}

// Toggles between paused and running. With no clock nothing is toggled and the label stays on
// paused.
void UIGameRoot::Btn_NextMonthEvent()
{
    if (auto clock = Life::GameState::Clock()) {
        clock->SetStopped(!clock->Stopped());
    }
    // Updates the label right away instead of waiting for the next OnUpdate to notice the change.
    updateLifeTimeBtn();
}

// Started by name through the expression executor, not by form id through openOrRefocus like the
// form buttons above.
void UIGameRoot::Btn_SettingEvent()
{
    // The menu is a dialogue of its own; nothing waits for it.
    Expression::ExpressionExecutor::Execute("OpenSettingMenu", "", nullptr, nullptr).Forget();
}

} // namespace HotfixGamePlay::UI
