// Gathering the game's modules and the hand-over.
#include "Main.Runtime/Procedure/ProcedureLoadAssembly.h"

#include "Main.Runtime/Assemblies/AssembliesComponent.h"
#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Procedure/LauncherDialogs.h"
#include "Main.Runtime/Procedure/StaticOperations.h"
#include "Main.Runtime/Settings/ZarnSettingsUtils.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Main.Runtime/Utils/FileUtils.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Framework/Component/BaseComponent.h"
#include "Platform/Framework/UI/UIComponent.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace Main::Runtime::Procedure {

namespace fs = std::filesystem;

namespace {

std::string logicMainDllName()
{
    auto kavrix = ZarnSettingsUtils::KavrixSettings();
    return kavrix ? kavrix->LogicMainDllName : std::string("HotfixFramework.Runtime.dll");
}

std::string baseGroupName()
{
    auto global = ZarnSettingsUtils::GlobalSettings();
    return global ? global->BaseAssetsRootName : std::string("BaseAssets");
}

} // namespace

void ProcedureLoadAssembly::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    ++m_Generation;
    m_LoadAssemblyComplete = false;
    m_LoadMetadataAssemblyComplete = false;
    m_HandedOver = false;
    m_FellBack = false;
    m_WaitingForNotice = false;
    m_isLoadHotfix = false;
    m_MainLogicAssembly = nullptr;
    m_HotfixAssemblys = std::make_shared<HotfixAssemblyList>();
    m_PendingModules.clear();
    m_NextModule = 0;
    m_LoadingModules = false;

    auto assemblies = GameEntryMain::Assemblies();
    if (assemblies && assemblies->Manager().SignatureRejected()) {
        fallBack(assemblies->Manager().LastError(), kUntrustedNotice);
        return;
    }
    auto kavrix = ZarnSettingsUtils::KavrixSettings();
    auto base = GameEntryMain::Base();
    const bool editor = base && base->EditorResourceMode();
    if (!kavrix || !kavrix->Enable() || editor || !assemblies) {
        loadBuiltIn();
        return;
    }
    m_isLoadHotfix = true;
    auto self = weak_from_this();
    const int generation = m_Generation;
    auto alive = [self, generation]() -> std::shared_ptr<ProcedureLoadAssembly> {
        auto p = self.lock();
        return p && p->m_Generation == generation && !p->m_FellBack ? p : nullptr;
    };
    auto& manager = assemblies->Manager();
    manager.SetLoadFailureCallback([alive](const std::string& error) {
        if (auto p = alive()) {
            p->fallBack(error, kLoadFailedNotice);
        }
    });
    try {
        manager.LoadHotUpdateAssembliesByGroupName(
            baseGroupName(), [alive](const std::vector<std::pair<std::string, std::vector<uint8_t>>>& modules) {
                if (auto p = alive()) {
                    p->onHotfixBytes(modules);
                }
            });
        if (m_FellBack) {
            return;
        }
        manager.LoadMetadataForAOTAssembly(
            [alive](const std::vector<std::pair<std::string, std::vector<uint8_t>>>& blobs) {
                if (auto p = alive()) {
                    for (const auto& [name, bytes] : blobs) {
                        p->LoadMetadataAsset(&bytes, name);
                    }
                    p->m_LoadMetadataAssemblyComplete = true;
                }
            });
    } catch (const std::exception& e) {
        fallBack(e.what(), kLoadFailedNotice);
    }
}

const Platform::Core::Assembly* ProcedureLoadAssembly::GetMainLogicAssembly()
{
    const auto names = ZarnSettingsUtils::GetHotUpdateAssemblies(baseGroupName());
    const std::string mainName = logicMainDllName();
    const Platform::Core::Assembly* main = nullptr;
    for (const auto* assembly : Platform::Core::TypeRegistry::Instance().Assemblies()) {
        const std::string fileName = assembly->Name() + ".dll";
        if (fileName == mainName) {
            main = assembly;
        }
        for (const auto& name : names) {
            if (name == fileName) {
                m_HotfixAssemblys->Assemblies.push_back(assembly);
            }
        }
        if (main && m_HotfixAssemblys->Assemblies.size() == names.size()) {
            break;
        }
    }
    return main;
}

void ProcedureLoadAssembly::loadBuiltIn()
{
    m_isLoadHotfix = false;
    m_HotfixAssemblys = std::make_shared<HotfixAssemblyList>();
    m_MainLogicAssembly = GetMainLogicAssembly();
    m_LoadAssemblyComplete = true;
    m_LoadMetadataAssemblyComplete = true;
}

void ProcedureLoadAssembly::fallBack(const std::string& reason, const char* notice)
{
    if (m_FellBack) {
        return;
    }
    m_FellBack = true;
    m_PendingModules.clear();
    m_LoadingModules = false;
    Logger::Error("The downloaded game modules are not used: " + reason, true);
    if (auto assemblies = GameEntryMain::Assemblies()) {
        assemblies->Manager().SetLoadFailureCallback(nullptr);
    }
    loadBuiltIn();
    // The hand-over waits for the answer: the game's first form would cover the notice, and the
    // player would never see why the downloaded modules are not used.
    auto self = weak_from_this();
    const int generation = m_Generation;
    m_WaitingForNotice =
        LauncherDialogs::Open(1, "Tips", notice, "Confirm", [self, generation](const Platform::Core::Object&) {
            if (auto p = self.lock(); p && p->m_Generation == generation) {
                p->m_WaitingForNotice = false;
            }
        });
}

void ProcedureLoadAssembly::onHotfixBytes(std::vector<std::pair<std::string, std::vector<uint8_t>>> assemblies)
{
    m_PendingModules = std::move(assemblies);
    m_NextModule = 0;
    m_LoadingModules = true;
    loadNextBatch();
}

void ProcedureLoadAssembly::loadNextBatch()
{
    // One frame is yielded after the 1st, 5th, 9th ... module, so a long list does not stall a frame.
    const std::string mainName = logicMainDllName();
    while (m_LoadingModules && m_NextModule < m_PendingModules.size()) {
        const size_t index = m_NextModule++;
        const auto& [name, bytes] = m_PendingModules[index];
        std::string error;
        const auto* assembly = LoadModule(name, bytes, error);
        if (!assembly) {
            fallBack(name + ": " + error, kLoadFailedNotice);
            return;
        }
        if (name == mainName) {
            m_MainLogicAssembly = assembly;
        }
        m_HotfixAssemblys->Assemblies.push_back(assembly);
        if (index % 4 == 0) {
            break;
        }
    }
    if (m_LoadingModules && m_NextModule >= m_PendingModules.size()) {
        m_LoadingModules = false;
        m_PendingModules.clear();
        m_LoadAssemblyComplete = true;
        if (auto assemblies = GameEntryMain::Assemblies()) {
            assemblies->Manager().SetLoadFailureCallback(nullptr);
        }
    }
}

const Platform::Core::Assembly* ProcedureLoadAssembly::LoadModule(const std::string& name,
                                                                  const std::vector<uint8_t>& bytes, std::string& error)
{
    if (!FileUtils::IsSafeFileName(name)) {
        error = "not a plain file name";
        return nullptr;
    }
    // A private folder of the player's: the object file is written there and loaded from there.
    const fs::path folder = Platform::Core::AppPaths::ReadWriteDataDir() / "KavrixAssemblies" / "Loaded";
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    const fs::path file = folder / (name + ".so");
    fs::remove(file, ec);
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write " + file.string();
        return nullptr;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        auto n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<size_t>(n);
    }
    ::close(fd);
    if (written != bytes.size()) {
        fs::remove(file, ec);
        error = "cannot write " + file.string();
        return nullptr;
    }
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = why ? why : "dlopen failed";
        fs::remove(file, ec);
        return nullptr;
    }
    using Entry = const Platform::Core::Assembly* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, kModuleEntrySymbol));
    const Platform::Core::Assembly* assembly = entry ? entry() : nullptr;
    if (!assembly) {
        error = std::string("the module has no ") + kModuleEntrySymbol;
        ::dlclose(handle);
        return nullptr;
    }
    // The module stays loaded for the process: its classes are in the registry from now on.
    Platform::Core::TypeRegistry::Instance().Load(*assembly);
    return assembly;
}

void ProcedureLoadAssembly::LoadMetadataAsset(const std::vector<uint8_t>* dllBytes, const std::string& assetName)
{
    if (!dllBytes) {
        Logger::Debug("LoadMetadataAssetSuccess:Load text asset [ " + assetName + " ] failed.", false);
    }
}

void ProcedureLoadAssembly::OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                     float realElapseSeconds)
{
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (m_LoadingModules) {
        loadNextBatch();
        return;
    }
    if (m_LoadAssemblyComplete && m_LoadMetadataAssemblyComplete && !m_HandedOver && !m_WaitingForNotice) {
        AllAsmLoadComplete();
    }
}

void ProcedureLoadAssembly::handOverFailed(const std::string& message)
{
    // The game cannot start: the player is told why and can only quit, instead of looking at the
    // launcher's loading view for ever.
    Logger::Fatal(message, true);
    LauncherDialogs::Open(1, "Error", message, "Quit", [](const Platform::Core::Object&) { LauncherDialogs::Quit(); });
}

void ProcedureLoadAssembly::AllAsmLoadComplete()
{
    m_HandedOver = true;
    if (!m_MainLogicAssembly) {
        handOverFailed(kMainAssemblyMissing);
        return;
    }
    const Platform::Core::TypeInfo* appMain = nullptr;
    for (const auto& type : m_MainLogicAssembly->Types()) {
        if (type->Name() == "AppMain") {
            appMain = type.get();
            break;
        }
    }
    if (!appMain) {
        handOverFailed(kAppMainMissing);
        return;
    }
    auto entrance = StaticOperations::Find(appMain->FullName(), "Entrance");
    if (!entrance) {
        handOverFailed(kEntranceMissing);
        return;
    }
    try {
        entrance({Platform::Core::Object(m_HotfixAssemblys)});
    } catch (const std::exception& e) {
        handOverFailed(std::string("Main logic entry failed: ") + e.what());
    }
}

void ProcedureLoadAssembly::OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown)
{
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    ++m_Generation;
    if (auto ui = GameEntryMain::UI()) {
        ui->CloseAllLoadingUIForms();
    }
    UIExtension::CloseUIWithUIGroup("Default");
}

} // namespace Main::Runtime::Procedure
