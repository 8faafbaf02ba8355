// The main menu procedure: the privacy agreement, the publisher's login and the main menu form.
#include "HotfixBusiness/Procedure/ProcedureMainMenu.h"

#include "HotfixBusiness/Data/DataManagerEntry.h"
#include "HotfixBusiness/Procedure/ProcedureChange.h"
#include "HotfixBusiness/UI/UIMainMenuForm.h"
#include "HotfixCommon/Constant/Constant.h"
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Awaitable/AwaitableExtensions.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Sdk/LumoAdService.h"
#include "HotfixFramework.Runtime/Sdk/LumoLumoService.h"
#include "HotfixFramework.Runtime/Sound/SoundComponentExtension.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/UI/DialogParams.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Main.Runtime/UI/UIInitRootForm.h"
#include "Platform/Engine/Application.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/Fsm/ProcedureOwner.h"
#include "Platform/Framework/Setting/SettingsDatabase.h"
#include "Platform/Framework/Sound/SoundComponent.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Framework/UI/UIForm.h"

namespace HotfixBusiness::Procedure {

using HotfixFramework::Runtime::GameEntry;

namespace {

// The notice of a settings store moved aside stays this long (milliseconds): it names a file.
constexpr int kStoreMovedMilliseconds = 8000;

Platform::Framework::SettingStore* settings()
{
    auto setting = GameEntry::Setting();
    return setting ? setting->Settings() : nullptr;
}

bool readPrivacyAgreed()
{
    auto* store = settings();
    return store && store->GetBool(ProcedureMainMenu::PrivacyAgreedKey, false);
}

std::shared_ptr<Main::Runtime::DialogParams> quitDialog(std::string title, std::string message,
                                                        Main::Runtime::DialogParams::Action onConfirm,
                                                        Main::Runtime::DialogParams::Action onCancel)
{
    auto params = Main::Runtime::DialogParams::Create();
    params->Title = std::move(title);
    params->Message = std::move(message);
    params->OnClickConfirm = std::move(onConfirm);
    params->OnClickCancel = std::move(onCancel);
    params->BgCanCloseView = false;
    return params;
}

} // namespace

std::string ProcedureMainMenu::PrivacyMessage()
{
    return std::string("欢迎体验我们的游戏《Quorvale》在您开始使用我们的服务之前，请您仔细阅读本") +
           "<color=blue><link=\"" + PrivacyAgreementUrl + "\">《隐私协议》</link></color>" +
           "，以确保您充分了解本协议的条款。如您选择接受或同意本协议，即表示您已阅读并同意接受本协议各项条款的约束。"
           "如果您不同意本协议的任何内容或条款，请您立即停止使用我们的服务。\n";
}

bool ProcedureMainMenu::HasLastSave()
{
    auto* store = settings();
    return store && !store->GetString("LastSaveKey").empty();
}

void ProcedureMainMenu::initializeSdkServices()
{
    if (auto account = GameEntry::LumoLumo()) {
        account->Initialize();
    }
    if (auto ads = GameEntry::LumoAd()) {
        ads->Initialize();
    }
}

void ProcedureMainMenu::OnInit(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnInit(procedureOwner);
    m_privacyAgreed = readPrivacyAgreed();
    if (m_privacyAgreed) {
        initializeSdkServices();
    }
}

void ProcedureMainMenu::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    if (auto entry = Data::DataManagerEntry::Instance()) {
        entry->OnInit();
    }
    HotfixFramework::Runtime::AwaitableExtensions::SubscribeEvent();
    if (auto root = Main::Runtime::UIExtension::ZarnUIInitRootForm()) {
        root->OnHideLoadingProgress();
    }
    m_privacyAgreed = readPrivacyAgreed();
    CloseAllUIExceptSelf();
    tellStoreMovedAside();
    if (auto sound = GameEntry::Sound()) {
        for (const char* group : {"Music", "Sound", "Vibrate"}) {
            HotfixFramework::Runtime::SoundComponentExtension::LoadSoundGroupSettings(*sound, group);
        }
    }
    if (m_privacyAgreed) {
        LoginWithLumoLumo();
    } else {
        AlertPrivacyInfo();
    }
}

void ProcedureMainMenu::OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown)
{
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    // A notice still asking for the agreement belongs to the menu: a game started without it
    // (automation chooses at once) does not keep it over the game.
    if (!m_privacyAgreed) {
        if (auto ui = GameEntry::UI(); ui && !isShutdown) {
            HotfixFramework::Runtime::UIExtension::CloseDialog(*ui);
        }
    }
    if (auto entry = Data::DataManagerEntry::GetInstance()) {
        entry->OnClear();
    }
}

void ProcedureMainMenu::tellStoreMovedAside()
{
    auto setting = GameEntry::Setting();
    if (m_StoreMoveTold || !setting || !setting->Database() || setting->Database()->MovedAsideTo().empty()) {
        return;
    }
    m_StoreMoveTold = true;
    const std::string file = setting->Database()->MovedAsideTo().string();
    HotfixFramework::Runtime::UIExtension::ShowToast(setting->Database()->MovedAsideLogOnly()
                                                         ? "存档文件的日志已损坏，原文件已移至 " + file +
                                                               "，该文件仍可打开，存有较早的存档；已新建存档文件"
                                                         : "存档文件已损坏，已移至 " + file + "；已新建存档文件",
                                                     kStoreMovedMilliseconds);
}

void ProcedureMainMenu::CloseAllUIExceptSelf()
{
    auto ui = GameEntry::UI();
    if (!ui) {
        return;
    }
    for (const auto& form : ui->GetAllLoadedUIForms()) {
        if (!form || !ui->HasUIForm(form->SerialId())) {
            continue;
        }
        if (form->LogicAs<UI::UIMainMenuForm>()) {
            continue;
        }
        ui->CloseUIForm(form);
    }
    ui->CloseAllLoadingUIForms();
}

void ProcedureMainMenu::AlertPrivacyInfo()
{
    auto ui = GameEntry::UI();
    if (!ui) {
        Main::Runtime::Logger::Error("ProcedureMainMenu: no UI to ask for the privacy agreement", true);
        return;
    }
    std::weak_ptr<ProcedureMainMenu> weak = weak_from_this();
    auto params = quitDialog(
        kPrivacyTitle, PrivacyMessage(),
        [weak](const Platform::Core::Object& data) {
            if (auto self = weak.lock()) {
                self->OnPrivacyConfirm(data);
            }
        },
        [weak](const Platform::Core::Object& data) {
            if (auto self = weak.lock()) {
                self->OnPrivacyDeny(data);
            } else {
                Platform::Engine::Application::Quit();
            }
        });
    params->Mode = 2;
    params->ConfirmText = kPrivacyConfirm;
    params->CancelText = kQuitText;
    HotfixFramework::Runtime::UIExtension::OpenDialog(*ui, params);
}

void ProcedureMainMenu::OnPrivacyConfirm(const Platform::Core::Object&)
{
    if (auto* store = settings()) {
        store->SetBool(PrivacyAgreedKey, true);
        if (auto setting = GameEntry::Setting()) {
            setting->Save().Forget();
        }
    }
    m_privacyAgreed = true;
    initializeSdkServices();
    LoginWithLumoLumo();
}

void ProcedureMainMenu::OnPrivacyDeny(const Platform::Core::Object&)
{
    Platform::Engine::Application::Quit();
}

void ProcedureMainMenu::LoginWithLumoLumo()
{
    if (loggedIn) {
        ShowUIEntranceMenuForm(true);
        return;
    }
    // A check already under way answers for this visit too.
    if (m_LoggingIn) {
        return;
    }
    login(weak_from_this()).Forget();
}

Platform::Tasks::Task<void> ProcedureMainMenu::login(std::weak_ptr<ProcedureMainMenu> weak)
{
    auto self = weak.lock();
    auto account = GameEntry::LumoLumo();
    if (!self) {
        co_return;
    }
    bool passed = false;
    if (account) {
        self->m_LoggingIn = true;
        self.reset();
        passed = co_await account->StartAddictionCheck();
        self = weak.lock();
        if (!self) {
            co_return;
        }
        self->m_LoggingIn = false;
    } else {
        Main::Runtime::Logger::Error("ProcedureMainMenu: no publisher account service for the check", true);
    }
    self->loggedIn = passed;
    if (!passed) {
        self->AlertAntiAddiction();
    } else if (self->isCurrent()) {
        // A game started meanwhile (automation chooses at once) keeps its screen.
        self->ShowUIEntranceMenuForm(true);
    }
}

void ProcedureMainMenu::AlertAntiAddiction()
{
    auto ui = GameEntry::UI();
    if (!ui) {
        Main::Runtime::Logger::Error("ProcedureMainMenu: the anti-addiction check failed", true);
        return;
    }
    auto quit = [](const Platform::Core::Object&) { Platform::Engine::Application::Quit(); };
    auto params = quitDialog(kAntiAddictionTitle, kAntiAddictionMessage, quit, quit);
    params->Mode = 1;
    params->ConfirmText = kQuitText;
    params->CancelText = kQuitText;
    HotfixFramework::Runtime::UIExtension::OpenDialog(*ui, params);
}

void ProcedureMainMenu::ShowUIEntranceMenuForm(bool isOpen)
{
    auto ui = GameEntry::UI();
    if (!ui) {
        return;
    }
    if (isOpen) {
        if (m_UIEntranceMenuFormId != 0 && ui->IsLoadingUIForm(m_UIEntranceMenuFormId)) {
            return;
        }
        if (m_UIEntranceMenuFormId != 0 && ui->HasUIForm(m_UIEntranceMenuFormId)) {
            ui->RefocusUIForm(ui->GetUIForm(m_UIEntranceMenuFormId));
            return;
        }
        m_UIEntranceMenuFormId = HotfixFramework::Runtime::UIExtension::OpenUIForm(
            *ui, HotfixCommon::ConstantUI::GetUIFormInfo<UI::UIMainMenuForm>());
        return;
    }
    if (m_UIEntranceMenuFormId != 0 &&
        (ui->HasUIForm(m_UIEntranceMenuFormId) || ui->IsLoadingUIForm(m_UIEntranceMenuFormId))) {
        ui->CloseUIForm(m_UIEntranceMenuFormId);
    }
}

bool ProcedureMainMenu::NewGame()
{
    return startProcedure(HotfixCommon::Constant::Procedure::ProcedureNewGame);
}

bool ProcedureMainMenu::LoadGame()
{
    return startProcedure(HotfixCommon::Constant::Procedure::ProcedureLoadGame);
}

bool ProcedureMainMenu::ContinueGame()
{
    auto owner = ProcedureOwner();
    if (!owner || owner->CurrentProcedure().get() != this) {
        return false;
    }
    owner->SetData(LoadLastData, Platform::Core::Object(true));
    return startProcedure(HotfixCommon::Constant::Procedure::ProcedureLoadGame);
}

bool ProcedureMainMenu::isCurrent() const
{
    auto owner = ProcedureOwner();
    return owner && owner->CurrentProcedure().get() == this;
}

bool ProcedureMainMenu::startProcedure(const std::string& next)
{
    auto owner = ProcedureOwner();
    if (!isCurrent()) {
        return false;
    }
    owner->SetData(NextProcedureData, Platform::Core::Object(next));
    if (FindProcedureByName(*owner, CheckAssetsName)) {
        return ChangeStateByName(*owner, CheckAssetsName);
    }
    return ChangeStateByName(*owner, next);
}

} // namespace HotfixBusiness::Procedure
