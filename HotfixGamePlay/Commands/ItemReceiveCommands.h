// "ReceiveItem", "ReceiveRandomItem" and "LostItem": the commands event effects and rewards use to
// give the player items and take them away. Money goes to and from the wallet, anything else the
// knapsack; what was given or taken is the command's ItemCommandResult (none when nothing was) and
// is shown once as an item tip.
#pragma once

#include "HotfixGamePlay/Commands/ItemCommandResolver.h"

namespace HotfixGamePlay::Commands {

// "ReceiveItem" [item id, amount, item id, amount, ...]: each pair stored whole or not at all
// (a full knapsack refuses it and it is not listed); ids the item table lacks are skipped; an
// amount of 0 lists nothing, a negative one discards and lists nothing. A missing last amount
// fails the command after the pairs before it took effect.
class ReceiveItemCommand : public ItemCommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;

    // The item tip of a result that was already stored (escort rewards show theirs so).
    static void ReceiveItemInSilence(const Items::ItemCommandResult& result);
};

// "ReceiveRandomItem" [n, generation rule ids...]: up to n different items drawn by weight from
// the rules whose condition holds, at most 2 x n draws.
class ReceiveRandomItemCommand : public ItemCommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "LostItem" [item id, amount, ...]: takes the amount, or all that is held when that is less.
class LostItemCommand : public ItemCommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
