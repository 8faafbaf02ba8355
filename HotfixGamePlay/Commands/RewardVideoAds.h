// The rewarded-video service as the agency's menus use it: a listener for one showing, the play
// request and the removal of a shown ad by its reward name. The game's own is the publisher's ad
// pool (GameEntry::LumoAd); tests give the menus a scripted one.
#pragma once

#include "HotfixFramework.Runtime/Sdk/LumoAdService.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>

namespace HotfixGamePlay::Commands {

class IRewardVideoAds
{
public:
    using Ad = Platform::Sdk::LumoRewardVideoAd;
    using Listener = HotfixFramework::Runtime::LumoAdService::RewardVideoInteractionListener;

    virtual ~IRewardVideoAds() = default;

    // A listener for one showing; the caller adds its handlers.
    virtual std::shared_ptr<Listener> NewListener() = 0;
    // True when a ready ad was shown with the listener; false when none became ready in time.
    virtual Platform::Tasks::Task<bool> PlayRewardVideoAd(std::shared_ptr<Listener> listener) = 0;
    // Drops every pooled ad whose request carries the reward name.
    virtual void RemoveAd(const std::string& rewardName) = 0;
};

// The publisher's ad pool of the running framework; without one no ad ever plays.
class LumoRewardVideoAds : public IRewardVideoAds
{
public:
    std::shared_ptr<Listener> NewListener() override;
    Platform::Tasks::Task<bool> PlayRewardVideoAd(std::shared_ptr<Listener> listener) override;
    void RemoveAd(const std::string& rewardName) override;
};

} // namespace HotfixGamePlay::Commands
