// Loading the table groups and installing the texts.
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"

#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Log/ZarnLocalizationHelper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/LocalizationComponent.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace HotfixFramework::Runtime {

void ConfigComponent::Awake()
{
    // Awake has to run before any load, because loadBasic uses m_ConfigManager without a null
    // check.
    FrameworkComponent::Awake();
    m_ConfigManager = GetOrAddComponent<ConfigManager>();
}

// Static, with the component passed by value: the coroutine's frame then owns a reference and
// keeps the component alive across the wait.
Platform::Tasks::Task<void> ConfigComponent::loadBasic(std::shared_ptr<ConfigComponent> self,
                                                       OnLoadConfigCompleteCallback callback)
{
    // The failure is carried out of the try block, so the callback runs outside it and an
    // exception it throws is not taken for a failed load.
    std::string failure;
    try {
        auto tables = co_await self->m_ConfigManager->LoadBasicConfigAsync();
        // Must come before LocalizationParseData, which reads m_Tables. A load that throws never
        // gets here, so the earlier tables stay.
        self->m_Tables = tables;
        self->LocalizationParseData();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        // Reported to the boot as a failure, not left waiting for a callback that never comes.
        Main::Runtime::Logger::Error("Loading the basic configuration tables failed: " + failure, true);
        if (callback) {
            callback(false, failure);
        }
        co_return;
    }
    if (callback) {
        callback(true, "");
    }
}

void ConfigComponent::LoadGameBasicConfig(OnLoadConfigCompleteCallback loadConfigCompleteCallback)
{
    loadBasic(std::static_pointer_cast<ConfigComponent>(shared_from_this()), std::move(loadConfigCompleteCallback))
        .Forget();
}

Platform::Tasks::Task<void> ConfigComponent::LoadGameConfig()
{
    // Holds the component across the waits below, which the bare this pointer would not do.
    auto self = std::static_pointer_cast<ConfigComponent>(shared_from_this());
    if (self->m_GameConfigLoaded) {
        co_return;
    }
    auto tables = self->m_Tables;
    if (!tables) {
        throw std::logic_error("LoadGameConfig: the basic configuration tables are not loaded");
    }
    co_await tables->LoadGameConfigAsync(&ConfigManager::ConfigLoader);
    // The roads come with the tables, so escorts find their routes with or without a world map.
    co_await tables->LoadRoadsAsync(&ConfigManager::ConfigLoader);
    // Set only after both loads succeed; if either throws, the flag stays false and the next call
    // loads both again.
    self->m_GameConfigLoaded = true;
}

void ConfigComponent::LocalizationParseData()
{
    if (!m_Tables || !m_Tables->TbTexts) {
        throw std::logic_error("LocalizationParseData: the texts table is not loaded");
    }
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    for (const auto& text : m_Tables->TbTexts->DataList()) {
        // Assignment by key: when two rows share a key, the later row's text wins.
        texts[text->Key] = text->En;
    }
    // The nested braces make an object with one member, the language name, whose value is the
    // key-to-text object.
    nlohmann::ordered_json dictionary = {
        {Platform::Framework::LanguageName(Platform::Framework::Language::English), texts}};
    auto localization = Platform::Framework::FrameworkComponents::Get<Platform::Framework::LocalizationComponent>();
    if (!localization) {
        throw std::logic_error("LocalizationParseData: no localization component");
    }
    auto& manager = localization->Manager();
    manager.SetLanguage(Platform::Framework::Language::English);
    // A helper that is already installed is kept; ParseData is called only once one is in place.
    if (!manager.HasHelper()) {
        manager.SetHelper(std::make_shared<Main::Runtime::ZarnLocalizationHelper>());
    }
    manager.ParseData(dictionary.dump());
}

} // namespace HotfixFramework::Runtime
