// One standing monthly payment or income of the agency: a fighter's salary, an industry's income
// or a debt running for a number of months, keyed by its source.
#pragma once

#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <memory>

namespace HotfixGamePlay::Settlement {

// Stored as its number.
enum class SettlementSourceType : int32_t
{
    // A hired fighter's salary; the source id is the fighter's character id.
    Recruit = 1,
    // An industry's income; the source id is its place purchase rule's id.
    Industry = 2,
    // A debt.
    Rent = 3,
};

class MoneySettlement : public Platform::Core::RefObject
{
public:
    MoneySettlement() = default;
    MoneySettlement(int32_t count, SettlementSourceType sourceType, int32_t sourceId, int32_t duration = 0)
        : count(count), sourceType(static_cast<int32_t>(sourceType)), sourceId(sourceId), duration(duration)
    {
    }

    // Moved each month, in the wallet's main coin: negative for an expense, positive for an income.
    int32_t count = 0;
    // A SettlementSourceType.
    int32_t sourceType = 0;
    int32_t sourceId = 0;
    // 0 recurs until removed; n > 0 ends after n more fully paid month-ends.
    int32_t duration = 0;
    // Payments in the current month-end, arrears included; reset when the month closes.
    int32_t curPaidTimes = 0;
    // Months owed.
    int32_t unpaidTimes = 0;

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Settlement.MoneySettlement";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<MoneySettlement>& f)
    {
        f.Field("count", &MoneySettlement::count)
            .Field("sourceType", &MoneySettlement::sourceType)
            .Field("sourceId", &MoneySettlement::sourceId)
            .Field("duration", &MoneySettlement::duration)
            .Field("curPaidTimes", &MoneySettlement::curPaidTimes)
            .Field("unpaidTimes", &MoneySettlement::unpaidTimes);
    }
};

using MoneySettlementPtr = std::shared_ptr<MoneySettlement>;

} // namespace HotfixGamePlay::Settlement
