// Command helpers.
#include "HotfixGamePlay/Expression/CommandHelper.h"

#include "Platform/Tasks/TaskCompletionSource.h"

#include <stdexcept>

namespace HotfixGamePlay::Expression {

using Platform::Core::Object;

// Gives command code a shared finished task and two ways to read an argument by position. Argument
// throws when the position holds nothing, while TextArgument falls back to the caller's default.
Platform::Tasks::Task<Object> CommandHelper::Done(const ICommandResolver* /*resolver*/)
{
    static const Platform::Tasks::TaskCompletionSource<Object> doneSource = [] {
        Platform::Tasks::TaskCompletionSource<Object> source;
        source.SetResult(Object());
        return source;
    }();
    return doneSource.GetTask();
}

const Object& CommandHelper::Argument(const Platform::Core::ObjectListPtr& args, size_t index, std::string_view command)
{
    if (!args) {
        throw std::out_of_range(std::string(command) + ": no argument list (argument " + std::to_string(index) +
                                " is needed)");
    }
    // With two arguments given, index 1 passes and index 2 throws, since 2 >= 2.
    if (index >= args->size()) {
        throw std::out_of_range(std::string(command) + ": argument " + std::to_string(index) + " is missing (" +
                                std::to_string(args->size()) + " given)");
    }
    // The reference points into the list, so it is usable only while the list keeps that element.
    return (*args)[index];
}

std::string CommandHelper::TextArgument(const Platform::Core::ObjectListPtr& args, size_t index,
                                        std::string defaultText)
{
    // The order matters: the list and the bound are checked before the element is read.
    if (args && index < args->size() && (*args)[index].Is<std::string>()) {
        return (*args)[index].Get<std::string>();
    }
    return defaultText;
}

} // namespace HotfixGamePlay::Expression
