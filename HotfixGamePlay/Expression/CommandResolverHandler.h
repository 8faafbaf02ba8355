// The marks that make a registered class a command or an expression field: set on the class's
// entry in its module's registration file (Assembly.cpp), carrying the registered name, by
// AddCommand and AddField (CommandRegistration.h).
#pragma once

namespace HotfixGamePlay::Expression {

struct CommandResolverHandler
{
    // The mark's value is the command's registered name (its FieldName).
    static constexpr const char* MarkName = "CommandResolverHandler";
};

struct FieldResolverHandler
{
    // The mark's value is the field's registered name.
    static constexpr const char* MarkName = "FieldResolverHandler";
};

struct InputCommandResolverHandler
{
    // The mark's value is the engine key code in decimal.
    static constexpr const char* MarkName = "InputCommandResolverHandler";
};

} // namespace HotfixGamePlay::Expression
