// The notices of journeys and explorations that go to the tips form: a plain tip, and the list of
// items a journey brought in (shown, not stored again).
#pragma once

#include "HotfixCommon/Config/GameItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::Escort {

class EscortNotices
{
public:
    struct Received
    {
        std::shared_ptr<cfg::GameItem> item;
        int32_t count = 0;
    };

    // A further tip (default colour, with background); without a game UI, a log line.
    static void Tips(const std::string& text);
    // "获得物品: " and each item as "<color={0}>[{1}x{2}]</color>" (its quality's colour, its
    // name, the count), joined with ",".
    static std::string ReceivedText(const std::vector<Received>& items);
    static void ReceivedInSilence(const std::vector<Received>& items);
};

} // namespace HotfixGamePlay::Escort
