// LumoAdService: the publisher's rewarded-video service. It comes with the game side's "Customs" template once it is
// built; until then no template carries it and GameEntry::LumoAd() finds none.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"

namespace HotfixFramework::Runtime {

class LumoAdService : public Platform::Framework::FrameworkComponent
{
};

} // namespace HotfixFramework::Runtime
