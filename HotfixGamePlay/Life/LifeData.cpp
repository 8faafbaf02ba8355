// One life: creation, the per-frame start of queued events, the monthly forecast and the stored form.
#include "HotfixGamePlay/Life/LifeData.h"

#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/EventTriggerHelper.h"
#include "HotfixGamePlay/Life/LifePropertyFactory.h"
#include "HotfixGamePlay/Life/PropertyHelper.h"
#include "HotfixGamePlay/Utils/GameEventHelper.h"
#include "Platform/Core/Random.h"

#include <stdexcept>
#include <unordered_set>

namespace HotfixGamePlay::Life {

using HotfixFramework::Runtime::Json::JsonValue;
using Platform::Tasks::Task;
namespace json = HotfixFramework::Runtime::Json;

namespace {

// The continual check runs on every 99th call of Update.
constexpr int32_t kContinualCheckInterval = 99;

// Returns a reference, so the case without a table needs an empty list that outlives the call; a
// local one would dangle.
const std::vector<cfg::TbEventTimeTrigger::RecordPtr>& monthTriggers(const cfg::Tables& tables, int32_t month)
{
    static const std::vector<cfg::TbEventTimeTrigger::RecordPtr> none;
    return tables.TbEventTimeTrigger ? tables.TbEventTimeTrigger->GetByTime(month) : none;
}

// Called inside the trigger loops, so a missing event table throws only when the month has at
// least one trigger.
const cfg::TbEvent& eventTable(const cfg::Tables& tables)
{
    if (!tables.TbEvent) {
        throw std::runtime_error("the event table TbEvent is not loaded");
    }
    return *tables.TbEvent;
}

} // namespace

LifeData::LifeData()
    : knapsackInventory(std::make_shared<Items::ItemInventory>(40)),
      moneyInventory(std::make_shared<Items::MoneyInventory>())
{
}

LifeData::~LifeData()
{
    // Each node holds both neighbours; dropping the forward links leaves a chain that frees itself.
    // The chain is held here while the links go, so no node is freed under the walk.
    for (const auto& n : chain()) {
        n->Next.reset();
    }
}

// Walks forward from the current node to the last one, then collects backwards over Prev. With A,
// B, C linked and B current, it steps to C and returns C, B, A. The seen set ends either walk if
// the links form a ring.
std::vector<LifeNodePtr> LifeData::chain() const
{
    std::unordered_set<const LifeNode*> seen;
    std::vector<LifeNodePtr> nodes;
    LifeNodePtr node = current;
    while (node && node->Next && seen.insert(node.get()).second) {
        node = node->Next;
    }
    // The forward walk has marked the nodes it left; without clearing them, the walk back in the
    // example would stop at B and return only C.
    seen.clear();
    while (node && seen.insert(node.get()).second) {
        nodes.push_back(node);
        node = node->Prev;
    }
    return nodes;
}

std::shared_ptr<LifeData> LifeData::CreateForPlayer()
{
    auto life = std::make_shared<LifeData>();
    life->name = PropertyHelper::GetChineseName();
    life->current = LifeNode::CreateBornNode();
    life->property = LifePropertyFactory::Random(40);
    // Without a default money item the life starts with an empty wallet instead of failing.
    if (const auto& coin = life->moneyInventory->DefaultMoneyItem()) {
        life->moneyInventory->StoreItem(coin, 3000);
    }
    life->property->AddProperty(SubPropertyType::Energy, 10);
    life->property->AddProperty(SubPropertyType::Prestige, 0);
    life->property->AddProperty(SubPropertyType::Loyalty, 1000);
    life->knapsackInventory->Capacity = 100;
    return life;
}

std::shared_ptr<LifeData> LifeData::Create(int32_t totalProperty)
{
    auto life = std::make_shared<LifeData>();
    life->name = PropertyHelper::GetChineseName();
    life->current = LifeNode::CreateEmptyNode();
    life->property = LifePropertyFactory::Random(totalProperty);
    life->property->AddProperty(SubPropertyType::Energy, Platform::Core::Random::Default().Range(10, 20));
    life->property->AddProperty(SubPropertyType::Loyalty, 1000);
    return life;
}

void LifeData::Update(const LifeTime& time, bool& eventTriggered)
{
    if (!eventTriggered && !m_ForecastedEvent.empty()) {
        // The entry is moved out before the erase destroys its slot. It is used up, and the flag
        // set, even if its id is not in the table, so an unknown event takes its turn without
        // starting anything.
        GameForecastedEvent entry = std::move(m_ForecastedEvent.front());
        m_ForecastedEvent.erase(m_ForecastedEvent.begin());
        eventTriggered = true;
        const auto tables = Items::ItemConfig::Tables();
        auto evt = tables && tables->TbEvent ? tables->TbEvent->GetOrDefault(entry.id) : nullptr;
        if (evt) {
            // The queued entries go with the event (the team it concerns), not into the node.
            // Not awaited: a failure reaches the log of unobserved failures.
            EventTriggerHelper::Trigger(evt, entry.env).Forget();
        }
    }
    ++checkForecastTick;
    // The tick is raised before the test, so the check runs on calls 99, 198 and so on, not on the
    // first.
    if (checkForecastTick % kContinualCheckInterval == 0) {
        CheckForecastedEvent(time);
    }
}

void LifeData::CheckForecastedEvent(const LifeTime& time)
{
    const auto tables = Items::ItemConfig::Tables();
    if (!tables) {
        return;
    }
    auto& random = Platform::Core::Random::Default();
    for (const auto& trigger : monthTriggers(*tables, time.Time().TotalMonth())) {
        // One number is drawn per trigger before any condition is tested, so skipped triggers use
        // up a draw too.
        const float r = random.Value();
        const auto& evt = eventTable(*tables).Get(trigger->Event);
        // A unique event already in the history is passed over; events that are not unique may
        // come again.
        if (evt->Unique != 0 && m_Events.contains(evt->Id)) {
            continue;
        }
        // The comparison is strict: a draw of 0.3 passes a probability of 0.5, while a probability
        // of 0 never passes. Only triggers with ContinusCheck equal to 1 take part here, unlike in
        // DoForecast.
        if (!(r < trigger->Probability) || trigger->ContinusCheck != 1 ||
            !Utils::GameEventHelper::IsGameEventValid(evt)) {
            continue;
        }
        GameForecastedEvent entry;
        entry.id = trigger->Event;
        // Appended behind the waiting entries, whereas DoForecast replaces the whole queue.
        m_ForecastedEvent.push_back(std::move(entry));
    }
}

void LifeData::DoForecast(const LifeTime& time)
{
    // The passed triggers are gathered apart and installed last, so if a lookup or the node's
    // forecast throws, the old queue is still whole.
    std::vector<GameForecastedEvent> passed;
    if (const auto tables = Items::ItemConfig::Tables()) {
        auto& random = Platform::Core::Random::Default();
        for (const auto& trigger : monthTriggers(*tables, time.Time().TotalMonth())) {
            const float r = random.Value();
            const auto& evt = eventTable(*tables).Get(trigger->Event);
            if (r < trigger->Probability && Utils::GameEventHelper::IsGameEventValid(evt)) {
                GameForecastedEvent entry;
                entry.id = trigger->Event;
                passed.push_back(std::move(entry));
            }
        }
    }
    if (current) {
        current->Forecast();
    }
    // Entries still waiting from before are dropped here, whatever queued them.
    m_ForecastedEvent = std::move(passed);
}

Task<void> LifeData::DoNext()
{
    // Reported through the returned task, not thrown at the call; the current node and its
    // environment are left untouched.
    if (!current || !current->Next) {
        return Task<void>::FromException(
            std::make_exception_ptr(std::logic_error("LifeData::DoNext: the current node has no next node")));
    }
    // Must come before the move: afterwards `current` is the new node, and its environment would
    // be cleared instead of the old one's.
    current->ClearEnvironment();
    current = current->Next;
    return current->ProcessEvent();
}

void LifeData::ReleaseEnvironments()
{
    for (const auto& node : chain()) {
        node->ReleaseEnvironments();
    }
}

void LifeData::AddNodeEvent(const std::shared_ptr<cfg::GameEvent>& evt, int32_t month)
{
    if (evt) {
        // Keeps one month per event: an event recorded for month 14 and again for month 20 is left
        // with 20.
        m_Events[evt->Id] = month;
    }
}

void LifeData::OnLoadFromJson()
{
    if (property) {
        property->OnLoadFromJson();
    }
}

LifeNodePtr LifeData::NextNode()
{
    auto node = LifeNode::CreateEmptyNode();
    // Next and Prev are both owning pointers, so linking creates a cycle that the destructor has
    // to break. Without a current node the new one is returned unlinked and the caller must keep
    // it.
    if (current) {
        node->Place = current->Place;
        node->Prev = current;
        current->Next = node;
    }
    return node;
}

void LifeData::DescribeSave(json::SaveFields<LifeData>& f)
{
    // The text writer at the end dereferences the property without a check, so it relies on the
    // test before it, which is false for a null property.
    f.Custom(
         "property",
         [](LifeData& life) -> JsonValue { return life.property ? life.property->ToJson() : JsonValue(nullptr); },
         [](LifeData& life, const JsonValue& value, const std::string& path) {
             if (value.is_null()) {
                 life.property = nullptr;
                 return;
             }
             try {
                 // A SaveJsonError passes through unchanged; other exceptions are reported with
                 // the path of this field, so the message tells where in the save the bad value
                 // lies.
                 life.property = LifeProperty::FromJson(value);
             } catch (const json::SaveJsonError&) {
                 throw;
             } catch (const std::exception& e) {
                 json::detail::Fail(path, e.what());
             }
         },
         [](LifeData& life) { return life.property != nullptr; },
         [](LifeData& life, json::detail::TextOut& out) { life.property->WriteText(out); })
        .Field("name", &LifeData::name)
        .Custom(
            "knapsackInventory", [](LifeData& life) { return json::detail::write(*life.knapsackInventory); },
            [](LifeData& life, const JsonValue& value, const std::string& path) {
                // The inventory pointers are const and set by the constructor, so loading fills
                // the existing object in place; anyone already holding the inventory sees the
                // loaded contents.
                json::detail::read(value, *life.knapsackInventory, path);
            },
            [](LifeData&) { return true; },
            [](LifeData& life, json::detail::TextOut& out) { json::detail::emit(*life.knapsackInventory, out); })
        .Custom(
            "moneyInventory", [](LifeData& life) { return json::detail::write(*life.moneyInventory); },
            [](LifeData& life, const JsonValue& value, const std::string& path) {
                json::detail::read(value, *life.moneyInventory, path);
            },
            [](LifeData&) { return true; },
            [](LifeData& life, json::detail::TextOut& out) { json::detail::emit(*life.moneyInventory, out); })
        .Field("equipInventory", &LifeData::equipInventory)
        .Field("forecastedEvent", &LifeData::m_ForecastedEvent)
        .Field("Events", &LifeData::m_Events);
}

} // namespace HotfixGamePlay::Life
