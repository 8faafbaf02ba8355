// The accounting and settings menus, with their videos, saves and the way back to the start menu.
#include "HotfixGamePlay/Commands/AgencyMenuCommands.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Sound/SoundComponentExtension.h"
#include "HotfixGamePlay/Commands/CommandMenu.h"
#include "HotfixGamePlay/Escort/DartBaseConfig.h"
#include "HotfixGamePlay/Escort/DartStore.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/UI/OpenInputTextParam.h"
#include "Platform/Core/Log.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace HotfixGamePlay::Commands {

using Expression::CommandHelper;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::SoundComponentExtension;
using Platform::Core::EnvPtr;
using Platform::Core::Object;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;

namespace {

// Every team of the agency that stands at a place gets its city's commissions rolled again; a
// city with several teams is rolled once per team.
void refreshCommissions(IRewardVideoAds& service, const std::string& rewardName)
{
    if (const auto engine = Life::LifeEngine::GetInstance(); engine && engine->lifeRecruit() && engine->lifeTime()) {
        // A copy: nothing below changes the list, but a store's roll runs table expressions.
        const auto teams = engine->lifeRecruit()->Teams();
        for (const auto& team : teams) {
            if (team && team->curPlace) {
                Escort::DartStoreMgr::Instance().GetDartStore(team->curPlace->Id)->Refresh(*engine->lifeTime(), true);
            }
        }
    }
    service.RemoveAd(rewardName);
    CommandMenu::Toast("已刷新");
}

void grantGift(const std::shared_ptr<Escort::DartBaseConfig>& config, IRewardVideoAds& service,
               const std::string& rewardName)
{
    // Once per game, however many videos report watched through.
    if (!config->firstAdRewarded) {
        Expression::ExpressionHelper::ExecuteExpressionAsync(OpenAccountingMenu::GiftExpression, nullptr).Forget();
        config->firstAdRewarded = true;
        CommandMenu::Toast("已领取");
    }
    service.RemoveAd(rewardName);
}

} // namespace

bool OpenAccountingMenu::GiftVideos::Begin(const std::shared_ptr<Escort::DartBaseConfig>& game)
{
    std::erase_if(underWay, [](const auto& entry) { return entry.expired(); });
    if (std::any_of(underWay.begin(), underWay.end(), [&](const auto& entry) { return entry.lock() == game; })) {
        return false;
    }
    underWay.push_back(game);
    return true;
}

void OpenAccountingMenu::GiftVideos::End(const std::weak_ptr<Escort::DartBaseConfig>& game)
{
    const auto ended = game.lock();
    std::erase_if(underWay, [&](const auto& entry) { return entry.expired() || entry.lock() == ended; });
}

std::shared_ptr<IRewardVideoAds> OpenAccountingMenu::AdService()
{
    if (!m_AdService) {
        m_AdService = std::make_shared<LumoRewardVideoAds>();
    }
    return m_AdService;
}

void OpenAccountingMenu::onAddError(IRewardVideoAds::Ad* /*ad*/)
{
    CommandMenu::Toast("奖励视频播放失败，请稍后再试");
}

Task<void> OpenAccountingMenu::PlayForReward(std::shared_ptr<IRewardVideoAds> service, Reward reward,
                                             std::function<void()> ended)
{
    auto listener = service->NewListener();
    // The handlers live with the listener, which the pooled ad holds: they hold the service weakly.
    std::weak_ptr<IRewardVideoAds> weak = service;
    // Runs once, at whichever end of the showing comes first.
    auto end = std::make_shared<std::function<void()>>(std::move(ended));
    auto finish = [end] {
        if (auto call = std::exchange(*end, nullptr)) {
            call();
        }
    };
    listener->AdRewardEvent.Add([weak, reward, finish](IRewardVideoAds::Ad& ad, bool verified, std::string /*name*/) {
        finish();
        // Only a video the service confirms as watched through pays out.
        if (!verified) {
            return;
        }
        // Taken first: removing the ad may drop its last owner.
        const std::string rewardName = ad.Request().RewardName;
        if (auto alive = weak.lock()) {
            reward(*alive, rewardName);
        }
    });
    listener->AdCloseEvent.Add([weak, finish](IRewardVideoAds::Ad& ad) {
        finish();
        const std::string rewardName = ad.Request().RewardName;
        if (auto alive = weak.lock()) {
            alive->RemoveAd(rewardName);
        }
    });
    const bool shown = co_await service->PlayRewardVideoAd(listener);
    if (!shown) {
        finish();
        onAddError(nullptr);
    }
    // Bound once the show request has returned, as the ad may break off later.
    listener->AdErrorEvent.Add([finish](IRewardVideoAds::Ad& ad) {
        finish();
        onAddError(&ad);
    });
}

Task<Object> OpenAccountingMenu::Resolve(std::string /*arg*/, ObjectListPtr /*args*/, EnvPtr /*env*/)
{
    const auto engine = Life::LifeEngine::GetInstance();
    const auto config = engine ? engine->dartBaseConfig() : nullptr;
    if (!config) {
        return CommandHelper::Done(this);
    }
    const auto service = AdService();
    std::vector<UI::DialogueChoice> entries;
    // Offered while the gift has not paid out; picking it does not use it up.
    if (!config->firstAdRewarded) {
        entries.push_back(
            {"<sprite=0>助力礼包", [service, config, videos = m_GiftVideos] {
                 // One video for the gift at a time: a second would pay it again.
                 if (config->firstAdRewarded || !videos->Begin(config)) {
                     return;
                 }
                 std::weak_ptr<Escort::DartBaseConfig> game = config;
                 PlayForReward(
                     service, [config](IRewardVideoAds& ads, const std::string& name) { grantGift(config, ads, name); },
                     [videos, game] { videos->End(game); })
                     .Forget();
             }});
    }
    entries.push_back({"<sprite=0>刷新镖务委托", [service] { PlayForReward(service, &refreshCommissions).Forget(); }});
    CommandMenu::Show("操作", std::move(entries));
    return CommandHelper::Done(this);
}

void OpenSettingMenu::SwitchBGM()
{
    if (const auto sound = GameEntry::Sound()) {
        SoundComponentExtension::Mute(*sound, MusicGroup, !SoundComponentExtension::IsMuted(*sound, MusicGroup));
    }
}

void OpenSettingMenu::onConfirmGiftCode(const std::string& code)
{
    CommandMenu::Run("DoGiftCode", code, nullptr);
}

Task<void> OpenSettingMenu::SaveGame()
{
    const auto engine = Life::LifeEngine::GetInstance();
    // Without a game in a slot SaveGame writes nothing; that is no success.
    bool saved = engine && engine->CanSave();
    if (saved) {
        try {
            co_await engine->SaveGame();
        } catch (const std::exception& error) {
            Platform::Core::Log::Warning(std::string("The game could not be saved: ") + error.what());
            saved = false;
        }
    }
    CommandMenu::Toast(saved ? "保存成功" : "保存失败");
}

Task<void> OpenSettingMenu::BackToStartMenu()
{
    const auto engine = Life::LifeEngine::GetInstance();
    if (!engine) {
        co_return;
    }
    // The slot holds the game as it stands when the player leaves; a failed save (the toast) leaves
    // the game running rather than losing what was played since the last one.
    bool saved = true;
    try {
        co_await engine->SaveGame();
    } catch (const std::exception& error) {
        Platform::Core::Log::Warning(std::string("The game could not be saved: ") + error.what());
        saved = false;
    }
    if (!saved) {
        CommandMenu::Toast("保存失败");
        co_return;
    }
    engine->GameEnd();
}

Task<Object> OpenSettingMenu::Resolve(std::string /*arg*/, ObjectListPtr /*args*/, EnvPtr /*env*/)
{
    const auto sound = GameEntry::Sound();
    // A missing group reads as muted.
    const bool muted = !sound || SoundComponentExtension::IsMuted(*sound, MusicGroup);
    std::vector<UI::DialogueChoice> entries;
    entries.push_back({"保存游戏", [] { SaveGame().Forget(); }});
    entries.push_back({"兑换码", [] {
                           auto param = std::make_shared<UI::OpenInputTextParam>();
                           param->title = "兑换码";
                           param->label = "输入口令领取奖励";
                           param->placeholder = "输入口令";
                           param->maxLength = GiftCodeMaxLength;
                           param->onConfirm = &onConfirmGiftCode;
                           Items::ItemNotices::Open(HotfixCommon::EUIFormId::UITextInput, Object(param));
                       }});
    entries.push_back({muted ? "开启BGM" : "关闭BGM", [] { SwitchBGM(); }});
    entries.push_back({"返回开始菜单", [] { BackToStartMenu().Forget(); }});
    CommandMenu::Show("操作", std::move(entries));
    return CommandHelper::Done(this);
}

} // namespace HotfixGamePlay::Commands
