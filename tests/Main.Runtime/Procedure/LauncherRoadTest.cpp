// The launcher's road on the procedure machine, headless, against the in-process resource server:
// the packaged and the editor road, the version check with its retries and dialogs, the new-version
// dialog's address rule, the resource update with its size question, progress, 404, "no data" and
// "Cancel & Exit", the dead ends that must end in a dialog, and the module loading that uses
// nothing downloaded without a valid signature (and says so before the game starts). Which copies
// are in force: a revert to the installation's content, the installation alone in package mode
// after an update and after a cut one, and a tampered file that leaves the older copies in force.
// A server that drips bytes, a retried file's progress, and the root form's place on the screen.
#include "../../Platform/Framework/FrameworkTestSupport.h"
#include "../Support/ResourceTestServer.h"

#include "App/BuiltInAssemblies.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Config/ConfigManager.h"
#include "Main.Runtime/Assemblies/AssembliesComponent.h"
#include "Main.Runtime/Config/LubanConfigComponent.h"
#include "Main.Runtime/Procedure/LauncherDialogs.h"
#include "Main.Runtime/Procedure/LauncherProcedures.h"
#include "Main.Runtime/Procedure/ProcedureCheckVersion.h"
#include "Main.Runtime/Procedure/ProcedureLauncher.h"
#include "Main.Runtime/Procedure/ProcedureLoadAssembly.h"
#include "Main.Runtime/Procedure/ProcedureUpdateResources.h"
#include "Main.Runtime/Procedure/ResourceUpdateComponent.h"
#include "Main.Runtime/Procedure/StaticOperations.h"
#include "Main.Runtime/Procedure/VersionInfo.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Main.Runtime/UI/UIDialogForm.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Main.Runtime/UI/UIInitRootForm.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Engine/Application.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Screen.h"
#include "Platform/Engine/UrlOpener.h"
#include "Platform/Framework/Component/BaseComponent.h"
#include "Platform/Framework/Component/ProcedureComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/UI/UIComponentTypes.h"
#include "Platform/UI/UIRuntime.h"
#include "Tools/ResourcePack/ResourceServerBuilder.h"
#include "Tools/TableTools/ConfigVersionList.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>

using namespace Main::Runtime;
using namespace Main::Runtime::Procedure;
using LauncherTests::ReplyMode;
using LauncherTests::ResourceTestServer;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Makes a fresh Ed25519 key and returns its private half as unencrypted PEM. Each call gives
// another key, which is how a test gets a signature that the installation does not accept.
std::string newKeyPem()
{
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(ctx);
    EVP_PKEY_keygen(ctx, &key);
    EVP_PKEY_CTX_free(ctx);
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    // The pointer leads into the BIO's own buffer, which has no closing zero. The text is
    // therefore copied by its length, and before BIO_free releases the buffer.
    std::string pem(data, static_cast<size_t>(n));
    BIO_free(bio);
    EVP_PKEY_free(key);
    return pem;
}

// Reads the bytes as they are. A file that is missing gives an empty string, so a comparison with
// known content fails without a separate check that the file exists.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives the paths relative to the folder, with forward slashes and sorted, so that lists can be
// compared and the first entry is stable. A folder that does not exist gives an empty list; the
// checks for "nothing downloaded" hold whether or not the folder was ever made.
std::vector<std::string> filesUnder(const fs::path& dir)
{
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
        return out;
    }
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) {
            out.push_back(fs::relative(e.path(), dir).generic_string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The order counts: the tests compare this list with the handed names entry by entry.
const std::vector<std::string> kBuiltIn = {"HotfixFramework.Runtime", "HotfixCommon", "HotfixBusiness",
                                           "HotfixGamePlay"};

// Four folders under Dir() play the parts: "share" is the installation, "new" the newer release,
// "server" the tree built from it, and "data" what the player has downloaded. A test changes "new"
// or Options, calls Publish, starts the launcher and then runs frames until a dialog or the
// hand-over comes.
class LauncherRoadTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        LoadBuiltInAssemblies();
        Platform::Framework::FrameworkRoot::RegisterComponentTypes();
        Platform::UI::UIComponentTypes::Register();
        ProcedureComponentExtension::Reset();
        // The hand-over is recorded instead of starting the game side.
        StaticOperations::Register("HotfixFramework.Runtime.AppMain", "Entrance",
                                   [this](const Platform::Core::ObjectList& args) {
                                       ++Entrances;
                                       // The list handed over is kept for the later checks. A call
                                       // without arguments leaves it null, and HandedNames then
                                       // gives no names.
                                       HandedOver = args.empty() ? nullptr : args.front().As<HotfixAssemblyList>();
                                   });
        // The command is recorded instead of opening a browser on the machine that runs the tests;
        // returning true reports it as started.
        Platform::Engine::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            Opened.push_back(argv);
            return true;
        });

        // The installation: the root form's layout, version 1 of the tables, no modules.
        Platform::Core::AppPaths::SetReadOnlyDataDir(Dir() / "share");
        fs::create_directories(Dir() / "share/UI");
        fs::copy(fs::path(QUORVALE_CONTENT_DIR) / "UI/UIInitRoot", Dir() / "share/UI/UIInitRoot",
                 fs::copy_options::recursive);
        writeTables("share", "1", {{"tbitem", "old items"}, {"tbtexts", "texts"}});

        auto root = Platform::Framework::FrameworkRoot::Create();
        root->AddComponent<LubanConfigComponent>();
        root->AddComponent<AssembliesComponent>();
        root->AddComponent<ResourceUpdateComponent>();
        // A download that stays silent is given up after five seconds, which keeps the tests with
        // failing answers short.
        auto downloads = Platform::Framework::FrameworkComponents::Get<Platform::Framework::DownloadComponent>();
        ASSERT_TRUE(downloads);
        downloads->SetTimeout(5.0f);
        UIInitRootForm::Install(UIExtension::InstanceRoot());

        Server.Start();
        ResourceTestServer::ConfigureSettings(Server.BaseUrl());
        Key = newKeyPem();
        // The settings get the public half of the key with which Options signs the module list. A
        // test that wants a list refused changes only the signing key and leaves these settings
        // alone.
        auto kavrix = std::make_shared<ZarnKavrixSettings>();
        kavrix->AssemblyListPublicKey = ResourcePack::PublicKeyBase64(Key);
        for (const char* name :
             {"HotfixFramework.Runtime.dll", "HotfixCommon.dll", "HotfixBusiness.dll", "HotfixGamePlay.dll"}) {
            kavrix->HotUpdateAssemblies.push_back({"BaseAssets", name});
        }
        ZarnSettingsUtils::SetKavrixSettings(kavrix);

        // The newer installation the server is built from: a changed table and a 512-byte
        // resource, so the question asks for 1024 + 512 bytes.
        writeTables("new", "2", {{"tbitem", "new items"}, {"tbtexts", "texts"}});
        Write("new/BaseAssets/UI/Form.prefab.json", std::string(512, ' '));
        // Only the options are set here; nothing is built until Publish. The table tbtexts has the
        // same content in both installations, so only tbitem and the form have to be fetched. The
        // 9 bytes of "new items" count as 1024 in the question.
        Options.Installation = Dir() / "new";
        Options.Output = Dir() / "server";
        Options.SigningKeyPem = Key;
    }
    void TearDown() override
    {
        // The procedure machine goes first, so that no procedure is still at work when the server
        // and the settings are taken away. The component is looked up with a check, since SetUp
        // may have ended early.
        if (auto procedures =
                Platform::Framework::FrameworkComponents::Get<Platform::Framework::ProcedureComponent>()) {
            procedures->Manager().DestroyFsm();
        }
        // What follows puts back state that outlives the fixture. The recording entrance and the
        // URL launcher hold a pointer to this object, so leaving either in place would let a later
        // test call into a fixture that is gone.
        Server.Stop();
        StaticOperations::Register("HotfixFramework.Runtime.AppMain", "Entrance",
                                   &HotfixFramework::Runtime::AppMain::Entrance);
        Platform::Engine::UrlOpener::SetLauncher(nullptr);
        ProcedureCheckVersion::SetNetworkReachability(nullptr);
        AppVersion::SetInternalGameVersionForTests(std::nullopt);
        ZarnSettingsUtils::SetGlobalSettings(nullptr);
        ZarnSettingsUtils::SetKavrixSettings(nullptr);
        Platform::Core::AppPaths::SetReadOnlyDataDir({});
        ProcedureComponentExtension::Reset();
        FrameworkTest::TearDown();
    }
    void writeTables(const std::string& share, const std::string& version,
                     const std::vector<std::pair<std::string, std::string>>& tables)
    {
        // Each table is written under its packaged name, which carries the checksum, and the
        // version list is made from the same entries. List and files therefore agree, and a test
        // that needs them to differ has to change the server's copy afterwards.
        std::vector<TableTools::ConfigFileEntry> entries;
        for (const auto& [stem, content] : tables) {
            std::vector<uint8_t> bytes(content.begin(), content.end());
            TableTools::ConfigFileEntry e{stem, ".bytes", TableTools::Crc32Signed(bytes), bytes.size()};
            Write(fs::path(share) / "LubanConfig/Datas" / e.PackagedName(), content);
            entries.push_back(e);
        }
        Write(fs::path(share) / "LubanConfig/ConfigVersion.xml", TableTools::WriteConfigVersionXml(version, entries));
    }
    // Builds the server tree from the newer installation and serves it.
    void Publish()
    {
        // Builds from whatever Options and the "new" folder hold at this moment, so changes to the
        // release come before the call. Changes to single server files come after it, because the
        // whole tree is put on the server again.
        auto built = ResourcePack::BuildResourceServer(Options);
        Server.PutTree(built.PlatformFolder);
    }
    void StartLauncher(Platform::Framework::ResourceMode mode, bool editor = false)
    {
        // A dialog left from an earlier run is put away, so that waits see only the new run's,
        // and that run's downloads end first: one finishing late would be taken by the new run.
        if (auto root = UIExtension::ZarnUIInitRootForm(); root && root->UIDialogForm) {
            root->UIDialogForm->CloseView();
        }
        WaitForDownloadsToEnd();
        // The mode and the editor switch have to be set before the start, since they decide which
        // road the procedures take.
        Platform::Framework::FrameworkComponents::Get<Platform::Framework::ResourceComponent>()
            ->Manager()
            .SetResourceMode(mode);
        Platform::Framework::FrameworkComponents::Get<Platform::Framework::BaseComponent>()->SetEditorResourceMode(
            editor);
        ASSERT_TRUE(LauncherProcedures::Start());
    }
    static void WaitForDownloadsToEnd()
    {
        auto downloads = Platform::Framework::FrameworkComponents::Get<Platform::Framework::DownloadComponent>();
        auto resources = Platform::Framework::FrameworkComponents::Get<ResourceUpdateComponent>();
        // The end of the downloads alone is not enough: the update component may still be busy
        // with what has arrived. After ten seconds the wait ends in any case.
        FrameworkTests::RunFramesUntil([&] { return downloads->GetAllDownloadInfos().empty() && !resources->IsBusy(); },
                                       10.0);
    }
    std::shared_ptr<Platform::Framework::ProcedureBase> Current() const
    {
        return Platform::Framework::FrameworkComponents::Get<Platform::Framework::ProcedureComponent>()
            ->CurrentProcedure();
    }
    // A null current procedure gives false as well, so the check also holds before the launcher
    // runs.
    template <typename T> bool IsAt() const { return std::dynamic_pointer_cast<T>(Current()) != nullptr; }
    std::shared_ptr<DialogParams> WaitForDialog(double seconds = 10.0)
    {
        // Returns at once if a dialog is already up and gives null when the time runs out. Callers
        // assert the result before they read it, and a second wait makes sense only after the
        // first dialog has been answered.
        FrameworkTests::RunFramesUntil([] { return LauncherDialogs::Shown() != nullptr; }, seconds);
        return LauncherDialogs::Shown();
    }

public:
    fs::path Folder() const { return Dir(); }
    // Forgets what earlier runs downloaded (the settings store stays).
    void ClearDownloads() const
    {
        // Both the downloaded files and the local version records go. With a record left behind,
        // the next check would compare the server with files that are no longer there.
        for (const char* f : {"BaseAssets", "LubanConfig", "KavrixAssemblies", "ResourceVersion.txt",
                              ResourceUpdateComponent::kLocalVersionListName}) {
            fs::remove_all(Dir() / "data" / f);
        }
    }
    static void Answer(bool confirm)
    {
        // Calls the button's handler directly, without a click. The root form and its dialog are
        // used unchecked, so a dialog must have been waited for first.
        auto dialog = UIExtension::ZarnUIInitRootForm()->UIDialogForm;
        confirm ? dialog->Btn_SureEvent() : dialog->Btn_CancelEvent();
    }
    bool RunUntilHandedOver(double seconds = 10.0)
    {
        // Waits for a count above zero, so a test that runs the launcher a second time has to set
        // Entrances back to 0, or this returns before the new run has done anything.
        return FrameworkTests::RunFramesUntil([this] { return Entrances > 0; }, seconds);
    }
    // The module notice is shown and the game waits for its answer; answered, it starts with the
    // built-in modules.
    void ExpectNoticeBeforeTheHandOver(const char* notice)
    {
        ASSERT_TRUE(FrameworkTests::RunFramesUntil(
            [&] { return LauncherDialogs::Shown() && LauncherDialogs::Shown()->Message == notice; }, 10.0));
        auto dialog = LauncherDialogs::Shown();
        EXPECT_EQ(dialog->Mode, 1);
        // A condition that is never true runs frames for the whole time. The tests use this form
        // to show that something does not happen, here that the game does not start behind the
        // notice.
        FrameworkTests::RunFramesUntil([] { return false; }, 0.3);
        EXPECT_EQ(Entrances, 0) << "the game's first form would cover the notice";
        // The same dialog object must still be shown; a second one with the same text would fail
        // here.
        EXPECT_EQ(LauncherDialogs::Shown(), dialog);
        Answer(true);
        ASSERT_TRUE(RunUntilHandedOver());
        EXPECT_EQ(HandedNames(), kBuiltIn);
        EXPECT_EQ(LauncherDialogs::Shown(), nullptr);
    }

    std::vector<std::string> HandedNames() const
    {
        std::vector<std::string> names;
        if (HandedOver) {
            for (const auto* a : HandedOver->Assemblies) {
                names.push_back(a->Name());
            }
        }
        return names;
    }
    // The file the resource manager reads for a resource of the base group ("BaseAssets/UI/Form.prefab").
    static fs::path AssetFile(const std::string& relativeName)
    {
        // The answer shows which copy is in force: a path under "data" is the downloaded file, one
        // under "share" the packaged one.
        return Platform::Framework::FrameworkComponents::Get<Platform::Framework::ResourceComponent>()
            ->Manager()
            .FindAssetFile("Assets/Zarn/AssetsHotfix/" + relativeName);
    }
    // The file the table loader reads for a table.
    static fs::path TablePath(const std::string& table)
    {
        auto info = Platform::Framework::FrameworkComponents::Get<LubanConfigComponent>()->FindConfigInfoByName(
            table + ".bytes");
        // A table that the loaded list does not know gives an empty path, which equals none of the
        // expected ones, so the comparison fails instead of reading through a null entry.
        return info ? HotfixFramework::Runtime::ConfigManager::StoredPath(*info) : fs::path();
    }
    fs::path PackagedTable(const std::string& table, const std::string& content) const
    {
        // A packaged table is named by stem, signed checksum and extension, so its path follows
        // from its content. The downloaded copy is plain "tbitem.bytes"; the two cannot be mixed
        // up in a comparison of paths.
        return Dir() / "share/LubanConfig/Datas" /
               (table + "." +
                std::to_string(TableTools::Crc32Signed(std::vector<uint8_t>(content.begin(), content.end()))) +
                ".bytes");
    }
    // What the player's data folder holds, file by file, but for the update's staging folder and
    // the settings store.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& f : filesUnder(Dir() / "data")) {
            // The staging folder may change during an update that is not yet in force, and so may
            // the settings. Leaving them out makes two equal snapshots mean that nothing the game
            // reads has changed. The prefix also covers files beside the settings store whose
            // names begin the same way.
            if (f.rfind(".update/", 0) != 0 && f.rfind("settings.db", 0) != 0) {
                files[f] = slurp(Dir() / "data" / f);
            }
        }
        return files;
    }
    // Updates from the published server through the size question to the hand-over.
    void UpdateAndHandOver()
    {
        Entrances = 0;
        StartLauncher(Platform::Framework::ResourceMode::Updatable);
        auto question = WaitForDialog();
        ASSERT_TRUE(question);
        // Checking the text first keeps a failure dialog from being answered as if it were the
        // size question.
        ASSERT_THAT(question->Message, HasSubstr("Update required"));
        Answer(true);
        ASSERT_TRUE(RunUntilHandedOver());
    }
    // The installation gets a packaged form ("the packaged form"); SetUp's release is published and
    // the update runs to the hand-over.
    void UpdateAnInstallationThatHasTheForm()
    {
        // The packaged form has 17 bytes against the release's 512 blanks, so the update must
        // fetch the form, and the two copies can later be told apart by path and by content.
        Write("share/" + std::string(kForm), "the packaged form");
        Publish();
        UpdateAndHandOver();
    }
    static constexpr const char* kForm = "BaseAssets/UI/Form.prefab.json";
    // A newer release than SetUp's: every table and the form change.
    void NextRelease(const std::string& items, char form, int32_t resourceVersion)
    {
        // The table version runs one ahead of the resource version: resource version 2 gives
        // tables "3". With "new items", a blank and 1 the call makes SetUp's release again, with
        // tables "2" and 512 blanks.
        writeTables("new", std::to_string(resourceVersion + 1), {{"tbitem", items}, {"tbtexts", "texts"}});
        Write("new/BaseAssets/UI/Form.prefab.json", std::string(512, form));
        Options.InternalResourceVersion = resourceVersion;
    }
    int ListRequests()
    {
        // A version check in which nothing fails asks for each of the three lists once, so it adds
        // 3.
        return Server.Requests("ResourceVersion.txt") + Server.Requests("LubanConfig/ConfigVersion.xml") +
               Server.Requests("KavrixAssemblies/AssembliesVersion.dat");
    }

public:
    ResourceTestServer Server;
    ResourcePack::BuildOptions Options;
    std::string Key;
    int Entrances = 0;
    std::shared_ptr<HotfixAssemblyList> HandedOver;
    std::vector<std::vector<std::string>> Opened;
};

TEST_F(LauncherRoadTest, PackageAndEditorRoadsHandOverTheBuiltInModulesWithoutTheNetwork)
{
    struct Case
    {
        const char* What;
        bool Editor;
        // The procedure that was left last tells the roads apart: package mode passes through the
        // resource initialization, while the editor goes from the splash straight to the module
        // loading.
        std::type_index LastLeft;
    };
    for (const auto& c :
         {Case{"package", false, typeid(ProcedureInitResources)}, Case{"editor", true, typeid(ProcedureSplash)}}) {
        SCOPED_TRACE(c.What);
        Entrances = 0;
        StartLauncher(Platform::Framework::ResourceMode::Package, c.Editor);
        // Launcher and splash are left within the frame they are entered in.
        EXPECT_EQ(ProcedureComponentExtension::GetLastProcedure(), std::type_index(typeid(ProcedureSplash)));
        ASSERT_TRUE(UIExtension::ZarnUIInitRootForm()) << "the launcher activates its root form";
        ASSERT_TRUE(RunUntilHandedOver());
        EXPECT_TRUE(IsAt<ProcedureLoadAssembly>());
        EXPECT_EQ(ProcedureComponentExtension::GetLastProcedure(), std::type_index(c.LastLeft));
        EXPECT_EQ(Entrances, 1);
        EXPECT_EQ(HandedNames(), kBuiltIn);
        // Later frames do not hand over again.
        FrameworkTests::RunFramesUntil([] { return false; }, 0.1);
        EXPECT_EQ(Entrances, 1);
        EXPECT_EQ(LauncherDialogs::Shown(), nullptr);
    }
    // Neither road may ask the server for a list or write a table to the data folder. Nothing was
    // published either, so a road that needed the server could not have reached the hand-over.
    EXPECT_EQ(ListRequests(), 0);
    EXPECT_TRUE(filesUnder(Dir() / "data/LubanConfig").empty());
}

TEST_F(LauncherRoadTest, TheHandOverCallsTheEntranceOnceAndTheGameMachineStartsAtThePreload)
{
    // The real entrance behind the count: the game side builds its own machine.
    StaticOperations::Register("HotfixFramework.Runtime.AppMain", "Entrance",
                               [this](const Platform::Core::ObjectList& args) {
                                   ++Entrances;
                                   HandedOver = args.empty() ? nullptr : args.front().As<HotfixAssemblyList>();
                                   // The arguments are passed on unchanged, so the game side gets
                                   // the very list that is recorded here.
                                   HotfixFramework::Runtime::AppMain::Entrance(args);
                               });
    // The real entrance runs the game side's own code, so this installation also gets the Customs
    // prefab, which SetUp leaves out.
    fs::create_directories(Dir() / "share/BaseAssets/GF");
    fs::copy_file(fs::path(QUORVALE_CONTENT_DIR) / "BaseAssets/GF/Customs.prefab.json",
                  Dir() / "share/BaseAssets/GF/Customs.prefab.json");
    StartLauncher(Platform::Framework::ResourceMode::Package);
    // Goes by the registered type name, because the procedure belongs to the game side and is not
    // known here as a class. It is empty while no procedure runs, as between the two machines, and
    // for a type that is not registered.
    auto currentName = [this]() -> std::string {
        auto current = Current();
        if (!current) {
            return {};
        }
        // typeid on a reference to the object gives its real class. Taken from the pointer itself
        // it would give the type of the pointer.
        const auto& procedure = *current;
        const auto* type = Platform::Core::TypeRegistry::Instance().FindType(std::type_index(typeid(procedure)));
        return type ? type->FullName() : std::string();
    };
    ASSERT_TRUE(FrameworkTests::RunFramesUntil(
        [&] { return currentName() == "HotfixBusiness.Procedure.ProcedurePreload"; }, 10.0))
        << "at " << currentName();
    EXPECT_EQ(Entrances, 1);
    EXPECT_EQ(HandedNames(), kBuiltIn);
    // The same list object is expected, not merely one with equal names.
    EXPECT_EQ(HotfixFramework::Runtime::GameEntry::GetHotfixAssemblys(), HandedOver);
    FrameworkTests::RunFramesUntil([] { return false; }, 0.1);
    EXPECT_EQ(Entrances, 1) << "the launcher's machine is gone: no second hand-over";
    // The game side's state is static and outlives the fixture, so it is cleared before another
    // test runs.
    HotfixFramework::Runtime::GameEntry::ResetForTests();
}

TEST_F(LauncherRoadTest, AHandOverThatCannotBeMadeShowsWhyAndOffersOnlyToQuit)
{
    struct Case
    {
        const char* What;
        const char* MainName;
        bool EntranceRegistered;
        const char* Message;
    };
    // The order matters: the case without an entrance takes the registration away, and the loop
    // never puts it back, so it has to stay the last one. TearDown registers the real entrance
    // again.
    const std::vector<Case> cases = {
        {"no module of the main logic name", "Missing.Module.dll", true, ProcedureLoadAssembly::kMainAssemblyMissing},
        {"a main module without AppMain", "HotfixCommon.dll", true, ProcedureLoadAssembly::kAppMainMissing},
        {"AppMain without Entrance", "HotfixFramework.Runtime.dll", false, ProcedureLoadAssembly::kEntranceMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Entrances = 0;
        // Changed in each round before the start, since the module loading looks for the main
        // module by this name.
        ZarnSettingsUtils::KavrixSettings()->LogicMainDllName = c.MainName;
        if (!c.EntranceRegistered) {
            StaticOperations::Register("HotfixFramework.Runtime.AppMain", "Entrance", nullptr);
        }
        // The editor's road goes straight to the module loading, so it can be started again.
        StartLauncher(Platform::Framework::ResourceMode::Package, true);
        auto dialog = WaitForDialog();
        ASSERT_TRUE(dialog) << "the player is told instead of waiting";
        EXPECT_EQ(dialog->Message, c.Message);
        EXPECT_EQ(dialog->Mode, 1);
        EXPECT_EQ(Entrances, 0);
        EXPECT_TRUE(IsAt<ProcedureLoadAssembly>());
        // More frames show no second dialog and make no hand-over.
        FrameworkTests::RunFramesUntil([] { return false; }, 0.1);
        // The procedure stays where it is after the failure, and the frames that follow must
        // neither replace the dialog nor open it again.
        EXPECT_EQ(LauncherDialogs::Shown(), dialog);
        EXPECT_EQ(dialog->ConfirmText, "Quit");
    }
    // Its one button ends the application.
    EXPECT_FALSE(Platform::Engine::Application::quitRequested());
    Answer(true);
    EXPECT_TRUE(Platform::Engine::Application::quitRequested());
}

TEST_F(LauncherRoadTest, UpdatableRoadAsksOnceUpdatesAndHandsOver)
{
    // The download road from end to end, followed by a second run that must find everything in
    // place.
    Publish();
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    auto question = WaitForDialog();
    ASSERT_TRUE(question);
    EXPECT_TRUE(IsAt<ProcedureUpdateResources>());
    EXPECT_EQ(question->Mode, 2);
    EXPECT_EQ(question->Title, "Tips");
    // The size is 1024 for the table and 512 for the form: 1536 / 1024 = 1.5, written with two
    // decimals as "1.50 KB".
    EXPECT_EQ(question->Message,
              "Update required, file size: 1.50 KB. Download over Wi-Fi is recommended. Update now?");
    EXPECT_EQ(question->ConfirmText, "Update");
    EXPECT_EQ(question->CancelText, "Cancel & Exit");
    EXPECT_EQ(Server.Requests("BaseAssets/UI/Form.prefab.json"), 0) << "nothing is fetched before the answer";
    Answer(true);
    ASSERT_TRUE(RunUntilHandedOver());
    EXPECT_EQ(HandedNames(), kBuiltIn);
    EXPECT_EQ(LauncherDialogs::Shown(), nullptr);
    EXPECT_EQ(slurp(Dir() / "data/BaseAssets/UI/Form.prefab.json"), std::string(512, ' '));
    // The table tbtexts is the same in both releases, so its packaged copy stays in use and only
    // tbitem is stored.
    EXPECT_EQ(filesUnder(Dir() / "data/LubanConfig/Datas").size(), 1u) << "only the changed table";
    // The procedure has already been left by now, so it is taken from the manager by type; its
    // totals can still be read.
    auto update = std::dynamic_pointer_cast<ProcedureUpdateResources>(
        Platform::Framework::FrameworkComponents::Get<Platform::Framework::ProcedureComponent>()
            ->Manager()
            .GetProcedure(typeid(ProcedureUpdateResources)));
    ASSERT_TRUE(update);
    EXPECT_THAT(update->ProgressText(), HasSubstr("/1.50 KB Download speed now is "));
    EXPECT_EQ(update->UpdateTotalZipLength(), 1536);

    // Started again on the updated installation: nothing to fetch, so no question.
    Entrances = 0;
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    ASSERT_TRUE(RunUntilHandedOver());
    // The counter runs over the whole test, so a value still at 1 shows that the second run did
    // not fetch the form again.
    EXPECT_EQ(Server.Requests("BaseAssets/UI/Form.prefab.json"), 1);
    EXPECT_EQ(LauncherDialogs::Shown(), nullptr);
}

TEST_F(LauncherRoadTest, SixFailuresOfAListAreRetriedAndTheSeventhShowsTheUpdateFailureDialog)
{
    Publish();
    for (const char* list :
         {"LubanConfig/ConfigVersion.xml", "ResourceVersion.txt", "KavrixAssemblies/AssembliesVersion.dat"}) {
        SCOPED_TRACE(list);
        // Six failures: retried at once, and the check goes on to the question.
        const int before = Server.Requests(list);
        // The first six requests fail and the seventh gets the normal answer, which is the last
        // try that the check allows.
        Server.SetMode(list, ReplyMode::Fail500, 6);
        StartLauncher(Platform::Framework::ResourceMode::Updatable);
        auto dialog = WaitForDialog();
        ASSERT_TRUE(dialog);
        EXPECT_THAT(dialog->Message, HasSubstr("Update required")) << dialog->Message;
        EXPECT_EQ(Server.Requests(list) - before, 7);

        // Always failing: the seventh failure gives the dialog; "Retry" starts all three again.
        Server.SetMode(list, ReplyMode::Fail500);
        // This run has to fail seven times in a row. Together with the 7 requests of the first run
        // that makes 14, counted from the value taken before both.
        StartLauncher(Platform::Framework::ResourceMode::Updatable);
        FrameworkTests::RunFramesUntil([] {
            return LauncherDialogs::Shown() && LauncherDialogs::Shown()->Title == "Tips" &&
                   LauncherDialogs::Shown()->ConfirmText == "Retry";
        });
        dialog = LauncherDialogs::Shown();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Message, "Game update fails! Check the network and restart it!");
        EXPECT_EQ(dialog->CancelText, "Quit");
        EXPECT_TRUE(IsAt<ProcedureCheckVersion>());
        EXPECT_EQ(Server.Requests(list) - before, 14);
        Server.SetMode(list, ReplyMode::Normal);
        Answer(true);
        dialog = WaitForDialog();
        ASSERT_TRUE(dialog);
        EXPECT_THAT(dialog->Message, HasSubstr("Update required"));
        // One more request after "Retry" makes 15. It succeeds because the normal answers were put
        // back before the button was pressed.
        EXPECT_EQ(Server.Requests(list) - before, 15);
    }
    // "Quit" of the failure dialog ends the application.
    Server.SetMode("ResourceVersion.txt", ReplyMode::NotFound);
    // A 404 leads to the same dialog as a failing server. The wait names the mode and the button's
    // text, so no other dialog can be taken for it.
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    FrameworkTests::RunFramesUntil([] {
        return LauncherDialogs::Shown() && LauncherDialogs::Shown()->Mode == 2 &&
               LauncherDialogs::Shown()->ConfirmText == "Retry";
    });
    ASSERT_TRUE(LauncherDialogs::Shown());
    EXPECT_FALSE(Platform::Engine::Application::quitRequested());
    Answer(false);
    EXPECT_TRUE(Platform::Engine::Application::quitRequested());
}

TEST_F(LauncherRoadTest, CancelAndExitQuitsWithoutDownloadingAnything)
{
    Publish();
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    ASSERT_TRUE(WaitForDialog());
    Answer(false);
    EXPECT_TRUE(Platform::Engine::Application::quitRequested());
    // Frames go on after the answer to show that no download was merely queued by it.
    FrameworkTests::RunFramesUntil([] { return false; }, 0.2);
    EXPECT_EQ(Server.Requests("BaseAssets/UI/Form.prefab.json"), 0);
    EXPECT_TRUE(filesUnder(Dir() / "data/LubanConfig/Datas").empty());
    EXPECT_EQ(Entrances, 0);
}

// A configuration download answered with 404 or with nothing stops the update at once, although
// the manager would still retry; the dialog's only button quits.
void expectNoNetworkFailure(LauncherRoadTest& t, ResourceTestServer& server, const std::function<void()>& breakServer,
                            int& entrances)
{
    (void)t;
    (void)server;
    // The callback also gives the answer to the size question, so the failure can only come from
    // the downloads that follow it.
    breakServer();
    // Waits for a dialog with one button. The size question has Mode 2, so it cannot be mistaken
    // for the failure even if it is still up.
    FrameworkTests::RunFramesUntil([] { return LauncherDialogs::Shown() && LauncherDialogs::Shown()->Mode == 1; });
    auto dialog = LauncherDialogs::Shown();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Title, "");
    EXPECT_EQ(dialog->Message,
              "Network not available now. Please check if connected to usable WiFi or mobile network.");
    EXPECT_EQ(dialog->ConfirmText, "Confirm");
    EXPECT_EQ(entrances, 0);
    EXPECT_FALSE(Platform::Engine::Application::quitRequested());
    LauncherRoadTest::Answer(true);
    EXPECT_TRUE(Platform::Engine::Application::quitRequested());
}

TEST_F(LauncherRoadTest, AConfigurationFileAnswered404ShowsTheNoNetworkFailureDialog)
{
    Publish();
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    ASSERT_TRUE(WaitForDialog());
    expectNoNetworkFailure(
        *this, Server,
        [this] {
            // The names are read from the built tree, so the test need not work them out. The
            // question has already been shown when the files are broken, and only their download
            // can fail.
            for (const auto& f : filesUnder(Dir() / "server/Default0/Linux/LubanConfig/Datas")) {
                Server.SetMode("LubanConfig/Datas/" + f, ReplyMode::NotFound);
            }
            Answer(true);
        },
        Entrances);
    // The first name in the sorted list is tbitem's, the table that changed. One request means
    // that no retry came before the dialog.
    EXPECT_EQ(Server.Requests("LubanConfig/Datas/" + filesUnder(Dir() / "server/Default0/Linux/LubanConfig/Datas")[0]),
              1)
        << "the dialog opens on the first 404";
}

TEST_F(LauncherRoadTest, AConfigurationFileAnsweredWithNoDataShowsTheNoNetworkFailureDialog)
{
    Publish();
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    ASSERT_TRUE(WaitForDialog());
    // The lists were read from the normal address before the question came. Switching the address
    // ahead of the answer leaves the check intact and cuts off only the files.
    expectNoNetworkFailure(
        *this, Server,
        [this] {
            // From here on the server closes every connection without a byte.
            ResourceTestServer::ConfigureSettings(Server.SilentBaseUrl());
            Answer(true);
        },
        Entrances);
}

TEST_F(LauncherRoadTest, AnOlderApplicationGetsTheNewVersionDialogWhichOpensOnlyWebAddresses)
{
    struct Case
    {
        const char* Url;
        bool Opens;
    };
    // The refused ones are a local file, a script, a web address with a line feed inside, and no
    // address at all. Refused means that no command is started; the dialog still appears and its
    // button still quits.
    const std::vector<Case> cases = {
        {"https://example.com/quorvale/download", true},
        {"http://example.com/get?v=2", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a\nb", false},
        {"", false},
    };
    // The running application counts as version 4 while the published record asks for 5, so it is
    // too old in each case.
    AppVersion::SetInternalGameVersionForTests(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Url);
        Opened.clear();
        Options.ApplicableGameVersion = 5;
        Options.GameUpdateUrl = c.Url;
        Publish();
        StartLauncher(Platform::Framework::ResourceMode::Updatable);
        auto dialog = WaitForDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Mode, 1);
        EXPECT_EQ(dialog->Title, "Tips");
        EXPECT_EQ(dialog->Message, "A new version is available. Would you like to update?");
        EXPECT_EQ(dialog->ConfirmText, "Download");
        // The check never completes: only the dialog remains.
        FrameworkTests::RunFramesUntil([] { return false; }, 0.2);
        EXPECT_TRUE(IsAt<ProcedureCheckVersion>());
        // The quit request stays set once it has been made, so only the first round can show that
        // the dialog alone does not quit.
        if (&c == &cases.front()) {
            EXPECT_FALSE(Platform::Engine::Application::quitRequested());
        }
        Answer(true);
        EXPECT_TRUE(Platform::Engine::Application::quitRequested());
        if (c.Opens) {
            // The address has to arrive as one argument of its own, unchanged, with nothing added
            // to it.
            EXPECT_EQ(Opened, (std::vector<std::vector<std::string>>{{"xdg-open", c.Url}}));
        } else {
            EXPECT_TRUE(Opened.empty());
        }
    }
    // The same version as the record allows goes on.
    Options.ApplicableGameVersion = 4;
    Publish();
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    // Version 4 against a record of 4 is not too old, so the check goes on to the size question.
    auto dialog = WaitForDialog();
    ASSERT_TRUE(dialog);
    EXPECT_THAT(dialog->Message, HasSubstr("Update required"));
}

TEST_F(LauncherRoadTest, DeadEndsShowADialogInsteadOfWaiting)
{
    struct Case
    {
        const char* What;
        std::function<void(LauncherRoadTest&)> Break;
        // True for the failures that can show only while files are fetched, after the question was
        // answered. The other cases must end in their dialog before any question is asked.
        bool AnswerUpdate;
        const char* Message;
    };
    const char* updateFailure = "Game update fails! Check the network and restart it!";
    const char* resourceFailure = "Resource update fails! Check the network and restart it!";
    const std::vector<Case> cases = {
        {"unreadable resource version record",
         [](LauncherRoadTest& t) { t.Server.Put("ResourceVersion.txt", "{ not json"); }, false, updateFailure},
        {"configuration list naming a path outside its folder",
         [](LauncherRoadTest& t) {
             t.Server.Put("LubanConfig/ConfigVersion.xml",
                          "<Root version=\"9\"><fileversion name=\"../../evil.bytes\" file=\"k\" hashCode=\"5\" "
                          "size=\"1\" nameWithoutExtension=\"evil\" extension=\".bytes\"/></Root>");
         },
         false, updateFailure},
        {"resource version list that is not the record's",
         [](LauncherRoadTest& t) { t.Server.Put("GameResourceVersion.json", "[]"); }, false, updateFailure},
        {"resource list naming a path outside the folder",
         [](LauncherRoadTest& t) {
             // From "data" this name would lead to "evil" directly under Dir(). The path itself
             // has to be the reason for the refusal, so everything else about the list is kept
             // correct.
             const std::string list = R"([{"Name":"BaseAssets/../../evil","Length":1,"HashCode":1}])";
             t.Server.Put("GameResourceVersion.json", list);
             auto info = nlohmann::json::parse(slurp(t.Folder() / "server/Default0/Linux/ResourceVersion.txt"));
             // The record gets the length and checksum of the changed list. Without this the list
             // would fail as not being the record's, which is the case before, and its names would
             // never be looked at.
             info["VersionListLength"] = list.size();
             info["VersionListHashCode"] = TableTools::Crc32Signed(std::vector<uint8_t>(list.begin(), list.end()));
             t.Server.Put("ResourceVersion.txt", info.dump());
         },
         false, updateFailure},
        {"no base resource group on the server",
         [](LauncherRoadTest& t) {
             // A list that is valid in itself, with a matching record, but whose only entry
             // belongs to another group. It is refused later than the broken lists, which shows in
             // the different message.
             const std::string list = R"([{"Name":"OtherGroup/a.txt","Length":1,"HashCode":1}])";
             t.Server.Put("GameResourceVersion.json", list);
             auto info = nlohmann::json::parse(slurp(t.Folder() / "server/Default0/Linux/ResourceVersion.txt"));
             info["VersionListLength"] = list.size();
             info["VersionListHashCode"] = TableTools::Crc32Signed(std::vector<uint8_t>(list.begin(), list.end()));
             t.Server.Put("ResourceVersion.txt", info.dump());
         },
         false, resourceFailure},
        {"resource file failing after its retries",
         [](LauncherRoadTest& t) { t.Server.SetMode("BaseAssets/UI/Form.prefab.json", ReplyMode::Fail500); }, true,
         resourceFailure},
        {"resource file that is not the listed one",
         [](LauncherRoadTest& t) { t.Server.Put("BaseAssets/UI/Form.prefab.json", std::string(512, 'x')); }, true,
         resourceFailure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Downloads of the case before must end before the folder is cleared, or one of them could
        // write its file back afterwards.
        WaitForDownloadsToEnd();
        ClearDownloads();
        Publish();
        // Breaking comes after publishing, since Publish would put the correct files back.
        c.Break(*this);
        StartLauncher(Platform::Framework::ResourceMode::Updatable);
        auto dialog = WaitForDialog();
        if (c.AnswerUpdate) {
            ASSERT_TRUE(dialog);
            ASSERT_THAT(dialog->Message, HasSubstr("Update required"));
            Answer(true);
            // The answered question is closed, so the next dialog that shows up is the result of
            // the download.
            FrameworkTests::RunFramesUntil([] { return LauncherDialogs::Shown() != nullptr; });
            dialog = LauncherDialogs::Shown();
        }
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Message, c.Message);
        EXPECT_EQ(Entrances, 0);
        // Neither of the bad names may have left a file outside the data folder.
        EXPECT_FALSE(fs::exists(Dir() / "evil"));
        EXPECT_FALSE(fs::exists(Dir() / "evil.bytes"));
        // In the last case the served file has the listed 512 bytes, so only its checksum gives it
        // away. It must be dropped and not left for a later run.
        EXPECT_FALSE(fs::exists(Dir() / "data/BaseAssets/UI/Form.prefab.json")) << "a wrong file is not kept";
        // Failing without a count lasts until it is changed, so the form is set back to normal for
        // the next case.
        Server.SetMode("BaseAssets/UI/Form.prefab.json", ReplyMode::Normal);
    }
}

TEST_F(LauncherRoadTest, ModulesFromAListWithoutAValidSignatureAreNotUsed)
{
    Write("module/HotfixGamePlay.so", std::string(3000, 'M'));
    Options.Modules = {{"HotfixGamePlay.dll", Dir() / "module/HotfixGamePlay.so"}};
    // Signed with another key than the installation's.
    Options.SigningKeyPem = newKeyPem();
    // The list is correctly signed, only with another key: the settings still hold the public half
    // of SetUp's key.
    Publish();
    // Module loading from the server is switched on here; without it the launcher would hand over
    // the built-in modules and the list would not matter.
    ZarnSettingsUtils::KavrixSettings()->SetEnable(true);
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    auto dialog = WaitForDialog();
    ASSERT_TRUE(dialog);
    ASSERT_THAT(dialog->Message, HasSubstr("Update required"));
    Answer(true);
    ExpectNoticeBeforeTheHandOver(ProcedureLoadAssembly::kUntrustedNotice);
    // The refusal comes before the modules are asked for, so not one request for the module's file
    // reaches the server.
    EXPECT_EQ(Server.Requests("KavrixAssemblies/Hotfix/" +
                              filesUnder(Dir() / "server/Default0/Linux/KavrixAssemblies/Hotfix")[0]),
              0);
    EXPECT_TRUE(filesUnder(Dir() / "data/KavrixAssemblies/Hotfix").empty());
    EXPECT_FALSE(fs::exists(Dir() / "data/KavrixAssemblies/AssembliesVersion.dat"))
        << "a list without the installation's signature is never put in place";
    EXPECT_FALSE(Platform::Engine::Application::quitRequested()) << "the notice does not stop the game";
}

TEST_F(LauncherRoadTest, SignedModulesThatCannotBeLoadedFallBackToTheBuiltInOnes)
{
    // A signed list whose modules download and verify, but are no loadable object files.
    Write("module/HotfixGamePlay.so", std::string(3000, 'M'));
    // All four names point to one file of 3000 letters. Each name in the settings has its entry in
    // the signed list, and the checksums match, so only the loading itself can fail.
    Options.Modules.clear();
    for (const auto& name :
         {"HotfixFramework.Runtime.dll", "HotfixCommon.dll", "HotfixBusiness.dll", "HotfixGamePlay.dll"}) {
        Options.Modules.push_back({name, Dir() / "module/HotfixGamePlay.so"});
    }
    Publish();
    ZarnSettingsUtils::KavrixSettings()->SetEnable(true);
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    ASSERT_TRUE(WaitForDialog());
    Answer(true);
    ExpectNoticeBeforeTheHandOver(ProcedureLoadAssembly::kLoadFailedNotice);
    // The files stay on disk after the failed loading, which the second half of the test needs.
    EXPECT_EQ(filesUnder(Dir() / "data/KavrixAssemblies/Hotfix").size(), 4u) << "downloaded and verified";

    // A downloaded module changed on disk after its check is not loaded either.
    Entrances = 0;
    // One more byte changes both the length and the checksum, while the signed list stays as it
    // was.
    for (const auto& f : filesUnder(Dir() / "data/KavrixAssemblies/Hotfix")) {
        std::ofstream(Dir() / "data/KavrixAssemblies/Hotfix" / f, std::ios::binary | std::ios::app) << "x";
    }
    // A fresh set of procedures is started right at the module loading. Going through the check
    // and the update would give the changed files a chance to be replaced first.
    Platform::Framework::FrameworkComponents::Get<Platform::Framework::ProcedureComponent>()->Manager().Initialize(
        LauncherProcedures::Create());
    Platform::Framework::FrameworkComponents::Get<Platform::Framework::ProcedureComponent>()
        ->Manager()
        .StartProcedure<ProcedureLoadAssembly>();
    ExpectNoticeBeforeTheHandOver(ProcedureLoadAssembly::kLoadFailedNotice);
}

TEST_F(LauncherRoadTest, AModuleMissingFromTheSignedListFallsBackInsteadOfWaiting)
{
    Write("module/HotfixGamePlay.so", std::string(3000, 'M'));
    // The settings name four modules and the signed list only one, so three have no entry. Its
    // signature is good; the expected notice is therefore the one for failed loading and not the
    // one for an untrusted list.
    Options.Modules = {{"HotfixGamePlay.dll", Dir() / "module/HotfixGamePlay.so"}};
    Publish();
    ZarnSettingsUtils::KavrixSettings()->SetEnable(true);
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    ASSERT_TRUE(WaitForDialog());
    Answer(true);
    ExpectNoticeBeforeTheHandOver(ProcedureLoadAssembly::kLoadFailedNotice);
}

TEST_F(LauncherRoadTest, NoNetworkAtEntryAsksBeforeAnyDownload)
{
    Publish();
    bool reachable = false;
    ProcedureCheckVersion::SetNetworkReachability([&] { return reachable; });
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    auto dialog = WaitForDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Title, "Tip");
    EXPECT_EQ(dialog->Message,
              "Network not available now. Please check if connected to usable WiFi or mobile network.");
    EXPECT_EQ(dialog->ConfirmText, "Retry");
    EXPECT_EQ(dialog->CancelText, "Quit");
    // No list may have been asked for while the dialog is up; otherwise the question would come
    // too late.
    EXPECT_EQ(ListRequests(), 0);
    // The reachability still answers false here, so "Retry" goes on to the requests without being
    // held back by it.
    Answer(true);
    dialog = WaitForDialog();
    ASSERT_TRUE(dialog);
    EXPECT_THAT(dialog->Message, HasSubstr("Update required"));
    // One request for each of the three lists, so the stop at the entry has cost none of the
    // tries.
    EXPECT_EQ(ListRequests(), 3);
}

TEST_F(LauncherRoadTest, AFileRevertedToThePackagedContentIsReadFromTheInstallation)
{
    const std::string form = kForm;
    UpdateAnInstallationThatHasTheForm();
    // Both files have to come from the data folder first, or the way back to the installation
    // would prove nothing.
    ASSERT_EQ(AssetFile("BaseAssets/UI/Form.prefab"), Dir() / "data" / form);
    ASSERT_EQ(TablePath("tbitem"), Dir() / "data/LubanConfig/Datas/tbitem.bytes");

    // The next release puts the installation's form and table back.
    writeTables("new", "3", {{"tbitem", "old items"}, {"tbtexts", "texts"}});
    Write("new/" + form, "the packaged form");
    // The resource version goes up although the content goes back: a revert is a new release with
    // old files.
    Options.InternalResourceVersion = 2;
    Publish();
    Entrances = 0;
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    // No question is answered on the way. The packaged copies already match the list, so there is
    // nothing to download.
    ASSERT_TRUE(RunUntilHandedOver());
    EXPECT_EQ(LauncherDialogs::Shown(), nullptr) << "nothing to fetch";
    EXPECT_EQ(AssetFile("BaseAssets/UI/Form.prefab"), Dir() / "share" / form);
    EXPECT_FALSE(fs::exists(Dir() / "data" / form)) << "a download the list no longer describes goes";
    // The packaged table is chosen by its checksum, which the new list names again.
    EXPECT_EQ(TablePath("tbitem"), PackagedTable("tbitem", "old items"));
}

TEST_F(LauncherRoadTest, PackageModeReadsOnlyTheInstallationAfterAnUpdateAndAfterACutOne)
{
    const std::string form = kForm;
    UpdateAnInstallationThatHasTheForm();
    ASSERT_EQ(AssetFile("BaseAssets/UI/Form.prefab"), Dir() / "data" / form);
    // Runs twice, after a complete update and after a cut one. Both times newer files lie in the
    // data folder, and package mode must read neither the form nor the table from there.
    auto expectTheInstallationAlone = [&] {
        Entrances = 0;
        StartLauncher(Platform::Framework::ResourceMode::Package);
        ASSERT_TRUE(RunUntilHandedOver());
        EXPECT_EQ(AssetFile("BaseAssets/UI/Form.prefab"), Dir() / "share" / form);
        EXPECT_EQ(TablePath("tbitem"), PackagedTable("tbitem", "old items"));
    };
    {
        SCOPED_TRACE("after the update");
        expectTheInstallationAlone();
    }

    // The next update dies halfway: its table is fetched, its form never comes.
    NextRelease("newer items", 'y', 2);
    Publish();
    // The form's answer never comes to an end, which holds the update between its two parts: the
    // table is there, the form is missing.
    Server.SetMode(form, ReplyMode::Stall);
    // Taken before the start, so that everything the cut update does falls between the two
    // snapshots.
    const auto before = Snapshot();
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    ASSERT_TRUE(WaitForDialog());
    Answer(true);
    auto& config = Platform::Framework::FrameworkComponents::Get<LubanConfigComponent>()->Manager();
    // The moment to cut is when the table waits in staging and no other table is left to fetch.
    // Stopping earlier would not show that a fetched but uncommitted table stays out of use.
    ASSERT_TRUE(FrameworkTests::RunFramesUntil(
        [&] { return !config.StagedFilesToCommit().empty() && config.NeedUpdateConfigs().empty(); }, 10.0));
    ASSERT_TRUE(FrameworkTests::RunFramesUntil([&] { return Server.Requests(form) > 0; }, 10.0));
    // The process ends here.
    Platform::Framework::FrameworkComponents::Get<Platform::Framework::DownloadComponent>()->RemoveAllDownloads();
    Platform::Framework::FrameworkComponents::Get<ResourceUpdateComponent>()->StopUpdateResources();
    // The staged table is left out of the snapshot, so equality means that it was not moved among
    // the files in force.
    EXPECT_EQ(Snapshot(), before) << "nothing of the cut update is in force";
    {
        SCOPED_TRACE("after a cut update");
        expectTheInstallationAlone();
    }
}

TEST_F(LauncherRoadTest, ATamperedFileLeavesTheOlderCopiesInForceAndInUse)
{
    const std::string form = kForm;
    UpdateAnInstallationThatHasTheForm();
    const auto before = Snapshot();
    // Makes sure that the older state really holds a downloaded table; otherwise two equal
    // snapshots would say little.
    ASSERT_EQ(before.at("LubanConfig/Datas/tbitem.bytes"), "new items");

    // The next release changes both, and the server's table is not the one its list describes.
    NextRelease("newer items", 'y', 2);
    Publish();
    // Only the content behind tbitem's name changes. The list still describes "newer items", so
    // the file has to be refused by its checksum.
    for (const auto& f : filesUnder(Dir() / "server/Default0/Linux/LubanConfig/Datas")) {
        if (f.rfind("tbitem.", 0) == 0) {
            Server.Put("LubanConfig/Datas/" + f, "tampered items");
        }
    }
    Entrances = 0;
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    ASSERT_TRUE(WaitForDialog());
    Answer(true);
    // The question was answered and has Mode 2; the failure is the dialog with one button.
    ASSERT_TRUE(FrameworkTests::RunFramesUntil(
        [] { return LauncherDialogs::Shown() && LauncherDialogs::Shown()->Mode == 1; }, 10.0));
    EXPECT_EQ(LauncherDialogs::Shown()->Message, ProcedureUpdateResources::kResourceFailureMessage);
    EXPECT_EQ(Entrances, 0);
    // The form may still be on its way when the table is refused. The snapshot waits until nothing
    // can write any more.
    WaitForDownloadsToEnd();
    EXPECT_EQ(Snapshot(), before) << "the refused update changed nothing in force";

    // Back on the older release: its files are still there and are the ones read.
    NextRelease("new items", ' ', 1);
    Publish();
    // The count so far includes the refused update's requests. It is noted here so that only new
    // ones would make a difference.
    const int formRequests = Server.Requests(form);
    Entrances = 0;
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    ASSERT_TRUE(RunUntilHandedOver());
    EXPECT_EQ(LauncherDialogs::Shown(), nullptr) << "nothing to fetch";
    // Without a new request for the form, the copy in use must be the one from before the refused
    // update.
    EXPECT_EQ(Server.Requests(form), formRequests);
    EXPECT_EQ(AssetFile("BaseAssets/UI/Form.prefab"), Dir() / "data" / form);
    EXPECT_EQ(slurp(AssetFile("BaseAssets/UI/Form.prefab")), std::string(512, ' '));
    EXPECT_EQ(slurp(TablePath("tbitem")), "new items");
}

TEST_F(LauncherRoadTest, AListServedAtADripEndsInTheRetryQuitDialog)
{
    Publish();
    // A window of one second keeps the test short; the stall timer (5 s here) never fires.
    Platform::Framework::FrameworkComponents::Get<Platform::Framework::DownloadComponent>()->SetLowSpeedLimit(64, 1.0f);
    // The answer keeps sending, but only a few bytes at a time. Each byte counts as life for a
    // timer that waits for silence, so only the lowest rate can end such a download.
    Server.SetMode("ResourceVersion.txt", ReplyMode::Drip);
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    // Seven tries have to run out one after the other, each with its own window of a second, so
    // the wait is longer than elsewhere.
    ASSERT_TRUE(FrameworkTests::RunFramesUntil(
        [] { return LauncherDialogs::Shown() && LauncherDialogs::Shown()->ConfirmText == "Retry"; }, 40.0));
    auto dialog = LauncherDialogs::Shown();
    EXPECT_EQ(dialog->Message, "Game update fails! Check the network and restart it!");
    EXPECT_EQ(dialog->CancelText, "Quit");
    // The first try and six retries, the same limit as for a list that fails with an error.
    EXPECT_EQ(Server.Requests("ResourceVersion.txt"), 7) << "each try ends at the lowest rate";
    EXPECT_EQ(Entrances, 0);
}

TEST_F(LauncherRoadTest, TheProgressOfARetriedFileNeverGoesBack)
{
    const std::string form = "BaseAssets/UI/Form.prefab.json";
    Publish();
    // The form's first answer is cut halfway; its second try goes on from there.
    Server.SetMode(form, ReplyMode::Cut, 1);
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    ASSERT_TRUE(WaitForDialog());
    // While the question is up, the update procedure is the current one. The pointer is kept to
    // read its progress on each frame after the answer.
    auto update = std::dynamic_pointer_cast<ProcedureUpdateResources>(Current());
    ASSERT_TRUE(update);
    Answer(true);
    std::vector<int64_t> shown;
    ASSERT_TRUE(FrameworkTests::RunFramesUntil(
        [&] {
            // Looks once per frame and notes a value only when it differs from the last, so the
            // list shows each change, including a step back.
            if (shown.empty() || shown.back() != update->ProgressLength()) {
                shown.push_back(update->ProgressLength());
            }
            return Entrances > 0;
        },
        10.0));
    // One request for the cut answer and one for the rest.
    EXPECT_EQ(Server.Requests(form), 2);
    // Starting the count again for the second try would show up as a fall, for instance from 256
    // to 0, and the list would no longer be sorted.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << testing::PrintToString(shown);
    EXPECT_GE(shown.back(), 512);
    // The two parts have to join without a gap or an overlap; either would change the length or
    // the content.
    EXPECT_EQ(slurp(Dir() / "data" / form), std::string(512, ' '));
}

TEST_F(LauncherRoadTest, TheRootFormLiesOverTheScreenAndItsDialogShowsOnlyTheAnswersItHas)
{
    // Without a network the dialog comes before any download, so this test needs no published
    // release. It is also a dialog with exactly two answers.
    ProcedureCheckVersion::SetNetworkReachability([] { return false; });
    StartLauncher(Platform::Framework::ResourceMode::Updatable);
    ASSERT_TRUE(WaitForDialog());
    auto root = UIExtension::ZarnUIInitRootForm();
    ASSERT_TRUE(root);
    // The layout is brought up to date here, so the corners read below do not depend on whether a
    // frame has placed the form yet.
    Platform::UI::UIRuntime::Ensure().LayoutNow();
    auto corners = [](const std::shared_ptr<Platform::Engine::GameObject>& go) {
        // Only a rect transform has corners; the cast gets it from the general transform that the
        // object returns.
        auto rect = std::dynamic_pointer_cast<Platform::Engine::RectTransform>(go->transform());
        return rect->GetWorldCorners();
    };
    const float width = static_cast<float>(Platform::Engine::Screen::width());
    const float height = static_cast<float>(Platform::Engine::Screen::height());
    // The launch view covers the screen, and the dialog's panel sits in its middle, as the game's
    // own forms do.
    auto launch = corners(root->m_Trans_LaunchView->gameObject());
    // Corner 0 lies at the screen's origin and corner 2 diagonally across from it, so these two
    // are enough to fix the whole rectangle. Half a pixel is allowed for rounding.
    EXPECT_NEAR(launch[0].x, 0.0f, 0.5f);
    EXPECT_NEAR(launch[0].y, 0.0f, 0.5f);
    EXPECT_NEAR(launch[2].x, width, 0.5f);
    EXPECT_NEAR(launch[2].y, height, 0.5f);
    auto panel = corners(root->UIDialogForm->gameObject()->FindChild("Panel"));
    // The middle of the diagonal is the panel's centre, whatever its size, so the check still
    // holds when the layout of the panel changes.
    EXPECT_NEAR((panel[0].x + panel[2].x) / 2, width / 2, 0.5f);
    EXPECT_NEAR((panel[0].y + panel[2].y) / 2, height / 2, 0.5f);
    // Two answers: no third, blank button that would close the dialog without one.
    auto& dialog = *root->UIDialogForm;
    EXPECT_TRUE(dialog.m_Btn_Sure->gameObject()->activeSelf());
    EXPECT_TRUE(dialog.m_Btn_Cancel->gameObject()->activeSelf());
    EXPECT_FALSE(dialog.m_Btn_Other->gameObject()->activeSelf());
    // The handler is called although its button is hidden. Without an answer behind it the call
    // must do nothing; closing the dialog would leave the launcher waiting with no way on.
    dialog.Btn_OtherEvent();
    EXPECT_TRUE(LauncherDialogs::Shown()) << "the dialog stays until it is answered";
}

} // namespace
