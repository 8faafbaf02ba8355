// The interface of a named expression field: a getter without arguments that reads one value of
// the running game at the moment an expression compares it.
#pragma once

#include "Platform/Core/Object.h"

namespace HotfixGamePlay::Expression {

class IFieldResolver
{
public:
    virtual ~IFieldResolver() = default;
    virtual Platform::Core::Object Resolve() = 0;
};

// The base of the field classes (marked FieldResolverHandler in the registration file).
class FieldResolver : public IFieldResolver
{
public:
    Platform::Core::Object Resolve() override = 0;
};

} // namespace HotfixGamePlay::Expression
