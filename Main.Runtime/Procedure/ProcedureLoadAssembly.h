// The last launcher procedure: gathers the game's modules and hands over to the main logic
// module's static entry `AppMain.Entrance`, once. The built-in way (the modules linked into the
// executable) is the default. With the hot-update switch on, the base group's modules are read
// through the assembly manager, which checks downloaded copies against the signed list (CRC-32,
// size, SHA-256), and each is loaded as a shared object; when the list was refused for its
// signature, a module cannot be read or verified, or one does not load, nothing downloaded is
// used: the player is told, and once the notice is confirmed the built-in modules are handed over.
#pragma once

#include "Main.Runtime/Base/HotfixAssemblyList.h"
#include "Main.Runtime/Procedure/ProcedureBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Core {
class Assembly;
}

namespace Main::Runtime::Procedure {

class ProcedureLoadAssembly : public ProcedureBase, public std::enable_shared_from_this<ProcedureLoadAssembly>
{
public:
    // The symbol a loadable module exports: `const Platform::Core::Assembly* QuorvaleModuleAssembly()`.
    static constexpr const char* kModuleEntrySymbol = "QuorvaleModuleAssembly";
    static constexpr const char* kUntrustedNotice =
        "The downloaded game modules are not signed with this installation's key. The built-in modules are used.";
    static constexpr const char* kLoadFailedNotice =
        "The downloaded game modules could not be loaded. The built-in modules are used.";

    // Why the hand-over cannot be made; logged and shown in the failure dialog, whose one button quits.
    static constexpr const char* kMainAssemblyMissing = "Main logic assembly missing.";
    static constexpr const char* kAppMainMissing = "Main logic type 'AppMain' missing.";
    static constexpr const char* kEntranceMissing = "Main logic entry method 'Entrance' missing.";

    bool UseNativeDialog() const override { return true; }
    void OnEnter(Platform::Framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

    // Built-in way: the main logic module among the loaded ones, filling the handed list with
    // the base group's listed modules in the process's order.
    const Platform::Core::Assembly* GetMainLogicAssembly();
    void LoadMetadataAsset(const std::vector<uint8_t>* dllBytes, const std::string& assetName);

    bool IsLoadHotfix() const { return m_isLoadHotfix; }
    bool HandedOver() const { return m_HandedOver; }
    // Whether the built-in modules replaced downloaded ones that could not be used.
    bool FellBack() const { return m_FellBack; }
    // The notice of a fall-back is open: the hand-over waits for its answer.
    bool WaitingForNotice() const { return m_WaitingForNotice; }
    const std::shared_ptr<HotfixAssemblyList>& HotfixAssemblys() const { return m_HotfixAssemblys; }
    const Platform::Core::Assembly* MainLogicAssembly() const { return m_MainLogicAssembly; }

    // Loads one module's bytes as a shared object; the module's assembly, or null with `error`.
    static const Platform::Core::Assembly* LoadModule(const std::string& name, const std::vector<uint8_t>& bytes,
                                                      std::string& error);

private:
    void AllAsmLoadComplete();
    void handOverFailed(const std::string& message);
    void loadBuiltIn();
    void fallBack(const std::string& reason, const char* notice);
    void onHotfixBytes(std::vector<std::pair<std::string, std::vector<uint8_t>>> assemblies);
    void loadNextBatch();

    bool m_LoadAssemblyComplete = false;
    bool m_LoadMetadataAssemblyComplete = false;
    bool m_isLoadHotfix = false;
    bool m_HandedOver = false;
    bool m_FellBack = false;
    bool m_WaitingForNotice = false;
    const Platform::Core::Assembly* m_MainLogicAssembly = nullptr;
    std::shared_ptr<HotfixAssemblyList> m_HotfixAssemblys;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> m_PendingModules;
    size_t m_NextModule = 0;
    bool m_LoadingModules = false;
    int m_Generation = 0;
};

} // namespace Main::Runtime::Procedure
