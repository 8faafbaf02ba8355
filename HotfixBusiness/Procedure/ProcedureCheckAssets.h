// Between the main menu's choice and the game procedure it chose: the target's name comes in the
// procedure data "nextProcedure"; the target's resource group and hot-update modules would be
// brought up to date when its entry of the procedure table asks for the check; then the name is
// written to the settings key "nextProcedure" and the machine changes to ProcedureResetMain (or is
// rebuilt there when modules were added to the hand-over list) at the first per-frame callback.
#pragma once

#include "Main.Runtime/Procedure/ProcedureBase.h"
#include "Main.Runtime/Procedure/ResourcesType.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace HotfixBusiness::Procedure {

class ProcedureCheckAssets : public Main::Runtime::Procedure::ProcedureBase
{
public:
    static constexpr const char* FullName = "HotfixBusiness.Procedure.ProcedureCheckAssets";
    static constexpr const char* NextProcedureKey = "nextProcedure";

    void OnEnter(Platform::Framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;

    const std::string& NextProcedure() const { return m_NextProcedure; }
    const std::string& FromProcedure() const { return m_FromProcedure; }
    const std::string& AssetGroupName() const { return m_AssetGroupName; }
    bool IsResetProcedure() const { return m_IsResetProcedure; }

private:
    void startLoadAsset();
    void startUpdate();
    // Adds the group's already loaded modules to the hand-over list; false when one is missing.
    bool registerLoadedAssemblies();
    Main::Runtime::Procedure::UpdateResourceInfo& info(Main::Runtime::Procedure::ResourcesType type);

    std::string m_FromProcedure;
    std::string m_NextProcedure;
    std::string m_AssetGroupName;
    int64_t m_UpdateTotalZipLength = 0;
    bool m_NoticeUpdate = false;
    bool m_isShowAssetUpdate = false;
    std::vector<std::string> m_HotUpdateAsm;
    bool m_IsResetProcedure = false;
    std::map<Main::Runtime::Procedure::ResourcesType, Main::Runtime::Procedure::UpdateResourceInfo>
        m_UpdateResourceInfos;
};

} // namespace HotfixBusiness::Procedure
