// The market and industry commands: the shop commands restock a city's market and open its buy or
// sell form, for the teams at the city ("ShopToNPC"), for the environment's team ("TShopToNPC") or
// for the agency's storehouse ("SShopToNPC"); "PurchasePlace" buys an industry after the player
// confirms, "CanPurchasePlace" tells whether one can be bought, and "OpenIndustry" and
// "OpenPurchaseIndustry" open the forms of owned and purchasable industries.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"

#include <cstdint>

namespace HotfixGamePlay::Commands {

// [0] shop rule id, [1] sell (boolean conversion). Restocks the shop and opens the sell form when
// selling, else the buy form, with the shop itself. Null; nothing without arguments.
class ShopToNPC : public Expression::CommandResolver
{
public:
    // The bounds of the price scale a restock draws.
    static constexpr float MinScale = 0.8f;
    static constexpr float MaxScale = 1.3f;
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// [0] shop rule id, [1] sell when above 0. Environment "exploreTeam": the trading team (without
// it nothing happens). Restocks, then a frame later opens the form for that team's cargo, with the
// clock stopped while it is open. Null.
class TShopToNPC : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// [0] shop rule id, [1] sell when above 0. Restocks, then a frame later opens the form for the
// agency's storehouse, with the clock stopped while it is open. Null.
class SShopToNPC : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// [0] purchase rule id. Asks "确定购买<place>?" and on "确定" buys the industry (onConfirm). Null.
class PurchasePlace : public Expression::CommandResolver
{
public:
    // The purchase: a rule already owned, an unknown place or a condition that no longer holds
    // ends it quietly; each item must be held in full, in the wallet or in the storehouse, else
    // "购买失败" and nothing is taken. Pays, adds the industry and its monthly income and sends
    // GAME_INDUSTRY_CHANGE with the owned industries.
    static void onConfirm(int32_t placePurchaseID);
    // The toast "购买失败".
    static void onItemNotEnough();
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// [0] purchase rule id: boxed true when the rule exists, is not owned and its condition holds.
class CanPurchasePlace : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// Opens the industry form with the owned industries. Null.
class OpenIndustry : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// Opens the industry purchase form, without argument. Null.
class OpenPurchaseIndustry : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
