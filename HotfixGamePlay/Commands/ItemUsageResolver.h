// "ItemUsage" [use limit, destroy flag]: the closer of an item's usage expression. It gathers the
// usage effects the terms before it left in the environment, in order, into an ItemUsage, and
// finishes at once so an effect expression run without waiting yields the usage itself.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"

namespace HotfixGamePlay::Commands {

class ItemUsageResolver : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
