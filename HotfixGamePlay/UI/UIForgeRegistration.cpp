// The forge forms' and the item chooser's registrations.
#include "HotfixGamePlay/UI/UIForgeRegistration.h"

#include "HotfixGamePlay/UI/UIForge.h"
#include "HotfixGamePlay/UI/UIForgeItemSelector.h"
#include "HotfixGamePlay/UI/UIFormTypeRegistration.h"
#include "Platform/Core/TypeRegistry.h"

namespace HotfixGamePlay::UI {

void RegisterForgeForms(Platform::Core::Assembly& assembly)
{
    AddFormType<UIForge>(assembly);
    AddFormType<UIForgeItemSelector>(assembly);
}

} // namespace HotfixGamePlay::UI
