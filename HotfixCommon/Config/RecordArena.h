// RecordArena: the memory a table's records are made in, taken from the system in blocks and
// given back as a whole once the table and the last of its records are gone. Reading a table of
// many records then costs a few hundred allocations instead of one per record, and letting it go
// frees blocks instead of every record one by one. Each record holds the arena (through its
// allocator), so a record kept after its table was dropped stays valid; the arena's memory is only
// given back with the last of them.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace cfg {

class RecordArena
{
public:
    // `blockBytes`: the size of each block taken (a record larger than that gets one of its own).
    explicit RecordArena(size_t blockBytes = kDefaultBlockBytes) : m_BlockBytes(blockBytes) {}
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;

    // Below the allocator's threshold for giving large blocks back at once (64 KiB), whose
    // bookkeeping would walk every small block freed before.
    static constexpr size_t kDefaultBlockBytes = 32 * 1024;

    void* Allocate(size_t bytes, size_t alignment)
    {
        size_t at = (m_Used + alignment - 1) & ~(alignment - 1);
        if (m_Blocks.empty() || at + bytes > m_BlockSize) {
            newBlock(bytes + alignment);
            at = (m_Used + alignment - 1) & ~(alignment - 1);
        }
        m_Used = at + bytes;
        return m_Blocks.back().get() + at;
    }

private:
    void newBlock(size_t atLeast)
    {
        m_BlockSize = atLeast > m_BlockBytes ? atLeast : m_BlockBytes;
        m_Blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(m_BlockSize));
        // Blocks come from operator new[], aligned for any fundamental type.
        m_Used = 0;
    }

    size_t m_BlockBytes;
    size_t m_BlockSize = 0;
    size_t m_Used = 0;
    std::vector<std::unique_ptr<std::byte[]>> m_Blocks;
};

// The allocator std::allocate_shared makes a record (and its reference counts) with. Giving back
// one record does nothing: its block goes with the arena.
template <class T> class RecordArenaAllocator
{
public:
    using value_type = T;

    explicit RecordArenaAllocator(std::shared_ptr<RecordArena> arena) : m_Arena(std::move(arena)) {}
    template <class U> RecordArenaAllocator(const RecordArenaAllocator<U>& other) : m_Arena(other.arena()) {}

    T* allocate(size_t n)
    {
        if (n > static_cast<size_t>(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(m_Arena->Allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T*, size_t) noexcept {}

    const std::shared_ptr<RecordArena>& arena() const { return m_Arena; }
    template <class U> bool operator==(const RecordArenaAllocator<U>& other) const { return m_Arena == other.arena(); }

private:
    std::shared_ptr<RecordArena> m_Arena;
};

} // namespace cfg
