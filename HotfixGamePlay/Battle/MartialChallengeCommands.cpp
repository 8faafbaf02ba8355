// The martial hall's commands and its menu dialogues.
#include "HotfixGamePlay/Battle/MartialChallengeCommands.h"

#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Battle/MartialChallenge.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/UI/DialogueLine.h"
#include "HotfixGamePlay/Utils/StringExtension.h"
#include "Platform/Core/Convert.h"

#include <algorithm>

namespace HotfixGamePlay::Battle {

using Platform::Core::EnvPtr;
using Platform::Core::Object;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;
using Recruit::RecruitTeam;
using Recruit::RecruitTeamPtr;

namespace {

RecruitTeamPtr teamOf(const EnvPtr& env)
{
    return env ? env->Get("exploreTeam").As<RecruitTeam>() : nullptr;
}

void toast(const char* text)
{
    HotfixFramework::Runtime::UIExtension::ShowToast(text, MartialChallenge::kNoticeMs);
}

// Lets a challenge run go on by itself; a run that fails is logged.
void startRun(MartialChallenge::ChallengePtr challenge, RecruitTeamPtr team, int32_t cityId)
{
    MartialChallenge::Run(std::move(challenge), std::move(team), cityId).Forget();
}

// The second menu: one choice per team, each starting the challenge with that team.
void chooseTeam(const std::vector<RecruitTeamPtr>& teams, const MartialChallenge::ChallengePtr& challenge,
                int32_t cityId)
{
    if (teams.empty()) {
        toast(MartialChallenge::kNoTeamText);
        return;
    }
    auto line = std::make_shared<UI::DialogueLine>();
    line->title = "挑战";
    line->text = "选择镖队进行挑战";
    for (const auto& team : teams) {
        UI::DialogueChoice choice;
        choice.text = team->name;
        choice.onSelect = [team, challenge, cityId] { startRun(challenge, team, cityId); };
        line->choices.push_back(std::move(choice));
    }
    // Picked from the hall's menu, which is still fading out: a refocus now would hand the line to
    // a form about to close, so it waits until the dialogue is free.
    UI::DialogueHelper::Show(line);
}

} // namespace

Task<Object> HasMartialChallenge::Resolve(std::string /*arg*/, ObjectListPtr /*args*/, EnvPtr env)
{
    const auto team = teamOf(env);
    if (!team || !team->curPlace) {
        co_return Object(0);
    }
    // Below the prestige the city's state is not looked up (and so not added).
    if (MartialChallenge::Prestige() < MartialChallenge::kMinPrestige) {
        co_return Object(0);
    }
    co_return Object(MartialChallenge::NextChallenges(team).empty() ? 0 : 1);
}

Task<Object> DoMartialChallenge::Resolve(std::string /*arg*/, ObjectListPtr /*args*/, EnvPtr env)
{
    const auto team = teamOf(env);
    if (!team || !team->curPlace) {
        co_return Object();
    }
    const auto next = MartialChallenge::NextChallenges(team);
    if (next.empty()) {
        toast(MartialChallenge::kAllDoneText);
        co_return Object();
    }
    startRun(next.front(), team, team->curPlace->Id);
    co_return Object();
}

Task<Object> OpenMartialMenu::Resolve(std::string /*arg*/, ObjectListPtr args, EnvPtr /*env*/)
{
    const int32_t placeId =
        Platform::Core::Convert::ToInt32(Expression::CommandHelper::Argument(args, 0, "OpenMartialMenu"));
    std::vector<RecruitTeamPtr> teams;
    if (args->size() >= 2 && (*args)[1].Kind() == Platform::Core::ObjectKind::List && (*args)[1].ListPtr()) {
        for (const auto& entry : *(*args)[1].ListPtr()) {
            if (auto team = entry.As<RecruitTeam>()) {
                teams.push_back(std::move(team));
            }
        }
    }
    // The menu's level and ladder are taken now; a challenge started from it keeps them.
    const auto* city = MartialChallenge::CityState(placeId);
    // A level below 0 can only come from a damaged save; it is read as the first step.
    const int32_t level = std::max(city ? city->challengeLevel : 0, 0);
    const auto challenges = MartialChallenge::PlaceChallenges(placeId);

    auto line = std::make_shared<UI::DialogueLine>();
    line->title = "操作";
    UI::DialogueChoice choice;
    if (static_cast<size_t>(level) < challenges.size()) {
        choice.text = "挑战(难度等级" + Utils::StringExtension::NumberToChinese(level + 1) + ")";
        const auto challenge = challenges[static_cast<size_t>(level)];
        choice.onSelect = [teams, challenge, placeId] { chooseTeam(teams, challenge, placeId); };
    } else {
        choice.text = "已通关";
        choice.onSelect = [] { toast(MartialChallenge::kAllDoneText); };
    }
    line->choices.push_back(std::move(choice));
    UI::DialogueHelper::Show(line);
    co_return Object();
}

} // namespace HotfixGamePlay::Battle
