// Writes to one table of the settings store that are not yet in its file: the store's unsaved
// changes, and a batch's changes before it is committed.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Framework {

class SettingChanges
{
public:
    // A value per key; nullopt marks a removed key.
    using Values = std::map<std::string, std::optional<std::string>, std::less<>>;

    void Set(std::string key, std::string value);
    void Remove(std::string key);
    // Forgets every earlier change and marks the whole table removed.
    void RemoveAll();

    // Lays `later` over these changes, as if its writes had been made here after ours.
    void MergeFrom(SettingChanges&& later);

    bool Empty() const { return !m_RemoveAll && m_Values.empty(); }
    bool RemovesAll() const { return m_RemoveAll; }
    const Values& Entries() const { return m_Values; }

    // What these changes say about `key`: nullopt when they do not touch it (the committed value
    // stands), else the value, itself nullopt when the key is removed.
    std::optional<std::optional<std::string>> Lookup(std::string_view key) const;

    // `committedKeys` (sorted) as they read with these changes applied, sorted.
    std::vector<std::string> ApplyToKeys(std::vector<std::string> committedKeys) const;

private:
    bool m_RemoveAll = false;
    Values m_Values;
};

} // namespace Platform::Framework
