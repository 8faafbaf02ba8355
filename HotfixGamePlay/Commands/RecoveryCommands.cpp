// Team rest: the need test, the free restoration and the inn.
#include "HotfixGamePlay/Commands/RecoveryCommands.h"

#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "Platform/Core/Convert.h"

namespace HotfixGamePlay::Commands {

using Expression::CommandHelper;
using HotfixFramework::Runtime::UIExtension;
using Life::SubPropertyType;
using Platform::Core::Object;
using Platform::Tasks::Task;

namespace {

// Walks role, life data and property set and gives null at the first missing link, so callers need
// a single test. The pointer is borrowed: it lasts only as long as the role's life data keeps that
// property set.
Life::LifeProperty* propertiesOf(const Recruit::RecruitCharacterPtr& role)
{
    return role && role->LifeData && role->LifeData->property ? role->LifeData->property.get() : nullptr;
}

// Shared by the free rest and the inn. A property the member lacks is passed over on its own, so a
// member without Energy still gets health and loyalty back.
void restore(const Recruit::RecruitCharacterPtr& role)
{
    auto* property = propertiesOf(role);
    if (!property) {
        return;
    }
    if (auto hp = property->GetProperty(SubPropertyType::HitPoint)) {
        hp->SetValue(hp->max());
    }
    if (auto energy = property->GetProperty(SubPropertyType::Energy)) {
        energy->SetValue(energy->max());
    }
    // Loyalty rises by a step instead of being filled, and SetValue holds it at its maximum: with
    // a maximum of 1000, 300 becomes 400 and 950 becomes 1000.
    if (auto loyalty = property->GetProperty(SubPropertyType::Loyalty)) {
        loyalty->SetValue(loyalty->value() + 100);
    }
}

// Null without an environment; both Resolve methods that use it test the result before they touch
// the team.
Recruit::RecruitTeamPtr envTeam(const Platform::Core::EnvPtr& env)
{
    return env ? env->Get("exploreTeam").As<Recruit::RecruitTeam>() : nullptr;
}

} // namespace

bool HasTeamNeedRecovery::BelowHalfHealth(const Recruit::RecruitTeam& team)
{
    for (const auto& role : team.roles) {
        auto* property = propertiesOf(role);
        auto hp = property ? property->GetProperty(SubPropertyType::HitPoint) : nullptr;
        // Half is taken in floating point so that an odd maximum is not rounded down: with a
        // maximum of 101 the limit is 50.5, so 50 needs rest and 51 does not. Exactly half, 50 of
        // 100, does not count.
        if (hp && static_cast<float>(hp->max()) * 0.5f > static_cast<float>(hp->value())) {
            return true;
        }
    }
    return false;
}

bool HasTeamNeedRecovery::LowOnLoyalty(const Recruit::RecruitTeam& team)
{
    for (const auto& role : team.roles) {
        auto* property = propertiesOf(role);
        auto loyalty = property ? property->GetProperty(SubPropertyType::Loyalty) : nullptr;
        // The limit itself counts: 500 needs rest, 501 does not. One restoration adds 100, so a
        // member at 300 comes to 400 and the team still reports a need afterwards.
        if (loyalty && loyalty->value() <= LowLoyalty) {
            return true;
        }
    }
    return false;
}

bool HasTeamNeedRecovery::NeedsRecovery(const Recruit::RecruitTeam& team)
{
    return BelowHalfHealth(team) || LowOnLoyalty(team);
}

Task<Object> HasTeamNeedRecovery::Resolve(std::string, Platform::Core::ObjectListPtr, Platform::Core::EnvPtr env)
{
    const auto team = envTeam(env);
    // The null test comes first, so NeedsRecovery never sees a missing team and the answer is a
    // boxed false.
    return Task<Object>::FromResult(Object(team != nullptr && NeedsRecovery(*team)));
}

void TRecoveryTeam::DoRecoveryTeam(const Recruit::RecruitTeam& team)
{
    for (const auto& role : team.roles) {
        restore(role);
    }
}

Task<Object> TRecoveryTeam::Resolve(std::string, Platform::Core::ObjectListPtr, Platform::Core::EnvPtr env)
{
    if (const auto team = envTeam(env)) {
        DoRecoveryTeam(*team);
        UIExtension::ShowToast("队伍状态恢复", 3000);
    }
    return CommandHelper::Done(this);
}

// Run either directly from Resolve or later from the dialogue's confirm choice, so it fetches the
// engine anew and checks the money at the moment of payment. Without a game it ends silently.
void RecoveryTeam::DoRecoveryTeam(const std::vector<Recruit::RecruitTeamPtr>& teams)
{
    auto engine = Life::LifeEngine::GetInstance();
    if (!engine || !engine->lifeData()) {
        return;
    }
    // Payment comes before any restoration and is taken once per call: three teams cost 500, not
    // 1500. If it is refused, the return below leaves each team as it was.
    auto& wallet = *engine->lifeData()->moneyInventory;
    // The wallet refuses a discard it cannot cover whole.
    if (!wallet.DefaultMoneyItem() || !wallet.DiscardItem(wallet.DefaultMoneyItem(), Cost)) {
        UIExtension::ShowToast("金钱不足", 3000);
        return;
    }
    // Teams are dereferenced without a test here, so a caller must pass no null entries; Resolve
    // keeps to that by collecting only non-null ones.
    for (const auto& team : teams) {
        for (const auto& role : team->roles) {
            restore(role);
        }
    }
    UIExtension::ShowToast("恢复成功", 3000);
}

Task<Object> RecoveryTeam::Resolve(std::string, Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr)
{
    if (!args || args->empty()) {
        return CommandHelper::Done(this);
    }
    // Read whenever the list is not empty: a single argument fails the command.
    const Object& given = CommandHelper::Argument(args, 1, "RecoveryTeam");
    // This call's teams: the question's answer restores these, whatever later calls pass.
    std::vector<Recruit::RecruitTeamPtr> teams;
    // Anything but a list leaves `teams` empty, and the command then ends without a question or a
    // charge. Entries that are not teams are dropped one by one.
    if (given.Is<Platform::Core::ObjectList>()) {
        for (const auto& entry : given.Get<Platform::Core::ObjectList>()) {
            if (auto team = entry.As<Recruit::RecruitTeam>()) {
                teams.push_back(std::move(team));
            }
        }
    }
    // Two arguments, or a third of 0 or less, lead to the question; a third of 1 pays at once. The
    // size test must stay first, as it guards the index.
    const bool ask = !(args->size() > 2 && Platform::Core::Convert::ToInt32((*args)[2]) > 0);
    if (teams.empty()) {
        return CommandHelper::Done(this);
    }
    if (!ask) {
        DoRecoveryTeam(teams);
        return CommandHelper::Done(this);
    }
    auto line = std::make_shared<UI::DialogueLine>();
    line->title = "住店";
    line->text = "是否花费500住店，恢复队伍的精力和体力?";
    // The vector is captured by copy because this call returns before the player answers; a
    // reference would dangle. No money moves until this choice runs.
    line->choices.push_back(UI::DialogueChoice{"确认", [teams] { DoRecoveryTeam(teams); }});
    line->choices.push_back(UI::DialogueChoice{"取消", {}});
    UI::DialogueHelper::Show(line);
    return CommandHelper::Done(this);
}

} // namespace HotfixGamePlay::Commands
