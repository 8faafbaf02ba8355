// The four lists of the main game screen, each a behaviour on its screen's horizontal scrolling
// list: the parent and sub-places of the current place (UIGameSubPlace), the characters present
// there (UIGameNearbyCharacters), the life's queued events (UIGameCurEvent) and the commands
// offered at the place and everywhere (UIGameCurCommand). They are small and alike, so they share
// this file and one base: a bound life, a row list refilled by Refresh, and a row builder.
#pragma once

#include "HotfixCommon/Config/GameCharacter.h"
#include "HotfixCommon/Config/GameCommand.h"
#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixGamePlay/Life/GameForecastedEvent.h"
#include "Platform/Engine/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {
class LoopListView;
class LoopListViewItem;
} // namespace Platform::UI
namespace HotfixGamePlay::Life {
class LifeData;
}

namespace HotfixGamePlay::UI {

class UIGameListBase : public Platform::Engine::Component
{
public:
    UIGameListBase() = default;
    // A copy finds its own list.
    UIGameListBase(const UIGameListBase&) : Platform::Engine::Component() {}

    void Awake() override;
    // Starts the list empty with this widget's row builder; once per instance (Awake does it, and
    // the screen makes sure of it when it binds its widgets).
    void InitList();
    void BindLifeData(std::shared_ptr<Life::LifeData> lifeData) { m_LifeData = std::move(lifeData); }
    const std::shared_ptr<Life::LifeData>& lifeData() const { return m_LifeData; }
    // Refills the rows from the bound life and the tables, and the list with them.
    virtual void Refresh() = 0;
    const std::shared_ptr<Platform::UI::LoopListView>& listView() const { return m_ListView; }

protected:
    // The place of the life's current node, or null.
    std::shared_ptr<cfg::GamePlace> currentPlace() const;
    // What one row shows: its data (held, so a key never matches a new object at an old address)
    // and whether it is highlighted.
    struct RowKey
    {
        std::shared_ptr<const void> Data;
        bool Highlight = false;
        bool operator==(const RowKey&) const = default;
    };
    // Shows one row per key. A new row count is set on the list (keeping the position), which
    // builds every shown row again; with the count as it was, only the shown rows whose key changed
    // are built again: a life refresh that changed nothing in a list leaves its rows alone.
    void showRows(std::vector<RowKey> keys);
    // One key per row of `rows`, the one that is `highlighted` marked.
    template <typename T>
    static std::vector<RowKey> keysOf(const std::vector<std::shared_ptr<T>>& rows,
                                      const std::shared_ptr<T>& highlighted = nullptr)
    {
        std::vector<RowKey> keys;
        keys.reserve(rows.size());
        for (const auto& row : rows) {
            keys.push_back(RowKey{row, highlighted && row == highlighted});
        }
        return keys;
    }
    // A row from `templateName` whose label reads `text`, tinted `highlight` (white otherwise),
    // whose button runs only `onClick`; null when the template gives none.
    std::shared_ptr<Platform::UI::LoopListViewItem> makeRow(Platform::UI::LoopListView& list,
                                                            const std::string& templateName, const std::string& text,
                                                            bool highlight, std::function<void()> onClick);
    virtual std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                             int index) = 0;

    std::shared_ptr<Platform::UI::LoopListView> m_ListView;
    std::shared_ptr<Life::LifeData> m_LifeData;
    bool m_ListStarted = false;
    // The keys of the rows the list was last given (none until it was first filled).
    std::optional<std::vector<RowKey>> m_RowKeys;
};

class UIGameSubPlace : public UIGameListBase
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIGameSubPlace";
    void Refresh() override;
    // A second click on the selected place deselects it.
    void onGamePlaceClick(const std::shared_ptr<cfg::GamePlace>& place);
    std::vector<std::shared_ptr<cfg::GamePlace>> subPlaces;

protected:
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                     int index) override;
};

class UIGameNearbyCharacters : public UIGameListBase
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIGameNearbyCharacters";
    void Refresh() override;
    void onGameCharacterClick(const std::shared_ptr<cfg::GameCharacter>& character);
    std::vector<std::shared_ptr<cfg::GameCharacter>> nearbyCharacters;

protected:
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                     int index) override;
};

class UIGameCurEvent : public UIGameListBase
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIGameCurEvent";
    void Refresh() override;
    // What an event row does is not settled yet.
    void onGameEventClick(const Life::GameForecastedEvent&) {}
    std::vector<Life::GameForecastedEvent> curEvents;

protected:
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                     int index) override;
};

class UIGameCurCommand : public UIGameListBase
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIGameCurCommand";
    void Refresh() override;
    // An empty condition passes; otherwise the condition must give a boolean true.
    static bool Passes(const cfg::GameCommand& command);
    void onGameCommandClick(const std::shared_ptr<cfg::GameCommand>& command);
    std::vector<std::shared_ptr<cfg::GameCommand>> curCommands;

protected:
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                     int index) override;
};

} // namespace HotfixGamePlay::UI
