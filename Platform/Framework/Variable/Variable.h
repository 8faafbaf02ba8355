// The framework's variable: a pooled holder of one value, used where the framework passes values
// around as references (data nodes, procedure data). Taken from the reference pool and returned to
// it after use; Clear resets the value.
#pragma once

#include "Platform/Framework/Pool/ReferencePool.h"

#include <utility>

namespace Platform::Framework {

template <typename T> class Variable : public IReference
{
public:
    Variable() = default;
    explicit Variable(T value) : m_Value(std::move(value)) {}

    const T& GetValue() const { return m_Value; }
    void SetValue(T value) { m_Value = std::move(value); }

    void Clear() override { m_Value = T{}; }

private:
    T m_Value{};
};

} // namespace Platform::Framework
