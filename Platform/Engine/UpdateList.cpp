// UpdateList: ordered insertion and removal over chunks, and the frame-order key.
#include "Platform/Engine/UpdateList.h"

#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Scene.h"
#include "Platform/Engine/SceneManager.h"

#include <algorithm>
#include <string>

namespace Platform::Engine {

namespace {
// Object steps of a key sit above every component index, so an object's own components come
// before its children's, as a depth-first walk visits them.
constexpr uint64_t kObjectStep = uint64_t{1} << 32;
} // namespace

// Keeps components sorted in frame order across a run of chunks. Insert builds a key from the
// component's place in the hierarchy and searches by halves, working out the keys of listed
// components as it meets them; Remove needs no search, as each component stores its own chunk and
// index. Whatever shifts items must therefore renumber them before the next Remove. A rebuild uses
// Clear and then Append, which compares nothing. No chunk stays empty between calls, because
// Insert reads the last item of the chunks it probes.
void UpdateList::logFailure(const Component& component, const char* what, std::exception_ptr error)
{
    detail::LogCallbackFailure(std::string(what) + " of " + component.ToString(), std::move(error));
}

bool UpdateList::Wants(const Component& component) const
{
    if (!component.m_ActiveAndEnabled || component.m_Owner == nullptr) {
        return false;
    }
    const Scene* scene = component.m_Owner->m_Scene;
    if (scene == nullptr || !scene->isLoaded()) {
        return false;
    }
    // Parking counts for Update alone: a parked component that wants both callbacks still belongs
    // in the LateUpdate list.
    return m_Callback == Callback::Update ? component.m_Traits.WantsUpdate && !component.m_UpdateParked
                                          : component.m_Traits.WantsLateUpdate;
}

// Component 3 on the second child (sibling 1) of the third root (sibling 2), in a scene of rank 0,
// gets {0, 2^32+2, 2^32+1, 3}. Component 5 on that root gets {0, 2^32+2, 5} and sorts first, since
// 5 is below any object step. On false, `key` may be left partly filled.
bool UpdateList::keyOf(const Component& component, std::vector<uint64_t>& key)
{
    key.clear();
    const GameObject* owner = component.m_Owner;
    if (owner == nullptr) {
        return false;
    }
    const auto& components = owner->m_Components;
    size_t index = 0;
    while (index < components.size() && components[index].get() != &component) {
        ++index;
    }
    if (index == components.size()) {
        return false;
    }
    m_Path.clear();
    // Gathered from the owner upwards, so the root ends up last: its scene is the one used, and
    // the reverse walk below writes the key root first.
    for (const GameObject* node = owner; node != nullptr; node = node->m_Parent) {
        m_Path.push_back(node);
    }
    const Scene* scene = m_Path.back()->m_Scene;
    if (scene == nullptr) {
        return false;
    }
    key.push_back(SceneManager::searchRank(scene));
    for (auto it = m_Path.rbegin(); it != m_Path.rend(); ++it) {
        size_t sibling = 0;
        if (!(*it)->siblingPosition(sibling)) {
            return false;
        }
        key.push_back(kObjectStep + sibling);
    }
    key.push_back(index);
    return true;
}

void UpdateList::renumber(UpdateListChunk& chunk, size_t from)
{
    for (size_t i = from; i < chunk.Items.size(); ++i) {
        place(*chunk.Items[i]) = {&chunk, static_cast<uint32_t>(i)};
    }
}

void UpdateList::renumberChunks(size_t from)
{
    for (size_t i = from; i < m_Chunks.size(); ++i) {
        m_Chunks[i]->Position = i;
    }
}

bool UpdateList::Insert(const std::shared_ptr<Component>& component)
{
    if (!keyOf(*component, m_Key)) {
        return false;
    }
    bool known = true;
    // True when `item` goes after the component being inserted.
    auto after = [this, &known](const std::shared_ptr<Component>& item) {
        if (!keyOf(*item, m_ProbeKey)) {
            // An item without a key cannot be compared. The search runs on with a meaningless
            // answer, and its result is thrown away once `known` is checked.
            known = false;
            return false;
        }
        return std::lexicographical_compare(m_Key.begin(), m_Key.end(), m_ProbeKey.begin(), m_ProbeKey.end());
    };
    // The first chunk whose last item goes after the component; the component goes into it (or at
    // the end of the last chunk when there is none).
    size_t low = 0;
    size_t high = m_Chunks.size();
    // With chunks ending at 10, 20 and 30, inserting 15 stops at low = 1, the chunk ending at 20;
    // inserting 35 stops at 3, past the end.
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (after(m_Chunks[middle]->Items.back())) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    // Tested before the list is touched, so a failed search leaves it as it was.
    if (!known) {
        return false;
    }
    if (m_Chunks.empty()) {
        // The default Position of 0 is already right here, and the search below finds index 0 in
        // the empty chunk.
        m_Chunks.push_back(std::make_unique<UpdateListChunk>());
        low = 0;
    }
    UpdateListChunk* chunk = nullptr;
    size_t at = 0;
    if (low == m_Chunks.size()) {
        chunk = m_Chunks.back().get();
        at = chunk->Items.size();
    } else {
        chunk = m_Chunks[low].get();
        auto& items = chunk->Items;
        size_t first = 0;
        size_t last = items.size();
        while (first < last) {
            const size_t middle = first + (last - first) / 2;
            if (after(items[middle])) {
                last = middle;
            } else {
                first = middle + 1;
            }
        }
        if (!known) {
            return false;
        }
        at = first;
    }
    chunk->Items.insert(chunk->Items.begin() + static_cast<std::ptrdiff_t>(at), component);
    // Items before `at` did not move, so their places still hold.
    renumber(*chunk, at);
    ++m_Size;
    // Splitting comes after the insertion: a chunk that reaches 257 items becomes one of 128 and
    // one of 129.
    if (chunk->Items.size() > kMaxChunk) {
        split(*chunk);
    }
    return true;
}

void UpdateList::split(UpdateListChunk& chunk)
{
    auto tail = std::make_unique<UpdateListChunk>();
    const size_t half = chunk.Items.size() / 2;
    tail->Items.assign(std::make_move_iterator(chunk.Items.begin() + static_cast<std::ptrdiff_t>(half)),
                       std::make_move_iterator(chunk.Items.end()));
    // The pointers cut off here were moved from and are empty, so no component is released.
    chunk.Items.resize(half);
    // Chunks are held by unique_ptr and keep their address when m_Chunks shifts, so this reference
    // and the chunk pointers stored in components stay valid.
    UpdateListChunk& added = *tail;
    m_Chunks.insert(m_Chunks.begin() + static_cast<std::ptrdiff_t>(chunk.Position) + 1, std::move(tail));
    renumberChunks(chunk.Position + 1);
    renumber(added, 0);
}

void UpdateList::Remove(Component& component)
{
    auto& where = place(component);
    UpdateListChunk* chunk = where.Chunk;
    // A component that is not listed has no chunk, so removing it twice does nothing.
    if (chunk == nullptr) {
        return;
    }
    const size_t at = where.Index;
    where = {};
    // The list may hold the last reference; the component goes only once the list is consistent.
    std::shared_ptr<Component> keep = std::move(chunk->Items[at]);
    chunk->Items.erase(chunk->Items.begin() + static_cast<std::ptrdiff_t>(at));
    renumber(*chunk, at);
    --m_Size;
    if (chunk->Items.empty()) {
        eraseChunk(chunk->Position);
    } else if (chunk->Items.size() < kMinChunk) {
        mergeSmall(*chunk);
    }
}

void UpdateList::mergeSmall(UpdateListChunk& chunk)
{
    // This makes 160, well under kMaxChunk, so a merged chunk does not split again after a few
    // insertions. A chunk of 31 joins a neighbour of 129 but not one of 130; if neither side fits,
    // it stays small.
    constexpr size_t kMergedAtMost = kFillChunk + kMinChunk;
    const size_t position = chunk.Position;
    if (position > 0 && m_Chunks[position - 1]->Items.size() + chunk.Items.size() <= kMergedAtMost) {
        UpdateListChunk& previous = *m_Chunks[position - 1];
        const size_t from = previous.Items.size();
        previous.Items.insert(previous.Items.end(), std::make_move_iterator(chunk.Items.begin()),
                              std::make_move_iterator(chunk.Items.end()));
        renumber(previous, from);
        // This destroys `chunk` itself, so the reference must not be used afterwards. Merging with
        // the next chunk destroys the neighbour instead.
        eraseChunk(position);
    } else if (position + 1 < m_Chunks.size() &&
               m_Chunks[position + 1]->Items.size() + chunk.Items.size() <= kMergedAtMost) {
        UpdateListChunk& next = *m_Chunks[position + 1];
        const size_t from = chunk.Items.size();
        chunk.Items.insert(chunk.Items.end(), std::make_move_iterator(next.Items.begin()),
                           std::make_move_iterator(next.Items.end()));
        renumber(chunk, from);
        eraseChunk(position + 1);
    }
}

void UpdateList::eraseChunk(size_t position)
{
    m_Chunks.erase(m_Chunks.begin() + static_cast<std::ptrdiff_t>(position));
    // split and mergeSmall find neighbours through Position, so every chunk after the gap needs
    // its new index.
    renumberChunks(position);
}

// The order is not checked: components must arrive in frame order and not be listed yet, or the
// searches in Insert go astray.
void UpdateList::Append(const std::shared_ptr<Component>& component)
{
    // Moves on at 128 items, not 256, which leaves each chunk room for later insertions.
    if (m_Chunks.empty() || m_Chunks.back()->Items.size() >= kFillChunk) {
        m_Chunks.push_back(std::make_unique<UpdateListChunk>());
        m_Chunks.back()->Position = m_Chunks.size() - 1;
    }
    UpdateListChunk& chunk = *m_Chunks.back();
    place(*component) = {&chunk, static_cast<uint32_t>(chunk.Items.size())};
    chunk.Items.push_back(component);
    ++m_Size;
}

void UpdateList::Clear()
{
    for (const auto& chunk : m_Chunks) {
        for (const auto& item : chunk->Items) {
            // Done while the chunks still hold the components, so no place is left pointing at a
            // destroyed chunk.
            place(*item) = {};
        }
    }
    // Released after every place is forgotten: a component's destructor may run here.
    auto chunks = std::move(m_Chunks);
    m_Chunks.clear();
    m_Size = 0;
    chunks.clear();
}

} // namespace Platform::Engine
