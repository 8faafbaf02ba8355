// SpriteCollectionComponent: the cache of sprite collections. It comes with the game side's "Customs" template once it
// is built; until then no template carries it and GameEntry::SpriteCollection() finds none.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"

namespace HotfixFramework::Runtime {

class SpriteCollectionComponent : public Platform::Framework::FrameworkComponent
{
};

} // namespace HotfixFramework::Runtime
