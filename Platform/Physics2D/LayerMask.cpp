// LayerMask: the layer names.
#include "Platform/Physics2D/LayerMask.h"

#include <array>
#include <stdexcept>

namespace Platform::Physics2D {

namespace {

// Maps layer numbers to names and back through one table shared by the whole process, built on
// first use so that it is ready even during static initialization. Lookups by name scan it and
// give -1 for no match; access by number is range-checked and throws.
std::array<std::string, LayerMask::kLayerCount>& names()
{
    static std::array<std::string, LayerMask::kLayerCount> table = [] {
        std::array<std::string, LayerMask::kLayerCount> t;
        t[0] = "Default";
        t[2] = "Ignore Raycast";
        t[5] = "UI";
        return t;
    }();
    return table;
}

void checkLayer(int layer)
{
    if (layer < 0 || layer >= LayerMask::kLayerCount) {
        throw std::out_of_range("LayerMask: layer " + std::to_string(layer) + " is outside 0..31");
    }
}

} // namespace

int LayerMask::NameToLayer(std::string_view name)
{
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kLayerCount; ++i) {
        if (names()[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer)
{
    checkLayer(layer);
    return names()[static_cast<size_t>(layer)];
}

void LayerMask::SetName(int layer, std::string name)
{
    checkLayer(layer);
    const int existing = NameToLayer(name);
    // Renaming a layer to its own name passes, and so does clearing a name, since an empty one is
    // never found.
    if (existing >= 0 && existing != layer) {
        throw std::invalid_argument("LayerMask: the name \"" + name + "\" is layer " + std::to_string(existing) +
                                    " already");
    }
    names()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> layerNames)
{
    uint32_t mask = 0;
    for (auto name : layerNames) {
        const int layer = NameToLayer(name);
        // Unknown names add no bit. "Default" and "UI" give 1 | 32 = 33 under the initial names.
        if (layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return mask;
}

} // namespace Platform::Physics2D
