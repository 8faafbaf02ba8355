// The game state fields.
#include "HotfixGamePlay/Expression/GameStateFields.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "Platform/Framework/UI/UIComponent.h"

namespace HotfixGamePlay::Expression {

using Life::GameState;
using Platform::Core::Object;

namespace {

Object count(std::optional<int32_t> value)
{
    return Object(value.value_or(0));
}

} // namespace

Object ChallengeResolver::Resolve()
{
    int32_t won = 0;
    if (auto state = GameState::Current()) {
        if (const auto* cities = state->GetMapCityStates()) {
            for (const auto& [id, city] : *cities) {
                if (city.challengeLevel > 0) {
                    ++won;
                }
            }
        }
    }
    return Object(won);
}

Object ExploreCount::Resolve()
{
    auto state = GameState::Current();
    return count(state ? state->GetCompletedExploreCount() : std::nullopt);
}

Object SelectedCharacter::Resolve()
{
    auto state = GameState::Current();
    auto character = state ? state->GetSelectedCharacter() : nullptr;
    return Object(character ? character->Id : int32_t{0});
}

Object RecruitedNPC::Resolve()
{
    auto state = GameState::Current();
    return count(state ? state->GetRecruitedCharacterCount() : std::nullopt);
}

Object RecruitedTeam::Resolve()
{
    auto state = GameState::Current();
    return count(state ? state->GetTeamCount() : std::nullopt);
}

Object EventResolver::Resolve()
{
    return {};
}

Object MoneyResolver::Resolve()
{
    auto life = GameState::PlayerLife();
    if (!life || !life->moneyInventory->DefaultMoneyItem()) {
        return Object(int32_t{0});
    }
    return Object(life->moneyInventory->CountItem(life->moneyInventory->DefaultMoneyItem()));
}

Life::LifeNodePtr PlaceResolver::CurrentLife()
{
    auto life = GameState::PlayerLife();
    return life ? life->current : nullptr;
}

std::shared_ptr<cfg::GamePlace> PlaceResolver::CurrentPlace()
{
    auto node = CurrentLife();
    return node ? node->Place : nullptr;
}

Object CurrentPlace::Resolve()
{
    auto place = PlaceResolver::CurrentPlace();
    return Object(place ? place->Id : int32_t{0});
}

Object LastPlace::Resolve()
{
    auto node = CurrentLife();
    if (!node) {
        return Object(int32_t{0});
    }
    const auto& here = node->Place;
    for (auto earlier = node->Prev; earlier; earlier = earlier->Prev) {
        // Every node of the player's life carries a place; one without counts as another place
        // only when the current one has a place.
        const int32_t id = earlier->Place ? earlier->Place->Id : 0;
        const int32_t current = here ? here->Id : 0;
        if (id != current) {
            return Object(id);
        }
    }
    return Object(int32_t{0});
}

Object SelectedPlace::Resolve()
{
    auto state = GameState::Current();
    auto place = state ? state->GetSelectedPlace() : nullptr;
    return Object(place ? place->Id : int32_t{0});
}

Object ParentPlace::Resolve()
{
    auto place = CurrentPlace();
    return Object(place ? place->Parent : int32_t{0});
}

Object CurrentPlaceType::Resolve()
{
    auto place = CurrentPlace();
    return place ? Object(place->PlaceType) : Object();
}

Object CurrentBattleDepth::Resolve()
{
    return Object(int32_t{0});
}

Object TeamCountResolver::Resolve()
{
    auto state = GameState::Current();
    return count(state ? state->GetTeamCount() : std::nullopt);
}

Object TimeYear::Resolve()
{
    auto clock = GameState::Clock();
    return clock ? Object(clock->Time().Year) : Object();
}

Object TimeMonth::Resolve()
{
    auto clock = GameState::Clock();
    return clock ? Object(clock->Time().Month) : Object();
}

Object HasRecruitPanel::Resolve()
{
    auto ui = HotfixFramework::Runtime::GameEntry::UI();
    if (!ui) {
        return Object(int32_t{0});
    }
    using HotfixFramework::Runtime::UIExtension;
    int32_t open = 0;
    for (auto id : {HotfixCommon::EUIFormId::UIRecruitPanel, HotfixCommon::EUIFormId::UIRecruitedTeam}) {
        if (UIExtension::HasUIForm(*ui, id)) {
            ++open;
        }
    }
    return Object(open);
}

} // namespace HotfixGamePlay::Expression
