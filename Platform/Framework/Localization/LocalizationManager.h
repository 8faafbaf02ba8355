// The localisation dictionary: raw strings by key for the current language, formatted with
// "{0}"-style placeholders. Dictionary files are parsed by a helper the game installs.
#pragma once

#include "Platform/Core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <type_traits>
#include <vector>

namespace Platform::Framework {

enum class Language
{
    Unspecified,
    ChineseSimplified,
    ChineseTraditional,
    English,
};

// The language's code as dictionary files name it ("English", "ChineseSimplified").
const char* LanguageName(Language language);
Language ParseLanguage(const std::string& name);

class LocalizationManager;

class ILocalizationHelper
{
public:
    virtual ~ILocalizationHelper() = default;
    // Reads `text` into `manager` (AddRawString for each entry); false when the text is unusable.
    virtual bool ParseData(LocalizationManager& manager, const std::string& text, const Platform::Core::Object& userData) = 0;
};

class LocalizationManager
{
public:
    Language GetLanguage() const { return m_Language; }
    void SetLanguage(Language language) { m_Language = language; }
    // The platform's language; English on this platform.
    Language SystemLanguage() const { return Language::English; }

    void SetHelper(std::shared_ptr<ILocalizationHelper> helper) { m_Helper = std::move(helper); }
    bool HasHelper() const { return m_Helper != nullptr; }
    // Hands `text` to the helper; throws std::logic_error when no helper is set.
    bool ParseData(const std::string& text, const Platform::Core::Object& userData = {});

    // False (and nothing changes) when the key is already present.
    bool AddRawString(const std::string& key, const std::string& value);
    bool HasRawString(const std::string& key) const;
    std::string GetRawString(const std::string& key) const;
    bool RemoveRawString(const std::string& key);
    void RemoveAllRawStrings();
    size_t Count() const { return m_Strings.size(); }

    // The value with "{0}", "{1}" ... filled from `args` (text conversion of each). A missing key
    // gives "<NoKey>" + key; a value the arguments do not fit gives "<Error>" + key + "," + value.
    std::string GetString(const std::string& key, const std::vector<Platform::Core::Object>& args = {}) const;
    template <typename... Args>
        requires(sizeof...(Args) > 0 && (!std::is_same_v<std::decay_t<Args>, std::vector<Platform::Core::Object>> && ...))
    std::string GetString(const std::string& key, Args&&... args) const
    {
        return GetString(key, std::vector<Platform::Core::Object>{Platform::Core::Object(std::forward<Args>(args))...});
    }

private:
    Language m_Language = Language::English;
    std::shared_ptr<ILocalizationHelper> m_Helper;
    std::unordered_map<std::string, std::string> m_Strings;
};

// Fills "{0}"-style placeholders from Object arguments (text conversion); throws fmt's
// format_error when the pattern does not fit the arguments.
std::string FormatIndexed(const std::string& pattern, const std::vector<Platform::Core::Object>& args);

} // namespace Platform::Framework
