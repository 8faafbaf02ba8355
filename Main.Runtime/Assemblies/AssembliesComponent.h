// AssembliesComponent: the launcher's record of the script assemblies it loaded. It comes with the
// launcher's procedures; until then the launcher root does not create it and
// GameEntryMain::Assemblies() finds none.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"

namespace Main::Runtime {

class AssembliesComponent : public Platform::Framework::FrameworkComponent
{
};

} // namespace Main::Runtime
