// Our stand-in for the publisher's rewarded-video ad SDK: it starts a few frames after Init, its
// ads become ready a set number of frames after Load (or report a load error), and a shown video
// ends, after a set number of frames, watched (reward verified, then closed), skipped (closed
// without a reward) or failed. Its answers come from settings; tests change them.
#pragma once

#include "Platform/Sdk/LumoAdSdk.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <vector>

namespace Platform::Sdk {

enum class LocalVideoOutcome
{
    Watched,
    Skipped,
    Failed,
};

struct LocalAdAnswers
{
    // Frames from Init to the start-up callback (1 = the next frame).
    int InitDelayFrames = 1;
    // Frames from Load to the ad being ready (or its load error).
    int LoadDelayFrames = 30;
    bool LoadFails = false;
    // Frames a shown video plays before it ends.
    int VideoFrames = 60;
    LocalVideoOutcome Outcome = LocalVideoOutcome::Watched;
};

class LocalLumoAdSdk : public ILumoAdSdk, public std::enable_shared_from_this<LocalLumoAdSdk>
{
public:
    explicit LocalLumoAdSdk(LocalAdAnswers answers = {});

    void Init(const LumoAdConfig& config, std::shared_ptr<LumoCustomController> controller,
              std::function<void()> onInitialized) override;
    bool IsInited() const override { return m_Inited; }
    std::shared_ptr<LumoRewardVideoAd> CreateRewardVideoAd(const LumoAdRequest& request) override;

    // Scripting and inspection.
    LocalAdAnswers& Answers() { return m_Answers; }
    const LumoAdConfig& Config() const { return m_Config; }
    const std::shared_ptr<LumoCustomController>& Controller() const { return m_Controller; }
    int InitCount() const { return m_InitCount; }
    // Every ad made so far, in order (the requests they were made for).
    const std::vector<std::shared_ptr<LumoRewardVideoAd>>& CreatedAds() const { return m_Created; }

private:
    static Platform::Tasks::Task<void> startLater(std::weak_ptr<LocalLumoAdSdk> self, int frames);

    LocalAdAnswers m_Answers;
    LumoAdConfig m_Config;
    std::shared_ptr<LumoCustomController> m_Controller;
    std::function<void()> m_OnInitialized;
    bool m_Inited = false;
    bool m_Starting = false;
    int m_InitCount = 0;
    std::vector<std::shared_ptr<LumoRewardVideoAd>> m_Created;
};

} // namespace Platform::Sdk
