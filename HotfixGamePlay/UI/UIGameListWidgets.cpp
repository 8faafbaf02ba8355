// The main game screen's lists.
#include "HotfixGamePlay/UI/UIGameListWidgets.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Render/Color.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using Platform::Core::Object;
using Platform::UI::LoopListView;
using Platform::UI::LoopListViewItem;

namespace {
// The highlight of the selected place or character.
constexpr Platform::Engine::Color kSelected{1.0f, 0.932f, 0.0f, 1.0f};

// Carries a selection change to whoever listens for the event: the new value travels as the
// sender, and an empty one means nothing is selected. Without a messenger the click has no effect.
void send(uint32_t eventName, Object sender)
{
    if (auto messenger = HotfixFramework::Runtime::GameEntry::Messenger()) {
        messenger->SendEvent(eventName, sender);
    }
}
} // namespace

// Whichever comes first, this or UIGameRoot::OnInit, starts the list; m_ListStarted turns the
// later call into a no-op.
void UIGameListBase::Awake()
{
    InitList();
}

void UIGameListBase::InitList()
{
    if (m_ListStarted) {
        return;
    }
    // Without an object the flag stays unset, so a later call can still start the list.
    auto go = gameObject();
    if (!go) {
        return;
    }
    // Set before the look-up, so a widget whose object has no list does not search again;
    // m_ListView then stays null and showRows draws nothing.
    m_ListStarted = true;
    m_ListView = go ? go->GetComponent<LoopListView>() : nullptr;
    if (!m_ListView) {
        return;
    }
    // The list keeps only a weak reference, so its row callback does not hold the widget alive.
    // OnGetItemByIndex is virtual: the pointer taken on the base reaches each subclass's own row
    // builder.
    std::weak_ptr<UIGameListBase> weak = std::static_pointer_cast<UIGameListBase>(shared_from_this());
    StartFormList(m_ListView, weak, &UIGameListBase::OnGetItemByIndex, "game screen's list");
}

// Any missing link (no life bound, no current node) gives null, which the Refresh methods take as
// "no place".
std::shared_ptr<cfg::GamePlace> UIGameListBase::currentPlace() const
{
    return m_LifeData && m_LifeData->current ? m_LifeData->current->Place : nullptr;
}

// The caller must refill its own row vector first, because rebuilding a row calls
// OnGetItemByIndex, which reads that vector and not the keys.
void UIGameListBase::showRows(std::vector<RowKey> keys)
{
    if (!m_ListView || !m_ListView->initialized()) {
        // Forgotten keys make the next call with an unchanged count redraw all shown rows instead
        // of comparing with rows that were never drawn.
        m_RowKeys.reset();
        return;
    }
    const int count = static_cast<int>(keys.size());
    if (count != m_ListView->ItemTotalCount()) {
        m_ListView->SetListItemCount(count, false);
    } else if (!m_RowKeys || m_RowKeys->size() != keys.size()) {
        m_ListView->RefreshAllShownItem();
    } else {
        // Same count, so old and new keys are compared by position. When the selection moves from
        // row 0 to row 2 of a list with the same data, keys 0 and 2 differ in Highlight and just
        // those two rows are refreshed.
        for (int i = 0; i < count; ++i) {
            if (!((*m_RowKeys)[static_cast<size_t>(i)] == keys[static_cast<size_t>(i)])) {
                m_ListView->RefreshItemByItemIndex(i);
            }
        }
    }
    // Stored last: the loop above still needs the previous keys.
    m_RowKeys = std::move(keys);
}

std::shared_ptr<LoopListViewItem> UIGameListBase::makeRow(LoopListView& list, const std::string& templateName,
                                                          const std::string& text, bool highlight,
                                                          std::function<void()> onClick)
{
    // The list may hand back a row used before, so label, colour and click handler are all set
    // again below.
    auto item = list.NewListViewItem(templateName);
    auto go = item ? item->gameObject() : nullptr;
    if (!go) {
        return item;
    }
    if (auto label = go->GetComponentInChildren<Platform::UI::Text>(true)) {
        label->SetText(text);
    }
    if (auto image = go->GetComponent<Platform::UI::Image>()) {
        // White is written explicitly, or a reused row would keep the highlight of the row it
        // showed earlier.
        image->SetColor(highlight ? kSelected : Platform::Engine::Color::White());
    }
    if (auto button = go->GetComponent<Main::Runtime::UIButtonSuper>()) {
        // A reused row never keeps an earlier row's handler.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(std::move(onClick));
    }
    return item;
}

void UIGameSubPlace::Refresh()
{
    // Cleared before the tables are checked, so missing tables give an empty list rather than old
    // rows.
    subPlaces.clear();
    auto tables = Items::ItemConfig::Tables();
    const auto place = currentPlace();
    if (tables && tables->TbPlace) {
        // The parent, when there is one, takes row 0 and the sub-places follow: a parent and three
        // sub-places make four rows.
        if (auto parent = tables->TbPlace->GetOrDefault(place ? place->Parent : 0)) {
            subPlaces.push_back(parent);
        }
        if (place) {
            for (const auto& sub : tables->TbPlace->FinsSubPlaces(place->Id)) {
                subPlaces.push_back(sub);
            }
        }
    }
    auto state = Life::GameState::Current();
    showRows(keysOf(subPlaces, state ? state->GetSelectedPlace() : nullptr));
}

std::shared_ptr<LoopListViewItem> UIGameSubPlace::OnGetItemByIndex(LoopListView& list, int index)
{
    // An index outside the current rows gets no row instead of reading past the vector.
    if (index < 0 || static_cast<size_t>(index) >= subPlaces.size()) {
        return nullptr;
    }
    auto place = subPlaces[static_cast<size_t>(index)];
    auto state = Life::GameState::Current();
    const bool selected = state && state->GetSelectedPlace() == place;
    std::weak_ptr<UIGameSubPlace> weak = std::static_pointer_cast<UIGameSubPlace>(shared_from_this());
    // The handler holds the place itself, not its index, so a click still means the place shown
    // even after subPlaces is refilled. The widget is held weakly.
    return makeRow(list, "Btn_SubPlace", place->Name, selected, [weak, place]() {
        if (auto self = weak.lock()) {
            self->onGamePlaceClick(place);
        }
    });
}

// Only sends the event: it neither changes GameState nor redraws. The highlight moves when a later
// Refresh reads the new selection.
void UIGameSubPlace::onGamePlaceClick(const std::shared_ptr<cfg::GamePlace>& place)
{
    auto state = Life::GameState::Current();
    const bool again = state && state->GetSelectedPlace() == place;
    send(EventName::GAME_SELECTED_PLACE_CHANGE, again ? Object() : Object(place));
}

// Without a current place the list is emptied. The highlight goes to the entry that is the same
// object as the selected character; names are not compared.
void UIGameNearbyCharacters::Refresh()
{
    nearbyCharacters.clear();
    if (auto place = currentPlace()) {
        for (const auto& character : place->GetCurCharacters()) {
            nearbyCharacters.push_back(character);
        }
    }
    auto state = Life::GameState::Current();
    showRows(keysOf(nearbyCharacters, state ? state->GetSelectedCharacter() : nullptr));
}

std::shared_ptr<LoopListViewItem> UIGameNearbyCharacters::OnGetItemByIndex(LoopListView& list, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= nearbyCharacters.size()) {
        return nullptr;
    }
    auto character = nearbyCharacters[static_cast<size_t>(index)];
    auto state = Life::GameState::Current();
    const bool selected = state && state->GetSelectedCharacter() == character;
    std::weak_ptr<UIGameNearbyCharacters> weak = std::static_pointer_cast<UIGameNearbyCharacters>(shared_from_this());
    return makeRow(list, "Btn_Character", character->Name, selected, [weak, character]() {
        if (auto self = weak.lock()) {
            self->onGameCharacterClick(character);
        }
    });
}

// Works as a toggle like onGamePlaceClick: clicking the selected character sends an empty value,
// clicking another sends that character.
void UIGameNearbyCharacters::onGameCharacterClick(const std::shared_ptr<cfg::GameCharacter>& character)
{
    auto state = Life::GameState::Current();
    const bool again = state && state->GetSelectedCharacter() == character;
    send(EventName::GAME_SELECTED_CHARACTER_CHANGE, again ? Object() : Object(character));
}

// Events are held by value, so they have no shared object for a RowKey; this list bypasses
// showRows and redraws its shown rows on every refresh.
void UIGameCurEvent::Refresh()
{
    curEvents.clear();
    if (m_LifeData) {
        curEvents = m_LifeData->forecastedEvent();
    }
    if (m_ListView && m_ListView->initialized()) {
        m_ListView->SetListItemCount(static_cast<int>(curEvents.size()), true);
        // Needed even when the count is unchanged, since the events behind the rows may be
        // different ones.
        m_ListView->RefreshAllShownItem();
    }
}

std::shared_ptr<LoopListViewItem> UIGameCurEvent::OnGetItemByIndex(LoopListView& list, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= curEvents.size()) {
        return nullptr;
    }
    // A queued event shows its name, so its row is no empty button; its click does nothing.
    auto tables = Items::ItemConfig::Tables();
    const auto event =
        tables && tables->TbEvent ? tables->TbEvent->GetOrDefault(curEvents[static_cast<size_t>(index)].id) : nullptr;
    // An id missing from the table gives an empty label. The handler is an empty lambda, not an
    // empty std::function, which would throw when called.
    return makeRow(list, "Btn_Character", event ? event->Name : std::string(), false, []() {});
}

bool UIGameCurCommand::Passes(const cfg::GameCommand& command)
{
    if (command.Condition.empty()) {
        return true;
    }
    // The type is tested before the value is read, so a condition that yields something other than
    // a boolean hides the command instead of failing.
    const Object result = Expression::ExpressionHelper::ExecuteExpression(command.Condition, nullptr);
    return result.Is<bool>() && result.Get<bool>();
}

// An exception from the table look-up or a condition leaves before showRows;
// UIGameRoot::refreshLists catches it per list, so the other lists are still filled.
void UIGameCurCommand::Refresh()
{
    curCommands.clear();
    auto tables = Items::ItemConfig::Tables();
    if (tables && tables->TbCommand) {
        if (auto place = currentPlace()) {
            for (int32_t id : place->Commands) {
                // A listed id missing from the table is a configuration error: the strict look-up throws.
                const auto& command = tables->TbCommand->Get(id);
                if (Passes(*command)) {
                    curCommands.push_back(command);
                }
            }
        }
        // Global commands follow the place's own and are offered even without a current place.
        // Nothing merges the two sources, so a command found in both takes two rows.
        for (const auto& command : tables->TbCommand->GetGlobalCommands()) {
            if (Passes(*command)) {
                curCommands.push_back(command);
            }
        }
    }
    // No highlight is passed: commands are run, not selected.
    showRows(keysOf(curCommands));
}

std::shared_ptr<LoopListViewItem> UIGameCurCommand::OnGetItemByIndex(LoopListView& list, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= curCommands.size()) {
        return nullptr;
    }
    auto command = curCommands[static_cast<size_t>(index)];
    std::weak_ptr<UIGameCurCommand> weak = std::static_pointer_cast<UIGameCurCommand>(shared_from_this());
    return makeRow(list, "Btn_Command", command->Name, false, [weak, command]() {
        if (auto self = weak.lock()) {
            self->onGameCommandClick(command);
        }
    });
}

// The condition was evaluated when Refresh listed the command; the click evaluates only the
// command's expression.
void UIGameCurCommand::onGameCommandClick(const std::shared_ptr<cfg::GameCommand>& command)
{
    // The result is not used; a command still running is left to finish by itself.
    Expression::ExpressionHelper::ExecuteExpression(command->Expression, nullptr);
}

} // namespace HotfixGamePlay::UI
