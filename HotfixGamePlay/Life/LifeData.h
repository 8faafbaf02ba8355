// One life: its properties, inventories, the chain of life nodes it has passed through, the queue
// of forecast events waiting to start and the history of the events that happened to it. Every
// recruit owns one; only the player's life runs events.
#pragma once

#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "HotfixGamePlay/Items/EquipmentInventory.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/MoneyInventory.h"
#include "HotfixGamePlay/Life/GameForecastedEvent.h"
#include "HotfixGamePlay/Life/LifeNode.h"
#include "HotfixGamePlay/Life/LifeProperty.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::Life {

class LifeData : public Platform::Core::RefObject
{
public:
    // Knapsack of capacity 40, an empty wallet, empty queue and history; no node, no properties.
    LifeData();
    LifeData(const LifeData&) = delete;
    LifeData& operator=(const LifeData&) = delete;
    // Breaks the Next links of the node chain (each node also holds its Prev), so it is freed.
    ~LifeData() override;

    // The player's new life: born node, 40 random points, 3000 of the main coin, Energy 10,
    // Prestige 0, Loyalty 1000, a knapsack of 100.
    static std::shared_ptr<LifeData> CreateForPlayer();
    // A recruit's new life: an empty node without place, `totalProperty` random points, Energy
    // from 10 to 19, Loyalty 1000.
    static std::shared_ptr<LifeData> Create(int32_t totalProperty);

    // The node the life is at now (not stored).
    LifeNodePtr current;
    std::shared_ptr<LifeProperty> property;
    std::string name;
    const std::shared_ptr<Items::ItemInventory> knapsackInventory;
    const std::shared_ptr<Items::MoneyInventory> moneyInventory;
    // Set by the recruit that owns the life.
    std::shared_ptr<Items::EquipmentInventory> equipInventory;
    // First to start first.
    std::vector<GameForecastedEvent>& forecastedEvent() { return m_ForecastedEvent; }
    const std::vector<GameForecastedEvent>& forecastedEvent() const { return m_ForecastedEvent; }
    // Event id -> month index (Year x 12 + Month) at which the event last ran.
    std::map<int32_t, int32_t>& Events() { return m_Events; }
    const std::map<int32_t, int32_t>& Events() const { return m_Events; }

    // Once per running frame on the player's life. When `eventTriggered` is clear and the queue
    // holds an entry, starts the first one (without waiting) and sets the flag. Every 99th call
    // on this object also runs the continual check of the month's time triggers.
    void Update(const LifeTime& time, bool& eventTriggered);
    // The month start: draws the month's time triggers, appends the next node, and replaces the
    // queue with the triggers that passed.
    void DoForecast(const LifeTime& time);
    // Clears the current node's environment (LifeNode::ClearEnvironment), moves to Next and runs
    // that node's pending events. Fails when the current node has no Next.
    Platform::Tasks::Task<void> DoNext();
    // The game has ended: every node of the chain lets go of its environment and its events'
    // trigger entries (LifeNode::ReleaseEnvironments).
    void ReleaseEnvironments();
    // Events[evt.Id] = month.
    void AddNodeEvent(const std::shared_ptr<cfg::GameEvent>& evt, int32_t month);
    // The post-load fix-up of the properties.
    void OnLoadFromJson();
    // Appends an empty node at the current place after the current node and returns it; current
    // does not move.
    LifeNodePtr NextNode();

    // Calls of Update on this object (0 for every new or loaded life).
    int32_t CheckForecastTick() const { return checkForecastTick; }

    // {"property", "name", "knapsackInventory", "moneyInventory", "equipInventory",
    // "forecastedEvent", "Events"}; the node chain is never stored.
    static constexpr const char* SaveTypeName = "HotfixGamePlay.Life.LifeData";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<LifeData>& f);

private:
    void CheckForecastedEvent(const LifeTime& time);
    // Every node of the chain, once each, from the last forward one back to the first.
    std::vector<LifeNodePtr> chain() const;

    std::vector<GameForecastedEvent> m_ForecastedEvent;
    std::map<int32_t, int32_t> m_Events;
    int32_t checkForecastTick = 0;
};

using LifeDataPtr = std::shared_ptr<LifeData>;

} // namespace HotfixGamePlay::Life
