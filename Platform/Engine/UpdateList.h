// UpdateList: the components one per-frame callback (Update or LateUpdate) goes to, in frame order,
// kept up to date change by change, so a frame's bookkeeping costs what changed, not the scene size.
//
// Frame order: scenes in search order (the active scene, the others in load order, the survivors
// last), objects depth first in sibling order, each object's components in their order.
// The list is a run of chunks of at most kMaxChunk components; every listed component knows its
// chunk and its index there, so removing one or inserting one costs a search over the list and at
// most a chunk's worth of moves.
//
// The list changes only between dispatches (the engine applies a frame's changes at the start of
// the next Update stage). A dispatch walks it as it stands and skips what stopped being active and
// enabled since; the list holds its components, so one destroyed during a dispatch stays valid
// until the list lets it go.
#pragma once

#include "Platform/Engine/Component.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace Platform::Engine {

struct UpdateListChunk
{
    std::vector<std::shared_ptr<Component>> Items;
    size_t Position = 0; // index in the list's chunks
};

class UpdateList
{
public:
    enum class Callback
    {
        Update = 0,
        LateUpdate = 1,
    };

    explicit UpdateList(Callback callback) : m_Callback(callback) {}
    ~UpdateList() { Clear(); }
    UpdateList(const UpdateList&) = delete;
    UpdateList& operator=(const UpdateList&) = delete;

    size_t size() const { return m_Size; }
    // True when `component` belongs here now: active and enabled on an object of a loaded scene,
    // and overriding this list's callback.
    bool Wants(const Component& component) const;
    bool Contains(const Component& component) const { return place(component).Chunk != nullptr; }

    // Puts a component that is not listed at its place in frame order. Every listed component must
    // be at its own place (moved ones are removed first). Returns false, changing nothing, when a
    // place cannot be worked out because a component left the hierarchy unnoticed; the caller then
    // rebuilds the list from the hierarchy.
    bool Insert(const std::shared_ptr<Component>& component);
    void Remove(Component& component);
    // Adds at the end; for a rebuild, which visits the hierarchy in frame order.
    void Append(const std::shared_ptr<Component>& component);
    // Empties the list; every component forgets its place.
    void Clear();

    // Calls `call` on every listed component still active and enabled, in order. A call that throws
    // is logged (`what` names the callback) and the dispatch goes on after it.
    template <typename Call> void Dispatch(const char* what, Call call) const;
    // Every listed component in order (tests and diagnostics).
    template <typename Visit> void ForEach(Visit visit) const;

private:
    // Largest chunk; a chunk that grows past it splits in two halves. A rebuild fills chunks to
    // kFillChunk so that insertions find room; a chunk below kMinChunk merges with a neighbour.
    static constexpr size_t kMaxChunk = 256;
    static constexpr size_t kFillChunk = 128;
    static constexpr size_t kMinChunk = 32;

    Component::ListPlace& place(Component& component) const
    {
        return component.m_ListPlaces[static_cast<int>(m_Callback)];
    }
    const Component::ListPlace& place(const Component& component) const
    {
        return component.m_ListPlaces[static_cast<int>(m_Callback)];
    }
    // The frame-order key of a component: its scene's search rank, the sibling index of each object
    // from the root down, then the component's index on its object. False when it is not in a scene.
    bool keyOf(const Component& component, std::vector<uint64_t>& key);
    // Records the chunk and index of the items of `chunk` from `from` on.
    void renumber(UpdateListChunk& chunk, size_t from);
    void renumberChunks(size_t from);
    void split(UpdateListChunk& chunk);
    // Merges a small chunk with a neighbour when they fit together.
    void mergeSmall(UpdateListChunk& chunk);
    void eraseChunk(size_t position);
    static void logFailure(const Component& component, const char* what, std::exception_ptr error);

    Callback m_Callback;
    std::vector<std::unique_ptr<UpdateListChunk>> m_Chunks;
    size_t m_Size = 0;
    // Scratch space for the key comparisons of Insert, kept to avoid allocating per change.
    std::vector<uint64_t> m_Key;
    std::vector<uint64_t> m_ProbeKey;
    std::vector<const GameObject*> m_Path;
};

template <typename Call> void UpdateList::Dispatch(const char* what, Call call) const
{
    // The hot loop. The try block sits outside the inner loop so its body stays a flag test and a
    // virtual call; a throwing component is logged and the loop resumes after it.
    for (const auto& chunk : m_Chunks) {
        const auto& items = chunk->Items;
        const size_t count = items.size();
        size_t i = 0;
        while (i < count) {
            try {
                for (; i < count; ++i) {
                    Component* c = items[i].get();
                    if (c->isActiveAndEnabled()) {
                        call(c);
                    }
                }
            } catch (...) {
                logFailure(*items[i], what, std::current_exception());
                ++i;
            }
        }
    }
}

template <typename Visit> void UpdateList::ForEach(Visit visit) const
{
    for (const auto& chunk : m_Chunks) {
        for (const auto& item : chunk->Items) {
            visit(*item);
        }
    }
}

} // namespace Platform::Engine
