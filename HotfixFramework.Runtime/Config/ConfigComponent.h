// The component that owns the configuration tables (GameEntry.Config): the basic group at
// start-up with the English texts installed, the game group once at the first game.
#pragma once

#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Config/ConfigManager.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace HotfixFramework::Runtime {

// (result, message)
using OnLoadConfigCompleteCallback = std::function<void(bool, const std::string&)>;

class ConfigComponent : public Platform::Framework::FrameworkComponent
{
public:
    void Awake() override;

    const std::shared_ptr<cfg::Tables>& Tables() const { return m_Tables; }
    // Tables built elsewhere (tests, tools); with `gameConfigLoaded` they count as the loaded game
    // group, so LoadGameConfig does not load them again.
    void SetTables(std::shared_ptr<cfg::Tables> tables, bool gameConfigLoaded = false)
    {
        m_Tables = std::move(tables);
        m_GameConfigLoaded = gameConfigLoaded;
    }
    bool GameConfigLoaded() const { return m_GameConfigLoaded; }

    // Starts the basic load and returns at its first wait. The callback gets (true, "") once the
    // sound and text tables are in place and the English texts installed, or (false, the reason)
    // when the load failed; the tables held before stay then.
    void LoadGameBasicConfig(OnLoadConfigCompleteCallback loadConfigCompleteCallback);
    // Loads the game group unless it was loaded before, then places the characters.
    Platform::Tasks::Task<void> LoadGameConfig();
    // Installs the texts table as the English localisation.
    void LocalizationParseData();

private:
    static Platform::Tasks::Task<void> loadBasic(std::shared_ptr<ConfigComponent> self,
                                                 OnLoadConfigCompleteCallback callback);

    std::shared_ptr<ConfigManager> m_ConfigManager;
    std::shared_ptr<cfg::Tables> m_Tables;
    bool m_GameConfigLoaded = false;
};

} // namespace HotfixFramework::Runtime
