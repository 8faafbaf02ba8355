// The agency's own menus, titled "操作" in the dialogue form, each finishing with null as soon as
// the form is asked for. "OpenAccountingMenu": a rewarded video for fresh escort commissions in
// every city where a team stands, and once per game for the support gift pack. "OpenSettingMenu":
// save, redeem a gift code, switch the music, and back to the start menu (saved first).
#pragma once

#include "HotfixGamePlay/Commands/RewardVideoAds.h"
#include "HotfixGamePlay/Expression/CommandResolver.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::Escort {
class DartBaseConfig;
}

namespace HotfixGamePlay::Commands {

class OpenAccountingMenu : public Expression::CommandResolver
{
public:
    // What the support gift pack gives: pairs of item id and count.
    static constexpr const char* GiftExpression = "ReceiveItem@[10000, 2000, 100101, 10, 3001003, 6]";

    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;

    // The failure toast of a video that did not play or broke off.
    static void onAddError(IRewardVideoAds::Ad* ad);

    // The ad service the menu's videos go through: the publisher's pool unless one was set.
    std::shared_ptr<IRewardVideoAds> AdService();
    void SetAdService(std::shared_ptr<IRewardVideoAds> service) { m_AdService = std::move(service); }

    // A reward runs with the ad that paid out; it removes the ad itself.
    using Reward = std::function<void(IRewardVideoAds& service, const std::string& rewardName)>;
    // Plays a video and runs the reward when the service reports it watched through; a video that
    // does not play, or fails after it was shown, gives the failure toast; one closed without
    // paying out is dropped from the pool. `ended` runs once, when the showing is over: it did not
    // play, or it reported its reward, its close or its failure, whichever came first.
    static Platform::Tasks::Task<void> PlayForReward(std::shared_ptr<IRewardVideoAds> service, Reward reward,
                                                     std::function<void()> ended = {});

private:
    // Not state of a call: the service every call uses.
    std::shared_ptr<IRewardVideoAds> m_AdService;
    // The games (by their agency's levels and counters) whose gift video is under way.
    struct GiftVideos
    {
        std::vector<std::weak_ptr<Escort::DartBaseConfig>> underWay;
        // False when the game's gift video is under way already.
        bool Begin(const std::shared_ptr<Escort::DartBaseConfig>& game);
        void End(const std::weak_ptr<Escort::DartBaseConfig>& game);
    };
    std::shared_ptr<GiftVideos> m_GiftVideos = std::make_shared<GiftVideos>();
};

class OpenSettingMenu : public Expression::CommandResolver
{
public:
    // The background music's sound group.
    static constexpr const char* MusicGroup = "Music";
    static constexpr int32_t GiftCodeMaxLength = 32;

    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;

    // Flips the music's mute, stored as "Setting.MusicMuted".
    static void SwitchBGM();
    // Redeems the typed code, unawaited.
    static void onConfirmGiftCode(const std::string& code);
    // "保存成功" once the game was written; "保存失败" when nothing was saved.
    static Platform::Tasks::Task<void> SaveGame();
    // Saves, then ends the game; a save that fails keeps the game running.
    static Platform::Tasks::Task<void> BackToStartMenu();
};

} // namespace HotfixGamePlay::Commands
