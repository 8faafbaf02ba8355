// The timed-wait command.
#include "HotfixGamePlay/Commands/DelayCommand.h"

#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "Platform/Core/Convert.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <cmath>
#include <stdexcept>

namespace HotfixGamePlay::Commands {

// Suspends the command for a checked number of scaled seconds. The argument is converted and
// tested before the wait starts, so a bad value fails without any delay.
Platform::Tasks::Task<Platform::Core::Object>
DelayCommand::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr /*env*/)
{
    const float seconds =
        Platform::Core::Convert::ToSingle(Expression::CommandHelper::Argument(args, 0, "DelaySeconds"));
    // A non-finite wait would never end.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        // NaN lands here too: NaN >= 0 is false, and the negation turns that into a refusal.
        // Infinity is caught by isfinite.
        throw std::invalid_argument("DelaySeconds: the delay must be 0 or more seconds, got " +
                                    Platform::Core::Convert::FormatFloat(seconds));
    }
    co_await Platform::Tasks::DelaySeconds(seconds, Platform::Tasks::DelayType::Scaled);
    co_return Platform::Core::Object();
}

} // namespace HotfixGamePlay::Commands
