// A step of a life and the run of its events.
#include "HotfixGamePlay/Life/LifeNode.h"

#include "HotfixCommon/Config/ConfigEnums.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"

#include <fmt/format.h>

namespace HotfixGamePlay::Life {

using Platform::Tasks::Task;

LifeNode::LifeNode() : m_Environment(std::make_shared<Platform::Core::Env>())
{
}

std::shared_ptr<LifeNode> LifeNode::CreateEmptyNode()
{
    return std::make_shared<LifeNode>();
}

std::shared_ptr<LifeNode> LifeNode::CreateBornNode()
{
    auto node = CreateEmptyNode();
    const auto tables = Items::ItemConfig::Tables();
    if (tables && tables->TbPlace) {
        node->Place = tables->TbPlace->FirstPlaceOfType(cfg::PlaceType::Host);
    }
    return node;
}

void LifeNode::Forecast()
{
    auto next = CreateEmptyNode();
    next->Place = Place;
    next->Prev = std::static_pointer_cast<LifeNode>(shared_from_this());
    Next = std::move(next);
}

EventNodePtr LifeNode::AddEvent(const std::shared_ptr<cfg::GameEvent>& evt, Platform::Core::EnvPtr triggerEnvironment)
{
    if (!evt) {
        return nullptr;
    }
    auto node = std::make_shared<EventNode>(std::static_pointer_cast<LifeNode>(shared_from_this()), evt,
                                            std::move(triggerEnvironment));
    m_Events.push_back(node);
    return node;
}

EventNodePtr LifeNode::AddEventByTrigger(const std::shared_ptr<IEventTrigger>& trigger)
{
    if (!trigger) {
        return nullptr;
    }
    return AddEvent(trigger->GetEvent());
}

Task<void> LifeNode::ProcessEvent()
{
    if (m_Processing) {
        return Task<void>();
    }
    return processEvent(std::static_pointer_cast<LifeNode>(shared_from_this()));
}

Task<void> LifeNode::processEvent(std::shared_ptr<LifeNode> self)
{
    self->m_Processing = true;
    auto i = static_cast<size_t>(std::max(self->ProcessedCount, 0));
    while (i < self->m_Events.size()) {
        // A form closed by the shutdown may answer the event that waited for it (the item chooser
        // cancels its request): what follows is left for the next run, as it would open forms and
        // start battles in a game whose components are going away.
        if (Platform::Engine::Engine::IsShuttingDown()) {
            break;
        }
        EventNodePtr e = self->m_Events[i];
        std::exception_ptr failure;
        try {
            // Recorded before the effect runs: the event's own history test inside its effect sees it.
            if (auto player = GameState::PlayerLife()) {
                const auto clock = GameState::Clock();
                player->AddNodeEvent(e->Event(), clock ? clock->Time().TotalMonth() : 0);
            }
            co_await e->DoEffect();
            const int32_t b = co_await e->DoBranch();
            const auto& branch = e->Event()->Branch;
            if (b >= 0 && static_cast<size_t>(b) < branch.size()) {
                Platform::Core::Log::Info(fmt::format("EventBranch {0} {1}", b, branch[static_cast<size_t>(b)]));
                const auto tables = Items::ItemConfig::Tables();
                auto follow =
                    tables && tables->TbEvent ? tables->TbEvent->GetOrDefault(branch[static_cast<size_t>(b)]) : nullptr;
                if (follow) {
                    // A follow-up concerns what its parent concerned (the same team).
                    auto inserted = std::make_shared<EventNode>(self, follow, e->TriggerEnvironment());
                    self->m_Events.insert(self->m_Events.begin() + static_cast<std::ptrdiff_t>(i + 1), inserted);
                }
            }
        } catch (...) {
            failure = std::current_exception();
        }
        self->ProcessedCount = static_cast<int32_t>(i + 1);
        ++i;
        if (failure) {
            // What the failed event already did (its history record, its effect) stands; running
            // it again would repeat it, so it counts as processed and the run ends here.
            std::string reason = "unknown failure";
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& ex) {
                reason = ex.what();
            } catch (...) {
            }
            Platform::Core::Log::Error(fmt::format("event {0} failed: {1}", e->Event()->Id, reason));
            self->m_Processing = false;
            std::rethrow_exception(failure);
        }
    }
    self->m_Processing = false;
}

void LifeNode::ClearEnvironment()
{
    m_Environment->Clear();
    const auto finished = std::min(static_cast<size_t>(std::max(ProcessedCount, 0)), m_Events.size());
    for (size_t i = 0; i < finished; ++i) {
        m_Events[i]->ReleaseTriggerEnvironment();
    }
}

void LifeNode::ReleaseEnvironments()
{
    m_Environment->Clear();
    for (const auto& e : m_Events) {
        e->ReleaseTriggerEnvironment();
    }
}

std::string LifeNode::Description()
{
    if (m_Events.empty()) {
        return "无事发生";
    }
    std::string text;
    // A copy: reading a text may not add events, but the list must not move under the loop.
    const auto events = m_Events;
    for (size_t k = 0; k < events.size(); ++k) {
        if (k > 0) {
            text += ' ';
        }
        text += events[k]->Description();
    }
    return text;
}

bool LifeNode::IsDeath() const
{
    for (const auto& e : m_Events) {
        if (e->Event() && e->Event()->EventType == -1) {
            return true;
        }
    }
    return false;
}

} // namespace HotfixGamePlay::Life
