// Fighters, teams and settlements travel in event environments ("exploreTeam", the unpaid
// settlement), which store game objects of registered types only.
#include "HotfixGamePlay/Recruit/RecruitSaveTypes.h"

#include "HotfixFramework.Runtime/Config/ConfigSaveRecords.h"
#include "HotfixGamePlay/Life/ObjectSaveJson.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "HotfixGamePlay/Settlement/MoneySettlement.h"

namespace HotfixGamePlay::Recruit {

void RegisterRecruitSaveTypes()
{
    static const bool registered = [] {
        Life::ObjectSaveJson::RegisterRefType<RecruitCharacter>();
        Life::ObjectSaveJson::RegisterRefType<RecruitTeam>();
        Life::ObjectSaveJson::RegisterRefType<Settlement::MoneySettlement>();
        return true;
    }();
    (void)registered;
}

} // namespace HotfixGamePlay::Recruit
