// Parsing of the localisation dictionary text with nlohmann-json (member order kept).
#include "Main.Runtime/Log/ZarnLocalizationHelper.h"

#include "Main.Runtime/Log/Logger.h"
#include "Platform/Core/JsonText.h"

#include <nlohmann/json.hpp>

namespace Main::Runtime {

bool ZarnLocalizationHelper::ParseData(Platform::Framework::LocalizationManager& manager,
                                       const std::string& dictionaryString, const Platform::Core::Object& /*userData*/)
{
    try {
        auto root = Platform::Core::JsonText::Parse<nlohmann::ordered_json>(dictionaryString);
        if (!root.is_object()) {
            return false;
        }
        // Every member must be a known language holding an object of texts, as a typed read of
        // the whole dictionary would demand.
        const nlohmann::ordered_json* current = nullptr;
        for (const auto& [name, entry] : root.items()) {
            auto language = Platform::Framework::ParseLanguage(name);
            if (language == Platform::Framework::Language::Unspecified || !entry.is_object()) {
                return false;
            }
            for (const auto& [key, text] : entry.items()) {
                if (!text.is_string()) {
                    return false;
                }
                (void)key;
            }
            if (language == manager.GetLanguage()) {
                current = &entry;
            }
        }
        if (current == nullptr) {
            return false;
        }
        for (const auto& [key, text] : current->items()) {
            // A key already present keeps its first text (the manager refuses the second).
            manager.AddRawString(key, text.get<std::string>());
        }
        return true;
    } catch (const std::exception& e) {
        Logger::Warning<ZarnLocalizationHelper>(std::string("dictionary text refused: ") + e.what(), false);
        return false;
    }
}

} // namespace Main::Runtime
