// Unsaved and batched writes to a settings table.
#include "Platform/Framework/Setting/SettingChanges.h"

#include <algorithm>

namespace Platform::Framework {

// Keeps the latest pending change per key, a value or a removal, plus a flag that the whole table
// is emptied first. Entries present beside that flag were made after the emptying and win over it,
// which Lookup and ApplyToKeys rely on.
void SettingChanges::Set(std::string key, std::string value)
{
    m_Values.insert_or_assign(std::move(key), std::optional<std::string>(std::move(value)));
}

void SettingChanges::Remove(std::string key)
{
    m_Values.insert_or_assign(std::move(key), std::optional<std::string>());
}

void SettingChanges::RemoveAll()
{
    m_RemoveAll = true;
    m_Values.clear();
}

void SettingChanges::MergeFrom(SettingChanges&& later)
{
    // A later removal of everything makes all changes here pointless, so they are replaced whole.
    if (later.m_RemoveAll) {
        *this = std::move(later);
        return;
    }
    for (auto& [key, value] : later.m_Values) {
        // Our own remove-all flag stays set, as the later writes come after it.
        m_Values.insert_or_assign(key, std::move(value));
    }
    later.m_Values.clear();
}

std::optional<std::optional<std::string>> SettingChanges::Lookup(std::string_view key) const
{
    if (auto it = m_Values.find(key); it != m_Values.end()) {
        return it->second;
    }
    // A key not written since the removal reads as removed, not as untouched.
    if (m_RemoveAll) {
        return std::optional<std::string>();
    }
    return std::nullopt;
}

std::vector<std::string> SettingChanges::ApplyToKeys(std::vector<std::string> committedKeys) const
{
    if (m_RemoveAll) {
        committedKeys.clear();
    }
    std::vector<std::string> result;
    result.reserve(committedKeys.size() + m_Values.size());
    auto committed = committedKeys.begin();
    auto changed = m_Values.begin();
    // Both ranges are sorted: merge them, the change deciding where a key is in both.
    while (committed != committedKeys.end() || changed != m_Values.end()) {
        // Committed a, b, c with b removed and d set gives a, c, d.
        if (changed == m_Values.end() || (committed != committedKeys.end() && *committed < changed->first)) {
            result.push_back(std::move(*committed++));
            continue;
        }
        // Steps past the committed twin, so the key is not listed twice.
        if (committed != committedKeys.end() && *committed == changed->first) {
            ++committed;
        }
        if (changed->second) {
            result.push_back(changed->first);
        }
        ++changed;
    }
    return result;
}

} // namespace Platform::Framework
