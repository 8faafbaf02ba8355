// The ad service as a test scripts it, for the menus and forms that play rewarded videos.
#pragma once

#include "HotfixGamePlay/Commands/RewardVideoAds.h"
#include "Platform/Tasks/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace AdTests {

using Platform::Tasks::Task;

// The ad service as a test scripts it: a play shows the ad or finds none ready, and the test then
// raises the shown ad's events through the listener the menu gave.
class ScriptedAds : public HotfixGamePlay::Commands::IRewardVideoAds
{
public:
    class FakeAd : public Ad
    {
    public:
        Platform::Sdk::LumoAdRequest request;
        const Platform::Sdk::LumoAdRequest& Request() const override { return request; }
        void SetLoadListener(std::shared_ptr<Platform::Sdk::LumoRewardAdLoadListener>) override {}
        void Load() override {}
        bool IsReady() const override { return true; }
        void SetInteractionListener(std::shared_ptr<Platform::Sdk::LumoRewardVideoInteractionListener>) override {}
        void Show() override {}
        void Dispose() override {}
    };

    ScriptedAds() { ShownAd.request.RewardName = "视频奖励"; }

    bool Ready = true;
    int Plays = 0;
    std::vector<std::string> Removed;
    std::shared_ptr<Listener> Shown;
    FakeAd ShownAd;

    std::shared_ptr<Listener> NewListener() override { return std::make_shared<Listener>(nullptr); }
    Task<bool> PlayRewardVideoAd(std::shared_ptr<Listener> listener) override
    {
        ++Plays;
        if (Ready) {
            Shown = std::move(listener);
        }
        return Task<bool>::FromResult(Ready);
    }
    void RemoveAd(const std::string& rewardName) override { Removed.push_back(rewardName); }

    // The shown video pays out; `verified` is the SDK's watched-through flag.
    void Reward(bool verified = true) const
    {
        ASSERT_TRUE(Shown) << "no video is shown";
        Shown->OnRewardVerify(const_cast<FakeAd&>(ShownAd), verified, 1, ShownAd.request.RewardName, 0, "");
    }
    void Close() const
    {
        ASSERT_TRUE(Shown) << "no video is shown";
        Shown->OnAdClose(const_cast<FakeAd&>(ShownAd));
    }
    void Fail() const
    {
        ASSERT_TRUE(Shown) << "no video is shown";
        Shown->OnVideoError(const_cast<FakeAd&>(ShownAd));
    }
};

} // namespace AdTests
