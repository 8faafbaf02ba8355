// The battle view's queue: one pump at a time opens the next battle once the view is free and
// watches, a frame at a time, for the view's answer.
#include "HotfixGamePlay/Battle/ConsoleBattleViewQueue.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "Main.Runtime/UI/UIBaseForm.h"
#include "Platform/Core/Log.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <algorithm>
#include <deque>

namespace HotfixGamePlay::Battle {

namespace {

using HotfixCommon::ConstantUI;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;
using Platform::Tasks::TaskCompletionSource;

constexpr int32_t kCanceled = static_cast<int32_t>(BattleState::Canceled);

struct Request
{
    std::shared_ptr<BattleStartConfig> Config;
    TaskCompletionSource<int32_t> Answer;
    // Stops the stand-in's battle when the caller gives up on it.
    Platform::Tasks::CancellationTokenSource Stop;
};

struct Queue
{
    std::deque<std::shared_ptr<Request>> Waiting;
    // The battle the view was opened with, until it answers.
    std::shared_ptr<Request> Current;
    bool Pumping = false;
    // Bumped by Clear, so that a pump of forgotten requests stops.
    uint64_t Generation = 0;
    ConsoleBattleViewQueue::ViewStandIn StandIn;
};

Queue& queue()
{
    static Queue q;
    return q;
}

bool viewBusy()
{
    auto ui = GameEntry::UI();
    return ui && UIExtension::HasOrLoadingUIForm(*ui, ConstantUI::EUIFormId::UIBattlePanel);
}

void closeView()
{
    auto ui = GameEntry::UI();
    if (!ui) {
        return;
    }
    if (auto view = UIExtension::GetUIForm(*ui, ConstantUI::EUIFormId::UIBattlePanel)) {
        UIExtension::CloseUIForm(*ui, view);
    }
}

// The caller gave up on its battle: a waiting one leaves the queue, a shown one closes the view.
void cancel(const std::shared_ptr<Request>& request)
{
    auto& q = queue();
    const auto waiting = std::find(q.Waiting.begin(), q.Waiting.end(), request);
    if (waiting != q.Waiting.end()) {
        q.Waiting.erase(waiting);
    }
    const bool shown = q.Current == request;
    request->Answer.TrySetResult(kCanceled);
    request->Stop.Cancel();
    if (shown && !q.StandIn) {
        closeView();
    }
}

// The stand-in fights the battle in the view's place; its failure counts as a canceled battle.
Task<void> standInFor(ConsoleBattleViewQueue::ViewStandIn standIn, std::shared_ptr<Request> request)
{
    int32_t answer = kCanceled;
    try {
        answer = co_await standIn(request->Config, request->Stop.Token());
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(std::string("The battle view's stand-in failed: ") + e.what());
    }
    request->Answer.TrySetResult(answer);
}

// Clears the pumping mark when the pump ends, also when its frame is dropped unfinished (the
// frame loop being reset), so that the next request starts a new pump.
struct PumpMark
{
    uint64_t Generation;
    ~PumpMark()
    {
        auto& q = queue();
        if (q.Generation == Generation) {
            q.Pumping = false;
        }
    }
};

Task<void> pump(uint64_t generation)
{
    PumpMark mark{generation};
    auto& q = queue();
    while (q.Generation == generation && !q.Waiting.empty()) {
        if (!q.StandIn && viewBusy()) {
            co_await Platform::Tasks::NextFrame();
            continue;
        }
        const auto request = q.Waiting.front();
        q.Waiting.pop_front();
        if (request->Answer.IsCompleted()) {
            continue;
        }
        // A battle of a game that has ended since it was asked for (the game's end closed the view
        // it was waiting for) is not shown in whatever comes next.
        if (const auto engine = Life::LifeEngine::GetInstance(); engine && !engine->isReady) {
            request->Answer.TrySetResult(kCanceled);
            continue;
        }
        if (q.StandIn) {
            q.Current = request;
            standInFor(q.StandIn, request).Forget();
            while (q.Generation == generation && !request->Answer.IsCompleted()) {
                co_await Platform::Tasks::NextFrame();
            }
            if (q.Generation == generation && q.Current == request) {
                q.Current.reset();
            }
            continue;
        }
        auto ui = GameEntry::UI();
        const int serialId = ui ? UIExtension::OpenOrRefocusUIForm(*ui, ConstantUI::EUIFormId::UIBattlePanel,
                                                                   Platform::Core::Object(request->Config))
                                : 0;
        if (serialId == 0) {
            Platform::Core::Log::Warning("The battle view cannot be opened: the battle counts as canceled");
            request->Answer.TrySetResult(kCanceled);
            continue;
        }
        q.Current = request;
        // The view answers as it closes. One that is gone without an answer (its template did not
        // load, or it was closed from outside before it took the battle) would leave its caller
        // waiting for ever: that battle counts as canceled.
        while (q.Generation == generation && !request->Answer.IsCompleted()) {
            co_await Platform::Tasks::NextFrame();
            if (!request->Answer.IsCompleted() && !viewBusy()) {
                Platform::Core::Log::Warning("The battle view closed without a result: the battle counts as canceled");
                request->Answer.TrySetResult(kCanceled);
            }
        }
        if (q.Generation == generation && q.Current == request) {
            q.Current.reset();
        }
    }
}

} // namespace

Task<int32_t> ConsoleBattleViewQueue::Show(std::shared_ptr<BattleStartConfig> config, CancellationToken token)
{
    if (!config || token.IsCancellationRequested()) {
        co_return kCanceled;
    }
    auto request = std::make_shared<Request>();
    request->Config = config;
    // The config holds the answer, not the request: the view keeps the config as its data.
    auto answer = request->Answer;
    config->onBattleEnd = [answer](int32_t result) mutable { answer.TrySetResult(result); };
    std::weak_ptr<Request> weak = request;
    const auto onCancel = [weak] {
        if (auto pending = weak.lock()) {
            cancel(pending);
        }
    };
    auto registration = token.Register(onCancel);

    auto& q = queue();
    q.Waiting.push_back(request);
    if (!q.Pumping) {
        q.Pumping = true;
        pump(q.Generation).Forget();
    }
    auto result = request->Answer.GetTask();
    const int32_t value = co_await result;
    registration.Dispose();
    co_return value;
}

size_t ConsoleBattleViewQueue::PendingCount()
{
    const auto& waiting = queue().Waiting;
    return static_cast<size_t>(std::count_if(waiting.begin(), waiting.end(),
                                             [](const auto& request) { return !request->Answer.IsCompleted(); }));
}

void ConsoleBattleViewQueue::Clear()
{
    auto& q = queue();
    ++q.Generation;
    q.Pumping = false;
    auto waiting = std::move(q.Waiting);
    q.Waiting.clear();
    auto current = std::move(q.Current);
    q.Current.reset();
    // Answered after the queue is empty again: an awaiter may ask for the next battle at once.
    if (current) {
        current->Answer.TrySetResult(kCanceled);
        current->Stop.Cancel();
    }
    for (const auto& request : waiting) {
        request->Answer.TrySetResult(kCanceled);
    }
}

void ConsoleBattleViewQueue::SetViewStandIn(ViewStandIn standIn)
{
    queue().StandIn = std::move(standIn);
}

bool ConsoleBattleViewQueue::HasViewStandIn()
{
    return static_cast<bool>(queue().StandIn);
}

} // namespace HotfixGamePlay::Battle
