// Helpers for command code: an already finished null result, starting work that is not awaited,
// and reading arguments by position.
#pragma once

#include "HotfixGamePlay/Expression/ICommandResolver.h"
#include "Platform/Core/Object.h"
#include "Platform/Tasks/Task.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace HotfixGamePlay::Expression {

class CommandHelper
{
public:
    // An already finished task with a null result, shared by every call (the completion source is
    // made and completed on first use); awaiting it any number of times yields null at once.
    static Platform::Tasks::Task<Platform::Core::Object> Done(const ICommandResolver* resolver = nullptr);

    // Lets a task run on by itself: its result and any failure are dropped.
    template <typename T> static void Coroutine(const Platform::Tasks::Task<T>& task) { (void)task; }

    // The argument at `index`. A missing list or a position beyond its end fails the command
    // (std::out_of_range naming the command and the position).
    static const Platform::Core::Object& Argument(const Platform::Core::ObjectListPtr& args, size_t index,
                                                  std::string_view command);
    // The argument at `index` when it is a text; `defaultText` when it is anything else or missing.
    static std::string TextArgument(const Platform::Core::ObjectListPtr& args, size_t index, std::string defaultText);
};

} // namespace HotfixGamePlay::Expression
