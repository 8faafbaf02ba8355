// Loading the basic tables before the main menu.
#include "HotfixBusiness/Procedure/ProcedurePreload.h"

#include "HotfixBusiness/Procedure/ProcedureMainMenu.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/Config/LubanConfigComponent.h"
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/UI/DialogParams.h"
#include "Platform/Engine/Application.h"
#include "Platform/UI/Text/FontLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace HotfixBusiness::Procedure {

namespace fs = std::filesystem;
using HotfixFramework::Runtime::GameEntry;
using Main::Runtime::Logger;

// Each entry starts again from a full flag set. OnUpdate waits for the table load only, not for
// the fonts or templates.
void ProcedurePreload::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    Logger::Debug("brovik HotFix ProcedurePreload OnEnter", false);
    m_procedureOwner = m_ProcedureOwner;
    // The load callbacks keep the number of the visit that started them and do nothing once it has
    // moved on. A load begun in visit 1 that ends during visit 2 therefore can't clear the flag
    // visit 2 is waiting on.
    ++m_Visit;
    // Reset before PreloadConfig, which may fail within the call and set it again.
    m_LoadFailed = false;
    PreloadConfig();
    LoadOSFontFallback();
    // The forms' templates are parsed on worker threads while the tables load and the menus show.
    HotfixFramework::Runtime::UIExtension::PreloadUIFormTemplates();
}

void ProcedurePreload::PreloadConfig()
{
    m_LoadConfigFlag.clear();
    // Set before a load starts: if the load completed within its call, a flag inserted afterwards
    // would keep OnUpdate waiting for good.
    m_LoadConfigFlag.insert(kConfigFlag);
    // In package mode the launcher's road has not read the installation's table list when it went
    // straight to the hand-over; the loader finds the table files through it.
    auto configs = Main::Runtime::GameEntryMain::LubanConfig();
    if (configs && !configs->HasConfigVersionList()) {
        std::weak_ptr<ProcedurePreload> weak = weak_from_this();
        const int visit = m_Visit;
        try {
            configs->InitConfigVersion([weak, visit] {
                if (auto self = weak.lock(); self && self->m_Visit == visit) {
                    self->loadBasicTables();
                }
            });
        } catch (const std::exception& e) {
            showLoadFailure(e.what());
        }
        // The callback carries on to loadBasicTables; falling through here would start the tables
        // without the list.
        return;
    }
    loadBasicTables();
}

// A missing component, an exception and a false result all end in showLoadFailure.
void ProcedurePreload::loadBasicTables()
{
    auto config = GameEntry::Config();
    if (!config) {
        showLoadFailure("no configuration component");
        return;
    }
    std::weak_ptr<ProcedurePreload> weak = weak_from_this();
    const int visit = m_Visit;
    try {
        config->LoadGameBasicConfig([weak, visit](bool result, const std::string& message) {
            if (auto self = weak.lock(); self && self->m_Visit == visit) {
                self->OnLoadConfigComplete(result, message);
            }
        });
    } catch (const std::exception& e) {
        showLoadFailure(e.what());
    }
}

// Erasing the only flag empties the set, and the next OnUpdate then changes state. On failure the
// flag stays, which holds the machine in this procedure behind the notice.
void ProcedurePreload::OnLoadConfigComplete(bool result, const std::string& resultMessage)
{
    if (result) {
        m_LoadConfigFlag.erase(kConfigFlag);
        return;
    }
    Logger::ColorInfo(0x5F9EA0, resultMessage);
    showLoadFailure(resultMessage);
}

// Logs each reason but opens at most one notice per visit. m_LoadFailed is set before the UI is
// looked up, so LoadFailed() is true even when there is no UI to show the notice.
void ProcedurePreload::showLoadFailure(const std::string& reason)
{
    Logger::Error("The basic configuration tables did not load: " + reason, true);
    if (m_LoadFailed) {
        return;
    }
    m_LoadFailed = true;
    auto ui = GameEntry::UI();
    if (!ui) {
        return;
    }
    auto params = Main::Runtime::DialogParams::Create();
    params->Mode = 1;
    params->Title = kLoadFailedTitle;
    params->Message = kLoadFailedMessage;
    params->ConfirmText = kQuitText;
    params->CancelText = kQuitText;
    params->OnClickConfirm = [](const Platform::Core::Object&) { Platform::Engine::Application::Quit(); };
    params->OnClickCancel = params->OnClickConfirm;
    params->BgCanCloseView = false;
    HotfixFramework::Runtime::UIExtension::OpenDialog(*ui, params);
}

std::vector<std::string> ProcedurePreload::GetOSInstalledFontPaths()
{
    std::vector<fs::path> folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(fs::path(home) / ".local/share/fonts");
        folders.push_back(fs::path(home) / ".fonts");
    }
    std::vector<std::string> paths;
    for (const auto& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            continue;
        }
        // With the error_code forms an unreadable folder does not throw: a failed step ends the
        // walk of that folder, and the paths found so far stay.
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            // A separate code, so that a file that can't be examined is skipped without ending the
            // walk through ec.
            std::error_code fileError;
            if (!it->is_regular_file(fileError)) {
                continue;
            }
            auto ext = it->path().extension().string();
            // Lets .TTF match as .ttf; tolower is undefined for negative values, hence the
            // unsigned char.
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
            if (ext == ".ttf" || ext == ".ttc" || ext == ".otf" || ext == ".otc") {
                paths.push_back(it->path().string());
            }
        }
    }
    // Directory order is unspecified; sorting makes the first match in LoadOSFontFallback
    // repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> ProcedurePreload::LoadOSFontFallback()
{
    return LoadOSFontFallback(GetOSInstalledFontPaths());
}

// The names' order sets the fallback order, whatever the order of the paths. Given
// /a/NotoSansCJK.ttc, /b/NotoSansCJK.ttc and /c/PingFang.ttc, it adds /c/PingFang.ttc and then
// /a/NotoSansCJK.ttc. A name without a match is passed over.
std::vector<std::string> ProcedurePreload::LoadOSFontFallback(const std::vector<std::string>& osFontPaths)
{
    std::vector<std::string> added;
    auto& fonts = Platform::UI::FontLibrary::Instance();
    for (const char* name : kFallbackFontNames) {
        auto found = std::find_if(osFontPaths.begin(), osFontPaths.end(),
                                  [name](const std::string& path) { return path.find(name) != std::string::npos; });
        if (found != osFontPaths.end()) {
            fonts.AddFallbackFont(*found);
            added.push_back(*found);
        }
    }
    return added;
}

void ProcedurePreload::OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                float realElapseSeconds)
{
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (IsPreloadFinish()) {
        ChangeState<ProcedureMainMenu>(procedureOwner);
    }
}

} // namespace HotfixBusiness::Procedure
