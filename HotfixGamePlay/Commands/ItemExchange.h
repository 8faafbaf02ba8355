// "ExchangeItem" [count, item ids...]: the player hands over items. The item selector offers the
// knapsack's stacks of the wanted ids (up to `count` picks); every picked stack is given up whole.
// The integer 0 when something was handed over, 1 when the player declined or picked nothing
// (the confirmation commands' convention); none for fewer than two arguments.
#pragma once

#include "HotfixGamePlay/Commands/ItemCommandResolver.h"

namespace HotfixGamePlay::Commands {

class ExchangeItem : public ItemCommandResolver
{
public:
    // Waits for the player; each call keeps its own state, so two open exchanges do not mix.
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
