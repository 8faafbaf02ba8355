// The texture cache, headless: the store created by the first save with 64 files, the swap to
// the other file on the 65th save and back at the next growth, a restart reopening the file the
// setting names, a damaged store, the setting read as a file name, setters of one widget
// interrupting each other once, network textures (pooled, removed, oversized, undecodable), the
// sweep, the read buffer's growth, and the Base64 encodings.
#include "../../Platform/Framework/FrameworkTestSupport.h"
#include "../../Platform/Framework/WebRequest/LocalHttpServer.h"

#include "HotfixFramework.Runtime/Asset/SetRawImage.h"
#include "HotfixFramework.Runtime/Asset/SetTextureExtensions.h"
#include "HotfixFramework.Runtime/Asset/Texture2DAsset.h"
#include "HotfixFramework.Runtime/Asset/TextureSetComponent.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"

#include <gmock/gmock.h>

#include <fstream>
#include <random>

using namespace HotfixFramework::Runtime;
using Platform::Engine::Color;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using EngineTexture = Platform::Engine::Texture;
using Platform::Framework::FrameworkComponents;

namespace {

// One flat colour compresses well, so these files stay small; tests that need bulk use noisePng.
std::vector<uint8_t> pngOf(int w, int h, Color c)
{
    return EngineTexture::Create(w, h, c)->EncodePng();
}

// A picture of noise: its PNG is about as large as its pixels (w * h * 4 bytes).
std::vector<uint8_t> noisePng(int w, int h)
{
    auto t = EngineTexture::Create(w, h);
    // The fixed seed repeats the same noise, so the sizes the tests count on hold: 40 x 40 is over
    // 1000 bytes, and 160 x 160 falls between 65536 and 131072.
    std::mt19937 random(7);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            t->SetPixel(x, y, Color::FromBytes(uint8_t(random()), uint8_t(random()), uint8_t(random())));
        }
    }
    return t->EncodePng();
}

// Boot is split from SetUp so that Restart can build everything again over the same folder. The
// store files and the settings outlive a restart; the objects do not.
class TextureSetComponentTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // Done once per test and not in Boot: the registration is still good after Restart has
        // cleared the components.
        Platform::Framework::FrameworkRoot::RegisterComponentTypes();
        Boot();
    }
    // Builds the root and the cache over the same data folder (a first start or a restart).
    void Boot()
    {
        auto root = Platform::Framework::FrameworkRoot::Create();
        // Set on every boot, because a restart brings a new resource manager.
        FrameworkComponents::Get<Platform::Framework::ResourceComponent>()->Manager().SetReadOnlyPath(Dir());
        Cache = GameObject::Create("Customs", root)->AddComponent<TextureSetComponent>();
        Engine::StepFrame(); // the end of the first frame sets it up
        Widget = GameObject::Create("Avatar")->AddComponent<Platform::UI::RawImage>();
    }
    void Restart()
    {
        // The fixture lets go of its objects before the engine shuts down, so none of them
        // outlives the engine it belongs to. Widget and Cache are new objects afterwards, and
        // setters made earlier still refer to the old widget.
        Cache = nullptr;
        Widget = nullptr;
        Engine::Shutdown();
        FrameworkComponents::Clear();
        Engine::Start();
        Boot();
    }
    std::filesystem::path Data(const std::string& file) const { return Dir() / "data" / file; }
    // Looked up on each call, since Restart replaces the component; a reference must not be kept
    // across a restart.
    Platform::Framework::SettingStore& Settings() const
    {
        return *FrameworkComponents::Get<Platform::Framework::SettingComponent>()->Settings();
    }
    // Puts the bytes into a "net" folder of their own, away from the store files, and gives a file
    // address, so network textures can be tested without a server.
    std::string FileUrl(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::filesystem::create_directories(Data("net"));
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before its address is handed out.
        std::ofstream(Data("net/" + name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return "file://" + Data("net/" + name).string();
    }
    // A setter is bound to the current Widget and counts as loading from the moment it is made,
    // not from when it is handed to the cache. onInterrupted runs when a later setter takes the
    // widget over.
    std::shared_ptr<SetRawImage> Setter(const std::string& key, std::function<void()> onInterrupted = {})
    {
        return SetRawImage::Create(Widget, key, std::move(onInterrupted));
    }

    std::shared_ptr<TextureSetComponent> Cache;
    std::shared_ptr<Platform::UI::RawImage> Widget;
};

TEST_F(TextureSetComponentTest, TheFirstSaveCreatesTheStoreWithRoomFor64Files)
{
    EXPECT_EQ(Cache->FullPath(), Data("TextureFileSystem.dat"));
    EXPECT_FALSE(std::filesystem::exists(Data("TextureFileSystem.dat"))) << "nothing until the first save";
    EXPECT_FALSE(Cache->HasFile("a"));
    ASSERT_TRUE(Cache->SaveTexture("a", pngOf(2, 2, Color::White())));
    ASSERT_TRUE(std::filesystem::exists(Data("TextureFileSystem.dat")));
    EXPECT_EQ(Cache->TextureFileSystem()->MaxFileCount(), 64);
    // Eight blocks for each file: 512 / 64. Growth keeps this ratio.
    EXPECT_EQ(Cache->TextureFileSystem()->MaxBlockCount(), 512);
    EXPECT_TRUE(Cache->HasFile("a"));
    // Saves a texture instead of encoded bytes. Its width of 3 tells it from "a", which is 2 wide.
    EXPECT_TRUE(Cache->SaveTexture("b", EngineTexture::Create(3, 1, Color::Black())));

    // Reading from the store is synchronous, so the texture is there without a frame in between.
    Cache->SetTextureByFileSystem(Setter("b"));
    ASSERT_TRUE(Widget->texture());
    EXPECT_EQ(Widget->texture()->width(), 3);
    // A second widget asking for the same name shares the pooled texture.
    auto other = GameObject::Create("Other")->AddComponent<Platform::UI::RawImage>();
    SetTextureExtensions::SetTextureByFileSystem(other, "b");
    EXPECT_EQ(other->texture(), Widget->texture());
}

TEST_F(TextureSetComponentTest, The65thSaveMovesEverythingIntoTheOtherFileAndTheNextGrowthBack)
{
    auto bytes = pngOf(1, 1, Color::White());
    // f0 to f63 take exactly the 64 places, and the store has not moved yet.
    for (int i = 0; i < 64; ++i) {
        ASSERT_TRUE(Cache->SaveTexture("f" + std::to_string(i), bytes));
    }
    EXPECT_TRUE(std::filesystem::exists(Data("TextureFileSystem.dat")));
    // The 65th file does not fit. The store is copied into the other file at twice the limits (64
    // to 128 files, 512 to 1024 blocks), and the old file is removed.
    ASSERT_TRUE(Cache->SaveTexture("f64", bytes));
    EXPECT_FALSE(std::filesystem::exists(Data("TextureFileSystem.dat")));
    ASSERT_TRUE(std::filesystem::exists(Data("TextureFileSystemNew.dat")));
    // The setting holds the bare name; the folder and ".dat" are added to form FullPath.
    EXPECT_EQ(Settings().GetString(TextureSetComponent::kSettingKey), "TextureFileSystemNew");
    EXPECT_EQ(Cache->FullPath(), Data("TextureFileSystemNew.dat"));
    EXPECT_EQ(Cache->TextureFileSystem()->MaxFileCount(), 128);
    EXPECT_EQ(Cache->TextureFileSystem()->MaxBlockCount(), 1024);
    EXPECT_EQ(Cache->TextureFileSystem()->FileCount(), 65);
    for (int i = 0; i <= 64; ++i) {
        ASSERT_TRUE(Cache->HasFile("f" + std::to_string(i))) << i;
    }

    // After a restart the setting names the grown store.
    Restart();
    EXPECT_EQ(Cache->FullPath(), Data("TextureFileSystemNew.dat"));
    // The store is opened during start-up when its file exists, not at the first save.
    ASSERT_TRUE(Cache->TextureFileSystem());
    EXPECT_EQ(Cache->TextureFileSystem()->MaxFileCount(), 128);
    EXPECT_TRUE(Cache->HasFile("f17"));

    // With 65 files inside, f65 to f127 fill the store to 128, and f128, the 129th, makes it grow
    // to 256. Only two names take turns, so it goes back to the first.
    for (int i = 65; i <= 128; ++i) {
        ASSERT_TRUE(Cache->SaveTexture("f" + std::to_string(i), bytes));
    }
    EXPECT_EQ(Settings().GetString(TextureSetComponent::kSettingKey), "TextureFileSystem");
    EXPECT_FALSE(std::filesystem::exists(Data("TextureFileSystemNew.dat")));
    EXPECT_EQ(Cache->TextureFileSystem()->MaxFileCount(), 256);
    EXPECT_EQ(Cache->TextureFileSystem()->FileCount(), 129);
}

TEST_F(TextureSetComponentTest, AFailedGrowthKeepsTheOldStoreAndItsSetting)
{
    auto bytes = pngOf(1, 1, Color::White());
    for (int i = 0; i < 64; ++i) {
        ASSERT_TRUE(Cache->SaveTexture("f" + std::to_string(i), bytes));
    }
    // The other file's place is taken by a folder, so the new store cannot be made.
    std::filesystem::create_directories(Data("TextureFileSystemNew.dat"));
    Platform::Core::LogCapture log;
    EXPECT_FALSE(Cache->SaveTexture("f64", bytes)) << "the full store refuses the write";
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Error, "the old store is kept"));
    EXPECT_EQ(Cache->FullPath(), Data("TextureFileSystem.dat"));
    // The setting is still unset: it may change only once the new store is complete, or the next
    // start would look for a file that was never made.
    EXPECT_FALSE(Settings().HasSetting(TextureSetComponent::kSettingKey));
    ASSERT_TRUE(std::filesystem::exists(Data("TextureFileSystem.dat")));
    EXPECT_EQ(Cache->TextureFileSystem()->FileCount(), 64);
    // The old store still answers, down to the last file it took.
    Cache->SetTextureByFileSystem(Setter("f63"));
    EXPECT_TRUE(Widget->texture());
}

TEST_F(TextureSetComponentTest, ADamagedStoreStartsAgainAndSaysSo)
{
    ASSERT_TRUE(Cache->SaveTexture("a", pngOf(1, 1, Color::White())));
    Restart();
    {
        // Opened for reading and writing, so the file is not truncated: four bytes at the start
        // change and the rest stays.
        std::fstream f(Data("TextureFileSystem.dat"), std::ios::in | std::ios::out | std::ios::binary);
        f.write("JUNK", 4);
    }
    // The steps of Restart are written out here so that the log capture begins just before Boot,
    // which is when the damaged file is opened.
    Cache = nullptr;
    Widget = nullptr;
    Engine::Shutdown();
    FrameworkComponents::Clear();
    Engine::Start();
    Platform::Core::LogCapture log;
    Boot();
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Error, Data("TextureFileSystem.dat").string()));
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Error, "starts again"));
    ASSERT_TRUE(Cache->TextureFileSystem());
    // The old content is given up: "a" is gone, but the new store takes saves at once.
    EXPECT_EQ(Cache->TextureFileSystem()->FileCount(), 0);
    EXPECT_TRUE(Cache->SaveTexture("b", pngOf(1, 1, Color::White())));
}

TEST_F(TextureSetComponentTest, TheSettingNamesOnlyTheCachesOwnFiles)
{
    // A climbing path, an absolute path, and a name that merely begins like a real one. Each falls
    // back to the default file, so the setting cannot steer the cache to any of them.
    for (const char* value : {"../../outside", "/tmp/x", "TextureFileSystemOther"}) {
        Settings().SetString(TextureSetComponent::kSettingKey, value);
        Restart();
        EXPECT_EQ(Cache->FullPath(), Data("TextureFileSystem.dat")) << value;
    }
    Settings().SetString(TextureSetComponent::kSettingKey, "TextureFileSystemNew");
    // The second name is accepted although no such file exists yet: what counts is the name, not
    // the file.
    Restart();
    EXPECT_EQ(Cache->FullPath(), Data("TextureFileSystemNew.dat"));
}

TEST_F(TextureSetComponentTest, AMissingOrUndecodableFileChangesNothing)
{
    auto shown = EngineTexture::Create(1, 1);
    Widget->SetTexture(shown);
    // Saving does not decode, so bad bytes get into the store and fail only when they are read.
    ASSERT_TRUE(Cache->SaveTexture("junk", std::vector<uint8_t>{1, 2, 3, 4}));
    // The bytes end soon after the claimed size and hold no pixels. The claim alone is far beyond
    // any size worth allocating.
    ASSERT_TRUE(Cache->SaveTexture("huge", std::vector<uint8_t>{0x89, 'P',  'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,
                                                                0,    0,    13,  'I', 'H',  'D',  'R',  0,    1,
                                                                0x86, 0xA0, 0,   1,   0x86, 0xA0})); // 100000 x 100000
    for (const char* name : {"missing", "junk", "huge"}) {
        Cache->SetTextureByFileSystem(Setter(name));
        EXPECT_EQ(Widget->texture(), shown) << name;
    }
    // A failed read leaves no entry behind, neither in the pool nor among the live textures.
    EXPECT_EQ(Cache->TexturePool()->Count(), 0u);
    EXPECT_EQ(Cache->LiveCount(), 0u);
}

TEST_F(TextureSetComponentTest, ALaterSetterInterruptsTheEarlierOnesOnce)
{
    int interrupted = 0;
    // Both setters wait on the same widget. Order of creation decides, so first is the one to give
    // way when second delivers.
    auto first = Setter("a", [&] { ++interrupted; });
    auto second = Setter("b");
    EXPECT_TRUE(SetRawImage::IsLoading(SetRawImage::WidgetId(Widget.get())));
    auto red = EngineTexture::Create(1, 1, Color::FromBytes(255, 0, 0));
    auto blue = EngineTexture::Create(1, 1, Color::FromBytes(0, 0, 255));
    Cache->SetTexture(second, blue);
    EXPECT_EQ(interrupted, 1);
    EXPECT_EQ(Widget->texture(), blue);
    // The interrupted one's late texture no longer reaches the widget, and a third setter does not
    // interrupt it again.
    Cache->SetTexture(first, red);
    EXPECT_EQ(Widget->texture(), blue);
    // This setter finds nobody left to interrupt: first has been told already and second has
    // finished.
    Cache->SetTexture(Setter("c"), red);
    EXPECT_EQ(interrupted, 1);
    EXPECT_EQ(Widget->texture(), red);
    // The loading mark goes once the newest setter has delivered.
    EXPECT_FALSE(SetRawImage::IsLoading(SetRawImage::WidgetId(Widget.get())));
}

TEST_F(TextureSetComponentTest, ANetworkTextureIsPooledSavedAndShownAtOnceTheNextTime)
{
    const std::string url = FileUrl("face.png", pngOf(4, 4, Color::FromBytes(0, 255, 0)));
    // A positive serial means that a request was started. The texture is pooled under its address
    // and stored under "face".
    int serial = SetTextureExtensions::SetTextureByNetwork(Widget, url, "face");
    EXPECT_GT(serial, 0);
    ASSERT_TRUE(FrameworkTests::RunFramesUntil([&] { return Widget->texture() != nullptr; }));
    EXPECT_EQ(Widget->texture()->width(), 4);
    EXPECT_TRUE(Cache->HasFile("face")) << "kept in the store";
    auto other = GameObject::Create("Other")->AddComponent<Platform::UI::RawImage>();
    // 0 means that no request was needed: the pool had the texture, and it is shown before the
    // call returns.
    EXPECT_EQ(SetTextureExtensions::SetTextureByNetwork(other, url, "face"), 0);
    EXPECT_EQ(other->texture(), Widget->texture());
}

TEST_F(TextureSetComponentTest, ARemovedRequestsLateSuccessIsPooledButNotShown)
{
    auto web = FrameworkComponents::Get<Platform::Framework::WebRequestComponent>();
    const std::string url = FileUrl("late.png", pngOf(2, 2, Color::FromBytes(0, 255, 0)));
    int serial = Cache->SetTextureByNetwork(Setter(url), "");
    // Finished, its success on its way to the next frame.
    ASSERT_TRUE(FrameworkTests::RunFramesUntil([&] { return !web->GetWebRequestInfo(serial); }));
    ASSERT_EQ(Widget->texture(), nullptr);
    Cache->RemoveWebRequest(serial);
    Engine::Run(3);
    EXPECT_EQ(Widget->texture(), nullptr);
    // The download is not wasted: the next request for this address can take the texture from the
    // pool.
    EXPECT_TRUE(Cache->TexturePool()->CanSpawn(url));
    EXPECT_EQ(Cache->TexturePool()->CanReleaseCount(), 1u) << "shown nowhere, so it can expire";
}

TEST_F(TextureSetComponentTest, OversizedOrUndecodableNetworkBytesShowAndPoolNothing)
{
    // The noise picture is over this limit. The junk file has only 100 bytes, so it gets past the
    // limit and fails in the decoder instead.
    Cache->SetMaxImageBytes(1000);
    std::vector<std::string> urls = {FileUrl("big.png", noisePng(40, 40)),
                                     FileUrl("junk.png", std::vector<uint8_t>(100, 7))};
    int errors = 0;
    int loads = 0;
    for (const auto& url : urls) {
        // Texture is not the engine's class here; that one goes by EngineTexture. Each address is
        // requested in both ways, but only this one reports errors, so two addresses give two
        // errors.
        Texture::SetTextureExtensions::SetTextureByNetworkAsync(
            Widget, url, "saved", "", [&] { ++loads; }, [&] { ++errors; })
            .Forget();
        Cache->SetTextureByNetwork(Setter(url), "saved2");
    }
    ASSERT_TRUE(FrameworkTests::RunFramesUntil([&] { return errors == 2; }));
    // The wait above counts only the async requests; these frames let the plain ones finish too.
    Engine::Run(5);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(Widget->texture(), nullptr);
    EXPECT_EQ(Cache->TexturePool()->Count(), 0u);
    EXPECT_FALSE(Cache->HasFile("saved"));
    EXPECT_FALSE(Cache->HasFile("saved2"));
}

TEST_F(TextureSetComponentTest, TheSweepHandsBackTexturesNoWidgetShows)
{
    ASSERT_TRUE(Cache->SaveTexture("a", pngOf(2, 2, Color::White())));
    Cache->SetTextureByFileSystem(Setter("a"));
    ASSERT_TRUE(Widget->texture());
    Engine::Run(1900); // past one sweep, still shown
    EXPECT_EQ(Cache->LiveCount(), 1u);
    EXPECT_EQ(Cache->TexturePool()->CanReleaseCount(), 0u);

    // Showing another texture is enough: nobody tells the cache, and the next sweep finds that its
    // texture is no longer on the widget.
    Widget->SetTexture(EngineTexture::Create(1, 1));
    Engine::Run(1900);
    EXPECT_EQ(Cache->LiveCount(), 0u);
    EXPECT_EQ(Cache->TexturePool()->CanReleaseCount(), 1u);
    // 125 seconds cover the worst case: 60 until the texture expires and up to 60 more until the
    // pool looks again.
    Engine::Run(60 * 125); // unused past its 60 s, looked at every 60 s
    EXPECT_EQ(Cache->TexturePool()->Count(), 0u);
}

TEST_F(TextureSetComponentTest, ReadingA100KBFileGrowsTheBufferTo128KiB)
{
    auto big = noisePng(160, 160);
    ASSERT_GT(big.size(), 65536u);
    ASSERT_LT(big.size(), 131072u);
    // The buffer starts at 64 KiB, too small for this file.
    EXPECT_EQ(Cache->BufferLength(), 65536u);
    ASSERT_TRUE(Cache->SaveTexture("big", big));
    Cache->SetTextureByFileSystem(Setter("big"));
    // Doubled once, 65536 to 131072, which is the first doubling that holds the file.
    EXPECT_EQ(Cache->BufferLength(), 131072u);
    ASSERT_TRUE(Widget->texture());
    EXPECT_EQ(Widget->texture()->width(), 160);
}

TEST_F(TextureSetComponentTest, AResourceTextureIsSharedAndUnloadedWithThePool)
{
    const std::string path = "Assets/Zarn/AssetsHotfix/BaseAssets/Test/Pic.png";
    std::filesystem::create_directories(Dir() / "BaseAssets/Test");
    // The resource path maps to this file: the part up to "AssetsHotfix/" gives way to Dir().
    EngineTexture::Create(6, 2)->SavePng(Dir() / "BaseAssets/Test/Pic.png");
    auto& resources = FrameworkComponents::Get<Platform::Framework::ResourceComponent>()->Manager();
    SetTextureExtensions::SetTexture(Widget, path);
    auto other = GameObject::Create("Other")->AddComponent<Platform::UI::RawImage>();
    // The first request has to load and needs a frame; the second one below finds the texture in
    // the pool.
    Engine::StepFrame();
    ASSERT_TRUE(Widget->texture());
    EXPECT_EQ(Widget->texture()->width(), 6);
    auto task = Texture::SetTextureExtensions::SetTextureByResourcesAsync(other, path);
    EXPECT_TRUE(task.IsCompleted()) << "pooled: shown inside the call";
    EXPECT_EQ(other->texture(), Widget->texture());
    EXPECT_EQ(Cache->TexturePool()->Count(), 1u);
    // A missing resource changes nothing.
    auto third = GameObject::Create("Third")->AddComponent<Platform::UI::RawImage>();
    Texture::SetTextureExtensions::SetTextureByResourcesAsync(third, "Assets/Zarn/AssetsHotfix/None.png").Forget();
    Engine::Run(2);
    EXPECT_EQ(third->texture(), nullptr);

    Widget->SetTexture(nullptr);
    other->SetTexture(nullptr);
    // Both waits in one run, 1900 + 7500 = 9400 frames: a sweep must first hand the texture back,
    // and only then can the pool let it expire and unload the resource.
    Engine::Run(1900 + 60 * 125);
    EXPECT_EQ(Cache->TexturePool()->Count(), 0u);
    EXPECT_EQ(resources.LoadedAssetCount(), 0u);
}

TEST_F(TextureSetComponentTest, TextureToBase64GivesJpegForKindZeroAndPngOtherwise)
{
    auto t = EngineTexture::Create(2, 2, Color::FromBytes(255, 0, 0));
    // Only the opening characters are compared. They follow from the fixed first bytes of each
    // format, so the test does not depend on the encoder's settings.
    EXPECT_EQ(SetTextureExtensions::TextureToBase64(t, 0).substr(0, 4), "/9j/");
    EXPECT_EQ(SetTextureExtensions::TextureToBase64(t, 1).substr(0, 11), "iVBORw0KGgo");
    // A kind with no meaning of its own gets PNG as well, not an error.
    EXPECT_EQ(SetTextureExtensions::TextureToBase64(t, 7).substr(0, 11), "iVBORw0KGgo");
}

TEST(ImageBytesTest, HeadersGiveTheSizeWithoutReadingPastTheBytes)
{
    // Width and height differ in both pictures, so a swapped pair would show.
    auto png = EngineTexture::Create(5, 3)->EncodePng();
    auto jpeg = EngineTexture::Create(7, 9)->EncodeJpeg();
    ASSERT_TRUE(ImageBytes::PeekSize(png));
    EXPECT_EQ(ImageBytes::PeekSize(png)->Width, 5u);
    EXPECT_EQ(ImageBytes::PeekSize(png)->Height, 3u);
    ASSERT_TRUE(ImageBytes::PeekSize(jpeg));
    EXPECT_EQ(ImageBytes::PeekSize(jpeg)->Width, 7u);
    EXPECT_EQ(ImageBytes::PeekSize(jpeg)->Height, 9u);
    // Every cut of the headers answers without reading past them.
    for (size_t n = 0; n < 40; ++n) {
        ImageBytes::PeekSize(std::vector<uint8_t>(png.begin(), png.begin() + std::min(n, png.size())));
        ImageBytes::PeekSize(std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + std::min(n, jpeg.size())));
    }
    // It starts like a JPEG but ends before any size, which gives no result instead of a guess.
    EXPECT_FALSE(ImageBytes::PeekSize({0xFF, 0xD8, 0xFF}));
    // The last two arguments limit the encoded bytes and the picture's side. This file is longer
    // than 10 bytes, so it is refused.
    EXPECT_THROW(ImageBytes::Decode(png, "p", 10, 100), Platform::Engine::TextureError);
    // Here the bytes fit, but the width of 5 is over the side limit of 4. With a limit of 5, as
    // below, it passes, so the limit itself is still allowed.
    EXPECT_THROW(ImageBytes::Decode(png, "p", 1 << 20, 4), Platform::Engine::TextureError);
    EXPECT_EQ(ImageBytes::Decode(png, "p", 1 << 20, 5)->width(), 5);
}

} // namespace
