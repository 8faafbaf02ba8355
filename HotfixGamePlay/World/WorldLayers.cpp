// The world scene's layer names.
#include "HotfixGamePlay/World/WorldLayers.h"

#include "Platform/Physics2D/LayerMask.h"

namespace HotfixGamePlay::World {

namespace {
// A negative index means no layer has the name yet. Once SetName has run, the name is found, so
// calling this again changes nothing.
void ensure(int layer, const char* name)
{
    using Platform::Physics2D::LayerMask;
    if (LayerMask::NameToLayer(name) < 0 && LayerMask::LayerToName(layer).empty()) {
        LayerMask::SetName(layer, name);
    }
}
} // namespace

void EnsureWorldLayers()
{
    ensure(kPlayerLayer, "Player");
    ensure(kNpcLayer, "NPC");
}

} // namespace HotfixGamePlay::World
