// A group of settings writes committed together.
#include "Platform/Framework/Setting/SettingBatch.h"

#include "Platform/Framework/Setting/SettingText.h"

#include <stdexcept>

namespace Platform::Framework {

// Gathers writes to one settings table in memory and hands them to the database in a single Apply
// at Commit. The typed setters turn their value into text and end in SetString, which checks that
// the batch is still open, as the remove calls and Commit do.
SettingBatch::SettingBatch(std::shared_ptr<SettingsDatabase> database, SettingTable table)
    : m_Database(std::move(database)), m_Table(table)
{
}

void SettingBatch::checkOpen() const
{
    // The database is null after the batch has been moved from, so such a batch refuses writes
    // too; the message then has no file to name and shows "?".
    if (m_Committed || !m_Database) {
        throw std::logic_error("settings batch on " + (m_Database ? m_Database->File().string() : std::string("?")) +
                               " was already committed");
    }
}

void SettingBatch::SetBool(std::string key, bool value)
{
    SetString(std::move(key), SettingText::FromBool(value));
}

void SettingBatch::SetInt(std::string key, std::int32_t value)
{
    SetString(std::move(key), SettingText::FromInt(value));
}

void SettingBatch::SetFloat(std::string key, float value)
{
    SetString(std::move(key), SettingText::FromFloat(value));
}

void SettingBatch::SetString(std::string key, std::string value)
{
    checkOpen();
    m_Changes.Set(std::move(key), std::move(value));
}

void SettingBatch::SetObjectJson(std::string key, std::string json)
{
    // Checked before anything is recorded, so a bad text leaves the batch's earlier writes as they
    // were.
    if (!nlohmann::json::accept(json)) {
        throw std::invalid_argument("setting '" + key + "': the object text is not JSON");
    }
    SetString(std::move(key), std::move(json));
}

void SettingBatch::RemoveSetting(std::string key)
{
    checkOpen();
    m_Changes.Remove(std::move(key));
}

void SettingBatch::RemoveAllSettings()
{
    checkOpen();
    m_Changes.RemoveAll();
}

void SettingBatch::Commit()
{
    checkOpen();
    m_Database->Apply(m_Table, std::move(m_Changes));
    m_Changes = SettingChanges{};
    // Set last, so a batch whose Apply throws does not count as committed.
    m_Committed = true;
}

} // namespace Platform::Framework
