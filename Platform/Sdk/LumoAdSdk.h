// The publisher's rewarded-video ad SDK as the game calls it: start-up with the media identifiers,
// a privacy controller and a completion callback; ads made for a request, loaded with a load
// listener, shown with an interaction listener and disposed. LocalLumoAdSdk is our stand-in.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Platform::Sdk {

// The media key is a secret: nothing that holds it logs or shows it.
struct LumoAdConfig
{
    std::string MediaId;
    std::string MediaName;
    std::string MediaKey;
    std::string MediaVersion;
    std::string Channel;
    std::string LumoClientId;
    bool DebugLog = false;
    bool ShakeEnabled = false;
};

// What the SDK may read of the device; the game answers every question with no or nothing.
class LumoCustomController
{
public:
    virtual ~LumoCustomController() = default;
    virtual bool IsCanUseLocation() = 0;
    virtual std::string GetLocation() = 0; // empty: none
    virtual bool IsCanUsePhoneState() = 0;
    virtual std::string GetDevImei() = 0;
    virtual bool IsCanUseWifiState() = 0;
    virtual bool IsCanUseWriteExternal() = 0;
    virtual std::string GetDevOaid() = 0;
    virtual bool IsCanUseAppList() = 0;
    virtual bool IsCanUseAndroidId() = 0;
    virtual std::string GetCustomUser() = 0; // empty: none
};

struct LumoAdRequest
{
    std::string SpaceId;
    std::string Extra;
    std::string UserId;
    std::string RewardName;
    int RewardCount = 0;
};

class LumoRewardVideoAd;

class LumoRewardAdLoadListener
{
public:
    virtual ~LumoRewardAdLoadListener() = default;
    virtual void OnRewardVideoAdCached(LumoRewardVideoAd& ad) = 0;
    virtual void OnRewardVideoAdLoad(LumoRewardVideoAd& ad) = 0;
    virtual void OnError(int code, const std::string& message) = 0;
};

class LumoRewardVideoInteractionListener
{
public:
    virtual ~LumoRewardVideoInteractionListener() = default;
    virtual void OnAdShow(LumoRewardVideoAd& ad) = 0;
    virtual void OnAdClose(LumoRewardVideoAd& ad) = 0;
    virtual void OnVideoComplete(LumoRewardVideoAd& ad) = 0;
    virtual void OnVideoError(LumoRewardVideoAd& ad) = 0;
    // rewardVerify: the SDK confirmed that the video was watched to its end.
    virtual void OnRewardVerify(LumoRewardVideoAd& ad, bool rewardVerify, int rewardAmount,
                                const std::string& rewardName, int code, const std::string& message) = 0;
    virtual void OnSkippedVideo(LumoRewardVideoAd& ad) = 0;
    virtual void OnAdClick(LumoRewardVideoAd& ad) = 0;
};

class LumoRewardVideoAd
{
public:
    virtual ~LumoRewardVideoAd() = default;
    virtual const LumoAdRequest& Request() const = 0;
    virtual void SetLoadListener(std::shared_ptr<LumoRewardAdLoadListener> listener) = 0;
    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    virtual void SetInteractionListener(std::shared_ptr<LumoRewardVideoInteractionListener> listener) = 0;
    virtual void Show() = 0;
    // No callback follows a dispose.
    virtual void Dispose() = 0;
};

class ILumoAdSdk
{
public:
    virtual ~ILumoAdSdk() = default;
    virtual void Init(const LumoAdConfig& config, std::shared_ptr<LumoCustomController> controller,
                      std::function<void()> onInitialized) = 0;
    virtual bool IsInited() const = 0;
    virtual std::shared_ptr<LumoRewardVideoAd> CreateRewardVideoAd(const LumoAdRequest& request) = 0;
};

} // namespace Platform::Sdk
