// Boxing of command tasks inside expression values.
#include "HotfixGamePlay/Expression/TaskObject.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/SmallBlocks.h"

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
    auto held = value.As<TaskObject>();
    return held ? &held->m_Task : nullptr;
}

} // namespace HotfixGamePlay::Expression
