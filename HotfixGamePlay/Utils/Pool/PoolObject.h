// The base of plain objects reused through the simple pools (the world scene's messages and the
// like): each carries a process-wide instance id and goes back to a pool when disposed.
#pragma once

#include "Platform/Core/RefObject.h"

#include <cstdint>

namespace HotfixGamePlay::Utils {

class PoolObject : public Platform::Core::RefObject
{
public:
    ~PoolObject() override = default;

    int64_t ID() const { return m_ID; }

    // Gives the object back to the simple pools (it must be held by a std::shared_ptr). An object
    // taken from a pool goes back to that pool; any other lands in the pool kept for PoolObject.
    // Subclasses that hold resources release them after calling this.
    virtual void Dispose();

protected:
    // Takes a new instance id.
    PoolObject();
    PoolObject(const PoolObject&) = delete;
    PoolObject& operator=(const PoolObject&) = delete;

private:
    int64_t m_ID;
};

} // namespace HotfixGamePlay::Utils
