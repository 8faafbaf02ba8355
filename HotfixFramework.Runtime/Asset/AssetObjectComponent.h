// AssetObjectComponent: the pool of loaded asset instances. It comes with the game side's "Customs" template once it is
// built; until then no template carries it and GameEntry::AssetObject() finds none.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"

namespace HotfixFramework::Runtime {

class AssetObjectComponent : public Platform::Framework::FrameworkComponent
{
};

} // namespace HotfixFramework::Runtime
