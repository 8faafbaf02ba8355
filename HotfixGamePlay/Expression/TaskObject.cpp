// Boxing of command tasks inside expression values.
#include "HotfixGamePlay/Expression/TaskObject.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/SmallBlocks.h"

#include <typeinfo>

namespace HotfixGamePlay::Expression {

std::string TaskObject::ToString() const
{
    switch (m_Task.Status()) {
    case Platform::Tasks::TaskStatus::Succeeded:
        return Platform::Core::Convert::ToText(m_Task.Result());
    case Platform::Tasks::TaskStatus::Pending:
        return "Task(Pending)";
    case Platform::Tasks::TaskStatus::Faulted:
        return "Task(Faulted)";
    case Platform::Tasks::TaskStatus::Canceled:
        return "Task(Canceled)";
    }
    return "Task";
}

Platform::Core::Object TaskObject::Box(Platform::Tasks::Task<Platform::Core::Object> task)
{
    return Platform::Core::Object(Platform::Core::MakeRecycled<TaskObject>(std::move(task)));
}

const Platform::Tasks::Task<Platform::Core::Object>* TaskObject::Unbox(const Platform::Core::Object& value)
{
    if (value.Kind() != Platform::Core::ObjectKind::Ref) {
        return nullptr;
    }
    // Every command result passes here, most of them other references: an exact type test is far
    // cheaper than a failing cross cast through their bases.
    const auto held = value.As<Platform::Core::RefObject>();
    if (!held || typeid(*held) != typeid(TaskObject)) {
        return nullptr;
    }
    return &static_cast<const TaskObject&>(*held).m_Task;
}

} // namespace HotfixGamePlay::Expression
