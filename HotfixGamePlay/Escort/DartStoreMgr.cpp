// The process-wide commission stores by city.
#include "HotfixGamePlay/Escort/DartStoreMgr.h"

namespace HotfixGamePlay::Escort {

// Creates stores lazily and keeps them by place id; the reference into the map makes the new store
// land in its entry, so later calls share it.
std::shared_ptr<DartStore> DartStoreMgr::GetDartStore(int32_t placeID)
{
    auto& store = dataMap[placeID];
    if (!store) {
        store = std::make_shared<DartStore>(placeID, StoreRefreshCount);
    }
    return store;
}

void DartStoreMgr::RefreshRoads()
{
    for (auto& [id, store] : dataMap) {
        store->RefreshRoads();
    }
}

void DartStoreMgr::CLear()
{
    dataMap.clear();
}

} // namespace HotfixGamePlay::Escort
