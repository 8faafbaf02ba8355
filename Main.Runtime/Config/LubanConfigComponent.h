// The launcher's record of the configuration version list in use: the packaged list from the
// installation, replaced by the updatable list once the update check has read it. Table loading
// looks files up here.
#pragma once

#include "Main.Runtime/Config/ConfigInfo.h"
#include "Main.Runtime/Utils/FileUtils.h"
#include "Platform/Framework/Component/FrameworkComponent.h"

#include <functional>
#include <optional>
#include <string>

namespace Main::Runtime {

class LubanConfigComponent : public Platform::Framework::FrameworkComponent
{
public:
    // Reads the packaged list (<share>/<ConfigFolderName>/<ConfigVersionFileName>) and calls
    // `onComplete` when done; a missing or broken list is logged and reported as complete with no
    // entries, so the launcher does not stall on it.
    void InitConfigVersion(std::function<void()> onComplete);

    // The list in use from now on (the update check hands over the updatable list).
    void SetConfigVersionList(ConfigInfoMap list, std::string version);

    // The entry listed exactly under `configName` ("tbitem.bytes"), or none. Throws
    // std::logic_error when no list was ever read.
    std::optional<ConfigInfo> FindConfigInfoByName(const std::string& configName) const;

    bool HasConfigVersionList() const { return m_HasList; }
    const std::string& Version() const { return m_Version; }
    const ConfigInfoMap& ConfigInfos() const { return m_List; }

private:
    ConfigInfoMap m_List;
    std::string m_Version;
    bool m_HasList = false;
};

} // namespace Main::Runtime
