// The one notice that item use gives the player ("已拥有该技能"): the game's toast, or a notifier a
// test installs in its place.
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

    // Installs the notifier; an empty one restores the toast.
    static void SetNotifier(Notifier notifier);
    static void Show(const std::string& text, int32_t durationMs);
};

} // namespace HotfixGamePlay::Items
