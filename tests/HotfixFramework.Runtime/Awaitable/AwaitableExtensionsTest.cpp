// Awaitable framework operations: web requests and downloads (overlapping waits, failures, other
// callers' requests, results the caller keeps), form opens and scene loads completed by their
// events, asset loads with the type check, engine operations, and one subscription per handler.
#include "../../Platform/Framework/FrameworkTestSupport.h"
#include "../../Platform/Framework/WebRequest/LocalHttpServer.h"

#include "HotfixFramework.Runtime/Awaitable/AsyncExtension.h"
#include "HotfixFramework.Runtime/Awaitable/AwaitableExtensions.h"
#include "Main.Runtime/WebRequest/ZarnWebRequestAgentHelper.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"
#include "Platform/Framework/Entity/EntityComponent.h"
#include "Platform/Framework/Entity/EntityEvents.h"
#include "Platform/Framework/Entity/EntityLogic.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/GameFrameworkException.h"
#include "Platform/Framework/Scene/SceneEvents.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/Framework/UI/UIEvents.h"
#include "Platform/Framework/UI/UIFormLogic.h"
#include "Platform/Framework/WebRequest/WebRequestEvents.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <fstream>
#include <mutex>

using namespace Platform::Framework;
using FrameworkTests::RunFramesUntil;
using HotfixFramework::Runtime::AsyncExtension;
using HotfixFramework::Runtime::AsyncOperation;
using HotfixFramework::Runtime::AwaitableExtensions;
using HotfixFramework::Runtime::WebResult;
using Platform::Core::Object;
using Platform::Engine::Engine;
using testing::HasSubstr;

namespace {

// Empty on purpose: the tests need nothing but a form logic that can be created by name. SetUp
// registers it as Tests.Await.PlainFormLogic, and the prefab JSON written by the form tests names
// it by that same string, so the two must change together.
class PlainFormLogic : public UIFormLogic
{
};

// The text of a wait's failure, which is always the framework's exception.
std::string errorOf(const std::exception_ptr& error)
{
    // An exception_ptr cannot be looked into directly, so the error is thrown again and caught by
    // type. Rethrowing a null pointer is undefined, which is why the tests assert IsFaulted()
    // before they call this.
    try {
        std::rethrow_exception(error);
    } catch (const GameFrameworkException& e) {
        // The framework's type is caught before std::exception, so its text comes back exactly as
        // it was thrown and can be compared whole.
        return e.what();
    } catch (const std::exception& e) {
        // The prefix makes an exact comparison fail for an exception of another type and shows the
        // mismatch in the test output.
        return std::string("not the framework's exception: ") + e.what();
    }
}

// Gives each test a framework root, an HTTP server that it starts itself once its routes are set,
// and the awaitables' event handlers already subscribed. The waits complete from framework events,
// so a test has to run frames, through RunFramesUntil or the Engine calls, before it looks at an
// outcome.
class AwaitableExtensionsTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        FrameworkRoot::RegisterComponentTypes();
        // The name is known to the factory before a test writes and opens a prefab that refers to
        // it.
        ComponentFactory::Instance().Register<PlainFormLogic>("Tests.Await.PlainFormLogic");
        FrameworkRoot::Create();
        // The resource component exists only after Create(). Asset names in these tests start with
        // Assets/Zarn/AssetsHotfix/, while Write gets just the part after that prefix, with .json
        // added for prefabs and scenes.
        FrameworkComponents::Get<ResourceComponent>()->Manager().SetReadOnlyPath(Dir());
        Web = FrameworkComponents::Get<WebRequestComponent>();
        // A fatal failure here makes GoogleTest skip the test body, and it returns before the next
        // line dereferences Web.
        ASSERT_TRUE(Web);
        Main::Runtime::ZarnWebRequestAgentHelper::Install(*Web);
        // Without these handlers the success and failure events would reach no waiting task. The
        // call is made once per test here; SubscribingAgainAddsNoSecondHandler repeats it on
        // purpose.
        AwaitableExtensions::SubscribeEvent();
    }
    void TearDown() override
    {
        // The server stops before the framework whose requests it answers is taken down. Tests
        // whose handlers block on a gate also stop it from a scope guard, while the gate still
        // exists.
        Http.Stop();
        FrameworkTest::TearDown();
    }

    FrameworkTests::LocalHttpServer Http;
    // A shared reference taken in SetUp; it is let go with the fixture, which is after TearDown
    // has run.
    std::shared_ptr<WebRequestComponent> Web;
};

TEST_F(AwaitableExtensionsTest, OverlappingRequestsKeepTheirResultsAndTheListEmptiesWhenNoneIsLeft)
{
    FrameworkTests::ReplyGate gate;
    // Declared after the gate, so it is destroyed first, also when a failed ASSERT leaves the test
    // early. The gate opens before the server stops; otherwise the stop could meet a handler still
    // blocked in Wait.
    FrameworkTests::ScopeExit stop([&] {
        gate.Open();
        Http.Stop();
    });
    Http.Server.Get("/fast",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("first", "text/plain"); });
    // The reply is held until the test opens the gate. That fixes the order of completion: the
    // request queued first finishes last, without relying on timing.
    Http.Server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        gate.Wait(5);
        res.set_content("second", "text/plain");
    });
    Http.Start();
    // Two agents let both requests run at once. With a single one, the held /slow request would
    // keep /fast in the queue and the first wait below would never be met.
    Web->SetAgentCount(2);

    auto slow = AwaitableExtensions::AddWebRequestAsync(*Web, Http.Url("/slow"), nullptr, Object("b"));
    auto fast = AwaitableExtensions::AddWebRequestAsync(*Web, Http.Url("/fast"), nullptr, Object("a"));
    // Both count as pending as soon as the calls return, before a frame has run.
    EXPECT_EQ(AwaitableExtensions::PendingWebRequestCount(), 2u);
    ASSERT_TRUE(RunFramesUntil([&] { return fast.IsCompleted(); }));
    // The test keeps its own shared reference to the record, which the checks after the second
    // completion depend on.
    std::shared_ptr<WebResult> first = fast.Result();
    EXPECT_FALSE(first->IsError);
    EXPECT_EQ(first->UserData, Object("a"));
    EXPECT_EQ(AwaitableExtensions::PendingWebRequestCount(), 1u);
    // While another request is pending, a finished record stays in the delayed list. The counts go
    // from 2 pending to 1 pending and 1 delayed here, and to 0 and 0 once /slow is done.
    EXPECT_EQ(AwaitableExtensions::DelayedWebResultCount(), 1u);

    gate.Open();
    ASSERT_TRUE(RunFramesUntil([&] { return slow.IsCompleted(); }));
    std::shared_ptr<WebResult> second = slow.Result();
    EXPECT_EQ(std::string(second->Bytes->begin(), second->Bytes->end()), "second");
    EXPECT_EQ(AwaitableExtensions::PendingWebRequestCount(), 0u);
    // The last completion empties the whole list, the record of /fast included, and not just its
    // own entry.
    EXPECT_EQ(AwaitableExtensions::DelayedWebResultCount(), 0u);
    // The list let go, but what the callers hold stays theirs, untouched.
    ASSERT_TRUE(first->Bytes);
    // Emptying the list must drop its references without clearing the records; a reset on release
    // would wipe these bytes under the caller.
    EXPECT_EQ(std::string(first->Bytes->begin(), first->Bytes->end()), "first");
    EXPECT_EQ(second->UserData, Object("b"));

    // A later request never gets a record a caller still holds.
    auto third = AwaitableExtensions::AddWebRequestAsync(*Web, Http.Url("/fast"), nullptr, {});
    ASSERT_TRUE(RunFramesUntil([&] { return third.IsCompleted(); }));
    // Pointers are compared, not contents: /fast replies with the same text again, so equal bytes
    // would prove nothing. The byte check at the end would catch a held record being refilled.
    EXPECT_NE(third.Result(), first);
    EXPECT_NE(third.Result(), second);
    EXPECT_EQ(std::string(first->Bytes->begin(), first->Bytes->end()), "first");
}

TEST_F(AwaitableExtensionsTest, AFailedRequestCompletesWithTheErrorAndNoBytes)
{
    // No status is set, so the library replies with 200. The failure is in the JSON body alone:
    // code 500 and msg busy have to come out as the text "code:500 msg:busy".
    Http.Server.Post("/busy", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"code":500,"msg":"busy"})", "application/json");
    });
    Http.Start();
    // No route is registered for /none, so the server itself answers 404.
    auto missing = AwaitableExtensions::AddWebRequestAsync(*Web, Http.Url("/none"), nullptr, Object(1));
    // Passing bytes makes this a POST, which is the one method /busy is registered for; the calls
    // with nullptr go out as GET.
    auto busy = AwaitableExtensions::AddWebRequestAsync(*Web, Http.Url("/busy"), std::vector<uint8_t>{'x'}, Object(2));
    ASSERT_TRUE(RunFramesUntil([&] { return missing.IsCompleted() && busy.IsCompleted(); }));
    // A failed request does not fault its task. The wait succeeds and the failure is carried in
    // the record, so callers have to look at IsError instead of expecting an exception.
    ASSERT_TRUE(missing.IsSucceeded());
    EXPECT_TRUE(missing.Result()->IsError);
    // Bytes is an absent optional here, not an empty buffer, so a failure can be told from a reply
    // with an empty body.
    EXPECT_FALSE(missing.Result()->Bytes.has_value());
    EXPECT_EQ(missing.Result()->ErrorMessage, "HTTP/1.1 404 Not Found");
    // The caller's user data comes back on failure as well, which lets it match an outcome to its
    // request.
    EXPECT_EQ(missing.Result()->UserData, Object(1));
    EXPECT_TRUE(busy.Result()->IsError);
    EXPECT_EQ(busy.Result()->ErrorMessage, "code:500 msg:busy");
    EXPECT_EQ(busy.Result()->UserData, Object(2));
}

TEST_F(AwaitableExtensionsTest, RequestsQueuedDirectlyLeaveTheAwaitableStateAlone)
{
    FrameworkTests::ReplyGate gate;
    FrameworkTests::ScopeExit stop([&] {
        gate.Open();
        Http.Stop();
    });
    Http.Server.Get("/direct",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("d", "text/plain"); });
    Http.Server.Get("/held", [&](const httplib::Request&, httplib::Response& res) {
        // Keeps the awaited request open for as long as the direct one runs, so the counts below
        // are read while exactly one wait is pending.
        gate.Wait(5);
        res.set_content("h", "text/plain");
    });
    Http.Start();
    Web->SetAgentCount(2);
    // Counts the success events of all web requests, not just the direct one. It can be read as
    // the direct request's completion because /held cannot succeed before the gate opens.
    int directDone = 0;
    FrameworkComponents::Get<EventComponent>()->Subscribe(
        WebRequestSuccessEventArgs::EventId,
        EventHandler(this, "direct", [&](const Platform::Core::RefObject*, const GameEventArgs&) { ++directDone; }));

    // Queued first and held, it occupies one of the two agents; the other is left for the direct
    // request.
    auto held = AwaitableExtensions::AddWebRequestAsync(*Web, Http.Url("/held"), nullptr, {});
    // Goes straight to the component, so no wait belongs to it, yet its success raises the same
    // event that the awaitables' handler listens to.
    Web->AddWebRequest(Http.Url("/direct"), {}, 0, Object("mine"));
    ASSERT_TRUE(RunFramesUntil([&] { return directDone == 1; }));
    // The handler has to tell requests apart: the event of a request it did not start must neither
    // complete the held wait nor lower the pending count.
    EXPECT_FALSE(held.IsCompleted());
    EXPECT_EQ(AwaitableExtensions::PendingWebRequestCount(), 1u);
    // The direct reply must not be kept as a delayed result either, since no caller would ever ask
    // for it.
    EXPECT_EQ(AwaitableExtensions::DelayedWebResultCount(), 0u);
    gate.Open();
    ASSERT_TRUE(RunFramesUntil([&] { return held.IsCompleted(); }));
    EXPECT_EQ(AwaitableExtensions::PendingWebRequestCount(), 0u);
}

TEST_F(AwaitableExtensionsTest, SubscribingAgainAddsNoSecondHandler)
{
    auto events = FrameworkComponents::Get<EventComponent>();
    AwaitableExtensions::SubscribeEvent();
    AwaitableExtensions::SubscribeEvent();
    // SetUp has subscribed once and the test twice more, so a handler added per call would show a
    // count of 3. The ten ids are the success and failure events of forms, entities, scenes, web
    // requests and downloads.
    for (int id :
         {OpenUIFormSuccessEventArgs::EventId, OpenUIFormFailureEventArgs::EventId, ShowEntitySuccessEventArgs::EventId,
          ShowEntityFailureEventArgs::EventId, LoadSceneSuccessEventArgs::EventId, LoadSceneFailureEventArgs::EventId,
          WebRequestSuccessEventArgs::EventId, WebRequestFailureEventArgs::EventId, DownloadSuccessEventArgs::EventId,
          DownloadFailureEventArgs::EventId}) {
        EXPECT_EQ(events->Pool().Count(id), 1u) << id;
    }
    // One handler: an awaited request completes once and leaves nothing pending.
    Http.Server.Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    Http.Start();
    auto task = AwaitableExtensions::AddWebRequestAsync(*Web, Http.Url("/x"), nullptr, {});
    ASSERT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(AwaitableExtensions::PendingWebRequestCount(), 0u);
    EXPECT_EQ(AwaitableExtensions::DelayedWebResultCount(), 0u);
}

TEST_F(AwaitableExtensionsTest, DownloadsCompleteWithTheirOutcome)
{
    Http.Server.Get("/file",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("payload", "text/plain"); });
    Http.Start();
    auto downloads = FrameworkComponents::Get<DownloadComponent>();
    ASSERT_TRUE(downloads);
    // Nothing in this test creates the got folder, so the download has to make the path before it
    // can write the file.
    const auto target = Dir() / "data" / "got" / "file.bin";
    auto ok = AwaitableExtensions::AddDownloadAsync(*downloads, target.string(), Http.Url("/file"), Object("ok"));
    // The server has no route for /none, so this download ends in a 404 while the other one
    // succeeds.
    auto bad = AwaitableExtensions::AddDownloadAsync(*downloads, (Dir() / "data" / "never.bin").string(),
                                                     Http.Url("/none"), Object("bad"));
    ASSERT_TRUE(RunFramesUntil([&] { return ok.IsCompleted() && bad.IsCompleted(); }));
    // As with web requests, a download's outcome is in its record. The streamed message shows the
    // reason if this unexpectedly failed.
    EXPECT_FALSE(ok.Result()->IsError) << ok.Result()->ErrorMessage;
    EXPECT_EQ(ok.Result()->UserData, Object("ok"));
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "payload");
    EXPECT_TRUE(bad.Result()->IsError);
    EXPECT_THAT(bad.Result()->ErrorMessage, HasSubstr("404"));
    EXPECT_EQ(bad.Result()->UserData, Object("bad"));
    // Both downloads are finished, one of them by failure, and both kinds of end must take their
    // entry off the lists.
    EXPECT_EQ(AwaitableExtensions::PendingDownloadCount(), 0u);
    EXPECT_EQ(AwaitableExtensions::DelayedDownloadResultCount(), 0u);
}

TEST_F(AwaitableExtensionsTest, FormOpensCompleteFromTheirEvents)
{
    // The component type in the JSON is the name registered in SetUp. The missing form further
    // down has no such file, which is what makes it fail.
    Write("BaseAssets/UI/UIForms/UIToast/UIToastForm.prefab.json",
          R"({"name": "Toast", "rect": {}, "components": [{"type": "Tests.Await.PlainFormLogic"}]})");
    auto ui = FrameworkComponents::Get<UIComponent>();
    // The group named in the open calls has to exist first, because opening a form does not bring
    // the group with it here.
    ASSERT_TRUE(ui->AddUIGroup("PopUI", 5000));
    auto opened = AwaitableExtensions::OpenUIFormAsync(
        *ui, "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UIToast/UIToastForm.prefab", "PopUI", 0, false, {});
    auto missing = AwaitableExtensions::OpenUIFormAsync(
        *ui, "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UINone/UINoneForm.prefab", "PopUI", 0, false, {});
    // Opening only starts the work; nothing completes inside the call itself.
    EXPECT_FALSE(opened.IsCompleted());
    // One frame more than the two the next test pins down, so this test is about the outcome and
    // not the timing.
    Engine::Run(3);
    ASSERT_TRUE(opened.IsSucceeded());
    ASSERT_TRUE(opened.Result());
    EXPECT_TRUE(ui->HasUIForm(opened.Result()->SerialId()));
    // Unlike web requests and downloads, a form that fails to open faults its task, and the
    // exception text names the asset.
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_THAT(errorOf(missing.Exception()), HasSubstr("UINoneForm.prefab"));
}

// The frames a wait takes, which forms and procedures are written against: a form opened between
// frames is loaded in the first frame and its open wait completes in the second (from the event
// delivery, before the frame's other updates); a scene load completes in the second frame too.
TEST_F(AwaitableExtensionsTest, FormOpenAndSceneLoadWaitsCompleteInTheSecondFrame)
{
    Write("BaseAssets/UI/UIForms/UIToast/UIToastForm.prefab.json",
          R"({"name": "Toast", "rect": {}, "components": [{"type": "Tests.Await.PlainFormLogic"}]})");
    Write("BaseAssets/Scenes/World.unity.json", R"({"name":"World","children":[{"name":"Map"}]})");
    auto ui = FrameworkComponents::Get<UIComponent>();
    ASSERT_TRUE(ui->AddUIGroup("PopUI", 5000));
    auto opened = AwaitableExtensions::OpenUIFormAsync(
        *ui, "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UIToast/UIToastForm.prefab", "PopUI", 0, false, {});
    auto loaded = AwaitableExtensions::LoadSceneAsync(*FrameworkComponents::Get<SceneComponent>(),
                                                      "Assets/Zarn/AssetsHotfix/BaseAssets/Scenes/World.unity");
    // Frames are stepped singly so that both sides of the boundary can be checked: still waiting
    // after frame one, done after frame two. A change that completes a wait earlier or later fails
    // here.
    Engine::StepFrame();
    EXPECT_FALSE(opened.IsCompleted());
    EXPECT_FALSE(loaded.IsCompleted());
    Engine::StepFrame();
    EXPECT_TRUE(opened.IsSucceeded());
    EXPECT_TRUE(loaded.IsSucceeded());
}

// A type of its own, so the cast on the shown entity proves that the requested logic was attached.
// It needs no factory name, because it is passed as a type through EntityLogicType::Of and not
// named in the prefab.
class HorseLogic : public EntityLogic
{
};

TEST_F(AwaitableExtensionsTest, EntityShowsCompleteWithTheEntityAndASecondPendingShowIsRefused)
{
    Write("BaseAssets/Entities/Horse.prefab.json", R"({"name": "Horse", "children": [{"name": "Saddle"}]})");
    const std::string horse = "Assets/Zarn/AssetsHotfix/BaseAssets/Entities/Horse.prefab";
    auto entities = FrameworkComponents::Get<EntityComponent>();
    // Shows that the group is absent beforehand, so the one found after the call was made by
    // ShowEntityAsync.
    ASSERT_FALSE(entities->HasEntityGroup("Animals"));
    auto shown = AwaitableExtensions::ShowEntityAsync(*entities, 7, EntityLogicType::Of<HorseLogic>(), horse, "Animals",
                                                      0, Object("rider"));
    // The group is made with the awaitable's settings.
    auto* group = entities->GetEntityGroup("Animals");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->InstanceAutoReleaseInterval(), 60.0f);
    EXPECT_EQ(group->InstanceCapacity(), 60u);
    EXPECT_EQ(group->InstanceExpireTime(), 60.0f);
    EXPECT_EQ(group->InstancePriority(), 60);
    // The same id while its show is pending: refused, and nothing more is started.
    EXPECT_THROW((void)AwaitableExtensions::ShowEntityAsync(*entities, 7, EntityLogicType::Of<HorseLogic>(), horse,
                                                            "Animals", 0, {}),
                 std::invalid_argument);
    // The refused call must not have completed or replaced the first wait for id 7.
    EXPECT_FALSE(shown.IsCompleted());
    Engine::Run(3);
    ASSERT_TRUE(shown.IsSucceeded());
    ASSERT_NE(shown.Result(), nullptr);
    EXPECT_EQ(shown.Result()->Id(), 7);
    EXPECT_EQ(shown.Result()->EntityAssetName(), horse);
    EXPECT_NE(std::dynamic_pointer_cast<HorseLogic>(shown.Result()->Logic()), nullptr);
    EXPECT_EQ(entities->GetEntity(7), shown.Result());
    // One instance of the asset, which confirms that the refused second show started nothing.
    EXPECT_EQ(entities->GetEntities(horse).size(), 1u);

    // A show that fails faults its wait with the framework's text; another id's wait is untouched.
    auto missing = AwaitableExtensions::ShowEntityAsync(*entities, 8, EntityLogicType::Of<HorseLogic>(),
                                                        "Assets/Zarn/AssetsHotfix/BaseAssets/Entities/Mule.prefab",
                                                        "Animals", 0, {});
    Engine::Run(3);
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_THAT(errorOf(missing.Exception()), HasSubstr("Mule"));
    // Finished, so the id may be waited for again once the entity is gone.
    entities->HideEntity(7);
    // The hide is given a frame to finish before the same id is shown again.
    Engine::Run(1);
    auto again =
        AwaitableExtensions::ShowEntityAsync(*entities, 7, EntityLogicType::Of<HorseLogic>(), horse, "Animals", 0, {});
    // The id was held only while its show was pending. Had the entry stayed after the first
    // success, the call above would have thrown.
    Engine::Run(3);
    EXPECT_TRUE(again.IsSucceeded());
}

TEST_F(AwaitableExtensionsTest, SceneLoadsCompleteAndASecondPendingLoadIsRefused)
{
    Write("BaseAssets/Scenes/World.unity.json", R"({"name":"World","children":[{"name":"Map"}]})");
    auto scenes = FrameworkComponents::Get<SceneComponent>();
    const std::string world = "Assets/Zarn/AssetsHotfix/BaseAssets/Scenes/World.unity";
    auto loaded = AwaitableExtensions::LoadSceneAsync(*scenes, world);
    // A scene is refused by its name while its load is pending, again by an exception from the
    // call and not by a faulted task.
    EXPECT_THROW(AwaitableExtensions::LoadSceneAsync(*scenes, world), std::invalid_argument);
    Engine::Run(3);
    ASSERT_TRUE(loaded.IsSucceeded());
    EXPECT_TRUE(loaded.Result());

    const std::string nowhere = "Assets/Zarn/AssetsHotfix/BaseAssets/Scenes/Nowhere.unity";
    auto failed = AwaitableExtensions::LoadSceneAsync(*scenes, nowhere);
    Engine::Run(3);
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THAT(errorOf(failed.Exception()), HasSubstr("Nowhere"));
    // Finished, so the same scene may be waited for again.
    auto again = AwaitableExtensions::LoadSceneAsync(*scenes, nowhere);
    Engine::Run(3);
    EXPECT_TRUE(again.IsFaulted());
}

TEST_F(AwaitableExtensionsTest, AssetLoadsCheckTheTypeAndKeepTheNameOrder)
{
    Write("BaseAssets/Text/a.txt", "A");
    Write("BaseAssets/Text/b.txt", "B");
    Write("BaseAssets/Text/c.txt", "C");
    auto resources = FrameworkComponents::Get<ResourceComponent>();
    const std::string prefix = "Assets/Zarn/AssetsHotfix/BaseAssets/Text/";

    // An absent name list has nothing to load, so the task is already done when the call returns,
    // without a frame, and its result is an absent list too.
    auto none = AwaitableExtensions::LoadAssetsAsync<TextAsset>(*resources, std::nullopt);
    ASSERT_TRUE(none.IsSucceeded());
    EXPECT_FALSE(none.Result().has_value());

    // The names are deliberately out of alphabetical order. The texts C, A and B must come back in
    // the order asked for, giving CAB and not ABC.
    auto three = AwaitableExtensions::LoadAssetsAsync<TextAsset>(
        *resources, std::vector<std::string>{prefix + "c.txt", prefix + "a.txt", prefix + "b.txt"});
    Engine::Run(2);
    ASSERT_TRUE(three.IsSucceeded());
    std::string order;
    const auto assets = three.Result(); // a copy: held here while the loop runs
    for (const auto& asset : *assets) {
        order += asset->Text();
    }
    EXPECT_EQ(order, "CAB");

    // A loader that hands out another kind than the one asked for.
    resources->Manager().RegisterLoader<BytesAsset>(
        [](const std::string& name, const std::filesystem::path&) { return std::make_shared<TextAsset>(name, "t"); });
    Write("BaseAssets/Text/a.bin", "bytes");
    auto wrong = AwaitableExtensions::LoadAssetAsync<BytesAsset>(*resources, prefix + "a.bin");
    // Loaded before as text, asked for now as bytes.
    auto earlier = AwaitableExtensions::LoadAssetAsync<BytesAsset>(*resources, prefix + "b.txt");
    auto missing = AwaitableExtensions::LoadAssetAsync<TextAsset>(*resources, prefix + "none.txt");
    // One name that loads and two that do not. The list faults as a whole, and the error reported
    // is that of gone1.txt, the first failure in name order.
    auto mixed = AwaitableExtensions::LoadAssetsAsync<TextAsset>(
        *resources, std::vector<std::string>{prefix + "a.txt", prefix + "gone1.txt", prefix + "gone2.txt"});
    Engine::Run(2);
    ASSERT_TRUE(wrong.IsFaulted());
    // In this text "load type" is the type that arrived, TextAsset, and "asset type" the one asked
    // for, BytesAsset. The wording is compared exactly, so changing it breaks this line.
    EXPECT_EQ(errorOf(wrong.Exception()), "Load asset failure load type is Platform::Framework::TextAsset but asset "
                                          "type is Platform::Framework::BytesAsset.");
    ASSERT_TRUE(earlier.IsFaulted());
    EXPECT_THAT(errorOf(earlier.Exception()), HasSubstr("load type is Platform::Framework::TextAsset"));
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_THAT(errorOf(missing.Exception()), HasSubstr("none.txt"));
    ASSERT_TRUE(mixed.IsFaulted());
    EXPECT_THAT(errorOf(mixed.Exception()), HasSubstr("gone1.txt"));
}

// Uses no fixture: neither the framework nor the frame loop takes part, and completion comes from
// the operation alone.
TEST(AsyncExtension, AnEngineOperationResumesTheWaiterOnCompletion)
{
    AsyncOperation op;
    std::vector<std::string> steps;
    // Named, so that its captures outlive the suspended coroutine.
    auto body = [&]() -> Platform::Tasks::Task<void> {
        steps.push_back("start");
        co_await AsyncExtension::GetAwaiter(op);
        steps.push_back("resumed");
    };
    // The task starts eagerly: the call runs the body up to the co_await, so "start" is recorded
    // before anything awaits the task.
    auto waiter = body();
    EXPECT_THAT(steps, testing::ElementsAre("start"));
    // The waiter is resumed inside Complete(), so "resumed" is already in the list when the call
    // returns.
    op.Complete();
    EXPECT_THAT(steps, testing::ElementsAre("start", "resumed"));
    EXPECT_TRUE(waiter.IsSucceeded());
    // An operation that is already done does not hold the waiter up.
    auto late = AsyncExtension::GetAwaiter(op);
    EXPECT_TRUE(late.IsSucceeded());
}

} // namespace

TEST_F(AwaitableExtensionsTest, AFailedRequestKeepsAWholeErrorReplyAndARequestCarriesItsHeaders)
{
    // Written by the handler on the server's side, so it is read only after Http.Stop() further
    // down.
    std::string seenType;
    Http.Server.Post("/refuse", [&](const httplib::Request& req, httplib::Response& res) {
        seenType = req.get_header_value("Content-Type");
        res.status = 400;
        res.set_content(R"({"message":"bad code"})", "application/json");
    });
    Http.Start();
    HttpRequest request;
    request.Uri = Http.Url("/refuse");
    request.Method = HttpMethod::Post;
    // The two bytes form an empty JSON object, matching the Content-Type that the handler records.
    request.Body = {'{', '}'};
    request.Headers = {{"Content-Type", "application/json"}};
    // This overload takes the whole request, so the method, body and headers are the caller's own
    // choice instead of following from whether bytes were passed.
    auto refused = AwaitableExtensions::AddWebRequestAsync(*Web, std::move(request), Object(3));
    auto missing = AwaitableExtensions::AddWebRequestAsync(*Web, Http.Url("/none"), nullptr, {});
    // Stands for a connection that breaks without a reply. It has to stay alive until the wait on
    // broken is over.
    FrameworkTests::ResettingListener reset;
    auto broken = AwaitableExtensions::AddWebRequestAsync(*Web, reset.Url("/x"), nullptr, {});
    ASSERT_TRUE(RunFramesUntil([&] { return refused.IsCompleted() && missing.IsCompleted() && broken.IsCompleted(); }));
    Http.Stop();
    EXPECT_EQ(seenType, "application/json");
    const auto& r = *refused.Result();
    EXPECT_TRUE(r.IsError);
    // The body of an error reply is kept apart: Bytes stays absent, so it still means success,
    // while ErrorBytes holds the complete reply and StatusCode the 400. A caller can then read the
    // server's own message.
    EXPECT_FALSE(r.Bytes.has_value());
    EXPECT_EQ(std::string(r.ErrorBytes.begin(), r.ErrorBytes.end()), R"({"message":"bad code"})");
    EXPECT_EQ(r.StatusCode, 400);
    EXPECT_EQ(r.UserData, Object(3));
    EXPECT_TRUE(missing.Result()->IsError);
    EXPECT_TRUE(broken.Result()->IsError);
    EXPECT_TRUE(broken.Result()->ErrorBytes.empty()) << "no reply arrived";

    // A header the rules refuse is refused here too, before anything is queued.
    HttpRequest smuggling;
    smuggling.Uri = Http.Url("/refuse");
    // Written out unchanged, this value would end the Content-Type line after "a" and begin a
    // second header, X-Other.
    smuggling.Headers = {{"Content-Type", "a\r\nX-Other: b"}};
    EXPECT_THROW(AwaitableExtensions::AddWebRequestAsync(*Web, std::move(smuggling), {}), std::invalid_argument);
}
