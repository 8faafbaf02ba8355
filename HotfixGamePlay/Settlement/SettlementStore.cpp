// Paying the month, arrears, closing the month and the month-end text.
#include "HotfixGamePlay/Settlement/SettlementStore.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace HotfixGamePlay::Settlement {

// Keeps the agency's monthly payments in two views that Add and Remove change together: a list
// that fixes the order of payment and a map that finds a settlement by its key.
// DoMonthlySettlement moves money through pay and records the result in curPaidTimes and
// unpaidTimes, which the sums and the month-end text read. RemoveCountedSettlement then clears the
// paid counts, so the text has to be fetched between the two calls.
SettlementStore::SettlementStore(std::shared_ptr<Items::MoneyInventory> moneyInventory)
    : moneyInventory(std::move(moneyInventory))
{
}

bool SettlementStore::Add(const MoneySettlementPtr& settlement)
{
    // Null is refused here, which is why the walks below dereference entries without a check.
    if (!settlement || settlementMap.contains(keyOf(*settlement))) {
        return false;
    }
    if (!settlements) {
        settlements.emplace();
    }
    settlements->push_back(settlement);
    // The key is taken once, so sourceType and sourceId must not change while the settlement is
    // held, or Remove would miss it.
    settlementMap.emplace(keyOf(*settlement), settlement);
    return true;
}

void SettlementStore::ForceAdd(const MoneySettlementPtr& settlement)
{
    if (!settlement) {
        return;
    }
    // Add refuses a held key, so the old record goes first, and its arrears and counters go with
    // it.
    Remove(*settlement);
    Add(settlement);
}

bool SettlementStore::Remove(const MoneySettlement& settlement)
{
    const auto it = settlementMap.find(keyOf(settlement));
    if (it == settlementMap.end()) {
        return false;
    }
    // This copy keeps the record alive after the map lets go of it. The list is then searched for
    // this pointer, because the argument may be another object with the same key.
    const MoneySettlementPtr stored = it->second;
    settlementMap.erase(it);
    if (settlements) {
        std::erase(*settlements, stored);
    }
    return true;
}

bool SettlementStore::pay(const MoneySettlement& settlement)
{
    // Nothing to move counts as paid, even without a wallet.
    if (settlement.count == 0) {
        return true;
    }
    if (!moneyInventory || !moneyInventory->DefaultMoneyItem()) {
        return false;
    }
    // -count in 64 bits: the one expense whose amount has no 32-bit form cannot be paid.
    const int64_t amount = -static_cast<int64_t>(settlement.count);
    // A count of -300 gives 300 to take and a count of 500 gives -500, which is stored. Only
    // -2147483648 exceeds the limit.
    if (amount > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    // The wallet's discard takes nothing when it holds less; a negative amount stores the income.
    return moneyInventory->DiscardItem(moneyInventory->DefaultMoneyItem(), static_cast<int32_t>(amount));
}

void SettlementStore::DoMonthlySettlement()
{
    if (!settlements) {
        return;
    }
    // Copies: the unpaid-salary handlers run inside this walk and may change the list.
    const std::vector<MoneySettlementPtr> month = *settlements;
    for (const auto& settlement : month) {
        // Order matters: with 100 in the wallet, a salary of -300 listed before an income of 500
        // fails and sends its notice, then the income brings the wallet to 600. The arrears walk
        // below pays the salary and leaves 300.
        if (pay(*settlement)) {
            ++settlement->curPaidTimes;
            continue;
        }
        // Raised before the notice goes out, so a handler already sees this month among those
        // owed.
        ++settlement->unpaidTimes;
        if (settlement->sourceType == static_cast<int32_t>(SettlementSourceType::Recruit)) {
            if (const auto messenger = HotfixFramework::Runtime::GameEntry::Messenger()) {
                messenger->SendEvent(EventName::GAME_SALARY_UNPAID, Platform::Core::Object(settlement));
            }
        }
    }
    // Arrears, one month per settlement per walk, while a walk still pays something.
    bool paidSome = true;
    // With two months owed at 100 each and 250 in the wallet, the first two walks pay one month
    // each and the third finds nothing owed. Each further walk needs a payment that lowered
    // unpaidTimes, so the loop ends.
    while (paidSome) {
        paidSome = false;
        bool owed = false;
        for (const auto& settlement : *settlements) {
            if (settlement->unpaidTimes < 1) {
                continue;
            }
            owed = true;
            if (pay(*settlement)) {
                ++settlement->curPaidTimes;
                --settlement->unpaidTimes;
                paidSome = true;
            }
        }
        if (!owed) {
            break;
        }
    }
}

void SettlementStore::RemoveCountedSettlement()
{
    if (!settlements) {
        return;
    }
    std::vector<MoneySettlementPtr> finished;
    for (const auto& settlement : *settlements) {
        // A month with arrears left does not count: a duration of 3 stays 3 until nothing is owed.
        // A duration of 0 never enters, so it recurs.
        if (settlement->duration >= 1 && settlement->unpaidTimes <= 0) {
            --settlement->duration;
            if (settlement->duration == 0) {
                // Collected first, because Remove erases from the list being walked.
                finished.push_back(settlement);
            }
        }
        // Only the paid count restarts; unpaidTimes carries over into the next month.
        settlement->curPaidTimes = 0;
    }
    for (const auto& settlement : finished) {
        Remove(*settlement);
    }
}

// Without a source type every settlement is counted; with one, only those of that type.
template <typename Times>
int64_t SettlementStore::sum(std::optional<SettlementSourceType> sourceType, Times times) const
{
    int64_t total = 0;
    if (!settlements) {
        return total;
    }
    for (const auto& settlement : *settlements) {
        if (!sourceType || settlement->sourceType == static_cast<int32_t>(*sourceType)) {
            total += times(*settlement);
        }
    }
    return total;
}

int64_t SettlementStore::GetMonthlyPaid(SettlementSourceType sourceType) const
{
    // The sign is turned so that expenses read as positive: -300 paid twice gives 600. Widening
    // comes before the negation, so the lowest count does not overflow.
    return sum(sourceType, [](const MoneySettlement& s) { return -static_cast<int64_t>(s.count) * s.curPaidTimes; });
}

int64_t SettlementStore::GetMonthlyUnPaid(SettlementSourceType sourceType) const
{
    return sum(sourceType, [](const MoneySettlement& s) { return -static_cast<int64_t>(s.count) * s.unpaidTimes; });
}

int64_t SettlementStore::GetMonthlyPaid() const
{
    // Incomes enter with a minus: 600 of salaries and one income of 500 give 100.
    return sum(std::nullopt, [](const MoneySettlement& s) { return -static_cast<int64_t>(s.count) * s.curPaidTimes; });
}

int64_t SettlementStore::GetMonthlyUnPaid() const
{
    return sum(std::nullopt, [](const MoneySettlement& s) { return -static_cast<int64_t>(s.count) * s.unpaidTimes; });
}

int64_t SettlementStore::GetMonthlySettlement() const
{
    // The sign is the wallet's here, unlike the paid and owed sums: -300 and 500 give 200,
    // whatever has been paid.
    return sum(std::nullopt, [](const MoneySettlement& s) { return static_cast<int64_t>(s.count); });
}

bool SettlementStore::HasRent() const
{
    return settlements && std::any_of(settlements->begin(), settlements->end(), [](const MoneySettlementPtr& s) {
               return s->sourceType == static_cast<int32_t>(SettlementSourceType::Rent);
           });
}

std::string SettlementStore::GetMonthlyDesc() const
{
    // The salary figure includes arrears paid this month and is shown even at 0, while the other
    // three parts appear only above 0. Industry income is not mentioned.
    const int64_t a = GetMonthlyPaid(SettlementSourceType::Recruit);
    const int64_t b = GetMonthlyUnPaid(SettlementSourceType::Recruit);
    const int64_t c = GetMonthlyPaid(SettlementSourceType::Rent);
    const int64_t d = GetMonthlyUnPaid(SettlementSourceType::Rent);
    const std::string owed = b > 0 ? fmt::format("还欠银两<b>{0}</b>", b) : std::string();
    const std::string debtPaid = c > 0 ? fmt::format("支付欠款<b>{0}</b>", c) : std::string();
    const std::string debtLeft = d > 0 ? fmt::format("还剩欠款{0}未还", d) : std::string();
    return fmt::format("月底到了~\n支付镖师银两<b>{0}</b>{1}\n{2}{3}", a, owed, debtPaid, debtLeft);
}

void SettlementStore::OnLoadFromJson(const std::optional<std::vector<MoneySettlementPtr>>& saved)
{
    if (!saved) {
        return;
    }
    for (const auto& settlement : *saved) {
        // Going through Add rebuilds the key map along with the list.
        Add(settlement);
    }
}

} // namespace HotfixGamePlay::Settlement
