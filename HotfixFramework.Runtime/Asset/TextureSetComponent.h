// TextureSetComponent: the cache of textures loaded from resources and the network, released after an idle time. It
// comes with the game side's "Customs" template once it is built; until then no template carries it and
// GameEntry::TextureSet() finds none.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"

namespace HotfixFramework::Runtime {

class TextureSetComponent : public Platform::Framework::FrameworkComponent
{
};

} // namespace HotfixFramework::Runtime
