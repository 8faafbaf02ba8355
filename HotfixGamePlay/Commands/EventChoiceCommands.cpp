// Questions, notices and draws of the event commands.
#include "HotfixGamePlay/Commands/EventChoiceCommands.h"

#include "HotfixGamePlay/Commands/EventDialogue.h"
#include "HotfixGamePlay/Commands/EventImmediate.h"
#include "HotfixGamePlay/Commands/EventTables.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "HotfixGamePlay/UI/DialogueLine.h"
#include "HotfixGamePlay/Utils/GameEventHelper.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Random.h"

#include <stdexcept>
#include <vector>

namespace HotfixGamePlay::Commands {

using Expression::CommandHelper;
using Expression::ExpressionHelper;
using Platform::Core::EnvPtr;
using Platform::Core::Object;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;

namespace {

// Shared start of the lines asked here. The choices stay empty: the caller adds them and must hand
// EventDialogue::Ask one answer per choice, in the same order.
UI::DialogueLinePtr question(std::string text, std::string title = {})
{
    auto line = std::make_shared<UI::DialogueLine>();
    line->text = std::move(text);
    line->title = std::move(title);
    line->uninterruptible = false;
    return line;
}

} // namespace

// The event is looked up and its text filled before the line is asked, so a bad id fails without
// showing anything. The parameters are held by value and so outlive the wait for the answer.
Task<Object> TipResolver::Resolve(std::string, ObjectListPtr args, EnvPtr env)
{
    const int32_t id = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 0, "Tip"));
    const auto evt = EventTables::GetEvent(id, "Tip");
    auto line = question(ExpressionHelper::InjectedExpression(evt->Description, env),
                         CommandHelper::TextArgument(args, 1, "提示"));
    line->choices.push_back(UI::DialogueChoice{CommandHelper::TextArgument(args, 2, "确认"), nullptr});
    // A missing environment counts as no team, so the notice then waits for the player.
    const auto team = env ? env->Get("exploreTeam").As<Recruit::RecruitTeam>() : nullptr;
    if (team && team->isAI) {
        // Index 0 is the only button, so the timed selection gives the same 0 as a click and the
        // event's branch cannot tell them apart.
        line->autoSelection = std::make_shared<UI::DialogueAutoSelection>(0, AutoSelectMs);
    }
    auto answer = EventDialogue::Ask(line, {Object(0)}, Object(1));
    co_return co_await answer;
}

Task<Object> ConformResolver::Resolve(std::string arg, ObjectListPtr, EnvPtr)
{
    auto line = question(std::move(arg));
    line->choices.push_back(UI::DialogueChoice{"确定", nullptr});
    line->choices.push_back(UI::DialogueChoice{"取消", nullptr});
    // Answers pair with the choices by position: the second button, "取消", yields the second
    // answer, 1. Swapping the buttons without swapping the answers would invert each branch that
    // reads them.
    auto answer = EventDialogue::Ask(line, {Object(0), Object(1)}, Object(-1));
    co_return co_await answer;
}

// For arguments [10, 20], a "$Effect" of 0 gives 10 and 1 gives 20. A -1, which "Confirm" returns
// for a closed line, is not 0 either and also gives 20.
Task<Object> ConfirmedResolver::Resolve(std::string, ObjectListPtr args, EnvPtr env)
{
    // The lambda captures the parameters by reference, so it has to finish before this method
    // returns. It must not be kept for later or made to wait.
    return RunNow([&]() -> Object {
        if (!args) {
            throw std::out_of_range("Confirmed: no argument list");
        }
        // Short lists are settled before "$Effect" is read, so the indexing of elements 0 and 1
        // below stays within the list.
        if (args->size() < 2) {
            return args->empty() ? Object() : args->back();
        }
        const Object effect = env ? env->Get("$Effect") : Object();
        if (effect.IsNull()) {
            return args->back();
        }
        return Platform::Core::Convert::ToInt32(effect) != 0 ? (*args)[1] : (*args)[0];
    });
}

// With [101, 1, 102, 3, 103, 6] and event 102 not valid, pairs 0 and 2 remain and the total is 7.
// A roll of 0.5 picks pair 0; a roll of 1 is not below the first sum of 1, so it goes on to 7 and
// picks pair 2.
Task<Object> RandomEventResolver::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    return RunNow([&]() -> Object {
        if (!args) {
            throw std::out_of_range("RandomEvent: no argument list");
        }
        struct Candidate
        {
            int32_t pair;
            float weight;
        };
        // Every pair's event is looked at in list order, since validity conditions may act.
        std::vector<Candidate> valid;
        // Steps over id and weight together. The weight is read only once the event has proved
        // valid, so a trailing id without a weight fails the call only if its event may happen.
        for (size_t index = 0; index < args->size(); index += 2) {
            const int32_t id = Platform::Core::Convert::ToInt32((*args)[index]);
            const auto evt = EventTables::FindEvent(id);
            if (!evt || !Utils::GameEventHelper::IsGameEventValid(evt)) {
                continue;
            }
            const float weight =
                Platform::Core::Convert::ToSingle(CommandHelper::Argument(args, index + 1, "RandomEvent"));
            // Keeps the pair's number in the whole list, not among the valid ones. Branches are
            // matched to this number, so it must not shift when an earlier pair drops out.
            valid.push_back(Candidate{static_cast<int32_t>(index / 2), weight});
        }
        if (valid.empty()) {
            return Object();
        }
        float total = 0.0f;
        for (const auto& candidate : valid) {
            total += candidate.weight;
        }
        const float roll = Platform::Core::Random::Default().Range(0.0f, total);
        float sum = 0.0f;
        for (const auto& candidate : valid) {
            sum += candidate.weight;
            // The strict comparison keeps a pair of weight 0 from winning: it leaves the sum
            // unchanged, and a roll that did not pass before it does not pass at it.
            if (roll < sum) {
                return Object(candidate.pair);
            }
        }
        // Also reached when all valid weights are 0, since the total and the roll are then both 0
        // and no sum exceeds the roll.
        return Object(0);
    });
}

Task<Object> SelectEventResolver::Resolve(std::string, ObjectListPtr args, EnvPtr env)
{
    const Object& text = CommandHelper::Argument(args, 0, "SelectEvent");
    if (!text.Is<std::string>()) {
        throw std::invalid_argument("SelectEvent: argument 0 must be the question text, got " + text.DebugString());
    }
    // The call's own environment: the caller's map is left as it was.
    auto own = env ? std::make_shared<Platform::Core::Env>(*env) : Platform::Core::MakeEnv();
    own->Set("$Effect", Object(std::string()));

    // Parallel lists: the same index in both means the same argument. They are filled completely
    // before the question is shown, so a bad id fails the call even if it stands last.
    std::vector<int32_t> ids;
    std::vector<std::shared_ptr<cfg::GameEvent>> events;
    for (size_t index = 1; index < args->size(); ++index) {
        ids.push_back(Platform::Core::Convert::ToInt32((*args)[index]));
        events.push_back(EventTables::GetEvent(ids.back(), "SelectEvent"));
    }

    auto line = question(ExpressionHelper::InjectedExpression(text.Get<std::string>(), own));
    std::vector<Object> answers;
    // A choice and its answer are added together or not at all, which keeps them aligned when an
    // event is skipped. For ids [7, 5, 9] with 5 not valid, the answers are {0, 2}, and the second
    // button returns 2.
    for (size_t i = 0; i < events.size(); ++i) {
        if (!Utils::GameEventHelper::IsGameEventValid(events[i])) {
            continue;
        }
        int32_t position = 0;
        // Needs no bounds check, because the search stops at i at the latest. For ids [5, 7, 5]
        // the third entry finds position 0, so both choices for event 5 give the same answer.
        while (ids[static_cast<size_t>(position)] != ids[i]) {
            ++position;
        }
        line->choices.push_back(
            UI::DialogueChoice{ExpressionHelper::InjectedExpression(events[i]->Description, own), nullptr});
        answers.emplace_back(position);
    }
    auto answer = EventDialogue::Ask(line, std::move(answers), Object(-1));
    co_return co_await answer;
}

} // namespace HotfixGamePlay::Commands
