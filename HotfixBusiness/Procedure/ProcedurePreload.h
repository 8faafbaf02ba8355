// The first procedure of the game's own procedure machine: loads the two basic tables (sounds and
// texts, with the texts installed as the localisation), registers the system's CJK fonts as
// fallbacks of the labels' font, and changes to the main menu in the first frame after the tables
// are in. A load that fails, whether it reports false or throws, shows a notice whose one button
// closes the game, instead of leaving the player in front of an empty screen.
#pragma once

#include "Main.Runtime/Procedure/ProcedureBase.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace HotfixBusiness::Procedure {

class ProcedurePreload : public Main::Runtime::Procedure::ProcedureBase,
                         public std::enable_shared_from_this<ProcedurePreload>
{
public:
    static constexpr const char* FullName = "HotfixBusiness.Procedure.ProcedurePreload";
    static constexpr const char* kConfigFlag = "Config";
    // The font names looked for among the system's fonts, in order.
    static constexpr const char* kFallbackFontNames[] = {"PingFang", "NotoSansCJK"};
    static constexpr const char* kLoadFailedTitle = "提醒";
    static constexpr const char* kLoadFailedMessage = "基础配置加载失败，请重新安装游戏。\n";
    static constexpr const char* kQuitText = "关闭游戏";

    void OnEnter(Platform::Framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;

    void PreloadConfig();
    // For each known name in order, the first of the system's font files whose path contains it
    // is added to the labels' fallback fonts. The paths added.
    static std::vector<std::string> LoadOSFontFallback();
    static std::vector<std::string> LoadOSFontFallback(const std::vector<std::string>& osFontPaths);
    // The font files under the system's and the user's font folders, sorted.
    static std::vector<std::string> GetOSInstalledFontPaths();
    void OnLoadConfigComplete(bool result, const std::string& resultMessage);
    bool IsPreloadFinish() const { return m_LoadConfigFlag.empty(); }
    // Whether the failure notice was shown in this visit.
    bool LoadFailed() const { return m_LoadFailed; }

private:
    void loadBasicTables();
    void showLoadFailure(const std::string& reason);

    std::weak_ptr<Platform::Framework::ProcedureOwner> m_procedureOwner;
    std::set<std::string> m_LoadConfigFlag;
    bool m_LoadFailed = false;
    int m_Visit = 0;
};

} // namespace HotfixBusiness::Procedure
