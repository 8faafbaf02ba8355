// A command's task carried as an Object: the value of a command leaf in a synchronous evaluation
// (the command has been started but not awaited), unwrapped by the fold once it has finished.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>

namespace HotfixGamePlay::Expression {

// Final: Unbox tells a task from any other reference by its exact type, without a cast search.
class TaskObject final : public Platform::Core::RefObject
{
public:
    explicit TaskObject(Platform::Tasks::Task<Platform::Core::Object> task) : m_Task(std::move(task)) {}

    const Platform::Tasks::Task<Platform::Core::Object>& GetTask() const { return m_Task; }

    // The result's text once the task has succeeded; "Task(Pending)" / "Task(Faulted)" otherwise.
    std::string ToString() const override;

    static Platform::Core::Object Box(Platform::Tasks::Task<Platform::Core::Object> task);
    // The task held by a value, or null when the value holds none.
    static const Platform::Tasks::Task<Platform::Core::Object>* Unbox(const Platform::Core::Object& value);

private:
    Platform::Tasks::Task<Platform::Core::Object> m_Task;
};

} // namespace HotfixGamePlay::Expression
