// The item-use notice seam and its log-line default.
#include "HotfixGamePlay/Items/ItemUsageToast.h"

#include "Platform/Core/Log.h"

namespace HotfixGamePlay::Items {

namespace {

ItemUsageToast::Notifier& notifier()
{
    static ItemUsageToast::Notifier installed;
    return installed;
}

} // namespace

void ItemUsageToast::SetNotifier(Notifier value)
{
    notifier() = std::move(value);
}

void ItemUsageToast::Show(const std::string& text, int32_t durationMs)
{
    if (notifier()) {
        notifier()(text, durationMs);
        return;
    }
    Platform::Core::Log::Info("Toast (" + std::to_string(durationMs) + " ms): " + text);
}

} // namespace HotfixGamePlay::Items
