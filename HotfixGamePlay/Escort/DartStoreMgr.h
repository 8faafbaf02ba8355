// The cities' commission stores for the running game, one per city place id, made on first
// request. The game's end empties it so the next game starts with no stores and no offers.
#pragma once

#include "HotfixGamePlay/Escort/DartStore.h"
#include "Main.Runtime/Singleton/Singleton.h"

#include <cstdint>
#include <map>
#include <memory>

namespace HotfixGamePlay::Escort {

class DartStoreMgr : public Main::Runtime::Singleton<DartStoreMgr>
{
    friend class Main::Runtime::Singleton<DartStoreMgr>;

public:
    // Every city store wants this many offers.
    static constexpr int32_t StoreRefreshCount = 6;

    // The city's store, created (with its road graph, no offers) and kept on first request.
    std::shared_ptr<DartStore> GetDartStore(int32_t placeID);
    // Rebuilds every store's road graph; the world map calls it when its open areas change.
    void RefreshRoads();
    // Forgets every store (the name is spelled so).
    void CLear();

    const std::map<int32_t, std::shared_ptr<DartStore>>& DataMap() const { return dataMap; }

private:
    DartStoreMgr() = default;
    std::map<int32_t, std::shared_ptr<DartStore>> dataMap;
};

} // namespace HotfixGamePlay::Escort
