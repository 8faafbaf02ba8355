// The per-month trigger lookup with its process-long cache.
#include "HotfixCommon/Config/TbEventTimeTrigger.h"

namespace cfg {

// Filters the records by month on the first request and keeps the list, so repeated requests skip
// the scan.
const std::vector<TbEventTimeTrigger::RecordPtr>& TbEventTimeTrigger::GetByTime(int32_t month) const
{
    if (!_dataMapByMonth) {
        _dataMapByMonth.emplace();
    }
    auto it = _dataMapByMonth->find(month);
    if (it == _dataMapByMonth->end()) {
        std::vector<RecordPtr> triggers;
        for (const auto& trigger : m_DataList) {
            if (trigger->Month == month) {
                triggers.push_back(trigger);
            }
        }
        // Stored even when empty; the returned reference points into the cache and is not a copy.
        it = _dataMapByMonth->emplace(month, std::move(triggers)).first;
    }
    return it->second;
}

} // namespace cfg
