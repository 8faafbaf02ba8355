// The exploring team's choice and the exploration form it opens.
#include "HotfixGamePlay/Commands/ExploreTeamSelect.h"

#include "HotfixCommon/Config/ConfigEnums.h"
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/UI/OpenExploreParam.h"

namespace HotfixGamePlay::Commands {

using HotfixFramework::Runtime::UIExtension;

void ExploreTeamSelect::selectExploreTeam()
{
    auto engine = Life::LifeEngine::GetInstance();
    // Stays empty without an engine or recruit data, so these cases end in the same toast as an
    // agency whose teams are all busy.
    std::vector<Recruit::RecruitTeamPtr> idle;
    if (engine && engine->lifeRecruit()) {
        for (const auto& team : engine->lifeRecruit()->Teams()) {
            if (team && team->curState == Recruit::TeamState::Idle) {
                idle.push_back(team);
            }
        }
    }
    if (idle.empty()) {
        UIExtension::ShowToast("没有空闲的镖队", 3000);
        return;
    }
    auto line = std::make_shared<UI::DialogueLine>();
    line->title = "探索";
    line->text = "选择进行探索的队伍";
    for (const auto& team : idle) {
        // The action captures the shared pointer by value, which keeps the team alive until the
        // player chooses, long after this function has returned.
        line->choices.push_back(UI::DialogueChoice{team->name, [team] { OpenExplorePanel(team); }});
    }
    UI::DialogueHelper::Show(line);
}

void ExploreTeamSelect::OpenExplorePanel(const Recruit::RecruitTeamPtr& team)
{
    // Looked up again rather than passed in, because the game may have ended while the dialogue
    // was open.
    auto engine = Life::LifeEngine::GetInstance();
    if (!engine || !engine->lifeExplore() || !engine->lifeTime()) {
        return;
    }
    // Must come before the offers are read below, so that the form gets the list as it stands
    // after a due refresh.
    engine->lifeExplore()->Refresh(*engine->lifeTime(), false);
    auto param = std::make_shared<UI::OpenExploreParam>();
    param->team = team;
    // Offers of kinds Assassination, other, Assassination give the form the first and the third.
    // The form gets its own list, so a later erase from the store does not shorten it. With no
    // match it opens with an empty list.
    for (const auto& rule : engine->lifeExplore()->Explores()) {
        if (rule && rule->ExploreType == static_cast<int32_t>(cfg::ExploreType::Assassination)) {
            param->explores.push_back(rule);
        }
    }
    if (const auto ui = HotfixFramework::Runtime::GameEntry::UI()) {
        UIExtension::OpenUIForm(*ui, HotfixCommon::ConstantUI::EUIFormId::UIExplorePanel,
                                Platform::Core::Object(param));
    }
}

} // namespace HotfixGamePlay::Commands
