// Localisation dictionary.
#include "Platform/Framework/Localization/LocalizationManager.h"

#include "Platform/Core/Convert.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <stdexcept>

namespace Platform::Framework {

// Keeps one map from key to text and turns its entries into display text. ParseData hands the text
// to the installed helper, which fills the map through AddRawString; GetString looks a key up and
// formats its value. A missing key or a pattern that does not fit comes back as marked text
// instead of an exception, so it shows where the string is displayed.
const char* LanguageName(Language language)
{
    switch (language) {
    case Language::ChineseSimplified:
        return "ChineseSimplified";
    case Language::ChineseTraditional:
        return "ChineseTraditional";
    case Language::English:
        return "English";
    case Language::Unspecified:
        break;
    }
    return "Unspecified";
}

Language ParseLanguage(const std::string& name)
{
    // Matches the exact names from LanguageName, case included, so "english" gives Unspecified.
    for (Language l : {Language::ChineseSimplified, Language::ChineseTraditional, Language::English}) {
        if (name == LanguageName(l)) {
            return l;
        }
    }
    return Language::Unspecified;
}

bool LocalizationManager::ParseData(const std::string& text, const Platform::Core::Object& userData)
{
    if (!m_Helper) {
        throw std::logic_error("Localization: no localization helper is set");
    }
    return m_Helper->ParseData(*this, text, userData);
}

bool LocalizationManager::AddRawString(const std::string& key, const std::string& value)
{
    // emplace keeps an existing entry, so the first value added for a key wins.
    return m_Strings.emplace(key, value).second;
}

bool LocalizationManager::HasRawString(const std::string& key) const
{
    return m_Strings.count(key) != 0;
}

std::string LocalizationManager::GetRawString(const std::string& key) const
{
    auto it = m_Strings.find(key);
    return it == m_Strings.end() ? "<NoKey>" + key : it->second;
}

bool LocalizationManager::RemoveRawString(const std::string& key)
{
    return m_Strings.erase(key) != 0;
}

void LocalizationManager::RemoveAllRawStrings()
{
    m_Strings.clear();
}

std::string FormatIndexed(const std::string& pattern, const std::vector<Platform::Core::Object>& args)
{
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const auto& a : args) {
        // Each argument is stored as text, so a numeric format such as "{0:d}" raises format_error
        // even for a number. The pattern "{1}/{0}" with the texts "3" and "5" gives "5/3".
        store.push_back(Platform::Core::Convert::ToText(a));
    }
    return fmt::vformat(pattern, store);
}

std::string LocalizationManager::GetString(const std::string& key, const std::vector<Platform::Core::Object>& args) const
{
    auto it = m_Strings.find(key);
    if (it == m_Strings.end()) {
        return "<NoKey>" + key;
    }
    // Without arguments the value skips formatting, so braces in it stay as written and "{0}"
    // comes back as "{0}".
    if (args.empty()) {
        return it->second;
    }
    try {
        return FormatIndexed(it->second, args);
    } catch (const fmt::format_error&) {
        return "<Error>" + key + "," + it->second;
    }
}

} // namespace Platform::Framework
