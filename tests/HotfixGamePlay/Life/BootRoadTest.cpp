// The boot road after the hand-over, on the procedure machine the game builds, with the real
// dialog and main menu forms: the first run's privacy notice, its agreement stored and the
// publisher's check before the main menu; a refusal; a failed check; a later start with a save;
// a return within the run; each menu button through the asset check and the reset into its
// target in the same frame; names in the store that are empty or no procedure's; and the basic
// tables that do not load.
#include "../../Platform/Framework/WebRequest/LocalHttpServer.h"
#include "LifeEngineTestSupport.h"

#include "HotfixBusiness/Data/DataManagerEntry.h"
#include "HotfixBusiness/Procedure/ProcedureChangeScene.h"
#include "HotfixBusiness/Procedure/ProcedureCheckAssets.h"
#include "HotfixBusiness/Procedure/ProcedureMainMenu.h"
#include "HotfixBusiness/Procedure/ProcedurePreload.h"
#include "HotfixBusiness/Procedure/ProcedureResetMain.h"
#include "HotfixBusiness/UI/UIDialogForm.h"
#include "HotfixBusiness/UI/UIGameLoadProgress.h"
#include "HotfixBusiness/UI/UIMainMenuForm.h"
#include "HotfixBusiness/UI/UISettingForm.h"
#include "HotfixCommon/Constant/Constant.h"
#include "HotfixFramework.Runtime/Asset/AssetObjectComponent.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Sdk/LumoAdService.h"
#include "HotfixFramework.Runtime/Sdk/LumoLumoService.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixFramework.Runtime/UI/Widgets/LinkOpener.h"
#include "HotfixFramework.Runtime/UI/Widgets/UICircle.h"
#include "HotfixGamePlay/Procedure/ProcedureLoadGame.h"
#include "HotfixGamePlay/Procedure/ProcedureNewGame.h"
#include "Main.Runtime/Assemblies/AssembliesComponent.h"
#include "Main.Runtime/Procedure/ResourceUpdateComponent.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Engine/Application.h"
#include "Platform/Framework/Component/ProcedureComponent.h"
#include "Platform/Framework/Fsm/ProcedureOwner.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/Sdk/LocalLumoAccountSdk.h"
#include "Platform/UI/Text/FontLibrary.h"
#include "Platform/UI/Text/Text.h"
#include "Tools/TableTools/ConfigVersionList.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

using namespace LifeEngineTests;
using HotfixBusiness::Procedure::ProcedureCheckAssets;
using HotfixBusiness::Procedure::ProcedureMainMenu;
using HotfixBusiness::Procedure::ProcedurePreload;
using HotfixBusiness::Procedure::ProcedureResetMain;
using HotfixCommon::EUIFormId;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using HotfixGamePlay::Procedure::ProcedureLoadGame;
using HotfixGamePlay::Procedure::ProcedureNewGame;
using testing::HasSubstr;

namespace {

// Gives the shipped form's bytes from the source tree unchanged, since the stream is binary. A
// path that cannot be opened yields an empty string and no error, so a wrong name first shows
// where the text is written as an asset or parsed.
std::string slurp(const std::string& relative)
{
    std::ifstream in(std::string(QUORVALE_SOURCE_DIR) + "/Content/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A game form's stand-in, so that a started game has its views.
class GameFormStandIn : public HotfixFramework::Runtime::UIFixBaseForm
{
};

// SetUp builds the services but starts no procedure. Each test first puts what the start depends
// on into the store (the agreement, a save key, a target name) and then enters the machine itself
// through GameEntry::ResetProcedure.
class BootRoadTest : public LifeEngineTest
{
protected:
    void WriteTemplates() override
    {
        // These two forms come from the real templates because the tests read their texts, buttons
        // and label components. The forms further down need no more than to open, so a template
        // with a single component is enough for them.
        for (const char* form : {"UIDialog/UIDialogForm", "UIMainMenu/UIMainMenuForm"}) {
            const std::string path = std::string("BaseAssets/UI/UIForms/") + form + ".prefab.json";
            WriteAsset(path, slurp(path));
        }
        // The registered name has to equal the "type" written into the templates below, or their
        // component cannot be found.
        Platform::Framework::ComponentFactory::Instance().Register<GameFormStandIn>("Tests.Boot.GameForm");
        for (const char* name : {"UIMapPanel", "UIGameRoot", "UILoadGamePanel"}) {
            // Folder and file share the form's name: "UIMapPanel" becomes
            // BaseAssets/UI/UIForms/UIMapPanel/UIMapPanel.prefab.json.
            WriteAsset(std::string("BaseAssets/UI/UIForms/") + name + "/" + name + ".prefab.json",
                       std::string(R"({"name": ")") + name +
                           R"(", "rect": {}, "components": [{"type": "Tests.Boot.GameForm"}]})");
        }
        // These ids are static and outlive a test. Zeroing them keeps a form id of the previous
        // test from being taken for an open form in this one.
        UIExtension::m_UIToastFormID = 0;
        UIExtension::m_UILoadingFormId = 0;
        UIExtension::m_UILoadingOneFormId = 0;
        UIExtension::m_UIDialogFormId = 0;
    }

    void SetUp() override
    {
        LifeEngineTest::SetUp();
        auto root = Platform::Engine::GameObject::Find("ZarnGF");
        // If the root is missing, SetUp returns here, and googletest skips the body but still runs
        // TearDown. The pointers are null then, which the resets there allow.
        ASSERT_TRUE(root);
        Account = root->AddComponent<HotfixFramework::Runtime::LumoLumoService>();
        Ads = root->AddComponent<HotfixFramework::Runtime::LumoAdService>();
        Sdk = std::make_shared<Platform::Sdk::LocalLumoAccountSdk>();
        // The tests keep the same SDK object that the account service uses, so they can set its
        // answers before a start and read its counts afterwards.
        Account->SetSdk(Sdk);
        GameEntry::AddHotfixAssemblys(&HotfixBusiness::GetAssembly());
        GameEntry::AddHotfixAssemblys(&HotfixGamePlay::GetAssembly());
        HotfixBusiness::Data::DataManagerEntry::SetHookObserver([this](const std::string& t) { Hooks.push_back(t); });
    }

    void TearDown() override
    {
        // The observer is held statically and captures this fixture, so it goes first: a hook run
        // later would write into Hooks after the fixture is gone. Whatever hooks the machine's end
        // may run are not recorded either.
        HotfixBusiness::Data::DataManagerEntry::SetHookObserver(nullptr);
        if (auto procedures = GameEntry::Procedure()) {
            // The machine ends while the game entry and the services still stand, because leaving
            // a procedure may use them. The references are dropped next, and the base fixture
            // takes down the rest last.
            procedures->Manager().DestroyFsm();
        }
        GameEntry::ResetForTests();
        Account.reset();
        Ads.reset();
        Sdk.reset();
        LifeEngineTest::TearDown();
    }

    // Enters the main menu by its name and returns it, or null if another procedure is current
    // afterwards. It uses EXPECT because an ASSERT cannot stand in a function that returns a
    // value, so callers check the pointer themselves.
    std::shared_ptr<ProcedureMainMenu> StartAtMainMenu()
    {
        EXPECT_TRUE(GameEntry::ResetProcedure(ProcedureMainMenu::FullName));
        return Current<ProcedureMainMenu>();
    }
    // Null stands both for no procedure component and for a current procedure of another type, so
    // the tests use this as a type check. The cast would also accept a derived class; where the
    // exact type counts, they compare typeid instead.
    template <class T> static std::shared_ptr<T> Current()
    {
        auto procedures = GameEntry::Procedure();
        return procedures ? std::dynamic_pointer_cast<T>(procedures->CurrentProcedure()) : nullptr;
    }
    // The machine is looked up at each call and not kept, because ResetProcedure builds it anew
    // and a stored pointer would still name the old one.
    static std::shared_ptr<Platform::Framework::ProcedureOwner> Machine()
    {
        auto procedures = GameEntry::Procedure();
        return procedures ? procedures->Manager().Fsm() : nullptr;
    }
    // The request the game's dialog shows, once it is open.
    std::shared_ptr<Main::Runtime::DialogParams> ShownDialog()
    {
        // The cast gives null while no dialog form is open, and the tests read that null as "no
        // dialog is shown".
        auto form = std::dynamic_pointer_cast<HotfixBusiness::UI::UIDialogForm>(
            UIExtension::GetUIForm(*UI, EUIFormId::DialogForm));
        return form ? form->DialogParamsShown() : nullptr;
    }
    std::shared_ptr<HotfixBusiness::UI::UIMainMenuForm> MenuForm()
    {
        return std::dynamic_pointer_cast<HotfixBusiness::UI::UIMainMenuForm>(
            UIExtension::GetUIForm(*UI, EUIFormId::UIMainMenuForm));
    }
    // A button that did not bind or has no object counts as hidden, so the check never follows a
    // null pointer.
    static bool Shown(const std::shared_ptr<Main::Runtime::UIButtonSuper>& button)
    {
        return button && button->gameObject() && button->gameObject()->activeSelf();
    }
    // Which of New game, Continue and Load the menu shows.
    std::vector<bool> MenuButtons()
    {
        auto menu = MenuForm();
        // Without a menu the answer is an empty list, which differs from three hidden buttons. A
        // comparison with three expected values then fails plainly and nothing is dereferenced.
        if (!menu) {
            return {};
        }
        return {Shown(menu->m_Btn_NewGame), Shown(menu->m_Btn_ContinueGame), Shown(menu->m_Btn_LoadGame)};
    }
    // Stores what confirming the notice would store. Call it after SetUp, which the looping tests
    // repeat, and before the machine is built, since a start reads the agreement at once.
    void Agree() { Store().SetBool(ProcedureMainMenu::PrivacyAgreedKey, true); }

    std::shared_ptr<HotfixFramework::Runtime::LumoLumoService> Account;
    std::shared_ptr<HotfixFramework::Runtime::LumoAdService> Ads;
    std::shared_ptr<Platform::Sdk::LocalLumoAccountSdk> Sdk;
    // Entries such as "DataLoginInfoManager:OnInit", in the order the hooks ran. They add up over
    // a test, so clear the list before the stretch to be looked at.
    std::vector<std::string> Hooks;
};

TEST_F(BootRoadTest, TheFirstRunAsksForThePrivacyAgreementBeforeTheCheckAndTheMenu)
{
    // Nothing was stored beforehand, so this counts as a first run.
    auto menu = StartAtMainMenu();
    ASSERT_TRUE(menu);
    Frames(3);
    EXPECT_FALSE(Sdk->IsInited()) << "nothing reaches the publisher before the agreement";
    EXPECT_EQ(Sdk->CheckCount(), 0);
    auto dialog = ShownDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Mode, 2);
    EXPECT_EQ(dialog->Title, "隐私提醒");
    EXPECT_EQ(dialog->ConfirmText, "同意并继续");
    EXPECT_EQ(dialog->CancelText, "关闭游戏");
    // A click beside the dialog must not close it, or the player would be left with neither an
    // agreement nor a refusal.
    EXPECT_FALSE(dialog->BgCanCloseView);
    EXPECT_EQ(dialog->Message, ProcedureMainMenu::PrivacyMessage());
    EXPECT_THAT(dialog->Message, HasSubstr(std::string("<color=blue><link=\"") +
                                           ProcedureMainMenu::PrivacyAgreementUrl + "\">《隐私协议》</link></color>"));
    EXPECT_THAT(dialog->Message, HasSubstr("欢迎体验我们的游戏《Quorvale》"));
    EXPECT_FALSE(MenuForm()) << "no menu before the agreement";
    // The link is opened by the label (only http and https addresses, without a shell).
    auto dialogForm =
        std::dynamic_pointer_cast<HotfixBusiness::UI::UIDialogForm>(UIExtension::GetUIForm(*UI, EUIFormId::DialogForm));
    ASSERT_TRUE(dialogForm && dialogForm->m_TxtM_Content);
    EXPECT_TRUE(dialogForm->m_TxtM_Content->gameObject()->GetComponent<HotfixFramework::Runtime::LinkOpener>());

    // The callback is called directly with the request's own user data, in place of a click. The
    // stored agreement and the SDK's start are expected before another frame runs; the check and
    // the menu get frames of their own.
    dialog->OnClickConfirm(dialog->UserData);
    EXPECT_TRUE(Store().GetBool(ProcedureMainMenu::PrivacyAgreedKey));
    EXPECT_TRUE(Sdk->IsInited());
    Frames(5);
    EXPECT_EQ(Sdk->CheckCount(), 1);
    EXPECT_TRUE(menu->LoggedIn());
    ASSERT_TRUE(MenuForm()) << "form 6 after the passed check";
    EXPECT_EQ(MenuButtons(), (std::vector<bool>{true, false, true})) << "New game and Load";
    EXPECT_FALSE(Platform::Engine::Application::quitRequested());
    // The agreement's save runs on the store's worker: wait for it, not for a number of frames.
    Store().Database()->WaitForSaves();
    SettleSaves();
    EXPECT_FALSE(Store().HasUnsavedChanges()) << "the agreement was saved";
}

TEST_F(BootRoadTest, RefusingThePrivacyAgreementQuitsAndStoresNothing)
{
    StartAtMainMenu();
    Frames(3);
    auto dialog = ShownDialog();
    ASSERT_TRUE(dialog);
    // The quit request is a flag that the test can read, so the run goes on and can show that
    // neither the agreement nor the SDK's start followed.
    dialog->OnClickCancel(dialog->UserData);
    EXPECT_TRUE(Platform::Engine::Application::quitRequested());
    EXPECT_FALSE(Store().GetBool(ProcedureMainMenu::PrivacyAgreedKey));
    EXPECT_FALSE(Sdk->IsInited());
}

TEST_F(BootRoadTest, AFailedCheckLeavesOnlyClosingTheGameOnFirstAndLaterStarts)
{
    for (bool agreedBefore : {false, true}) {
        SCOPED_TRACE(agreedBefore ? "later start" : "first start");
        // googletest has already run SetUp, so each pass first takes that game down and builds a
        // fresh one, and the final TearDown belongs to googletest. Two passes make three set-ups
        // and three tear-downs.
        TearDown();
        SetUp();
        // This has to follow SetUp, which makes a new SDK object, and come before the start, since
        // the check reads the answer. The agreement below likewise goes into the new store.
        Sdk->Answers().AntiAddictionCode = 1000;
        if (agreedBefore) {
            Agree();
        }
        auto menu = StartAtMainMenu();
        ASSERT_TRUE(menu);
        Frames(3);
        if (!agreedBefore) {
            // On a first start the privacy notice comes before the check, so it has to be
            // confirmed. On a later start the check runs without it, and both ways meet at the
            // same notice.
            auto privacy = ShownDialog();
            ASSERT_TRUE(privacy);
            privacy->OnClickConfirm(privacy->UserData);
        }
        Frames(5);
        EXPECT_EQ(Sdk->CheckCount(), 1);
        auto dialog = ShownDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Mode, 1);
        EXPECT_EQ(dialog->Title, "提醒");
        EXPECT_EQ(dialog->Message, "防沉迷检测未通过。\n");
        EXPECT_EQ(dialog->ConfirmText, "关闭游戏");
        EXPECT_FALSE(dialog->BgCanCloseView);
        EXPECT_FALSE(menu->LoggedIn());
        EXPECT_FALSE(MenuForm()) << "no menu after a failed check";
        // The pass before ended with a quit request, so this also relies on the flag having been
        // cleared between the passes. The notice alone must not quit; its answer does.
        EXPECT_FALSE(Platform::Engine::Application::quitRequested());
        dialog->OnClickConfirm(dialog->UserData);
        EXPECT_TRUE(Platform::Engine::Application::quitRequested());
    }
}

TEST_F(BootRoadTest, ALaterStartWithASaveShowsContinueAndLoadAndAReturnSkipsNoticeAndCheck)
{
    Agree();
    // A stored save key turns the menu from New game to Continue: the first run shows {true,
    // false, true}, this one {false, true, true}. Load is shown in both.
    Store().SetString("LastSaveKey", "Save_1");
    auto menu = StartAtMainMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(Sdk->IsInited()) << "started when the machine was built";
    Frames(5);
    EXPECT_FALSE(ShownDialog()) << "no privacy notice once agreed";
    EXPECT_EQ(Sdk->CheckCount(), 1);
    ASSERT_TRUE(MenuForm());
    EXPECT_EQ(MenuButtons(), (std::vector<bool>{false, true, true})) << "Continue and Load";
    // The serial names this one opened form. Finding the same number after the return shows that
    // the menu stayed open and was not closed and opened again.
    const int serial = menu->EntranceMenuFormId();
    ASSERT_NE(serial, 0);
    EXPECT_EQ(Hooks, (std::vector<std::string>{"DataLoginInfoManager:OnInit", "DataLevelInfoManager:OnInit"}));

    // Away to the save slots and back again in the same run: no notice, no second check, the same
    // form refocused.
    Hooks.clear();
    ASSERT_TRUE(menu->LoadGame());
    Frames(2);
    EXPECT_TRUE(Current<ProcedureLoadGame>());
    EXPECT_TRUE(UIExtension::HasUIForm(*UI, EUIFormId::UILoadGamePanel)) << "the save slots are shown";
    // The change takes effect inside this call: the closing of the other forms is checked below
    // before any frame has run.
    Machine()->ChangeState(typeid(ProcedureMainMenu));
    EXPECT_FALSE(UIExtension::HasUIForm(*UI, EUIFormId::UILoadGamePanel)) << "other forms are closed on entry";
    EXPECT_TRUE(UI->HasUIForm(serial)) << "but not the main menu";
    Frames(3);
    EXPECT_TRUE(Current<ProcedureMainMenu>());
    EXPECT_FALSE(ShownDialog());
    EXPECT_EQ(Sdk->CheckCount(), 1);
    EXPECT_EQ(menu->EntranceMenuFormId(), serial);
    EXPECT_TRUE(UI->HasUIForm(serial));
    // Both managers leave before either is initialised again, and the order of the two is the same
    // in both rounds, not reversed on leaving.
    EXPECT_EQ(Hooks, (std::vector<std::string>{"DataLoginInfoManager:OnLeave", "DataLevelInfoManager:OnLeave",
                                               "DataLoginInfoManager:OnInit", "DataLevelInfoManager:OnInit"}));
}

TEST_F(BootRoadTest, EachMenuButtonLeadsThroughTheCheckAndTheResetToItsTargetInOneFrame)
{
    struct Case
    {
        const char* What;
        // A pointer to the form's own click handler, so that one loop can drive all three buttons.
        // Target is compared with the exact runtime type, Name with the text in the procedure data
        // and the store.
        void (HotfixBusiness::UI::UIMainMenuForm::*Button)();
        std::type_index Target;
        const char* Name;
    };
    const std::vector<Case> cases = {
        {"new game", &HotfixBusiness::UI::UIMainMenuForm::Btn_NewGameEvent, typeid(ProcedureNewGame),
         "HotfixGamePlay.Procedure.ProcedureNewGame"},
        {"continue", &HotfixBusiness::UI::UIMainMenuForm::Btn_ContinueGameEvent, typeid(ProcedureLoadGame),
         "HotfixGamePlay.Procedure.ProcedureLoadGame"},
        {"load", &HotfixBusiness::UI::UIMainMenuForm::Btn_LoadGameEvent, typeid(ProcedureLoadGame),
         "HotfixGamePlay.Procedure.ProcedureLoadGame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TearDown();
        SetUp();
        Agree();
        StartAtMainMenu();
        Frames(5);
        auto form = MenuForm();
        ASSERT_TRUE(form);
        ((*form).*c.Button)();
        // No frame lies between the click and this line: the handler changes the procedure before
        // it returns.
        ASSERT_TRUE(Current<ProcedureCheckAssets>());
        EXPECT_EQ(Current<ProcedureCheckAssets>()->NextProcedure(), c.Name);
        // Continue and Load both lead to ProcedureLoadGame, and this entry tells them apart. It is
        // present for Continue alone, and after the frame it must be gone, or a later Load would
        // be taken for a Continue.
        EXPECT_EQ(Machine()->HasData(ProcedureMainMenu::LoadLastData), std::string(c.What) == "continue");
        // The check passes on at its first per-frame callback; the reset enters the target in its
        // own entry, so the target is entered within that one frame. Continue without a saved game
        // goes on from the target back to the main menu in the same frame, having taken "loadLast".
        Frames(1);
        auto procedures = GameEntry::Procedure();
        ASSERT_TRUE(procedures->CurrentProcedure());
        // Through this reference to a polymorphic object, typeid gives the procedure's actual
        // class and not the declared base.
        const auto& current = *procedures->CurrentProcedure();
        const bool continued = std::string(c.What) == "continue";
        EXPECT_EQ(std::type_index(typeid(current)), continued ? std::type_index(typeid(ProcedureMainMenu)) : c.Target);
        // For "new game" the road is check, reset, ProcedureNewGame, so the last procedure is the
        // reset. For "continue" it is check, reset, ProcedureLoadGame, main menu, so the last one
        // is ProcedureLoadGame.
        EXPECT_EQ(Main::Runtime::Procedure::ProcedureComponentExtension::GetLastProcedure(),
                  continued ? c.Target : std::type_index(typeid(ProcedureResetMain)));
        EXPECT_FALSE(Machine()->HasData(ProcedureMainMenu::LoadLastData));
        // The name stays that of the chosen target, even for Continue, which has already gone back
        // to the main menu.
        EXPECT_EQ(Store().GetString("nextProcedure"), c.Name);
        // After Continue the main menu is current again and its buttons act, so the check below
        // does not fit this case.
        if (continued) {
            continue;
        }
        // A button while another procedure is current changes nothing.
        ((*form).*c.Button)();
        EXPECT_EQ(std::type_index(typeid(*procedures->CurrentProcedure())), c.Target);
    }
}

TEST_F(BootRoadTest, AnEmptyOrUnknownStoredNameReturnsToTheMainMenu)
{
    Agree();
    // The reset's own name is that of a real procedure but no place to go: taken as a target, it
    // would lead the reset back into itself. The launcher's name is refused in the same way.
    for (const std::string name : {"", "Bogus.Procedure.Nothing", "HotfixBusiness.Procedure.ProcedureResetMain",
                                   "Main.Runtime.Procedure.ProcedureLauncher"}) {
        SCOPED_TRACE("'" + name + "'");
        // Straight into a rebuilt machine, as after the modules were registered.
        Store().SetString("nextProcedure", name);
        ASSERT_TRUE(GameEntry::ResetProcedure(ProcedureResetMain::FullName));
        // No frame has run yet: the reset moves on within its own entry, for a name it cannot use
        // as well.
        EXPECT_TRUE(Current<ProcedureMainMenu>());
        // And through the check, with the name in the procedure data.
        Machine()->SetData(ProcedureMainMenu::NextProcedureData, Platform::Core::Object(name));
        Machine()->ChangeState(typeid(ProcedureCheckAssets));
        Frames(1);
        EXPECT_TRUE(Current<ProcedureMainMenu>());
        // Falling back to the main menu leaves the stored name as it was and does not put the
        // menu's name in its place.
        EXPECT_EQ(Store().GetString("nextProcedure"), name);
    }
}

TEST_F(BootRoadTest, BasicTablesThatDoNotLoadShowANoticeInsteadOfWaiting)
{
    // No table files in this installation.
    ASSERT_TRUE(GameEntry::ResetProcedure(ProcedurePreload::FullName));
    // The pointer is kept so that LoadFailed is asked of the very procedure that tried to load,
    // whatever is current by then.
    auto preload = Current<ProcedurePreload>();
    ASSERT_TRUE(preload);
    Frames(5);
    EXPECT_TRUE(Current<ProcedurePreload>()) << "no main menu without the tables";
    EXPECT_TRUE(preload->LoadFailed());
    auto dialog = ShownDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Message, ProcedurePreload::kLoadFailedMessage);
    EXPECT_EQ(dialog->Mode, 1);
    EXPECT_EQ(dialog->ConfirmText, "关闭游戏");
    dialog->OnClickConfirm(dialog->UserData);
    EXPECT_TRUE(Platform::Engine::Application::quitRequested());
}

// The asset check of a target whose table entry switches it on: the group's missing file comes
// from a local server before the target is entered; a file the server never gives ends in one
// notice whose answer returns to the main menu.
class AssetCheckTest : public BootRoadTest
{
protected:
    void SetUp() override
    {
        BootRoadTest::SetUp();
        // The handler runs on the server's threads and captures the fixture, so what the test
        // changes or reads meanwhile is atomic, and TearDown stops the server before the fixture
        // goes.
        Server.Server.Get("/BaseAssets/Extra/a.txt", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the 404 branch, so refused requests count too; the test of the
            // retries depends on that.
            ++Requests;
            if (Missing) {
                res.status = 404;
                return;
            }
            res.set_content(Body, "application/octet-stream");
        });
        Server.Start();
        auto root = Platform::Engine::GameObject::Find("ZarnGF");
        Updates = root->AddComponent<Main::Runtime::Procedure::ResourceUpdateComponent>();
        root->AddComponent<Main::Runtime::AssembliesComponent>();
        Updates->SetUpdatePrefixUri(Server.Url(""));
        const std::vector<uint8_t> bytes(Body.begin(), Body.end());
        // The list promises one file that is not on disk, which makes the group need an update.
        // nlohmann reads a list of string-keyed pairs as an object, and the additional braces make
        // "Files" an array holding one; without them it would be an object itself.
        nlohmann::json list = {{"InternalResourceVersion", 1},
                               {"Files",
                                {{{"Name", "BaseAssets/Extra/a.txt"},
                                  {"Length", bytes.size()},
                                  {"HashCode", TableTools::Crc32Signed(bytes)}}}}};
        // The stream is a temporary, so it is flushed and closed at the end of this statement, and
        // the list is complete on disk before CheckResources runs.
        std::ofstream(Platform::Core::AppPaths::ReadWriteDataDir() /
                      Main::Runtime::Procedure::ResourceUpdateComponent::kLocalVersionListName)
            << list.dump();
        Updates->CheckResources(nullptr);
        // The first flag switches the asset check on for new game and the second, for a scene to
        // load first, stays off. The jump scene test sets them the other way round.
        HotfixCommon::Constant::Procedure::SetInfoOverride(
            ProcedureNewGame::FullName,
            HotfixCommon::Constant::ProcedureInfo(ProcedureNewGame::FullName, true, false, "BaseAssets", ""));
    }
    void TearDown() override
    {
        // The override is held statically, so without this a later test would find the asset check
        // still on for new game.
        HotfixCommon::Constant::Procedure::SetInfoOverride(ProcedureNewGame::FullName, std::nullopt);
        Server.Stop();
        Updates.reset();
        BootRoadTest::TearDown();
    }
    // Frames until `done`, the downloads' threads given time between them (at most 10 s).
    static bool FramesUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 2000; ++i) {
            // The condition is looked at before each frame, so one that already holds costs no
            // frame. After 2000 rounds of 5 ms, the last return looks once more, for a change made
            // by the final frame.
            if (done()) {
                return true;
            }
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // With a progress panel: the check shows and drives it (the procedure data carries it).
    std::shared_ptr<ProcedureCheckAssets>
    ChooseNewGame(const std::shared_ptr<HotfixBusiness::UI::UIGameLoadProgress>& panel = nullptr)
    {
        Agree();
        StartAtMainMenu();
        Frames(5);
        auto form = MenuForm();
        EXPECT_TRUE(form);
        if (!form) {
            return nullptr;
        }
        if (panel) {
            // The data is set after StartAtMainMenu, which builds the machine anew, and before the
            // click, because the check is expected to show the panel as soon as it is entered.
            Machine()->SetData(ProcedureCheckAssets::ProgressIndicatorData, Platform::Core::Object(panel));
            Machine()->SetData(ProcedureCheckAssets::ShowAssetUpdateData, Platform::Core::Object(true));
        }
        form->Btn_NewGameEvent();
        return Current<ProcedureCheckAssets>();
    }

    FrameworkTests::LocalHttpServer Server;
    std::shared_ptr<Main::Runtime::Procedure::ResourceUpdateComponent> Updates;
    // Set before SetUp runs, which takes the length and checksum from it. Its 3000 bytes are the
    // total the tests expect to be fetched.
    std::string Body = std::string(3000, 'q');
    std::atomic<bool> Missing{false};
    std::atomic<int> Requests{0};
};

TEST_F(AssetCheckTest, TheGroupsMissingFileIsFetchedBeforeTheTargetIsEntered)
{
    const std::string progress = "BaseAssets/UI/UIPrefabs/UIGameLoadProgress.prefab.json";
    WriteAsset(progress, slurp(progress));
    if (!GameEntry::AssetObject()) {
        Platform::Engine::GameObject::Find("ZarnGF")->AddComponent<HotfixFramework::Runtime::AssetObjectComponent>();
    }
    auto loader = HotfixBusiness::UI::UIGameLoadProgress::ShowGameLoader(nullptr);
    Frames(5);
    ASSERT_TRUE(loader.IsCompleted());
    auto panel = loader.Result();
    ASSERT_TRUE(panel && panel->m_Trans_LoaderProgress && panel->progressCircle);
    // Puts the loader away first, so that finding it active after the click shows that the check
    // itself turned it on.
    panel->OnEndLoad();
    auto check = ChooseNewGame(panel);
    ASSERT_TRUE(check);
    EXPECT_TRUE(panel->m_Trans_LoaderProgress->gameObject()->activeSelf()) << "the loader shows while bytes come";
    EXPECT_EQ(check->AssetGroupName(), "BaseAssets");
    EXPECT_EQ(check->FromProcedure(), ProcedureMainMenu::FullName);
    ASSERT_TRUE(check->Info(Main::Runtime::Procedure::ResourcesType::Resources));
    EXPECT_TRUE(check->Info(Main::Runtime::Procedure::ResourcesType::Resources)->NeedUpdate);
    EXPECT_EQ(check->UpdateTotalZipLength(), 3000);
    // Not before the file is in: the check waits.
    Frames(1);
    EXPECT_TRUE(Current<ProcedureCheckAssets>());
    ASSERT_TRUE(FramesUntil([] { return Current<ProcedureNewGame>() != nullptr; }));
    EXPECT_EQ(Requests.load(), 1);
    EXPECT_EQ(Store().GetString("nextProcedure"), ProcedureNewGame::FullName);
    std::ifstream in(Platform::Core::AppPaths::ReadWriteDataDir() / "BaseAssets/Extra/a.txt", std::ios::binary);
    // The file lands under the writable folder at the same relative path as in the version list,
    // with the bytes the server sent.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Body);
    ASSERT_EQ(check->UpdateInfoDatas().size(), 1u);
    EXPECT_EQ(check->UpdateInfoDatas()[0].Length, 3000);
    EXPECT_FALSE(ShownDialog());
    // The ring was filled with the received share, and the loader put away when the check passed.
    EXPECT_FLOAT_EQ(panel->progressCircle->FillAmount(), 1.0f);
    EXPECT_EQ(panel->progressText->text(), "100<size=70%>%</size>");
    EXPECT_FALSE(panel->m_Trans_LoaderProgress->gameObject()->activeSelf());
}

TEST_F(AssetCheckTest, AFileThatNeverComesShowsOneNoticeThatReturnsToTheMainMenu)
{
    // Set before the click, since the first request may follow at once. From here on the server
    // answers 404 each time.
    Missing = true;
    auto check = ChooseNewGame();
    ASSERT_TRUE(check);
    ASSERT_TRUE(FramesUntil([&] { return ShownDialog() != nullptr; }));
    auto dialog = ShownDialog();
    EXPECT_EQ(dialog->Message, ProcedureCheckAssets::kUpdateFailedMessage);
    EXPECT_EQ(dialog->ConfirmText, "确认");
    EXPECT_EQ(dialog->Mode, 1);
    EXPECT_TRUE(check->IsAssetLoadFailed());
    // The retries were made, then nothing more is fetched, and the check does not pass on.
    const int requests = Requests.load();
    EXPECT_EQ(requests, 1 + Main::Runtime::Procedure::ResourceUpdateComponent::kUpdateRetryCount);
    // Thirty further frames give a stray retry or a second notice the chance to show itself.
    Frames(30);
    EXPECT_EQ(Requests.load(), requests);
    EXPECT_TRUE(Current<ProcedureCheckAssets>());
    EXPECT_EQ(ShownDialog(), dialog) << "one notice only";
    dialog->OnClickConfirm(dialog->UserData);
    EXPECT_TRUE(Current<ProcedureMainMenu>());
    // Here the main menu's own name is stored, unlike the fallback for an unusable name, which
    // leaves the store as it was.
    EXPECT_EQ(Store().GetString("nextProcedure"), ProcedureMainMenu::FullName);
}

TEST_F(BootRoadTest, AJumpSceneTargetIsEnteredOnceItsSceneLoadsAndAMissingSceneReturnsToTheMenu)
{
    using HotfixCommon::Constant;
    Agree();
    // A scene the engine knows (a template file under the group's scenes), and one it does not.
    WriteAsset("BaseAssets/Scenes/Road.unity.json", R"({"name": "Road", "rect": {}, "components": []})");
    // The first entry spells out its pair type so that the second can be written as bare braces.
    // Each pass replaces the override of the pass before.
    for (const auto& [scene, reaches] : {std::pair<std::string, bool>{"Road", true}, {"Nowhere", false}}) {
        SCOPED_TRACE(scene);
        Constant::Procedure::SetInfoOverride(
            ProcedureNewGame::FullName,
            Constant::ProcedureInfo(ProcedureNewGame::FullName, false, true, "BaseAssets", scene));
        Store().SetString("nextProcedure", ProcedureNewGame::FullName);
        ASSERT_TRUE(GameEntry::ResetProcedure(ProcedureResetMain::FullName));
        auto change = Current<HotfixBusiness::Procedure::ProcedureChangeScene>();
        ASSERT_TRUE(change) << "the target's scene is loaded first";
        EXPECT_EQ(change->NextProcedure(), ProcedureNewGame::FullName);
        // The path is made from the group and the scene's name: "Road" gives
        // "Assets/Zarn/AssetsHotfix/BaseAssets/Scenes/Road.unity". It is the same for "Nowhere",
        // since the name is not checked before the load.
        EXPECT_EQ(change->SceneAssetName(), "Assets/Zarn/AssetsHotfix/BaseAssets/Scenes/" + scene + ".unity");
        Frames(10);
        if (reaches) {
            EXPECT_TRUE(Current<ProcedureNewGame>());
        } else {
            EXPECT_TRUE(Current<ProcedureMainMenu>()) << "a scene that does not load is not waited for";
        }
    }
    Constant::Procedure::SetInfoOverride(ProcedureNewGame::FullName, std::nullopt);
}

TEST_F(BootRoadTest, TheProgressPanelShowsItsShareAndTheSettingsFormBindsItsButtons)
{
    const std::string progress = "BaseAssets/UI/UIPrefabs/UIGameLoadProgress.prefab.json";
    WriteAsset(progress, slurp(progress));
    if (!GameEntry::AssetObject()) {
        Platform::Engine::GameObject::Find("ZarnGF")->AddComponent<HotfixFramework::Runtime::AssetObjectComponent>();
    }
    auto task = HotfixBusiness::UI::UIGameLoadProgress::ShowGameLoader(nullptr);
    Frames(5);
    ASSERT_TRUE(task.IsCompleted());
    auto panel = task.Result();
    ASSERT_TRUE(panel && panel->m_Trans_DownLoadTip && panel->m_Trans_LoaderProgress && panel->progressCircle &&
                panel->progressText);
    EXPECT_NE(panel->serialId, 0);
    panel->OnStartLoad();
    EXPECT_TRUE(panel->m_Trans_LoaderProgress->gameObject()->activeSelf());
    // The circle takes the share as it is, while the text cuts the percentage down: 0.426 is 42.6
    // percent and shows as 42, not 43.
    panel->UpdateProgress(0.426f);
    EXPECT_FLOAT_EQ(panel->progressCircle->FillAmount(), 0.426f);
    EXPECT_EQ(panel->progressText->text(), "42<size=70%>%</size>");
    // NaN needs its own handling, because converting it to an integer is undefined in C++. The
    // text must fall to 0 and not keep the 42 from before.
    panel->UpdateProgress(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(panel->progressText->text(), "0<size=70%>%</size>");
    panel->OnEndLoad();
    EXPECT_FALSE(panel->m_Trans_LoaderProgress->gameObject()->activeSelf());

    const std::string settings = "BaseAssets/UI/UIForms/UISetting/UISettingForm.prefab.json";
    auto form = Platform::Framework::ObjectTemplate::Parse("UISettingForm", slurp(settings), settings);
    ASSERT_TRUE(form);
    auto instance = form->Instantiate(nullptr);
    // A bare form object, never opened through the UI, is enough here: GetBindComponents is handed
    // the instance in which it looks up the buttons.
    HotfixBusiness::UI::UISettingForm binding;
    binding.GetBindComponents(*instance);
    EXPECT_TRUE(binding.m_Btn_Background);
    EXPECT_TRUE(binding.m_Btn_Close);
    // The test made this instance itself, without a parent, so it also has to destroy it.
    Platform::Engine::GameObject::DestroyImmediate(instance);
}

TEST(ProcedurePreloadFonts, TheKnownCjkFontsBecomeFallbacksPingFangFirst)
{
    struct Case
    {
        std::vector<std::string> Fonts;
        std::vector<std::string> Added;
    };
    // In the first case PingFang comes first although it is listed third, and DejaVuSans and
    // PingFang-Bold are passed over. In the second the lower-case names do not match, so the
    // comparison minds case and nothing is added.
    const std::vector<Case> cases = {
        {{"/f/NotoSansCJK-Regular.ttc", "/f/DejaVuSans.ttf", "/f/PingFang.ttc", "/f/PingFang-Bold.ttc"},
         {"/f/PingFang.ttc", "/f/NotoSansCJK-Regular.ttc"}},
        {{"/f/DejaVuSans.ttf", "/f/pingfang.ttc", "/f/notosanscjk.ttc"}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        // The library is one shared instance. Without the reset, the second case would still find
        // the two fallbacks of the first, and the reset after the loop keeps later tests from
        // finding them.
        Platform::UI::FontLibrary::Instance().Reset();
        EXPECT_EQ(ProcedurePreload::LoadOSFontFallback(c.Fonts), c.Added);
        EXPECT_EQ(Platform::UI::FontLibrary::Instance().FallbackFonts(), c.Added);
    }
    Platform::UI::FontLibrary::Instance().Reset();
}

} // namespace
