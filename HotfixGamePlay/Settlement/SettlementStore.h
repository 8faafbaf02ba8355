// The agency's standing payments and incomes, paid from its wallet at each month's end in the
// order they were added, with arrears, the unpaid-salary notice and the month-end text.
#pragma once

#include "HotfixGamePlay/Items/MoneyInventory.h"
#include "HotfixGamePlay/Settlement/MoneySettlement.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace HotfixGamePlay::Settlement {

class SettlementStore
{
public:
    explicit SettlementStore(std::shared_ptr<Items::MoneyInventory> moneyInventory);

    // In order of addition (the order of payment); an empty list (not kept) before the first.
    std::vector<MoneySettlementPtr> Settlements() const
    {
        return settlements.value_or(std::vector<MoneySettlementPtr>());
    }

    // False (nothing changes) when a settlement with the same (sourceType, sourceId) is held.
    bool Add(const MoneySettlementPtr& settlement);
    // Replaces a settlement of the same key; the new one is paid last.
    void ForceAdd(const MoneySettlementPtr& settlement);
    // By key: any record with the right source serves. False when none has that key.
    bool Remove(const MoneySettlement& settlement);

    // Pays every settlement in order (an unpaid salary sends GAME_SALARY_UNPAID with the
    // settlement), then pays arrears, one per settlement per walk, until a walk pays nothing.
    void DoMonthlySettlement();
    // Closes the month: debts fully paid count down and end at 0; every curPaidTimes becomes 0.
    void RemoveCountedSettlement();
    // The month-end dialogue text.
    std::string GetMonthlyDesc() const;

    // Sums of -count x curPaidTimes (paid) and -count x unpaidTimes (owed), per source or over
    // all settlements, in 64 bits.
    int64_t GetMonthlyPaid(SettlementSourceType sourceType) const;
    int64_t GetMonthlyUnPaid(SettlementSourceType sourceType) const;
    int64_t GetMonthlyPaid() const;
    int64_t GetMonthlyUnPaid() const;
    // The sum of count over all settlements.
    int64_t GetMonthlySettlement() const;
    bool HasRent() const;

    // Add of each saved settlement in order: a later one with a key already held is dropped.
    void OnLoadFromJson(const std::optional<std::vector<MoneySettlementPtr>>& saved);

    const std::shared_ptr<Items::MoneyInventory>& MoneyInventory() const { return moneyInventory; }

private:
    using Key = std::pair<int32_t, int32_t>;
    static Key keyOf(const MoneySettlement& settlement) { return {settlement.sourceType, settlement.sourceId}; }
    // Takes (or, for an income, stores) one month of the settlement; false when the wallet holds
    // less than an expense, and nothing is taken then.
    bool pay(const MoneySettlement& settlement);
    template <typename Times> int64_t sum(std::optional<SettlementSourceType> sourceType, Times times) const;

    std::optional<std::vector<MoneySettlementPtr>> settlements;
    std::map<Key, MoneySettlementPtr> settlementMap;
    std::shared_ptr<Items::MoneyInventory> moneyInventory;
};

} // namespace HotfixGamePlay::Settlement
