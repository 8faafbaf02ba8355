// The agency's people: the candidates on offer (renewed every six months or on demand), the hired
// fighters with the player's own character first, and the escort teams; with their saved form.
#pragma once

#include "HotfixCommon/Config/GameCharacterGenRule.h"
#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "HotfixGamePlay/Life/TimeSpanSave.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Platform/Core/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace HotfixGamePlay::Recruit {

// The saved form of the store, members in this order.
struct RecruitStoreJson
{
    Life::TimeSpan lastRefreshTime;
    std::vector<RecruitCharacterPtr> characters;
    std::vector<RecruitCharacterPtr> recruitedCharacters;
    std::vector<RecruitTeamJson> teams;
    // Never written: always null.
    std::optional<std::vector<RecruitCharacterPtr>> freedomCharacters;
    int32_t refreshCount = 0;
    // The care pass's frame counter when saved; not read back.
    int32_t autoRecoveryTick = 0;
    int32_t manualRefreshCount = 0;

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Recruit.RecruitStoreJson";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<RecruitStoreJson>& f);
};

class RecruitStore
{
public:
    // Months between automatic renewals of the offers.
    static constexpr int32_t refreshInterval = 6;

    // A new game's store: `count` offers per renewal, nothing held, last renewal (-1, -1) so the
    // first Refresh renews. Registers the unpaid-salary handler.
    explicit RecruitStore(int32_t count);
    // The store read back (the lists taken over, teams bound to the hired fighters, every fighter
    // fixed up: hired first, then offers); a team saved on a road stands at `bornPlace`.
    // Registers the unpaid-salary handler.
    RecruitStore(RecruitStoreJson json, const std::shared_ptr<cfg::GamePlace>& bornPlace);
    // The handler holds this store by address: it is neither copied nor moved, and it leaves the
    // messenger with the store.
    RecruitStore(const RecruitStore&) = delete;
    RecruitStore& operator=(const RecruitStore&) = delete;
    ~RecruitStore();

    std::vector<RecruitCharacterPtr>& Recruits() { return characters; }
    std::vector<RecruitCharacterPtr>& RecruitedCharacters() { return recruitedCharacters; }
    // The free characters; an empty list (not kept) when there is none.
    std::vector<RecruitCharacterPtr> FreedomCharacters() const
    {
        return freedomCharacters.value_or(std::vector<RecruitCharacterPtr>());
    }
    std::vector<RecruitTeamPtr>& Teams() { return teams; }

    // Renews the offers when more than 5 months have passed since the last renewal or when
    // forced: `refreshCount` new candidates from the generation rules that have a weight and whose
    // condition holds. An unforced renewal resets manualRefreshCount. With no qualifying rule the
    // offers are left empty (the renewal still counts). `at` is the game clock; the counters are
    // the agency's (see RecruitCharacter::Create).
    bool Refresh(const Life::LifeTime& at, bool forceRefresh, int32_t& characterCounter, int32_t& forgeCounter);
    // A renewal on demand, counted in manualRefreshCount.
    void RefreshManual(const Life::LifeTime& at, int32_t& characterCounter, int32_t& forgeCounter);
    // Days (of 30 days a month, 1440 game minutes a day) until the next automatic renewal.
    int32_t RefreshDays(const Life::LifeTime& now) const;

    // A weighted draw by Probability (the first rule whose running sum exceeds the draw, the first
    // rule when none does); null for an empty list.
    static std::shared_ptr<cfg::GameCharacterGenRule>
    getRandomCharacterGenRule(const std::vector<std::shared_ptr<cfg::GameCharacterGenRule>>& rules);

    // The care of the agency's people, once a running frame: every 60th call (the 1st, the 61st,
    // ...) heals the hired fighters a little, moves each fighter's loyalty by whether the fighter
    // works and is paid, queues the events of fighters whose loyalty runs low, may raise the events
    // of the places where idle teams stand, lets idle automatic teams rest or set out (UpdateTeam),
    // and keeps the first team's events interactive.
    void Update();
    // The care period in frames.
    static constexpr int32_t CarePeriod = 60;

    // A snapshot for the save: copies of the lists, taken on the main thread.
    RecruitStoreJson ToJson() const;

    // The end of a game: no offer, fighter or team; last renewal (0, -1). The unpaid-salary
    // handler is removed, since a finished game's store pays no one.
    void Clear();

    // GAME_SALARY_UNPAID: the unpaid fighter (the settlement's sourceId) loses 200 loyalty, not
    // below 0. Always null.
    Platform::Core::Object OnSalaryNotPay(const Platform::Core::Object& sender);

    Life::TimeSpan lastRefreshTime{-1, -1};
    int32_t refreshCount = 0;
    // The care pass's frame counter; 0 in a new and in a loaded store.
    int32_t updateTick = 0;
    // Renewals on demand since the last automatic one.
    int32_t manualRefreshCount = 0;

    // Whether an automatic team rests before it takes anything on: some member is below half
    // health, or has low loyalty while the agency holds the inn's 500 (`money`, the wallet's main
    // coin). A team in need that cannot pay waits where it is.
    static bool NeedsRest(const RecruitTeam& team, int32_t money);

private:
    void onCharacterLoyaltyLow(const RecruitCharacterPtr& recruit);
    void onCharacterUnHappy(const RecruitCharacterPtr& recruit);
    // Queues the events of the team's place that pass their draws; true when one was queued.
    bool CheckForecastedEvent(const RecruitTeamPtr& team);
    // An automatic idle team with a place rests at the inn when it needs to, or else takes one of
    // the city's commissions by itself.
    void UpdateTeam(const RecruitTeamPtr& team);
    // The inn for 500 when some member is below half health, or has low loyalty while the agency
    // can pay; true when the team is in need (paid or, without the money, waiting).
    bool autoRecoveryTeam(const RecruitTeamPtr& team);
    // One of the city's commissions, chosen at random, as an escort at speed 30; nothing when the
    // city offers none or no road leads to its destination.
    void autoStartDart(const RecruitTeamPtr& team);

    void registerHandler();
    void unregisterHandler();

    std::vector<RecruitCharacterPtr> characters;
    std::vector<RecruitCharacterPtr> recruitedCharacters;
    std::optional<std::vector<RecruitCharacterPtr>> freedomCharacters;
    std::vector<RecruitTeamPtr> teams;

    std::weak_ptr<Main::Runtime::MessengerComponent> m_Messenger;
    Main::Runtime::RegistFunction m_SalaryHandler;
};

} // namespace HotfixGamePlay::Recruit
