// The rewarded-video pool: upkeep, loads, play and removal.
#include "HotfixFramework.Runtime/Sdk/LumoAdService.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Sdk/LumoLumoService.h"
#include "Main.Runtime/Log/Logger.h"
#include "Platform/Core/Random.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/Sdk/LumoSdkFactory.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace HotfixFramework::Runtime {

using Platform::Tasks::Task;

// --- listeners ---

LumoAdService::RewardVideoInteractionListener::RewardVideoInteractionListener(
    const std::shared_ptr<LumoAdService>& service)
    : context(service)
{
}

void LumoAdService::RewardVideoInteractionListener::OnAdShow(LumoRewardVideoAd& ad)
{
    AdShowEvent.Invoke("LumoAdService.AdShowEvent", ad);
}

void LumoAdService::RewardVideoInteractionListener::OnAdClose(LumoRewardVideoAd& ad)
{
    AdCloseEvent.Invoke("LumoAdService.AdCloseEvent", ad);
}

void LumoAdService::RewardVideoInteractionListener::OnVideoComplete(LumoRewardVideoAd&)
{
}

void LumoAdService::RewardVideoInteractionListener::OnVideoError(LumoRewardVideoAd& ad)
{
    // Kept alive for the handlers: removing it from the pool may drop the last other owner.
    auto request = ad.Request();
    // The handlers run before the removal below, so they still find the ad pooled and not yet
    // disposed. If one of them removes it itself, the later RemoveAd matches nothing and does
    // nothing.
    AdErrorEvent.Invoke("LumoAdService.AdErrorEvent", ad);
    // The callers remove a shown ad on its reward or close only; a failed video has neither, and
    // left in the pool it would count as loading for ever and stop the upkeep.
    if (auto service = context.lock()) {
        service->RemoveAd(request.RewardName);
    }
}

void LumoAdService::RewardVideoInteractionListener::OnRewardVerify(LumoRewardVideoAd& ad, bool rewardVerify,
                                                                   int /*rewardAmount*/, const std::string& rewardName,
                                                                   int /*code*/, const std::string& /*message*/)
{
    // The callers grant their reward on this event without looking at the flag, so an unverified
    // video never raises it.
    if (!rewardVerify) {
        Main::Runtime::Logger::Warning("Rewarded video '" + rewardName + "' was not verified as watched; no reward",
                                       true);
        return;
    }
    AdRewardEvent.Invoke("LumoAdService.AdRewardEvent", ad, rewardVerify, rewardName);
}

void LumoAdService::RewardVideoInteractionListener::OnSkippedVideo(LumoRewardVideoAd& ad)
{
    AdSkippedEvent.Invoke("LumoAdService.AdSkippedEvent", ad);
}

void LumoAdService::RewardVideoInteractionListener::OnAdClick(LumoRewardVideoAd&)
{
}

// The service is held weakly because its pool owns this listener. An owning pointer here would
// close a cycle of service, pool entry and listener, and none of them would be released.
LumoAdService::RewardAdLoadListener::RewardAdLoadListener(const std::shared_ptr<LumoAdService>& service)
    : context(service)
{
}

void LumoAdService::RewardAdLoadListener::OnRewardVideoAdCached(LumoRewardVideoAd& ad)
{
    // The cached, loaded and error callbacks all settle this one task, hence the Try form.
    AdLoadTask.TrySetResult(ad.IsReady());
}

void LumoAdService::RewardAdLoadListener::OnRewardVideoAdLoad(LumoRewardVideoAd& ad)
{
    AdLoadTask.TrySetResult(ad.IsReady());
}

void LumoAdService::RewardAdLoadListener::OnError(int code, const std::string& message)
{
    Main::Runtime::Logger::Warning("Rewarded video load failed (" + std::to_string(code) + "): " + message, true);
    AdLoadTask.TrySetResult(false);
    isError = true;
    if (auto service = context.lock()) {
        // The error carries no ad, so the entry is found by the listener's own address. This stays
        // the last step: the pool entry owns this listener, and dropping it may release the last
        // owner, after which no member may be touched.
        service->RemoveAd(this);
    }
}

// --- settings and start-up ---

void LumoAdService::ReadProperties(LumoAdService& service, const nlohmann::json& p)
{
    namespace T = Platform::Framework::TemplateProperties;
    // Works on a copy, so the throw below for a bad outcome leaves the service's settings as they
    // were. Each current value is passed as the fallback for its property.
    Settings s = service.m_Settings;
    s.Sdk = T::ReadString(p, "Sdk", s.Sdk);
    s.MediaId = T::ReadString(p, "MediaId", s.MediaId);
    s.MediaKey = T::ReadString(p, "MediaKey", s.MediaKey);
    s.SpaceId = T::ReadString(p, "SpaceId", s.SpaceId);
    s.Local.InitDelayFrames = T::ReadInt(p, "LocalInitDelayFrames", s.Local.InitDelayFrames);
    s.Local.LoadDelayFrames = T::ReadInt(p, "LocalLoadDelayFrames", s.Local.LoadDelayFrames);
    s.Local.LoadFails = T::ReadBool(p, "LocalLoadFails", s.Local.LoadFails);
    s.Local.VideoFrames = T::ReadInt(p, "LocalVideoFrames", s.Local.VideoFrames);
    // An empty outcome keeps the current one. The match is exact, so "Watched" with a capital
    // throws.
    const std::string outcome = T::ReadString(p, "LocalVideoOutcome", "");
    if (outcome == "watched") {
        s.Local.Outcome = Platform::Sdk::LocalVideoOutcome::Watched;
    } else if (outcome == "skipped") {
        s.Local.Outcome = Platform::Sdk::LocalVideoOutcome::Skipped;
    } else if (outcome == "failed") {
        s.Local.Outcome = Platform::Sdk::LocalVideoOutcome::Failed;
    } else if (!outcome.empty()) {
        throw Platform::Framework::TemplateError("LumoAdService property \"LocalVideoOutcome\": \"" + outcome +
                                                 "\" is not watched, skipped or failed");
    }
    service.SetSettings(std::move(s));
}

void LumoAdService::SetSettings(Settings settings)
{
    m_Settings = std::move(settings);
    // Dropping the cached SDK makes the next Sdk() call build one from the new settings. Without
    // this the old SDK choice and the old local answers would stay in use.
    m_Sdk = nullptr;
}

std::shared_ptr<Platform::Sdk::ILumoAdSdk> LumoAdService::Sdk()
{
    if (!m_Sdk) {
        m_Sdk = Platform::Sdk::LumoSdkFactory::CreateAdSdk(m_Settings.Sdk);
        // The cast gives null for any other SDK, so the local answers reach the local one only.
        // They are handed over once, when it is created.
        if (auto local = std::dynamic_pointer_cast<Platform::Sdk::LocalLumoAdSdk>(m_Sdk)) {
            local->Answers() = m_Settings.Local;
        }
    }
    return m_Sdk;
}

std::shared_ptr<LumoAdService> LumoAdService::self()
{
    // Needs a service already owned by a shared_ptr, so it can't be called from the constructor.
    return std::static_pointer_cast<LumoAdService>(shared_from_this());
}

void LumoAdService::Initialize()
{
    Platform::Sdk::LumoAdConfig config;
    config.MediaId = m_Settings.MediaId;
    config.MediaName = kMediaName;
    config.MediaKey = m_Settings.MediaKey;
    config.MediaVersion = kMediaVersion;
    config.Channel = kChannel;
    // Without an account service the client id keeps the config's default.
    if (auto account = GameEntry::LumoLumo()) {
        config.LumoClientId = account->GetSettings().ClientId;
    }
    config.DebugLog = false;
    config.ShakeEnabled = false;
    // The callback may run long after this call, so it holds the service weakly and does nothing
    // if the service is gone by then.
    std::weak_ptr<LumoAdService> weak = self();
    Sdk()->Init(config, std::make_shared<CustomControllerWrapper>(self()), [weak] {
        if (auto service = weak.lock()) {
            service->OnInitialized();
        }
    });
}

// --- the pool ---

int LumoAdService::ReadyCount() const
{
    return static_cast<int>(std::count_if(_lumoInterstitialAds.begin(), _lumoInterstitialAds.end(),
                                          [](const PooledAd& p) { return p.Ad->IsReady(); }));
}

int LumoAdService::LoadingCount() const
{
    // Whatever is pooled and not ready counts as loading: with three ads pooled and one ready this
    // gives 2. An ad that will never be ready must therefore leave the pool.
    return static_cast<int>(_lumoInterstitialAds.size()) - ReadyCount();
}

bool LumoAdService::IsAdReady() const
{
    return ReadyCount() > 0;
}

bool LumoAdService::hasRewardName(const std::string& rewardName) const
{
    return std::any_of(_lumoInterstitialAds.begin(), _lumoInterstitialAds.end(),
                       [&](const PooledAd& p) { return p.Ad->Request().RewardName == rewardName; });
}

void LumoAdService::Update()
{
    if (!initialized) {
        return;
    }
    ++updateTick;
    // The tick is tested first, so the pool is counted only on every kUpkeepFrames-th frame. A
    // load enters the pool only once its ad exists; one still waiting for the user id is not
    // counted here.
    if (updateTick % kUpkeepFrames == 0 && ReadyCount() <= kMaxReadyForLoad && LoadingCount() == 0) {
        LoadRewardAd();
    }
}

void LumoAdService::LoadRewardAd()
{
    loadRewardAd(self()).Forget();
}

// Takes the owning pointer by value so that the coroutine's frame keeps the service alive across
// its waits, even when the caller has dropped the task.
Task<void> LumoAdService::loadRewardAd(std::shared_ptr<LumoAdService> self)
{
    auto sdk = self->Sdk();
    if (!sdk->IsInited()) {
        self->Initialize();
        while (!sdk->IsInited()) {
            co_await Platform::Tasks::NextFrame();
        }
    }
    // The name is the key by which an ad is later removed, so it must be unique in the pool. A
    // draw of 12 gives "reward_0012"; if that is already pooled, this attempt loads nothing and a
    // later one draws again.
    const std::string rewardName = "reward_00" + std::to_string(Platform::Core::Random::Default().Range(10, 20));
    if (self->hasRewardName(rewardName)) {
        co_return;
    }
    std::string userId = kAnyUser;
    if (auto account = GameEntry::LumoLumo()) {
        // No account service or no id leaves kAnyUser in place, so the load goes on without a
        // known user.
        if (auto id = co_await account->GetCurrentUserObjectID()) {
            userId = *id;
        }
    }
    // Checked again: another load may have taken the name while this one waited.
    if (self->hasRewardName(rewardName)) {
        co_return;
    }
    Platform::Sdk::LumoAdRequest request;
    request.SpaceId = self->m_Settings.SpaceId;
    request.Extra = "{}";
    request.UserId = userId;
    request.RewardName = rewardName;
    request.RewardCount = 1;
    auto ad = sdk->CreateRewardVideoAd(request);
    auto listener = std::make_shared<RewardAdLoadListener>(self);
    ad->SetLoadListener(listener);
    // Pooled before its load starts, so that a load that fails at once finds it to remove.
    self->_lumoInterstitialAds.push_back({ad, listener});
    ad->Load();
}

Task<bool> LumoAdService::PlayRewardVideoAd(std::shared_ptr<RewardVideoInteractionListener> listener)
{
    return playRewardVideoAd(self(), std::move(listener));
}

Task<bool> LumoAdService::playRewardVideoAd(std::shared_ptr<LumoAdService> self,
                                            std::shared_ptr<RewardVideoInteractionListener> listener)
{
    for (int attempts = 0; !self->IsAdReady() && attempts < kPlayAttempts; ++attempts) {
        // Starts a load only when none is pending in the pool, so repeated rounds of waiting don't
        // pile up requests.
        if (self->LoadingCount() == 0) {
            self->LoadRewardAd();
        }
        co_await Platform::Tasks::Delay(kPlayWaitMs, Platform::Tasks::DelayType::Unscaled);
    }
    // Collected after the last wait with no suspension before Show, so the choice rests on the
    // ads' present state.
    std::vector<std::shared_ptr<LumoRewardVideoAd>> ready;
    for (const auto& pooled : self->_lumoInterstitialAds) {
        if (pooled.Ad->IsReady()) {
            ready.push_back(pooled.Ad);
        }
    }
    if (ready.empty()) {
        co_return false;
    }
    // The list is not empty here, and the upper bound must be exclusive: with three ready ads the
    // index is 0, 1 or 2.
    auto ad = ready[static_cast<size_t>(Platform::Core::Random::Default().Range(0, static_cast<int>(ready.size())))];
    // Set before Show so that the first events of the video already reach the caller's listener.
    ad->SetInteractionListener(std::move(listener));
    ad->Show();
    // True means a video was started, not that it was watched; the reward is reported through
    // AdRewardEvent. The ad stays pooled until it is removed by name.
    co_return true;
}

void LumoAdService::RemoveAd(const std::string& rewardName)
{
    std::vector<PooledAd> removed;
    // Entries to keep move to the front in their old order, and the iterator marks the first one
    // to drop.
    auto it = std::stable_partition(_lumoInterstitialAds.begin(), _lumoInterstitialAds.end(),
                                    [&](const PooledAd& p) { return p.Ad->Request().RewardName != rewardName; });
    removed.assign(std::make_move_iterator(it), std::make_move_iterator(_lumoInterstitialAds.end()));
    _lumoInterstitialAds.erase(it, _lumoInterstitialAds.end());
    // Disposed only after the pool has been trimmed, so a callback raised by Dispose sees a
    // consistent pool and can't disturb this loop, which runs over its own list.
    for (auto& p : removed) {
        p.Ad->Dispose();
    }
}

void LumoAdService::RemoveAd(const RewardAdLoadListener* listener)
{
    std::vector<PooledAd> removed;
    auto it = std::stable_partition(_lumoInterstitialAds.begin(), _lumoInterstitialAds.end(),
                                    [&](const PooledAd& p) { return p.Ad->IsReady() || p.Listener.get() != listener; });
    removed.assign(std::make_move_iterator(it), std::make_move_iterator(_lumoInterstitialAds.end()));
    _lumoInterstitialAds.erase(it, _lumoInterstitialAds.end());
    for (auto& p : removed) {
        p.Ad->Dispose();
    }
}

} // namespace HotfixFramework::Runtime
