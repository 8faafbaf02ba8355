// The item-use notice seam; by default the game's toast.
#include "HotfixGamePlay/Items/ItemUsageToast.h"

#include "HotfixFramework.Runtime/UI/UIExtension.h"

namespace HotfixGamePlay::Items {

namespace {

// A function-local static is built on the first call, so a notifier can be installed even while
// other files' statics are still being initialised.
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
    // Calling an empty std::function throws std::bad_function_call, hence the test first.
    if (notifier()) {
        notifier()(text, durationMs);
        return;
    }
    HotfixFramework::Runtime::UIExtension::ShowToast(text, durationMs);
}

} // namespace HotfixGamePlay::Items
