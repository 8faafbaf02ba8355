// Procedure look-up by class name.
#include "HotfixBusiness/Procedure/ProcedureChange.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/TypeRegistry.h"

#include <typeindex>

namespace HotfixBusiness::Procedure {

// Finds a procedure of the machine by its registered class name and changes to it by type. A
// procedure whose class is not in the type registry is passed over, even if the machine holds it.
std::shared_ptr<Platform::Framework::ProcedureBase> FindProcedureByName(const Platform::Framework::ProcedureOwner& owner,
                                                                        const std::string& fullName)
{
    for (const auto& procedure : owner.Procedures()) {
        // typeid gives the object's actual class only through a reference to a polymorphic object;
        // applied to the shared_ptr it would name the pointer type.
        const auto& p = *procedure;
        const auto* type = Platform::Core::TypeRegistry::Instance().FindType(std::type_index(typeid(p)));
        if (type != nullptr && type->FullName() == fullName) {
            return procedure;
        }
    }
    return nullptr;
}

bool ChangeStateByName(Platform::Framework::ProcedureOwner& owner, const std::string& fullName)
{
    auto procedure = FindProcedureByName(owner, fullName);
    if (!procedure) {
        Platform::Core::Log::Warning("The procedure machine has no procedure " + fullName);
        return false;
    }
    const auto& p = *procedure;
    owner.ChangeState(std::type_index(typeid(p)));
    return true;
}

} // namespace HotfixBusiness::Procedure
