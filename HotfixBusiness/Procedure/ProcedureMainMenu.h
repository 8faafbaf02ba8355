// The main menu: the procedure between start-up and a game, and the one a game returns to. On the
// first run it asks for the privacy agreement ("UserPrivacyAgreed", stored once given); it starts
// the publisher's services, runs the login with its anti-addiction check once per run, and shows
// the main menu form. A refused agreement quits; a failed check leaves only "关闭游戏". Each choice
// names the next procedure in the procedure data "nextProcedure" and goes on through the asset
// check when the machine has one, straight to that procedure otherwise.
#pragma once

#include "Main.Runtime/Procedure/ProcedureBase.h"
#include "Platform/Core/Object.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>

namespace HotfixBusiness::Procedure {

class ProcedureMainMenu : public Main::Runtime::Procedure::ProcedureBase,
                          public std::enable_shared_from_this<ProcedureMainMenu>
{
public:
    static constexpr const char* FullName = "HotfixBusiness.Procedure.ProcedureMainMenu";
    static constexpr const char* CheckAssetsName = "HotfixBusiness.Procedure.ProcedureCheckAssets";
    static constexpr const char* NextProcedureData = "nextProcedure";
    static constexpr const char* LoadLastData = "loadLast";
    static constexpr const char* PrivacyAgreedKey = "UserPrivacyAgreed";
    // Where the privacy agreement's link leads (opened only as an http or https address).
    static constexpr const char* PrivacyAgreementUrl = "https://quorvale.example.com/privacy.html";
    static constexpr const char* kPrivacyTitle = "隐私提醒";
    static constexpr const char* kPrivacyConfirm = "同意并继续";
    static constexpr const char* kQuitText = "关闭游戏";
    static constexpr const char* kAntiAddictionTitle = "提醒";
    static constexpr const char* kAntiAddictionMessage = "防沉迷检测未通过。\n";

    // The privacy notice's rich text, its link leading to PrivacyAgreementUrl.
    static std::string PrivacyMessage();
    // The menu's continue choice is offered while the settings hold a last save key.
    static bool HasLastSave();

    void OnInit(Platform::Framework::ProcedureOwner& procedureOwner) override;
    void OnEnter(Platform::Framework::ProcedureOwner& procedureOwner) override;
    void OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

    // The three choices; false when the machine is not running this procedure.
    bool NewGame();
    bool LoadGame();
    bool ContinueGame();

    void CloseAllUIExceptSelf();
    void AlertPrivacyInfo();
    void OnPrivacyConfirm(const Platform::Core::Object& userData);
    void OnPrivacyDeny(const Platform::Core::Object& userData);
    void LoginWithLumoLumo();
    void AlertAntiAddiction();
    void ShowUIEntranceMenuForm(bool isOpen);

    bool PrivacyAgreed() const { return m_privacyAgreed; }
    bool LoggedIn() const { return loggedIn; }
    int EntranceMenuFormId() const { return m_UIEntranceMenuFormId; }

private:
    bool startProcedure(const std::string& next);
    bool isCurrent() const;
    static void initializeSdkServices();
    static Platform::Tasks::Task<void> login(std::weak_ptr<ProcedureMainMenu> weak);

    // Tells the player, at the first main menu, that the settings store was found unusable at
    // start-up and moved aside (naming the file, and whether it still holds the older saves).
    void tellStoreMovedAside();

    int m_UIEntranceMenuFormId = 0;
    bool m_privacyAgreed = false;
    bool m_StoreMoveTold = false;
    bool loggedIn = false;
    bool m_LoggingIn = false;
};

} // namespace HotfixBusiness::Procedure
