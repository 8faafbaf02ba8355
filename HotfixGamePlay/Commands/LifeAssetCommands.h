// "ObtainLifeAsset" and "LostLifeAsset": names that effect texts may hold; they touch nothing and
// yield the finished null result.
#pragma once

#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Expression/CommandResolver.h"

namespace HotfixGamePlay::Commands {

class ObtainLifeAsset : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr /*args*/,
                                                          Platform::Core::EnvPtr /*env*/) override
    {
        return Expression::CommandHelper::Done(this);
    }
};

class LostLifeAsset : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr /*args*/,
                                                          Platform::Core::EnvPtr /*env*/) override
    {
        return Expression::CommandHelper::Done(this);
    }
};

} // namespace HotfixGamePlay::Commands
