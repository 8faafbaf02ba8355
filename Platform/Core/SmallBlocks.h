// Recycled small heap blocks, one store per thread: a block of up to kMaxBlock bytes that is
// released goes onto a free list of its size class and is handed out again by the next request of
// that class, so objects made and dropped by the thousand (task frames and states, the battle's
// scored effects) cost no trip to the heap. Larger blocks go to the heap directly, and so does
// every block in address-sanitizer builds, where a recycled block would hide a use after free.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Platform::Core {

class SmallBlocks
{
public:
    // A block of at least `bytes`, aligned for any type of alignment up to kGranule.
    static void* Allocate(std::size_t bytes);
    // Gives back a block from Allocate with the same `bytes`; it may be released on another thread.
    static void Release(void* block, std::size_t bytes) noexcept;

    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kMaxBlock = 1024;
    // Blocks kept per size class and thread; more are returned to the heap.
    static constexpr std::size_t kMaxKept = 256;
};

// A standard allocator over SmallBlocks, for containers and allocate_shared.
template <typename T> class RecyclingAllocator
{
public:
    using value_type = T;

    RecyclingAllocator() noexcept = default;
    template <typename U> RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        static_assert(alignof(T) <= SmallBlocks::kGranule, "RecyclingAllocator: over-aligned type");
        return static_cast<T*>(SmallBlocks::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { SmallBlocks::Release(p, n * sizeof(T)); }

    template <typename U> bool operator==(const RecyclingAllocator<U>&) const noexcept { return true; }
};

// A list whose storage is recycled: for lists made and dropped at every step of a loop.
template <typename T> using RecycledVector = std::vector<T, RecyclingAllocator<T>>;

// std::make_shared with the object and its count in one recycled block.
template <typename T, typename... Args> std::shared_ptr<T> MakeRecycled(Args&&... args)
{
    return std::allocate_shared<T>(RecyclingAllocator<T>(), std::forward<Args>(args)...);
}

} // namespace Platform::Core
