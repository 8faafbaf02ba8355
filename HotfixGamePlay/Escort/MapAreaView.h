// What the road graph asks of the world map: whether it is open and, while it is, whether a
// place lies in an area that is active on it. The world-map form answers by implementing
// IMapAreaView; the graph finds it through the form manager (form UIMapPanel).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace HotfixGamePlay::Escort {

class IMapAreaView
{
public:
    virtual ~IMapAreaView() = default;
    virtual bool IsPlaceInActiveArea(int32_t placeId) const = 0;
};

class MapAreaView
{
public:
    // The open world map, or null when it is not open (or opened by a form that gives no area
    // answers, in which case every road counts).
    static std::shared_ptr<IMapAreaView> OpenMap();
    // Replaces the form lookup (tests, headless tools); null restores it.
    static void SetLookup(std::function<std::shared_ptr<IMapAreaView>()> lookup);
};

} // namespace HotfixGamePlay::Escort
