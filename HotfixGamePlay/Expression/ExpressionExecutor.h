// The one entry for running a command by name (from expression leaves and from code), and the
// comparison and list test of expression leaves. Also an engine behaviour that records itself as
// Instance when created.
#pragma once

#include "HotfixGamePlay/Expression/ExpressionPolicy.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/Object.h"
#include "Platform/Engine/Component.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace HotfixGamePlay::Expression {

class ExpressionExecutor : public Platform::Engine::Component
{
public:
    // Runs the command registered as `command` with the data text, the argument list (may be
    // null) and the environment (may be null) and passes its result or failure on unchanged. An
    // unregistered name yields null at once, with nothing logged. Under a policy, a name the
    // policy does not allow is logged as a warning and yields null.
    static Platform::Tasks::Task<Platform::Core::Object> Execute(std::string command, std::string data,
                                                                 Platform::Core::ObjectListPtr listData,
                                                                 Platform::Core::EnvPtr env,
                                                                 ExpressionPolicyPtr policy = nullptr);

    // A field beginning with "#" is always looked up (without the "#"); otherwise a field that reads
    // as a 32-bit integer is that integer. Unknown fields and null values give false; the value is
    // read with the integer conversion (which may throw). "%" is divisibility.
    static bool Compare(std::string_view field, std::string_view op, int32_t value,
                        const ExpressionPolicy* policy = nullptr);

    // Whether the field's value (a map's keys, a list's elements, or the value itself) holds one of
    // the entries converted to its type. An entry that cannot be converted ends the test with a
    // warning and false.
    static bool Contains(std::string_view fieldName, const Platform::Core::ObjectList& data,
                         const ExpressionPolicy* policy = nullptr);

    // The component created last (nothing reads it).
    static std::shared_ptr<ExpressionExecutor> Instance();

    void Awake() override;
};

} // namespace HotfixGamePlay::Expression
