// LumoLumoService: the publisher's login and anti-addiction service. It comes with the game side's "Customs" template
// once it is built; until then no template carries it and GameEntry::LumoLumo() finds none.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"

namespace HotfixFramework::Runtime {

class LumoLumoService : public Platform::Framework::FrameworkComponent
{
};

} // namespace HotfixFramework::Runtime
