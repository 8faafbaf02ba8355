// Several writes to the framework's settings that take effect together: nothing of a batch is
// seen, or saved, before its Commit, and a batch dropped without Commit (an exception between two
// of its writes, say) leaves the store as it was. The game's save writes its three keys this way.
#pragma once

#include "Platform/Framework/Setting/SettingChanges.h"
#include "Platform/Framework/Setting/SettingsDatabase.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Platform::Framework {

class SettingBatch
{
public:
    SettingBatch(std::shared_ptr<SettingsDatabase> database, SettingTable table);
    SettingBatch(SettingBatch&&) noexcept = default;
    SettingBatch& operator=(SettingBatch&&) noexcept = default;
    SettingBatch(const SettingBatch&) = delete;
    SettingBatch& operator=(const SettingBatch&) = delete;

    void SetBool(std::string key, bool value);
    void SetInt(std::string key, std::int32_t value);
    void SetFloat(std::string key, float value);
    void SetString(std::string key, std::string value);
    // Throws std::invalid_argument naming the key when `json` is not JSON.
    void SetObjectJson(std::string key, std::string json);
    template <class T> void SetObject(std::string key, const T& value)
    {
        SetString(std::move(key), nlohmann::json(value).dump());
    }
    void RemoveSetting(std::string key);
    void RemoveAllSettings();

    // Makes every write of the batch readable at once and part of the next save. A batch commits
    // once; writing to it afterwards throws std::logic_error.
    void Commit();
    bool Committed() const { return m_Committed; }

private:
    void checkOpen() const;

    std::shared_ptr<SettingsDatabase> m_Database;
    SettingTable m_Table;
    SettingChanges m_Changes;
    bool m_Committed = false;
};

} // namespace Platform::Framework
