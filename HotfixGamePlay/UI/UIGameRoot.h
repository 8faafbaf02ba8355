// The main game screen (UIGameRoot, id 14): the heads-up display over the world map for the whole
// of a game. It shows the agency's name, money and prestige, the current place, the teams and
// fighters against their limits, the era calendar and the month's progress; it carries the pause
// toggle of the clock and the buttons that open the agency's forms; and it redraws its texts on
// every change the life engine announces.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "Main.Runtime/Messenger/RegistFunction.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Engine {
class RectTransform;
}
namespace Platform::UI {
class Text;
class Slider;
class LoopListView;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UIGameSubPlace;
class UIGameNearbyCharacters;
class UIGameCurEvent;
class UIGameCurCommand;

class UIGameRoot : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIGameRoot";
    static constexpr const char* PausedLabel = "暂停";
    static constexpr const char* RunningLabel = "速x1";

    UIGameRoot() = default;
    UIGameRoot(const UIGameRoot& other) : UIFixBaseForm(other) {}
    ~UIGameRoot() override;

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void Btn_CanyeEvent();
    void Btn_TeamEvent();
    void Btn_MenkeEvent();
    void Btn_ExploreEvent();
    void Btn_KufangEvent();
    void Btn_NextMonthEvent();
    void Btn_SettingEvent();
    // What these two open is not settled yet.
    void Btn_RenwuEvent() {}
    void Btn_JiajuanEvent() {}

    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_LifeProperty;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Earn;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Time;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Guanzhi;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Influence;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Money;
    std::shared_ptr<Platform::UI::LoopListView> m_HListS_SubPlaces;
    std::shared_ptr<Platform::UI::Text> m_TxtM_CurPlace;
    std::shared_ptr<Platform::UI::LoopListView> m_HListS_Characters;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Characters;
    std::shared_ptr<Platform::UI::LoopListView> m_HListS_Events;
    std::shared_ptr<Platform::UI::LoopListView> m_HListS_CurCommands;
    std::shared_ptr<Platform::UI::Slider> m_Slider_Time;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Canye;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Team;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Menke;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Explore;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Kufang;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_NextMonth;
    std::shared_ptr<Platform::UI::Text> m_TxtM_NextMonth;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Setting;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Renwu;

    // The lists' behaviours, found on their lists when the screen is initialised.
    std::shared_ptr<UIGameSubPlace> GameSubPlace;
    std::shared_ptr<UIGameNearbyCharacters> GameNearbyCharacters;
    std::shared_ptr<UIGameCurCommand> GameCurCommand;
    std::shared_ptr<UIGameCurEvent> GameCurEvent;

private:
    // Every text but the toggle's label, from the running game.
    void updateLifeProperty();
    // The toggle's label from the clock's state.
    void updateLifeTimeBtn();
    void AfterLifeChange();
    // A hire, a dismissal, a new or disbanded team: the header's staff and team counts follow.
    Platform::Core::Object onRecruitedChange(const Platform::Core::Object& data);
    // Binds the running life to the four lists and refills them.
    void refreshLists();
    void unsubscribe();

    // The clock's paused state the toggle's label last showed; none before the first frame.
    std::optional<bool> lifeTimeStoped;
    // The header's size as laid out (its sizeDelta: the header stretches across the screen, so the
    // width is the parent's and only the height is its own), taken once at initialisation.
    std::optional<Platform::Engine::Vector2> originHeaderSize;
    // The subscription to the life engine's change announcement while open.
    Platform::Engine::CallbackId m_AfterLifeChangeId = 0;
    // The handler of the staff and team change while open.
    Main::Runtime::RegistFunction m_OnRecruitedChange;
    bool m_RecruitedSubscribed = false;
};

} // namespace HotfixGamePlay::UI
