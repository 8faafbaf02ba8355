// The card of one city (UICityDetail, id 40), opened from its marker on the world map: the city's
// name and description and, when the agency is there and the city's area is open, its buildings,
// each of which runs its menu command or opens a form. Otherwise a notice with one action: send an
// idle team to the city, manage the teams, or open the area.
#pragma once

#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Main.Runtime/Messenger/RegistFunction.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::Engine {
class RectTransform;
}
namespace Platform::UI {
class Text;
}
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UIMapCity;

class UICityDetail : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UICityDetail";
    static constexpr const char* NoTeamHere = "没有队伍在该城市";
    static constexpr const char* ManageTeams = "管理镖队";
    static constexpr const char* GoThere = "前往";
    // A line break after the first four characters.
    static constexpr const char* AreaClosed = "区域未解锁\n 解锁条件: ";
    static constexpr const char* UnlockArea = "解锁该区域";
    static constexpr const char* ConditionNotMet = "不满足解锁条件";
    static constexpr const char* Unlocked = "解锁成功";
    static constexpr const char* NoIdleTeam = "没有空闲的镖队";
    static constexpr const char* NoRoute = "没有线路可以到达该城市";
    static constexpr const char* TeamSetOff = "镖队出发";
    static constexpr const char* TeamOnTheRoad = "该镖队正在途中";
    static constexpr const char* MoveTitle = "移动镖队";
    static constexpr const char* MoveText = "选择队伍前往";
    // Milliseconds a notice shows.
    static constexpr int ToastMs = 3000;

    UICityDetail() = default;
    UICityDetail(const UICityDetail& other) : UIFixBaseForm(other) {}
    ~UICityDetail() override;

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes a city marker; anything else closes the card at once, without the fade.
    void OnOpen(const Platform::Core::Object& userData) override;
    // A click on another city while the card is open shows that city.
    void OnRefocus(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;

    void Btn_CloseEvent();
    void Btn_BiaoJuEvent();
    void Btn_WuguanEvent();
    void Btn_YizhanEvent();
    void Btn_ShangHuiEvent();
    void Btn_TiejiangPuEvent();
    void Btn_YaoluEvent();
    void Btn_EmptyActionEvent();
    // What these would do is not settled yet.
    void Btn_ConfirmEvent() {}
    void Btn_BasicEvent() {}
    void Btn_EquipEvent() {}
    void Btn_SkillEvent() {}
    void Btn_YamenEvent() {}

    // Sends the team from its city to this one along the shortest open route.
    void OnSelectTeamMoveToCurPlace(const Recruit::RecruitTeamPtr& team);

    const std::shared_ptr<UIMapCity>& City() const { return city; }
    const std::shared_ptr<cfg::GamePlace>& Place() const { return place; }
    const std::vector<Recruit::RecruitTeamPtr>& Teams() const { return teams; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Type;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;
    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_BasicContent;
    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_SubPlaces;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_BiaoJu;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Wuguan;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Yizhan;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_ShangHui;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_TiejiangPu;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Yaolu;
    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_EmptyPlace;
    std::shared_ptr<Platform::UI::Text> m_TxtM_EmptyTip;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_EmptyAction;
    std::shared_ptr<Platform::UI::Text> m_TxtM_EmptyAction;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Confirm;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Confirm;

private:
    Platform::Core::Object onTeamChange(const Platform::Core::Object& sender);
    // Takes the city of the argument and fills the card; false (the card closed) for no city.
    bool showCity(const Platform::Core::Object& userData);
    void refreshTeams();
    void refreshContent();
    bool areaOpen() const;
    void toCreateTeam();
    void toUnlockArea();
    // Runs a menu command by name, not awaited; with [place id, teams] when `withPlace`.
    void runCommand(const char* command, bool withPlace) const;
    void unsubscribe();

    std::shared_ptr<UIMapCity> city;
    std::shared_ptr<cfg::GamePlace> place;
    // The agency's teams standing in this city, in list order.
    std::vector<Recruit::RecruitTeamPtr> teams;
    // The same as one list object, handed to the menu commands.
    Platform::Core::ObjectListPtr m_TeamList;
    Main::Runtime::RegistFunction m_OnTeamChange;
    bool m_Subscribed = false;
};

} // namespace HotfixGamePlay::UI
