// Renewing the offers, the store's saved form, its end-of-game clearing and the unpaid-salary
// handler.
#include "HotfixGamePlay/Recruit/RecruitStore.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Settlement/MoneySettlement.h"
#include "HotfixGamePlay/Utils/GameEventHelper.h"
#include "Platform/Core/Random.h"

#include <algorithm>

namespace HotfixGamePlay::Recruit {

void RecruitStoreJson::DescribeSave(HotfixFramework::Runtime::Json::SaveFields<RecruitStoreJson>& f)
{
    f.Field("lastRefreshTime", &RecruitStoreJson::lastRefreshTime)
        .Field("characters", &RecruitStoreJson::characters)
        .Field("recruitedCharacters", &RecruitStoreJson::recruitedCharacters)
        .Field("teams", &RecruitStoreJson::teams)
        .Field("freedomCharacters", &RecruitStoreJson::freedomCharacters)
        .Field("refreshCount", &RecruitStoreJson::refreshCount)
        .Field("autoRecoveryTick", &RecruitStoreJson::autoRecoveryTick)
        .Field("manualRefreshCount", &RecruitStoreJson::manualRefreshCount);
}

RecruitStore::RecruitStore(int32_t count) : refreshCount(count)
{
    registerHandler();
}

RecruitStore::RecruitStore(RecruitStoreJson json, const std::shared_ptr<cfg::GamePlace>& bornPlace)
    : lastRefreshTime(json.lastRefreshTime), refreshCount(json.refreshCount),
      manualRefreshCount(json.manualRefreshCount), characters(std::move(json.characters)),
      recruitedCharacters(std::move(json.recruitedCharacters)), freedomCharacters(std::move(json.freedomCharacters))
{
    // A null entry of a damaged save is no fighter.
    std::erase(characters, nullptr);
    std::erase(recruitedCharacters, nullptr);
    for (const auto& saved : json.teams) {
        teams.push_back(RecruitTeam::FromJson(saved, recruitedCharacters, bornPlace));
    }
    for (const auto& role : recruitedCharacters) {
        role->OnLoadFromJson();
    }
    for (const auto& role : characters) {
        role->OnLoadFromJson();
    }
    registerHandler();
}

RecruitStore::~RecruitStore()
{
    unregisterHandler();
}

void RecruitStore::registerHandler()
{
    const auto messenger = HotfixFramework::Runtime::GameEntry::Messenger();
    if (!messenger) {
        return;
    }
    m_SalaryHandler = Main::Runtime::RegistFunction::Bind(this, &RecruitStore::OnSalaryNotPay);
    messenger->RegisterEvent(EventName::GAME_SALARY_UNPAID, m_SalaryHandler);
    m_Messenger = messenger;
}

void RecruitStore::unregisterHandler()
{
    if (const auto messenger = m_Messenger.lock(); messenger && m_SalaryHandler) {
        messenger->UnRegisterEvent(EventName::GAME_SALARY_UNPAID, m_SalaryHandler);
    }
    m_Messenger.reset();
    m_SalaryHandler = Main::Runtime::RegistFunction();
}

std::shared_ptr<cfg::GameCharacterGenRule>
RecruitStore::getRandomCharacterGenRule(const std::vector<std::shared_ptr<cfg::GameCharacterGenRule>>& rules)
{
    return cfg::TbCharacterGenRule::DrawRule(rules, Platform::Core::Random::Default());
}

bool RecruitStore::Refresh(const Life::LifeTime& at, bool forceRefresh, int32_t& characterCounter,
                           int32_t& forgeCounter)
{
    const int32_t elapsed = at.Time - lastRefreshTime;
    if (elapsed <= 5 && !forceRefresh) {
        return false;
    }
    if (!forceRefresh) {
        manualRefreshCount = 0;
    }
    std::vector<std::shared_ptr<cfg::GameCharacterGenRule>> candidates;
    const auto tables = Items::ItemConfig::Tables();
    if (tables && tables->TbCharacterGenRule) {
        for (const auto& rule : tables->TbCharacterGenRule->DataList()) {
            if (rule->Probability > 0.0f && Utils::GameEventHelper::IsConditionValid(rule->Condision, nullptr)) {
                candidates.push_back(rule);
            }
        }
    }
    characters.clear();
    // Without a qualifying rule there is no one to offer until the next renewal.
    if (!candidates.empty()) {
        for (int32_t i = 0; i < refreshCount; ++i) {
            const auto rule = getRandomCharacterGenRule(candidates);
            characters.push_back(RecruitCharacter::Create(*rule, characterCounter, forgeCounter));
        }
    }
    lastRefreshTime = at.Time;
    return true;
}

void RecruitStore::RefreshManual(const Life::LifeTime& at, int32_t& characterCounter, int32_t& forgeCounter)
{
    ++manualRefreshCount;
    Refresh(at, true, characterCounter, forgeCounter);
}

int32_t RecruitStore::RefreshDays(const Life::LifeTime& now) const
{
    const int32_t elapsed = now.Time - lastRefreshTime;
    const int32_t days = std::max(0, refreshInterval - elapsed) * 30 - now.minutes / 1440;
    return std::max(0, days);
}

RecruitStoreJson RecruitStore::ToJson() const
{
    RecruitStoreJson json;
    json.lastRefreshTime = lastRefreshTime;
    json.characters = characters;
    json.recruitedCharacters = recruitedCharacters;
    for (const auto& team : teams) {
        if (team) {
            json.teams.push_back(team->ToJson());
        }
    }
    json.refreshCount = refreshCount;
    json.autoRecoveryTick = updateTick;
    json.manualRefreshCount = manualRefreshCount;
    return json;
}

void RecruitStore::Clear()
{
    characters.clear();
    teams.clear();
    recruitedCharacters.clear();
    if (freedomCharacters) {
        freedomCharacters->clear();
    }
    lastRefreshTime = Life::TimeSpan{0, -1};
    unregisterHandler();
}

Platform::Core::Object RecruitStore::OnSalaryNotPay(const Platform::Core::Object& sender)
{
    const auto settlement = sender.As<Settlement::MoneySettlement>();
    if (!settlement) {
        return {};
    }
    const auto it = std::find_if(recruitedCharacters.begin(), recruitedCharacters.end(), [&](const auto& role) {
        return role->Character && role->Character->Id == settlement->sourceId;
    });
    if (it == recruitedCharacters.end()) {
        return {};
    }
    Life::LifeProperty* properties = (*it)->GetLifeProperty();
    const auto loyalty = properties ? properties->GetProperty(Life::SubPropertyType::Loyalty) : nullptr;
    if (loyalty) {
        loyalty->SetValue(std::max(0, loyalty->value() - 200));
    }
    return {};
}

} // namespace HotfixGamePlay::Recruit
