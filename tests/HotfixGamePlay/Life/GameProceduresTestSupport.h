// The game procedures' test fixture: the procedure machine the game builds, at its main menu, with
// stand-ins for the forms the procedures open (recording what they were given) and for the toast
// (recording its texts); a slot filled without a stored game; the game views of a started game.
#pragma once

#include "LifeEngineTestSupport.h"

#include "HotfixBusiness/Procedure/ProcedureMainMenu.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Procedure/ProcedureLoadGame.h"
#include "HotfixGamePlay/Procedure/ProcedureNewGame.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "HotfixGamePlay/UI/OpenMapPanelParam.h"
#include "HotfixGamePlay/UI/Save_Item.h"
#include "HotfixGamePlay/UI/UILoadGamePanel.h"
#include "Main.Runtime/Messenger/MessengerInfo.h"
#include "Platform/Engine/Render/Color.h"
#include "Platform/Framework/Component/ProcedureComponent.h"
#include "Platform/Framework/Fsm/ProcedureOwner.h"
#include "Platform/Framework/Sound/SoundComponent.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace ProcedureTests {

using namespace LifeEngineTests;
using HotfixBusiness::Procedure::ProcedureMainMenu;
using HotfixCommon::EUIFormId;
using HotfixFramework::Runtime::GameEntry;
using HotfixGamePlay::Life::GameSave;
using HotfixGamePlay::Life::GameSaveEntry;
using HotfixGamePlay::Life::GameSavePtr;
using HotfixGamePlay::Life::SaveKeys;
using HotfixGamePlay::Procedure::ProcedureLoadGame;
using HotfixGamePlay::Procedure::ProcedureNewGame;
using HotfixGamePlay::UI::OpenMapPanelParam;

// A game form's stand-in: it records the data of every opening and refocus.
template <EUIFormId Id> class FormStandIn : public HotfixFramework::Runtime::UIFixBaseForm
{
public:
    // Each instantiation has its own list, so the load panel, the map and the root never mix their
    // records. The list is static and outlives the form object and the fixture, which is why the
    // fixture clears it both before and after a test.
    static inline std::vector<Object> Opened;

    // The base class runs first, then the data is kept as given. An opening without data still
    // adds an entry, a null Object, so the list's size counts openings and its back is the latest
    // one.
    void OnOpen(const Object& userData) override
    {
        UIFixBaseForm::OnOpen(userData);
        Opened.push_back(userData);
    }
    // A form that is refocused instead of opened anew reports here. Both paths fill the same list,
    // so a test reading the last entry need not know which of them was taken.
    void OnRefocus(const Object& userData) override
    {
        UIFixBaseForm::OnRefocus(userData);
        Opened.push_back(userData);
    }
};

using LoadGamePanel = FormStandIn<EUIFormId::UILoadGamePanel>;
using MapPanel = FormStandIn<EUIFormId::UIMapPanel>;
using GameRoot = FormStandIn<EUIFormId::UIGameRoot>;

// The toast's stand-in: it records the texts shown.
class ToastStandIn : public HotfixFramework::Runtime::UIFixBaseForm
{
public:
    static inline std::vector<std::string> Texts;

    void OnOpen(const Object& userData) override
    {
        UIFixBaseForm::OnOpen(userData);
        auto bag = userData.As<Main::Runtime::MessengerInfo>();
        Texts.push_back(bag && bag->param1.Is<std::string>() ? bag->param1.Get<std::string>() : "?");
    }
};

// Builds a local time in the year 2026 without any time zone: At(1, 2, 3, 4, 5) is 2 January 2026,
// 03:04:05. The parts are simply added to the start of the day, so an hour of 25 would run over
// into the next day.
inline HotfixFramework::Runtime::Json::DateTime At(int month, int day, int hour, int minute, int second)
{
    using namespace std::chrono;
    return local_days{year{2026} / month / day} + hours{hour} + minutes{minute} + seconds{second};
}

class GameProceduresTest : public LifeEngineTest
{
protected:
    void WriteTemplates() override
    {
        LoadGamePanel::Opened.clear();
        MapPanel::Opened.clear();
        GameRoot::Opened.clear();
        ToastStandIn::Texts.clear();
        auto& factory = Platform::Framework::ComponentFactory::Instance();
        factory.Register<LoadGamePanel>("Tests.Procedures.LoadGamePanel");
        factory.Register<MapPanel>("Tests.Procedures.MapPanel");
        factory.Register<GameRoot>("Tests.Procedures.GameRoot");
        factory.Register<ToastStandIn>("Tests.Procedures.Toast");
        // Folder and name are separate because they can differ: the toast is written to
        // BaseAssets/UI/UIForms/UIToast/UIToastForm.prefab.json, while the other three forms
        // repeat the folder's name.
        const auto form = [this](const std::string& folder, const std::string& name, const std::string& component) {
            WriteAsset("BaseAssets/UI/UIForms/" + folder + "/" + name + ".prefab.json",
                       R"({"name": ")" + name + R"(", "rect": {}, "components": [{"type": ")" + component + R"("}]})");
        };
        form("UILoadGamePanel", "UILoadGamePanel", "Tests.Procedures.LoadGamePanel");
        form("UIMapPanel", "UIMapPanel", "Tests.Procedures.MapPanel");
        form("UIGameRoot", "UIGameRoot", "Tests.Procedures.GameRoot");
        form("UIToast", "UIToastForm", "Tests.Procedures.Toast");
        // The music the build synthesises for the installation.
        std::ifstream music(std::string(QUORVALE_SHARE_DIR) + "/BaseAssets/Sounds/bgm.mp3", std::ios::binary);
        // The whole file is copied byte for byte, hence the binary mode. A stream that failed to
        // open yields an empty asset, not an error at this point.
        WriteAsset("BaseAssets/Sounds/bgm.mp3", std::string(std::istreambuf_iterator<char>(music), {}));
        // The notices remember serial ids, which start again with every framework of this process.
        using HotfixFramework::Runtime::UIExtension;
        UIExtension::m_UIToastFormID = 0;
        UIExtension::m_UILoadingFormId = 0;
        UIExtension::m_UILoadingOneFormId = 0;
        UIExtension::m_UIDialogFormId = 0;
    }

    void SetUp() override
    {
        LifeEngineTest::SetUp();
        // Both assemblies are handed over before a test body runs, and so before StartAtMainMenu
        // asks for a procedure by its full name.
        GameEntry::AddHotfixAssemblys(&HotfixBusiness::GetAssembly());
        GameEntry::AddHotfixAssemblys(&HotfixGamePlay::GetAssembly());
    }

    void TearDown() override
    {
        // The machine is destroyed first, while the game entry and the framework under it still
        // exist; then the entry is reset, and the base class takes down the rest. The component
        // may be null if a test never got that far.
        if (auto procedures = GameEntry::Procedure()) {
            procedures->Manager().DestroyFsm();
        }
        GameEntry::ResetForTests();
        LoadGamePanel::Opened.clear();
        MapPanel::Opened.clear();
        GameRoot::Opened.clear();
        ToastStandIn::Texts.clear();
        LifeEngineTest::TearDown();
    }

    // The machine as the game builds it, at the main menu.
    std::shared_ptr<ProcedureMainMenu> StartAtMainMenu()
    {
        // These are expectations, not assertions, because the function returns a value. After a
        // failure the caller still gets the pointer, which may be null.
        EXPECT_TRUE(GameEntry::ResetProcedure(ProcedureMainMenu::FullName));
        auto menu = Current<ProcedureMainMenu>();
        EXPECT_TRUE(menu);
        EXPECT_TRUE(Machine()->HasProcedure(typeid(ProcedureNewGame)));
        EXPECT_TRUE(Machine()->HasProcedure(typeid(ProcedureLoadGame)));
        return menu;
    }

    // Gives null when there is no procedure component, so the helpers built on it can be called at
    // any time.
    static std::shared_ptr<Platform::Framework::ProcedureOwner> Machine()
    {
        auto procedures = GameEntry::Procedure();
        return procedures ? procedures->Manager().Fsm() : nullptr;
    }
    // The cast makes this a test of state as well: the result is null when another procedure is
    // the current one.
    template <class T> static std::shared_ptr<T> Current()
    {
        auto procedures = GameEntry::Procedure();
        return procedures ? std::dynamic_pointer_cast<T>(procedures->CurrentProcedure()) : nullptr;
    }
    // Finds the machine's procedure of this type whether or not it is the current one, unlike
    // Current.
    template <class T> static std::shared_ptr<T> Instance()
    {
        auto machine = Machine();
        return machine ? std::dynamic_pointer_cast<T>(machine->GetProcedure(typeid(T))) : nullptr;
    }

    // Asks the running UI, not the records: an entry in Opened stays after its form has closed.
    bool IsOpen(EUIFormId id) const { return HotfixFramework::Runtime::UIExtension::HasUIForm(*UI, id); }

    // A slot in use, with no entry stored behind it.
    GameSavePtr Fill(size_t index, const std::string& title,
                     HotfixFramework::Runtime::Json::DateTime at = At(1, 2, 3, 4, 5))
    {
        // An index beyond the slots throws. The engine's own slot is changed in place, so the
        // returned pointer and the engine's list refer to the same save.
        auto& slot = Engine()->saves.at(index);
        slot->IsEmpty = false;
        slot->Title = title;
        slot->UpdateAt = at;
        slot->EntryKey = "Save_test_" + std::to_string(index);
        return slot;
    }

    // The game views of a started game: the map rebuilt, the root view, the music.
    void ExpectGameViews(const std::string& where)
    {
        // The assertions below leave only this function. A caller whose next steps depend on the
        // views has to check for a fatal failure itself.
        SCOPED_TRACE(where);
        // Must come before back(), which is undefined on an empty vector. Looking at the last
        // opening lets a test call this again after a second start.
        ASSERT_FALSE(MapPanel::Opened.empty());
        auto map = MapPanel::Opened.back().As<OpenMapPanelParam>();
        ASSERT_TRUE(map);
        EXPECT_TRUE(map->reload);
        EXPECT_TRUE(map->dartRoads.empty());
        EXPECT_TRUE(IsOpen(EUIFormId::UIMapPanel));
        ASSERT_FALSE(GameRoot::Opened.empty());
        EXPECT_TRUE(GameRoot::Opened.back().IsNull());
        EXPECT_TRUE(IsOpen(EUIFormId::UIGameRoot));
        // The procedure is taken by type and not as the current one, because the music's id is
        // kept there even when the machine has moved to another procedure.
        auto game = Instance<ProcedureNewGame>();
        ASSERT_TRUE(game);
        EXPECT_NE(game->bgmID, 0) << "the music was started";
        auto sound = GameEntry::Sound();
        ASSERT_TRUE(sound);
        const auto* music = sound->GetSoundAgent(game->bgmID);
        ASSERT_TRUE(music) << "the music plays";
        EXPECT_EQ(music->SoundAssetName(), "Assets/Zarn/AssetsHotfix/BaseAssets/Sounds/bgm.mp3");
        EXPECT_TRUE(music->Params().Loop);
        EXPECT_FLOAT_EQ(music->Params().VolumeInSoundGroup, 0.3f);
        ASSERT_TRUE(sound->GetSoundGroup("Music"));
    }
};

} // namespace ProcedureTests
