// The engine's preference store over its own table of the settings store's file.
#include "Platform/Framework/Setting/PlayerPrefs.h"

#include "Platform/Framework/Setting/SettingText.h"

#include <stdexcept>

namespace Platform::Framework {

namespace {

// Stores string, int and float preferences as text in one fixed table of a shared settings
// database. Each call goes straight to that database, so nothing is cached here and objects
// sharing a database see the same values. SettingText converts numbers in both directions.
constexpr SettingTable g_Table = SettingTable::PlayerPrefs;
constexpr std::string_view g_StoreName = "preferences";

} // namespace

PlayerPrefs::PlayerPrefs(std::shared_ptr<SettingsDatabase> database) : m_Database(std::move(database))
{
    // Checks the member, since the parameter has already been moved from.
    if (!m_Database) {
        throw std::invalid_argument("PlayerPrefs needs a settings database");
    }
}

std::string PlayerPrefs::GetString(std::string_view key, std::string defaultValue) const
{
    auto text = m_Database->Get(g_Table, key);
    // The default stands in for a missing key only; a stored empty string is returned as it is.
    return text ? std::move(*text) : std::move(defaultValue);
}

void PlayerPrefs::SetString(std::string key, std::string value)
{
    m_Database->Set(g_Table, std::move(key), std::move(value));
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    // The store name and key go along so that a warning about an unfitting value can say where it
    // was found.
    return SettingText::ReadInt(m_Database->Get(g_Table, key), defaultValue, g_StoreName, key);
}

void PlayerPrefs::SetInt(std::string key, std::int32_t value)
{
    m_Database->Set(g_Table, std::move(key), SettingText::FromInt(value));
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const
{
    return SettingText::ReadFloat(m_Database->Get(g_Table, key), defaultValue, g_StoreName, key);
}

void PlayerPrefs::SetFloat(std::string key, float value)
{
    m_Database->Set(g_Table, std::move(key), SettingText::FromFloat(value));
}

bool PlayerPrefs::HasKey(std::string_view key) const
{
    return m_Database->Has(g_Table, key);
}

void PlayerPrefs::DeleteKey(std::string key)
{
    m_Database->Remove(g_Table, std::move(key));
}

void PlayerPrefs::DeleteAll()
{
    // Clears this table only; the framework's settings in the same file stay.
    m_Database->RemoveAll(g_Table);
}

Tasks::Task<void> PlayerPrefs::Save()
{
    return m_Database->Save({g_Table});
}

void PlayerPrefs::SaveAndWait()
{
    m_Database->SaveAndWait({g_Table});
}

} // namespace Platform::Framework
