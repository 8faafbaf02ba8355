// The menus' ad service over the publisher's ad pool.
#include "HotfixGamePlay/Commands/RewardVideoAds.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"

namespace HotfixGamePlay::Commands {

using HotfixFramework::Runtime::GameEntry;

// Forwards the menus' ad calls to the pool, fetching it from GameEntry on each call instead of
// keeping it, so the object holds no state.
std::shared_ptr<IRewardVideoAds::Listener> LumoRewardVideoAds::NewListener()
{
    return std::make_shared<Listener>(GameEntry::LumoAd());
}

Platform::Tasks::Task<bool> LumoRewardVideoAds::PlayRewardVideoAd(std::shared_ptr<Listener> listener)
{
    if (const auto service = GameEntry::LumoAd()) {
        return service->PlayRewardVideoAd(std::move(listener));
    }
    // Without a pool the task is already finished, so an awaiting caller goes on at once.
    return Platform::Tasks::Task<bool>::FromResult(false);
}

void LumoRewardVideoAds::RemoveAd(const std::string& rewardName)
{
    if (const auto service = GameEntry::LumoAd()) {
        service->RemoveAd(rewardName);
    }
}

} // namespace HotfixGamePlay::Commands
