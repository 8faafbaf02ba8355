// "CountItem" and "HasAnyItem": what event conditions ask of the player's items. Money is counted
// in the wallet, anything else in the knapsack.
#pragma once

#include "HotfixGamePlay/Commands/ItemCommandResolver.h"

namespace HotfixGamePlay::Commands {

// "CountItem" [item id]: the integer count; 0 for an id the item table lacks.
class CountItemCommand : public ItemCommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "HasAnyItem" [item ids...]: the integer 1 when one of the items is held, else 0 (an integer,
// not a boolean: conditions compare it with numbers).
class HasAnyItem : public ItemCommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
