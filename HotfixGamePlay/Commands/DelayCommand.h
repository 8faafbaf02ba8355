// "DelaySeconds": waits a number of seconds of scaled game time (argument 0), then yields null.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"

namespace HotfixGamePlay::Commands {

class DelayCommand : public Expression::CommandResolver
{
public:
    // Argument 0, float conversion: seconds of scaled game time (frozen while the time scale is
    // 0), checked once per frame. A negative or non-finite number fails the command.
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
