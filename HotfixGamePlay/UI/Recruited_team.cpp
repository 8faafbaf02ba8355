// An escort team's card.
#include "HotfixGamePlay/UI/Recruited_team.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixGamePlay/Escort/ExploreTaskMgr.h"
#include "HotfixGamePlay/Escort/OnGoingDartMgr.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "HotfixGamePlay/UI/CardBinding.h"
#include "HotfixGamePlay/UI/Recruited_Role.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using Platform::Core::Object;

namespace {

// A city's name from the place table; empty when the table lacks it.
std::string placeName(int32_t placeId)
{
    // Each step is tested, so a name asked for without the tables comes back empty instead of
    // failing.
    auto tables = Items::ItemConfig::Tables();
    auto place = tables && tables->TbPlace ? tables->TbPlace->GetOrDefault(placeId) : nullptr;
    return place ? place->Name : std::string();
}

} // namespace

std::vector<std::string> Recruited_team::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    const std::string button = "Main.Runtime.UIButtonSuper";
    // Positions match the widgets of GetBindComponents: index 0 is the progress bar, 8 the
    // members' RectTransform and 9 the item list. Change both lists together.
    return {"Platform.UI.Image",       text, text, text, button, text, button, text, "Platform.Engine.RectTransform",
            "Platform.UI.LoopListView"};
}

void Recruited_team::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Img_Progress, m_TxtM_Name, m_TxtM_Position, m_TxtM_Status, m_Btn_Detail, m_TxtM_Detail,
                       m_Btn_Dismiss, m_TxtM_Dismiss, m_Trans_Roles, m_HListS_Items);
}

void Recruited_team::Awake()
{
    ensureBound();
}

void Recruited_team::ensureBound()
{
    // The null argument means the card has no button of its own to bind. BindOnce reports true
    // when it did the binding, so the member views are gathered once per card; taking inactive
    // ones too matters because a view missed here would not be looked for again.
    if (CardBinding::BindOnce(*this, m_Bound, nullptr,
                              {{&Recruited_team::m_Btn_Detail, &Recruited_team::Btn_DetailEvent},
                               {&Recruited_team::m_Btn_Dismiss, &Recruited_team::Btn_DismissEvent}})) {
        roles = gameObject()->GetComponentsInChildren<Recruited_Role>(true);
    }
}

void Recruited_team::BindTeam(const Recruit::RecruitTeamPtr& team)
{
    ensureBound();
    recruitTeam = team;
    // This redraws texts only on a difference from the last seen place, road or state, and those
    // may belong to the card's former team. Two idle teams in turn would show no difference, so
    // the full redraw below is needed on every binding.
    updateTeamProgress();
    refreshContent();
}

void Recruited_team::Update()
{
    auto engine = Life::LifeEngine::GetInstance();
    // While the clock is stopped the card keeps its last drawing; a missing engine or clock counts
    // the same.
    if (recruitTeam && engine && engine->lifeTime() && !engine->lifeTime()->Stopped()) {
        updateTeamProgress();
    }
}

void Recruited_team::setProgress(float fill)
{
    if (m_Img_Progress) {
        m_Img_Progress->SetFillAmount(fill);
    }
}

void Recruited_team::updateTeamProgress()
{
    if (!recruitTeam) {
        setProgress(0.0f);
        return;
    }
    auto engine = Life::LifeEngine::GetInstance();
    auto journey = engine && engine->onGoingDartMgr() ? engine->onGoingDartMgr()->getOngoingTask(recruitTeam) : nullptr;
    if (journey) {
        const std::optional<int32_t> from =
            recruitTeam->curRoad ? std::optional<int32_t>(recruitTeam->curRoad->fromId) : std::nullopt;
        // Place and road are compared as pointers, the starting city by value, so a road object
        // whose fromId changes in place is still noticed. An empty optional keeps "no road" apart
        // from any city id.
        if (recruitTeam->curPlace != curPlace || recruitTeam->curRoad != curRoad || from != curFromPlaceID) {
            curPlace = recruitTeam->curPlace;
            curRoad = recruitTeam->curRoad;
            curFromPlaceID = from;
            refreshContent();
        }
        // With curPos 30 on a totalLength of 120 the bar fills to 0.25. A journey without length
        // shows an empty bar instead of dividing by zero.
        setProgress(journey->totalLength > 0.0f ? journey->curPos / journey->totalLength : 0.0f);
    } else if (auto explore = Escort::ExploreTaskMgr::Instance().getOngoingTask(recruitTeam)) {
        refreshContent();
        setProgress(explore->progress);
    } else {
        setProgress(0.0f);
    }
    // Checked after all three branches, so a team that has just ended its journey or exploration
    // still gets its new state drawn. The state is recorded before the redraw, which makes the
    // next frame quiet.
    if (recruitTeam->curState != curState) {
        curState = recruitTeam->curState;
        refreshContent();
    }
}

std::string Recruited_team::teamPositionStr() const
{
    if (!recruitTeam) {
        return UnknownPlace;
    }
    // A city wins over a road: the road is read only when the team is in no city.
    if (recruitTeam->curPlace) {
        return recruitTeam->curPlace->Name;
    }
    if (!recruitTeam->curRoad) {
        return UnknownPlace;
    }
    // The order follows the road's fromId and toId, giving "A ~ B". A city missing from the table
    // leaves its side blank, but the join stays.
    std::string text = placeName(recruitTeam->curRoad->fromId);
    text += RoadJoin;
    text += placeName(recruitTeam->curRoad->toId);
    return text;
}

void Recruited_team::refreshContent()
{
    if (!recruitTeam) {
        return;
    }
    const auto& names = Recruit::RecruitTeam::StateNameDic();
    // Looked up with find, so a state without a name shows an empty text.
    const auto state = names.find(static_cast<int32_t>(recruitTeam->curState));
    ItemForms::SetText(m_TxtM_Status, state != names.end() ? state->second : std::string());
    ItemForms::SetText(m_TxtM_Name, recruitTeam->name.empty() ? std::string(DefaultName) : recruitTeam->name);
    ItemForms::SetText(m_TxtM_Position, teamPositionStr());
    // A team has at most as many members as the card has views; any further member is not shown.
    for (size_t i = 0; i < roles.size(); ++i) {
        if (!roles[i]) {
            continue;
        }
        // Views and members pair by index: with six views and four members, the first four are
        // bound and the last two reset. Resetting clears members left from a larger team shown
        // before.
        if (i < recruitTeam->roles.size() && recruitTeam->roles[i]) {
            roles[i]->BindRole(recruitTeam->roles[i]);
        } else {
            roles[i]->ResetEmpty();
        }
    }
}

void Recruited_team::Btn_DetailEvent()
{
    if (!recruitTeam) {
        return;
    }
    auto args = std::make_shared<Platform::Core::ObjectList>();
    args->push_back(Object(recruitTeam));
    // The command shows the team's menu; nothing waits for it.
    Expression::ExpressionExecutor::Execute("OpenTeamMenu", "", args, nullptr).Forget();
}

bool Recruited_team::isCharacterInvalid(const Recruit::RecruitCharacterPtr& recruit)
{
    return recruit && recruit->GetTeam() != nullptr;
}

} // namespace HotfixGamePlay::UI
