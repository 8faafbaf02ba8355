// The per-item-id cache behind the equipment and usage managers: an item's effect expression is
// run once and what it built (or that it built nothing) is kept. Forged ids (above 79999999) are
// numbered from 80000001 again in every game, so an entry for a forged id is only handed out for
// the very record it was built from, and the owners evict forged ids when forged records are
// cleared or made again.
#pragma once

#include "HotfixCommon/Config/GameItem.h"
#include "HotfixGamePlay/Expression/ExpressionPolicy.h"
#include "Platform/Core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace HotfixGamePlay::Items {

// What a forged item's effect text, read back from a save, may call: the equipment and
// property-effect builders and the equipment closer, no field.
Expression::ExpressionPolicyPtr ForgedItemEffectPolicy();

// Runs an item's EffectDescription once, synchronously and without environment; a finished
// command's result stands for the command. Forged items run under ForgedItemEffectPolicy. A
// failure is logged and gives null.
Platform::Core::Object EvaluateItemEffect(const cfg::GameItem& item);

inline bool IsForgedItemId(int64_t itemId)
{
    return itemId > 79999999;
}

template <typename T> class ItemEffectCache
{
public:
    // The kept entry for the item, or `build(item)` kept under its id (null results too).
    std::shared_ptr<T> Get(const std::shared_ptr<cfg::GameItem>& item,
                           const std::function<std::shared_ptr<T>(const cfg::GameItem&)>& build)
    {
        if (!item) {
            return nullptr;
        }
        const int64_t id = item->Id;
        const auto it = m_Entries.find(id);
        if (it != m_Entries.end() && (!IsForgedItemId(id) || it->second.Source.lock() == item)) {
            return it->second.Value;
        }
        std::shared_ptr<T> value = build(*item);
        m_Entries[id] = Entry{value, item};
        ++m_Builds;
        return value;
    }

    void Evict(int64_t itemId) { m_Entries.erase(itemId); }
    void EvictForgedItems()
    {
        std::erase_if(m_Entries, [](const auto& entry) { return IsForgedItemId(entry.first); });
    }
    size_t Size() const { return m_Entries.size(); }
    // How many times an effect expression has been run.
    uint64_t Builds() const { return m_Builds; }
    // Forgets every entry and the build count.
    void Clear()
    {
        m_Entries.clear();
        m_Builds = 0;
    }

private:
    struct Entry
    {
        std::shared_ptr<T> Value;
        std::weak_ptr<cfg::GameItem> Source;
    };
    std::unordered_map<int64_t, Entry> m_Entries;
    uint64_t m_Builds = 0;
};

} // namespace HotfixGamePlay::Items
