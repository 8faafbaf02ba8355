// The one notice that item use gives the player ("已拥有该技能"): a seam, so the game's toast form
// is installed with one call; until then the notice is a log line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace HotfixGamePlay::Items {

class ItemUsageToast
{
public:
    // text, duration in milliseconds.
    using Notifier = std::function<void(const std::string&, int32_t)>;

    // Installs the notifier; an empty one restores the log line.
    static void SetNotifier(Notifier notifier);
    static void Show(const std::string& text, int32_t durationMs);
};

} // namespace HotfixGamePlay::Items
