// The ad SDK stand-in and its ads.
#include "Platform/Sdk/LocalLumoAdSdk.h"

#include "Platform/Tasks/PlayerLoop.h"

namespace Platform::Sdk {

namespace {

class LocalRewardVideoAd final : public LumoRewardVideoAd, public std::enable_shared_from_this<LocalRewardVideoAd>
{
public:
    LocalRewardVideoAd(LumoAdRequest request, const LocalAdAnswers& answers)
        : m_Request(std::move(request)), m_Answers(answers)
    {
    }

    const LumoAdRequest& Request() const override { return m_Request; }
    void SetLoadListener(std::shared_ptr<LumoRewardAdLoadListener> listener) override
    {
        m_LoadListener = std::move(listener);
    }
    void Load() override
    {
        if (m_Disposed || m_Loading) {
            return;
        }
        m_Loading = true;
        loadLater(weak_from_this(), m_Answers.LoadDelayFrames).Forget();
    }
    bool IsReady() const override { return m_Ready && !m_Disposed; }
    void SetInteractionListener(std::shared_ptr<LumoRewardVideoInteractionListener> listener) override
    {
        m_Interaction = std::move(listener);
    }
    void Show() override
    {
        if (m_Disposed) {
            return;
        }
        auto listener = m_Interaction;
        if (!m_Ready) {
            if (listener) {
                listener->OnVideoError(*this);
            }
            return;
        }
        // A shown video is used up: it is not ready again.
        m_Ready = false;
        if (listener) {
            listener->OnAdShow(*this);
        }
        playLater(weak_from_this(), m_Answers.VideoFrames).Forget();
    }
    void Dispose() override
    {
        m_Disposed = true;
        m_Ready = false;
        m_LoadListener.reset();
        m_Interaction.reset();
    }

private:
    static Platform::Tasks::Task<void> loadLater(std::weak_ptr<LocalRewardVideoAd> weak, int frames)
    {
        co_await Platform::Tasks::DelayFrame(frames);
        auto self = weak.lock();
        if (!self || self->m_Disposed) {
            co_return;
        }
        self->m_Loading = false;
        auto listener = self->m_LoadListener;
        if (self->m_Answers.LoadFails) {
            if (listener) {
                listener->OnError(-1, "the local ad stand-in was told to fail its loads");
            }
            co_return;
        }
        self->m_Ready = true;
        if (listener) {
            listener->OnRewardVideoAdLoad(*self);
            listener->OnRewardVideoAdCached(*self);
        }
    }

    static Platform::Tasks::Task<void> playLater(std::weak_ptr<LocalRewardVideoAd> weak, int frames)
    {
        co_await Platform::Tasks::DelayFrame(frames);
        auto self = weak.lock();
        if (!self || self->m_Disposed) {
            co_return;
        }
        auto listener = self->m_Interaction;
        if (!listener) {
            co_return;
        }
        switch (self->m_Answers.Outcome) {
        case LocalVideoOutcome::Watched:
            listener->OnVideoComplete(*self);
            listener->OnRewardVerify(*self, true, self->m_Request.RewardCount, self->m_Request.RewardName, 0, {});
            listener->OnAdClose(*self);
            break;
        case LocalVideoOutcome::Skipped:
            listener->OnSkippedVideo(*self);
            listener->OnAdClose(*self);
            break;
        case LocalVideoOutcome::Failed:
            listener->OnVideoError(*self);
            break;
        }
    }

    LumoAdRequest m_Request;
    LocalAdAnswers m_Answers;
    std::shared_ptr<LumoRewardAdLoadListener> m_LoadListener;
    std::shared_ptr<LumoRewardVideoInteractionListener> m_Interaction;
    bool m_Loading = false;
    bool m_Ready = false;
    bool m_Disposed = false;
};

} // namespace

LocalLumoAdSdk::LocalLumoAdSdk(LocalAdAnswers answers) : m_Answers(answers)
{
}

void LocalLumoAdSdk::Init(const LumoAdConfig& config, std::shared_ptr<LumoCustomController> controller,
                          std::function<void()> onInitialized)
{
    ++m_InitCount;
    m_Config = config;
    m_Controller = std::move(controller);
    m_OnInitialized = std::move(onInitialized);
    if (!m_Starting && !m_Inited) {
        m_Starting = true;
        startLater(weak_from_this(), m_Answers.InitDelayFrames).Forget();
    }
}

Platform::Tasks::Task<void> LocalLumoAdSdk::startLater(std::weak_ptr<LocalLumoAdSdk> weak, int frames)
{
    co_await Platform::Tasks::DelayFrame(frames);
    if (auto self = weak.lock()) {
        self->m_Starting = false;
        self->m_Inited = true;
        if (auto callback = self->m_OnInitialized) {
            callback();
        }
    }
}

std::shared_ptr<LumoRewardVideoAd> LocalLumoAdSdk::CreateRewardVideoAd(const LumoAdRequest& request)
{
    auto ad = std::make_shared<LocalRewardVideoAd>(request, m_Answers);
    m_Created.push_back(ad);
    return ad;
}

} // namespace Platform::Sdk
