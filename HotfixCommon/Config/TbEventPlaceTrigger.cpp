// The per-place trigger lookup with its process-long cache.
#include "HotfixCommon/Config/TbEventPlaceTrigger.h"

namespace cfg {

// Scans all records the first time a place is asked for, then answers later calls for that place
// from the cached list.
const std::vector<TbEventPlaceTrigger::RecordPtr>& TbEventPlaceTrigger::GetByPlace(int32_t placeId) const
{
    if (!_dataMapByPlace) {
        _dataMapByPlace.emplace();
    }
    auto it = _dataMapByPlace->find(placeId);
    if (it == _dataMapByPlace->end()) {
        std::vector<RecordPtr> triggers;
        for (const auto& trigger : m_DataList) {
            if (trigger->PlaceId == placeId) {
                triggers.push_back(trigger);
            }
        }
        // An empty result is cached too, so a place without triggers is not scanned again.
        it = _dataMapByPlace->emplace(placeId, std::move(triggers)).first;
    }
    return it->second;
}

} // namespace cfg
