// The game's messenger event ids (unsigned 32-bit). Senders and handlers are on the main thread.
#pragma once

#include <array>
#include <cstdint>

namespace HotfixGamePlay {

struct EventName
{
    // LifeEngine.GameEnd; no payload.
    static constexpr uint32_t GAME_END = 0x10000;
    // A place of the HUD's list was clicked (the place, or null when it was already selected).
    static constexpr uint32_t GAME_SELECTED_PLACE_CHANGE = 0x100001;
    // A nearby character was clicked (the character, or null when it was already selected).
    static constexpr uint32_t GAME_SELECTED_CHARACTER_CHANGE = 0x100002;
    // The travel commands; no payload.
    static constexpr uint32_t GAME_PLACE_CHANGE = 0x10003;
    // Buying, selling, lost escort goods; no payload.
    static constexpr uint32_t GAME_INVENTORY_CHANGE = 0x10004;
    // Teams and hired characters changed; no payload.
    static constexpr uint32_t GAME_RECRUITED_CHANGE = 0x10005;
    // An exploration started (its rule record).
    static constexpr uint32_t GAME_EXPLORE_START = 0x10006;
    // A month has passed; no payload.
    static constexpr uint32_t GAME_TIME_CHANGE = 0x10007;
    // An industry was bought (the agency's list of industries).
    static constexpr uint32_t GAME_INDUSTRY_CHANGE = 0x10008;
    static constexpr uint32_t GAME_DART_COMPLETED = 0x20001;
    // An area was unlocked; no payload.
    static constexpr uint32_t GAME_AREA_UNLOCK = 0x30001;
    // A recruit salary could not be paid (that money settlement).
    static constexpr uint32_t GAME_SALARY_UNPAID = 0x40001;

    static constexpr std::array<uint32_t, 12> All = {
        GAME_END,
        GAME_SELECTED_PLACE_CHANGE,
        GAME_SELECTED_CHARACTER_CHANGE,
        GAME_PLACE_CHANGE,
        GAME_INVENTORY_CHANGE,
        GAME_RECRUITED_CHANGE,
        GAME_EXPLORE_START,
        GAME_TIME_CHANGE,
        GAME_INDUSTRY_CHANGE,
        GAME_DART_COMPLETED,
        GAME_AREA_UNLOCK,
        GAME_SALARY_UNPAID,
    };
};

} // namespace HotfixGamePlay
