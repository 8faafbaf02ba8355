// One fighter of the agency: a candidate on offer, a hired fighter or the player's own character,
// with its character record (identity, skills, traits), its own life and its monthly salary.
#pragma once

#include "HotfixCommon/Config/GameCharacter.h"
#include "HotfixCommon/Config/GameCharacterGenRule.h"
#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "HotfixGamePlay/Items/IPropertyHolder.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace HotfixGamePlay::Recruit {

class RecruitTeam;

class RecruitCharacter : public Platform::Core::RefObject, public Items::IPropertyHolder
{
public:
    // Generated fighters are numbered from here on: 900000000 + the agency's character counter.
    static constexpr int32_t recruitCharacterIDBase = 900000000;

    std::shared_ptr<cfg::GameCharacter> Character;
    std::shared_ptr<Life::LifeData> LifeData;
    // Monthly salary, a count of the agency's main coin.
    int32_t Salary = 0;
    bool isPlayer = false;
    // The team the fighter belongs to (the team holds its members); not saved.
    std::weak_ptr<RecruitTeam> Team;
    // Set only while OnLoadFromJson runs (equipment effects are not put on again then).
    bool isLoadFromJson = false;

    // An empty fighter, for the save reader.
    RecruitCharacter();

    // A new candidate from a generation rule (also a generated enemy). `characterCounter` and
    // `forgeCounter` are the agency's counters: the first grows by one for the fighter's id, the
    // second with every starting item forged.
    static std::shared_ptr<RecruitCharacter> Create(const cfg::GameCharacterGenRule& rule, int32_t& characterCounter,
                                                    int32_t& forgeCounter);
    // The player's own character on the player's life: salary 0, marked as the player.
    static std::shared_ptr<RecruitCharacter> Create(const cfg::GameCharacterGenRule& rule,
                                                    std::shared_ptr<Life::LifeData> lifeData, int32_t& characterCounter,
                                                    int32_t& forgeCounter);

    // After reading: the life's fix-up, skills and traits from their saved ids, then the
    // equipment (with this fighter as wearer), the knapsack and the wallet. The traits' effects
    // are not applied again: they are part of the saved properties. A skill or trait id missing
    // from its table fails (cfg::MissingKeyError).
    void OnLoadFromJson();

    Life::LifeProperty* GetLifeProperty() const override;
    std::shared_ptr<RecruitTeam> GetTeam() const { return Team.lock(); }

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Recruit.RecruitCharacter";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<RecruitCharacter>& f);

private:
    using SpecialPropList = std::vector<std::shared_ptr<cfg::GameCharacterSpecialProp>>;

    // Steps shared by both new fighters once the life, salary and record exist.
    void initFromRule(const cfg::GameCharacterGenRule& rule, int32_t& forgeCounter);
    // A weighted draw of `count` traits without repetition; none for a count of 0 or less.
    static std::optional<SpecialPropList> genSpecialProps(int32_t count);
    void equipInitItems(const std::vector<int32_t>& itemIds, int32_t& forgeCounter);
    static void equipInitSpecialProp(const std::shared_ptr<RecruitCharacter>& role);
};

using RecruitCharacterPtr = std::shared_ptr<RecruitCharacter>;

} // namespace HotfixGamePlay::Recruit
