// The fixed entry after the asset check: enters the procedure named by the settings key
// "nextProcedure" within its own entry (through ProcedureChangeScene when the target's entry of the
// procedure table asks for a scene of its own). The name is read from the store, not from the machine's
// data, so it also serves as the first procedure of a freshly rebuilt machine. Because the store
// is outside input, the name is resolved only through the game's procedure registry; an empty or
// unknown name is logged and the player returns to the main menu.
#pragma once

#include "Main.Runtime/Procedure/ProcedureBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>

namespace HotfixBusiness::Procedure {

class ProcedureResetMain : public Main::Runtime::Procedure::ProcedureBase
{
public:
    static constexpr const char* FullName = "HotfixBusiness.Procedure.ProcedureResetMain";
    static constexpr const char* NextProcedureKey = "nextProcedure";

    void OnEnter(Platform::Framework::ProcedureOwner& procedureOwner) override;

    const std::string& NextProcedure() const { return m_NextProcedure; }

    // The machine's procedure of a game module's class registered as `name`; none for an empty
    // name, one of the launcher's, the reset itself or a class the machine does not hold.
    static std::optional<std::type_index> ResolveGameProcedure(const Platform::Framework::ProcedureOwner& owner,
                                                               const std::string& name);

private:
    void backToMainMenu(Platform::Framework::ProcedureOwner& procedureOwner);

    int32_t m_UIEntranceMenuFormId = 0;
    std::string m_NextProcedure;
};

} // namespace HotfixBusiness::Procedure
