// The framework's typed settings over the settings store's file.
#include "Platform/Framework/Setting/SettingStore.h"

#include "Platform/Framework/Setting/SettingText.h"

#include <stdexcept>

namespace Platform::Framework {

namespace {

// Typed calls become text reads and writes on one table of the database, and no value is held
// here. A getter fetches the key's text and lets SettingText parse it, while a setter formats its
// value first and hands over the text. Writes land in the database's unsaved layer, which reads
// consult first, and they go to the file through Save or SaveAndWait.
constexpr SettingTable g_Table = SettingTable::Settings;
constexpr std::string_view g_StoreName = "settings";

} // namespace

SettingStore::SettingStore(std::shared_ptr<SettingsDatabase> database) : m_Database(std::move(database))
{
    // Checked once here because the other methods use m_Database without testing it.
    if (!m_Database) {
        throw std::invalid_argument("SettingStore needs a settings database");
    }
}

bool SettingStore::HasSetting(std::string_view key) const
{
    return m_Database->Has(g_Table, key);
}

// Unsaved values count as present too, so a key that was set but not yet saved gives true.
bool SettingStore::RemoveSetting(std::string key)
{
    return m_Database->Remove(g_Table, std::move(key));
}

void SettingStore::RemoveAllSettings()
{
    m_Database->RemoveAll(g_Table);
}

std::size_t SettingStore::Count() const
{
    return m_Database->Count(g_Table);
}

std::vector<std::string> SettingStore::GetAllSettingNames() const
{
    return m_Database->Keys(g_Table);
}

bool SettingStore::GetBool(std::string_view key, bool defaultValue) const
{
    return SettingText::ReadBool(m_Database->Get(g_Table, key), defaultValue, g_StoreName, key);
}

std::int32_t SettingStore::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    // No kind is stored with a value: "12" written by SetString reads as 12 here, while "12.5"
    // gives the default with a warning.
    return SettingText::ReadInt(m_Database->Get(g_Table, key), defaultValue, g_StoreName, key);
}

float SettingStore::GetFloat(std::string_view key, float defaultValue) const
{
    return SettingText::ReadFloat(m_Database->Get(g_Table, key), defaultValue, g_StoreName, key);
}

std::string SettingStore::GetString(std::string_view key, std::string defaultValue) const
{
    auto text = m_Database->Get(g_Table, key);
    // A stored empty text is a value and is returned as such; only a missing key gives the
    // default.
    return text ? std::move(*text) : std::move(defaultValue);
}

void SettingStore::SetBool(std::string key, bool value)
{
    m_Database->Set(g_Table, std::move(key), SettingText::FromBool(value));
}

void SettingStore::SetInt(std::string key, std::int32_t value)
{
    m_Database->Set(g_Table, std::move(key), SettingText::FromInt(value));
}

void SettingStore::SetFloat(std::string key, float value)
{
    m_Database->Set(g_Table, std::move(key), SettingText::FromFloat(value));
}

void SettingStore::SetString(std::string key, std::string value)
{
    m_Database->Set(g_Table, std::move(key), std::move(value));
}

std::optional<std::string> SettingStore::GetObjectJson(std::string_view key) const
{
    return m_Database->Get(g_Table, key);
}

void SettingStore::SetObjectJson(std::string key, std::string json)
{
    // Runs before the write, so refused text leaves the key's old value in place, and before `key`
    // is moved away, since the message needs it.
    if (!nlohmann::json::accept(json)) {
        throw std::invalid_argument("setting '" + key + "': the object text is not JSON");
    }
    m_Database->Set(g_Table, std::move(key), std::move(json));
}

SettingBatch SettingStore::BeginBatch()
{
    return SettingBatch(m_Database, g_Table);
}

Tasks::Task<void> SettingStore::Save()
{
    // Changes are collected when the worker reaches this save, not at the call, so a value set in
    // between may go with it.
    return m_Database->Save({g_Table});
}

void SettingStore::SaveAndWait()
{
    m_Database->SaveAndWait({g_Table});
}

bool SettingStore::HasUnsavedChanges() const
{
    return m_Database->HasUnsavedChanges(g_Table);
}

} // namespace Platform::Framework
