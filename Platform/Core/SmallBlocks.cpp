// The per-thread free lists of small blocks.
#include "Platform/Core/SmallBlocks.h"

#include <new>

namespace Platform::Core {

#if defined(__SANITIZE_ADDRESS__)

void* SmallBlocks::Allocate(std::size_t bytes)
{
    return ::operator new(bytes);
}

void SmallBlocks::Release(void* block, std::size_t /*bytes*/) noexcept
{
    ::operator delete(block);
}

#else

namespace {

constexpr std::size_t kClasses = SmallBlocks::kMaxBlock / SmallBlocks::kGranule;

struct FreeBlock
{
    FreeBlock* Next;
};

// Trivially destructible, so it can still be read after the thread's other objects are gone:
// blocks released then (by objects with static storage, after the main thread's thread-local
// objects) go straight to the heap.
struct Store
{
    FreeBlock* Heads[kClasses];
    std::size_t Counts[kClasses];
    bool Open;
    bool Closed;
};
thread_local Store t_Store{};

// Returns the kept blocks to the heap when the thread ends.
struct Drain
{
    ~Drain()
    {
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (FreeBlock* block = t_Store.Heads[c]) {
                t_Store.Heads[c] = block->Next;
                ::operator delete(block);
            }
            t_Store.Counts[c] = 0;
        }
        t_Store.Closed = true;
    }
};

// The size class of a block size (1 to kMaxBlock bytes); 0 is the 16-byte class.
std::size_t classOf(std::size_t bytes)
{
    return (bytes - 1) / SmallBlocks::kGranule;
}

} // namespace

void* SmallBlocks::Allocate(std::size_t bytes)
{
    if (bytes == 0 || bytes > kMaxBlock) {
        return ::operator new(bytes == 0 ? 1 : bytes);
    }
    Store& store = t_Store;
    if (!store.Open && !store.Closed) {
        // The first request on this thread registers the drain for its end.
        thread_local Drain drain;
        (void)drain;
        store.Open = true;
    }
    const std::size_t c = classOf(bytes);
    if (FreeBlock* block = store.Heads[c]) {
        store.Heads[c] = block->Next;
        --store.Counts[c];
        return block;
    }
    return ::operator new((c + 1) * kGranule);
}

void SmallBlocks::Release(void* block, std::size_t bytes) noexcept
{
    if (!block) {
        return;
    }
    Store& store = t_Store;
    if (bytes == 0 || bytes > kMaxBlock || !store.Open || store.Closed) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = classOf(bytes);
    if (store.Counts[c] >= kMaxKept) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->Next = store.Heads[c];
    store.Heads[c] = free;
    ++store.Counts[c];
}

#endif

} // namespace Platform::Core
