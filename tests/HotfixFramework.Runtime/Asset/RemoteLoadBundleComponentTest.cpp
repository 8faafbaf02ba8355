// Remote bundles against a local server: the version list, a matching local copy shown without a
// download, stale or unlisted copies fetched again, one download for two requests, pooled reuse
// after a hide, and every request (waiters included) answered on a failed download, a bundle whose
// MD5 is not the list's, a bundle that does not open and an address with no file name.
#include "../../Platform/Framework/FrameworkTestSupport.h"
#include "../../Platform/Framework/WebRequest/LocalHttpServer.h"

#include "HotfixFramework.Runtime/Asset/RemoteLoadBundleComponent.h"
#include "Main.Runtime/Utils/FileUtils.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Framework/FrameworkRoot.h"

#include <gmock/gmock.h>

#include <map>
#include <mutex>

using namespace HotfixFramework::Runtime;
using FrameworkTests::RunFramesUntil;
using Platform::Core::RefObject;
using Platform::Engine::GameObject;

namespace {

// Builds the JSON of a template with one child: bundleText("Lamp") gives {"name": "Lamp",
// "children": [{"name": "Part"}]}. The root name has to agree with the file name, as the Misnamed
// case shows, so tests tell two versions of one bundle apart by the child's name.
std::string bundleText(const std::string& name, const std::string& child = "Part")
{
    return R"({"name": ")" + name + R"(", "children": [{"name": ")" + child + R"("}]})";
}

// The outcome of one request. A success fills Instance and EntityId; a failure fills Message and
// leaves Instance null and EntityId 0, since the failure callback carries no entity.
struct Answer
{
    bool Ok;
    std::shared_ptr<RefObject> Instance;
    int EntityId;
    std::string Message;
};

class RemoteLoadBundleComponentTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        Platform::Framework::FrameworkRoot::Create();
        Customs = GameObject::Create("Customs");
        Root = GameObject::Create("BundleRoot");
        GroupRoot = GameObject::Create("BundleGroupRoot");
        Bundles = Customs->AddComponent<RemoteLoadBundleComponent>();
        // Both roots go in before the first frame, because that frame runs Start.
        Bundles->SetBundleInstanceRoot(Root->transform());
        Bundles->SetBundleGroupInstanceRoot(GroupRoot->transform());
        Platform::Engine::Engine::StepFrame(); // Start: pool and subscriptions
        // The pattern takes one path segment, so the key for "/b/Lamp.prefab.json" is
        // "Lamp.prefab.json". The handler runs on a thread of the server, hence the lock around
        // both maps.
        Http.Server.Get(R"(/b/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            std::lock_guard lock(Mutex);
            // Counted before the lookup, so a request that ends in 404 counts too.
            Gets[name]++;
            if (!Files.count(name)) {
                res.status = 404;
                return;
            }
            res.set_content(Files[name], "application/octet-stream");
        });
        // The route is registered first, so no request can arrive before its handler exists.
        Http.Start();
    }
    void TearDown() override
    {
        // The handler captures this and uses the fixture's maps, so the server stops before
        // anything else is taken down.
        Http.Stop();
        FrameworkTest::TearDown();
    }
    // Sets the body for a name, or replaces it if the name is already served. A name never passed
    // here is answered with 404.
    void serve(const std::string& name, const std::string& text)
    {
        std::lock_guard lock(Mutex);
        Files[name] = text;
    }
    int gets(const std::string& name)
    {
        std::lock_guard lock(Mutex);
        // operator[] adds a zero for a name nobody asked for, so "no download" reads as 0.
        return Gets[name];
    }
    // The version list as the server has it, read by the component.
    void loadVersionList(const std::string& text)
    {
        // The list has to be on the server before the next call asks for it. A non-empty
        // ServerVersion is then the sign that it has been read.
        serve(RemoteLoadBundleComponent::BundleVersionList, text);
        Bundles->InitDownloadAssetInfo(Http.Url("/b/"));
        ASSERT_TRUE(RunFramesUntil([&] { return !Bundles->ServerVersion().empty(); }, 10.0));
    }
    // Where the component looks for its copy of a bundle, so a test can plant or remove one. The
    // result is dereferenced directly, so name must be one that maps to a local path.
    std::string localPath(const std::string& name) const
    {
        return *Main::Runtime::FileUtils::GetAssetBundleLocalPathByUrl(Http.Url("/b/" + name));
    }
    static std::string md5Of(const std::filesystem::path& dir, const std::string& text)
    {
        const auto file = dir / "md5-probe";
        // The hash function takes a path, so the text goes through a file. The temporary stream is
        // closed at the end of this statement, before the file is hashed, and binary mode keeps
        // the bytes equal to those served. Each call overwrites the same probe.
        std::ofstream(file, std::ios::binary) << text;
        return Main::Runtime::FileUtils::Md5ByPathName(file.string());
    }
    // Requests one bundle and records its answer in Answers. An empty name sends an empty address
    // instead of the bare "/b/" folder, because the two fail with different messages.
    void show(const std::string& name, int entityId)
    {
        Bundles->ShowAsset(
            name.empty() ? std::string() : Http.Url("/b/" + name),
            std::make_shared<EntityData>(entityId, 1, "Bundles", name),
            [this](const std::shared_ptr<RefObject>& instance, const std::shared_ptr<EntityData>& data) {
                // The id comes from the entity data handed back, so it tells which request was
                // answered; -1 marks a success without data.
                Answers.push_back({true, instance, data ? data->Id() : -1, {}});
            },
            [this](const std::string& message) {
                Answers.push_back({false, nullptr, 0, message});
            });
    }
    // Waits for a total of count answers since Answers was last cleared, not for count new ones.
    // The ten further frames give a surplus answer time to show up, which is why the tests check
    // the exact size afterwards.
    bool waitFor(size_t count)
    {
        bool done = RunFramesUntil([&] { return Answers.size() >= count; }, 10.0);
        for (int i = 0; i < 10; ++i) {
            Platform::Engine::Engine::StepFrame();
        }
        return done;
    }
    // Gives null for a failed answer. The raw pointer is good only while the Answer, or another
    // owner, holds the instance.
    static GameObject* object(const Answer& a) { return dynamic_cast<GameObject*>(a.Instance.get()); }

    FrameworkTests::LocalHttpServer Http;
    std::shared_ptr<GameObject> Customs;
    std::shared_ptr<GameObject> Root;
    std::shared_ptr<GameObject> GroupRoot;
    std::shared_ptr<RemoteLoadBundleComponent> Bundles;
    // Guards Files and Gets, which the server's thread and the test both use.
    std::mutex Mutex;
    std::map<std::string, std::string> Files;
    std::map<std::string, int> Gets;
    // In the order the callbacks ran, so an index also tells who was served first.
    std::vector<Answer> Answers;
};

TEST(RemoteBundleVersionList, LinesMapNamesToDigestsUpToARepeatedName)
{
    // A line without a colon is skipped, and text after a second colon is dropped, "\r" included.
    // An empty name or an empty digest is still an entry. The second "a.json" ends the reading:
    // the first digest "aaa" stays and "d.json" never gets in.
    const auto list = RemoteLoadBundleComponent::ParseVersionList("a.json:aaa\n"
                                                                  "no colon here\n"
                                                                  "b.json:bbb:extra\r\n"
                                                                  ":empty-name\n"
                                                                  "c.json:\n"
                                                                  "a.json:again\n"
                                                                  "d.json:ddd\n");
    EXPECT_EQ(list, (std::map<std::string, std::string>{
                        {"a.json", "aaa"}, {"b.json", "bbb"}, {"", "empty-name"}, {"c.json", ""}}));
}

TEST_F(RemoteLoadBundleComponentTest, AMatchingLocalCopyIsShownWithoutADownloadAndOthersAreFetchedAgain)
{
    const std::string good = bundleText("Lamp");
    const std::string stale = bundleText("Cart", "Old");
    const std::string fresh = bundleText("Cart", "New");
    // Cart is listed with the digest of the new text, so the stale copy on disk fails the
    // comparison while the download passes it.
    loadVersionList("Lamp.prefab.json:" + md5Of(Dir(), good) + "\nCart.prefab.json:" + md5Of(Dir(), fresh) + "\n");
    std::ofstream(localPath("Lamp.prefab.json"), std::ios::binary) << good;
    std::ofstream(localPath("Cart.prefab.json"), std::ios::binary) << stale;
    std::ofstream(localPath("Kite.prefab.json"), std::ios::binary) << bundleText("Kite", "Old");
    // The server's Lamp has another child than the local one, so a needless download could not
    // pass for the local copy.
    serve("Lamp.prefab.json", bundleText("Lamp", "Server"));
    serve("Cart.prefab.json", fresh);
    serve("Kite.prefab.json", bundleText("Kite", "New")); // not in the list: fetched again
    show("Lamp.prefab.json", 1);
    show("Cart.prefab.json", 2);
    show("Kite.prefab.json", 3);
    ASSERT_TRUE(waitFor(3));
    ASSERT_EQ(Answers.size(), 3u);
    // Keyed by entity id because the order of the three answers is not part of this test.
    std::map<int, std::string> childOf;
    for (const auto& a : Answers) {
        ASSERT_TRUE(a.Ok) << a.Message;
        ASSERT_TRUE(object(a));
        EXPECT_EQ(object(a)->transform()->parent(), Root->transform());
        EXPECT_TRUE(object(a)->activeSelf());
        ASSERT_EQ(object(a)->transform()->childCount(), 1);
        childOf[a.EntityId] = object(a)->transform()->GetChild(0)->gameObject()->name();
    }
    EXPECT_EQ(childOf, (std::map<int, std::string>{{1, "Part"}, {2, "New"}, {3, "New"}}));
    EXPECT_EQ(gets("Lamp.prefab.json"), 0);
    EXPECT_EQ(gets("Cart.prefab.json"), 1);
    EXPECT_EQ(gets("Kite.prefab.json"), 1);
    EXPECT_EQ(Bundles->LoadingCount(), 0u);
}

TEST_F(RemoteLoadBundleComponentTest, TwoRequestsShareOneDownloadAndAHiddenInstanceIsReused)
{
    serve("Boat.prefab.json", bundleText("Boat"));
    show("Boat.prefab.json", 7);
    show("Boat.prefab.json", 8);
    ASSERT_TRUE(waitFor(2));
    ASSERT_EQ(Answers.size(), 2u);
    EXPECT_TRUE(Answers[0].Ok && Answers[1].Ok);
    EXPECT_EQ(Answers[0].EntityId, 7); // the one that downloaded is shown first
    EXPECT_EQ(Answers[1].EntityId, 8);
    // The download is shared but the instances are not: each request gets its own object.
    EXPECT_NE(Answers[0].Instance, Answers[1].Instance);
    EXPECT_EQ(gets("Boat.prefab.json"), 1);

    // Hidden, the instance goes back to the pool; the next request takes it without the file.
    const auto hidden = Answers[0].Instance;
    Bundles->HideAsset(7);
    EXPECT_FALSE(object(Answers[0])->activeSelf());
    // With the local copy gone, anything but the pool would need a second download, which the
    // count below would show.
    std::filesystem::remove(localPath("Boat.prefab.json"));
    show("Boat.prefab.json", 9);
    // Three in total: the first two answers are still in the list.
    ASSERT_TRUE(waitFor(3));
    ASSERT_TRUE(Answers[2].Ok) << Answers[2].Message;
    EXPECT_EQ(Answers[2].Instance, hidden);
    EXPECT_TRUE(object(Answers[2])->activeSelf());
    EXPECT_EQ(gets("Boat.prefab.json"), 1);
    EXPECT_EQ(Bundles->LoadingCount(), 0u);
}

TEST_F(RemoteLoadBundleComponentTest, EveryRequestIsAnsweredWhenItsBundleCannotBeHad)
{
    // Only Tampered is listed, so the other three cases cannot fail on a digest; an unlisted
    // bundle is fetched and used without one.
    loadVersionList("Tampered.prefab.json:00000000000000000000000000000000\n");
    serve("Tampered.prefab.json", bundleText("Tampered"));
    serve("Broken.prefab.json", "{ not json");
    serve("Misnamed.prefab.json", bundleText("SomethingElse"));
    struct Case
    {
        std::string Name;
        const char* Why;
    };
    // Each case gets one step further than the one before: no body at all, a body with the wrong
    // digest, a body that is not JSON, and a good template whose root name is not the file's.
    for (const Case& c : {Case{"Missing.prefab.json", "404"}, Case{"Tampered.prefab.json", "md5"},
                          Case{"Broken.prefab.json", "not a template"}, Case{"Misnamed.prefab.json", "no asset"}}) {
        SCOPED_TRACE(c.Why);
        // Cleared for each case, so that waitFor(2) does not count the answers of the previous
        // one.
        Answers.clear();
        show(c.Name, 1);
        show(c.Name, 2); // waits for the first one's download
        ASSERT_TRUE(waitFor(2));
        ASSERT_EQ(Answers.size(), 2u);
        for (const auto& a : Answers) {
            EXPECT_FALSE(a.Ok);
            // One message covers all four causes, and the waiting request gets the same one as the
            // request that downloaded.
            EXPECT_EQ(a.Message, RemoteLoadBundleComponent::kDownloadFailed);
        }
        EXPECT_EQ(Bundles->LoadingCount(), 0u);
    }
    // The queue goes on after failures.
    Answers.clear();
    serve("Fine.prefab.json", bundleText("Fine"));
    show("Fine.prefab.json", 3);
    ASSERT_TRUE(waitFor(1));
    EXPECT_TRUE(Answers[0].Ok) << Answers[0].Message;
}

TEST_F(RemoteLoadBundleComponentTest, AddressesWithoutAFileNameFailAtOnce)
{
    show("", 1);
    // No frame has run since the request, so the failure callback was called inside ShowAsset.
    ASSERT_EQ(Answers.size(), 1u);
    EXPECT_EQ(Answers[0].Message, RemoteLoadBundleComponent::kEmptyUrl);
    // A last segment that is "..", an address that ends in a slash, and ".." behind a backslash,
    // both escaped and plain. None of them may become a local path.
    for (const std::string& url : {Http.Url("/b/.."), Http.Url("/b/"), Http.Url("/b/..%5C") + "\\.."}) {
        Answers.clear();
        // This failure path needs neither entity data nor a success callback, so both may be null.
        Bundles->ShowAsset(url, nullptr, nullptr, [this](const std::string& m) {
            Answers.push_back({false, {}, 0, m});
        });
        ASSERT_EQ(Answers.size(), 1u) << url;
        EXPECT_EQ(Answers[0].Message, RemoteLoadBundleComponent::kDownloadFailed);
    }
    // Frames run before the count is read, so that a request queued by mistake would have had its
    // chance to start.
    for (int i = 0; i < 10; ++i) {
        Platform::Engine::Engine::StepFrame();
    }
    EXPECT_EQ(Bundles->LoadingCount(), 0u);
}

} // namespace
