// The resource update: works out how much of the base group's resources, the configuration files
// and the base group's modules must be fetched, asks the player once when there is anything,
// runs the three updates into the staging folder, shows their progress, and when every kind is up
// to date commits them together and changes to the assembly loading. A failure that ends the
// update shows the failure dialog, whose button quits, and leaves the installation as it was.
#pragma once

#include "Main.Runtime/Procedure/ProcedureBase.h"
#include "Main.Runtime/Procedure/ResourcesType.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Framework {
class GameEventArgs;
}

namespace Main::Runtime::Procedure {

class ProcedureUpdateResources : public ProcedureBase, public std::enable_shared_from_this<ProcedureUpdateResources>
{
public:
    struct UpdateInfoData
    {
        explicit UpdateInfoData(std::string name) : m_Name(std::move(name)) {}
        std::string m_Name;
        int64_t Length = 0;
    };

    static constexpr const char* kSizeQuestion =
        "Update required, file size: {0}. Download over Wi-Fi is recommended. Update now?";
    static constexpr const char* kResourceFailureMessage = "Resource update fails! Check the network and restart it!";
    static constexpr const char* kNoNetworkMessage =
        "Network not available now. Please check if connected to usable WiFi or mobile network.";
    // The dead ends the update would otherwise wait in for ever.
    static constexpr const char* kUpdateFailureMessage = "Game update fails! Check the network and restart it!";

    bool UseNativeDialog() const override { return true; }
    void OnEnter(Platform::Framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

    UpdateResourceInfo& GetUpdateResourceInfo(ResourcesType resourcesType);
    int64_t UpdateTotalZipLength() const { return m_UpdateTotalZipLength; }
    bool IsAssetLoadFailed() const { return m_IsAssetLoadFailed; }
    const std::vector<UpdateInfoData>& UpdateInfoDatas() const { return m_UpdateInfoDatas; }
    // The last progress text built, and the bytes it shows (never less than it showed before).
    const std::string& ProgressText() const { return m_ProgressText; }
    int64_t ProgressLength() const { return m_ProgressLength; }

    // The size question's text for `total` bytes.
    static std::string SizeQuestion(int64_t total);

private:
    void onCheckConfigComplete(int32_t updateCount, int64_t updateTotalZipLength);
    void onCheckAssembliesComplete(int32_t updateCount, int64_t updateTotalLength);
    void onCheckResourcesComplete();
    void onNoticeUpdate();
    void startUpdate();
    void onUpdateResourcesComplete(const std::string& resourceGroup, bool result);
    void onUpdateConfigsComplete(bool result, const std::string& error);
    void onUpdateAssembliesComplete(const std::string& groupName, bool result);
    void onResourceUpdateEvent(const Platform::Framework::GameEventArgs& e);
    void onDownloadEvent(const Platform::Framework::GameEventArgs& e);
    void onUpdateCompleteOne(const std::string& name, int64_t length, UpdateStateType type);
    void refreshProgress(bool log);
    void openDisplay(const std::string& content);
    // Puts every kind's staged files in place; false (with the failure dialog) when one cannot be.
    bool commitUpdate();
    void subscribe(bool on);
    std::string downloadName(const Platform::Core::Object& userData) const;

    std::map<ResourcesType, UpdateResourceInfo> m_UpdateResourceInfos;
    bool m_NoticeUpdate = false;
    int64_t m_UpdateTotalZipLength = 0;
    bool m_IsAssetLoadFailed = false;
    std::vector<UpdateInfoData> m_UpdateInfoDatas;
    std::string m_ProgressText;
    int64_t m_ProgressLength = 0;
    std::string m_BaseAssetsRootName = "BaseAssets";
    bool m_Subscribed = false;
    int m_Generation = 0;
};

} // namespace Main::Runtime::Procedure
