// LayerMask: names for the 32 object layers (GameObject::layer) and masks of layers, as the
// physics queries and the layer collision matrix take them. Layers 0 "Default", 2 "Ignore
// Raycast" and 5 "UI" are named from the start; the game names its own (from 8 up) with SetName.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Platform::Physics2D {

class LayerMask
{
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
    // What a query takes when given no mask: every layer but "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer; throws std::out_of_range outside 0..31.
    static const std::string& LayerToName(int layer);
    // Names `layer` (an empty name clears it). Throws std::out_of_range outside 0..31 and
    // std::invalid_argument when another layer has the name.
    static void SetName(int layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr bool Contains(uint32_t mask, int layer)
    {
        return layer >= 0 && layer < kLayerCount && (mask & (1u << layer)) != 0;
    }
};

} // namespace Platform::Physics2D
