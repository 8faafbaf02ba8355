// Between the main menu's choice and the game procedure it chose: the target's name comes in the
// procedure data "nextProcedure". When the target's entry of the procedure table switches the
// check on, the target's resource group and its hot-update modules are brought up to date first
// (each file's progress on the optional progress panel and the launcher root's display); then the
// name is written to the settings key "nextProcedure" and the machine changes to
// ProcedureResetMain (or is rebuilt there when modules were added to the hand-over list) at the
// first per-frame callback after both kinds are complete. A download that fails for good, or a
// group or module update that fails, shows one notice whose answer returns to the procedure
// before the check.
#pragma once

#include "Main.Runtime/Procedure/ProcedureBase.h"
#include "Main.Runtime/Procedure/ResourcesType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Framework {
class GameEventArgs;
}

namespace HotfixBusiness::UI {
class UIGameLoadProgress;
}

namespace HotfixBusiness::Procedure {

// One file in flight: its name and the bytes received so far.
class UpdateInfoData
{
public:
    explicit UpdateInfoData(std::string name) : m_Name(std::move(name)) {}
    const std::string& Name() const { return m_Name; }
    int32_t Length = 0;

private:
    std::string m_Name;
};

class ProcedureCheckAssets : public Main::Runtime::Procedure::ProcedureBase,
                             public std::enable_shared_from_this<ProcedureCheckAssets>
{
public:
    static constexpr const char* FullName = "HotfixBusiness.Procedure.ProcedureCheckAssets";
    static constexpr const char* NextProcedureKey = "nextProcedure";
    static constexpr const char* ShowAssetUpdateData = "isShowAssetUpdate";
    static constexpr const char* ProgressIndicatorData = "progressIndicator";
    static constexpr const char* kUpdateFailedMessage = "Resource Update Failed. Please Check your network connection.";
    static constexpr const char* kUpdateFailedLog = "更新资源失败";

    void OnEnter(Platform::Framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

    const std::string& NextProcedure() const { return m_NextProcedure; }
    const std::string& FromProcedure() const { return m_FromProcedure; }
    const std::string& AssetGroupName() const { return m_AssetGroupName; }
    bool IsResetProcedure() const { return m_IsResetProcedure; }
    bool IsAssetLoadFailed() const { return m_IsAssetLoadFailed; }
    int64_t UpdateTotalZipLength() const { return m_UpdateTotalZipLength; }
    const std::vector<UpdateInfoData>& UpdateInfoDatas() const { return m_UpdateInfoDatas; }
    const Main::Runtime::Procedure::UpdateResourceInfo* Info(Main::Runtime::Procedure::ResourcesType type) const;
    // The tip the progress display shows for `received` of `total` bytes at `speed` bytes a second.
    static std::string ProgressTip(int64_t received, int64_t total, float speed);

private:
    void startLoadAsset();
    void startUpdate();
    void loadAssemblies();
    // Adds the group's already loaded modules to the hand-over list; false when one is missing.
    bool registerLoadedAssemblies();
    void onAssembliesChecked(int32_t count, int64_t length);
    void onUpdateAssembliesComplete(bool result);
    void onUpdateResourcesComplete(bool result);
    void onResourceUpdateEvent(const Platform::Framework::GameEventArgs& e);
    void refreshProgress();
    void onAssetLoadFailed(const std::string& message);
    // The failure notice's answer: back to the procedure before the check (the main menu when
    // none is recorded).
    void returnToEarlier();
    void subscribe(bool on);
    Main::Runtime::Procedure::UpdateResourceInfo& info(Main::Runtime::Procedure::ResourcesType type);
    // A callback of this visit's work: none once the procedure was left or entered again.
    template <typename F> auto guarded(F f);

    std::string m_FromProcedure;
    std::string m_NextProcedure;
    std::string m_AssetGroupName;
    int64_t m_UpdateTotalZipLength = 0;
    bool m_NoticeUpdate = false;
    double m_LastUpdateTime = 0.0;
    bool m_isShowAssetUpdate = false;
    std::vector<UpdateInfoData> m_UpdateInfoDatas;
    std::shared_ptr<UI::UIGameLoadProgress> m_loadProgress;
    std::vector<std::string> m_HotUpdateAsm;
    bool m_IsResetProcedure = false;
    bool m_IsAssetLoadFailed = false;
    std::map<Main::Runtime::Procedure::ResourcesType, Main::Runtime::Procedure::UpdateResourceInfo>
        m_UpdateResourceInfos;

    int m_Generation = 0;
    bool m_Subscribed = false;
};

} // namespace HotfixBusiness::Procedure
