// The framework's localisation helper: reads the dictionary text that the configuration component
// builds ({language: {key: text}}) into the localisation manager's raw strings.
#pragma once

#include "Platform/Framework/Localization/LocalizationManager.h"

namespace Main::Runtime {

class ZarnLocalizationHelper : public Platform::Framework::ILocalizationHelper
{
public:
    // Adds the entry of the manager's current language, pair by pair in the text's order, and
    // returns true. False when the text is not such an object, names a language the framework
    // does not know, or has no entry for the current language; pairs added before a failure stay.
    // `userData` is not used.
    bool ParseData(Platform::Framework::LocalizationManager& manager, const std::string& dictionaryString,
                   const Platform::Core::Object& userData) override;
};

} // namespace Main::Runtime
