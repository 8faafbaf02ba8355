// LumoAdService: a small pool of the publisher's rewarded video ads, loaded in the background (one
// load at a time, on every 60th frame, up to 4 ready) and shown on request with the caller's
// listener. The recruit market, the exploration list and the escort-office menu pay for a refresh
// or a gift with a watched video. It sits in the game side's "Customs" template; its settings (the
// SDK to use, the media and placement ids, the media key and the local stand-in's answers) have
// defaults here that the template may override. The media key is a secret: it is passed to the SDK
// and never logged or shown.
#pragma once

#include "Platform/Engine/CallbackList.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Sdk/LocalLumoAdSdk.h"
#include "Platform/Sdk/LumoAdSdk.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace HotfixFramework::Runtime {

class LumoAdService : public Platform::Framework::FrameworkComponent
{
public:
    using LumoRewardVideoAd = Platform::Sdk::LumoRewardVideoAd;

    static constexpr const char* kMediaName = "Quorvale_激励广告";
    static constexpr const char* kMediaVersion = "1";
    static constexpr const char* kChannel = "lumolumo";
    static constexpr const char* kAnyUser = "anyuser";
    // Upkeep: a load may start on every kUpkeepFrames-th frame while at most kMaxReadyForLoad ads are
    // ready and none is loading.
    static constexpr int kUpkeepFrames = 60;
    static constexpr int kMaxReadyForLoad = 3;
    // Play: up to kPlayAttempts waits of kPlayWaitMs (unscaled milliseconds) for a ready ad.
    static constexpr int kPlayAttempts = 15;
    static constexpr int kPlayWaitMs = 100;

    struct Settings
    {
        std::string Sdk = "local";
        std::string MediaId;
        std::string MediaKey; // secret
        std::string SpaceId;
        Platform::Sdk::LocalAdAnswers Local;
    };

    // A listener for one showing. The service raises AdRewardEvent only for a video the SDK reports
    // watched; a video that fails also leaves the pool, since it cannot be shown again.
    class RewardVideoInteractionListener : public Platform::Sdk::LumoRewardVideoInteractionListener
    {
    public:
        explicit RewardVideoInteractionListener(const std::shared_ptr<LumoAdService>& service);

        std::weak_ptr<LumoAdService> context;
        Platform::Engine::CallbackList<LumoRewardVideoAd&> AdShowEvent;
        Platform::Engine::CallbackList<LumoRewardVideoAd&> AdCloseEvent;
        Platform::Engine::CallbackList<LumoRewardVideoAd&> AdErrorEvent;
        // The ad, the reward-verified flag and the reward name.
        Platform::Engine::CallbackList<LumoRewardVideoAd&, bool, std::string> AdRewardEvent;
        Platform::Engine::CallbackList<LumoRewardVideoAd&> AdSkippedEvent;

        void OnAdShow(LumoRewardVideoAd& ad) override;
        void OnAdClose(LumoRewardVideoAd& ad) override;
        void OnVideoComplete(LumoRewardVideoAd& ad) override;
        void OnVideoError(LumoRewardVideoAd& ad) override;
        void OnRewardVerify(LumoRewardVideoAd& ad, bool rewardVerify, int rewardAmount, const std::string& rewardName,
                            int code, const std::string& message) override;
        void OnSkippedVideo(LumoRewardVideoAd& ad) override;
        void OnAdClick(LumoRewardVideoAd& ad) override;
    };

    // Made for each load. Nothing awaits AdLoadTask; readiness is read from the ads themselves.
    class RewardAdLoadListener : public Platform::Sdk::LumoRewardAdLoadListener
    {
    public:
        explicit RewardAdLoadListener(const std::shared_ptr<LumoAdService>& service);

        std::weak_ptr<LumoAdService> context;
        bool isError = false;
        Platform::Tasks::TaskCompletionSource<bool> AdLoadTask;

        void OnRewardVideoAdCached(LumoRewardVideoAd& ad) override;
        void OnRewardVideoAdLoad(LumoRewardVideoAd& ad) override;
        void OnError(int code, const std::string& message) override;
    };

    // The privacy controller: the SDK may use nothing of the device.
    class CustomControllerWrapper : public Platform::Sdk::LumoCustomController
    {
    public:
        explicit CustomControllerWrapper(const std::shared_ptr<LumoAdService>& service) : _service(service) {}
        std::weak_ptr<LumoAdService> _service;

        bool IsCanUseLocation() override { return false; }
        std::string GetLocation() override { return {}; }
        bool IsCanUsePhoneState() override { return false; }
        std::string GetDevImei() override { return {}; }
        bool IsCanUseWifiState() override { return false; }
        bool IsCanUseWriteExternal() override { return false; }
        std::string GetDevOaid() override { return {}; }
        bool IsCanUseAppList() override { return false; }
        bool IsCanUseAndroidId() override { return false; }
        std::string GetCustomUser() override { return {}; }
    };

    LumoAdService() = default;

    // Template properties: "Sdk", "MediaId", "MediaKey", "SpaceId", "LocalInitDelayFrames",
    // "LocalLoadDelayFrames", "LocalLoadFails", "LocalVideoFrames", "LocalVideoOutcome" ("watched",
    // "skipped", "failed").
    static void ReadProperties(LumoAdService& service, const nlohmann::json& properties);
    const Settings& GetSettings() const { return m_Settings; }
    void SetSettings(Settings settings);

    std::shared_ptr<Platform::Sdk::ILumoAdSdk> Sdk();
    void SetSdk(std::shared_ptr<Platform::Sdk::ILumoAdSdk> sdk) { m_Sdk = std::move(sdk); }

    void Initialize();
    void OnInitialized() { initialized = true; }
    bool Initialized() const { return initialized; }

    int ReadyCount() const;
    int LoadingCount() const;
    bool IsAdReady() const;
    // Starts one background load (fire and forget).
    void LoadRewardAd();
    // True when an ad was shown with the listener.
    Platform::Tasks::Task<bool> PlayRewardVideoAd(std::shared_ptr<RewardVideoInteractionListener> listener);
    void RemoveAd(const std::string& rewardName);
    // Only ads that are not ready and were loaded with this listener.
    void RemoveAd(const RewardAdLoadListener* listener);
    size_t PoolSize() const { return _lumoInterstitialAds.size(); }
    int64_t UpdateTick() const { return updateTick; }

    // The upkeep.
    void Update() override;

private:
    struct PooledAd
    {
        std::shared_ptr<LumoRewardVideoAd> Ad;
        std::shared_ptr<RewardAdLoadListener> Listener;
    };
    static Platform::Tasks::Task<void> loadRewardAd(std::shared_ptr<LumoAdService> self);
    static Platform::Tasks::Task<bool> playRewardVideoAd(std::shared_ptr<LumoAdService> self,
                                                         std::shared_ptr<RewardVideoInteractionListener> listener);
    bool hasRewardName(const std::string& rewardName) const;
    std::shared_ptr<LumoAdService> self();

    bool initialized = false;
    int64_t updateTick = 0; // frames since the SDK started; 64 bits never overflow in play
    std::vector<PooledAd> _lumoInterstitialAds;
    Settings m_Settings;
    std::shared_ptr<Platform::Sdk::ILumoAdSdk> m_Sdk;
};

} // namespace HotfixFramework::Runtime
