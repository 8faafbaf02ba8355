// A running fixture game on which every form of the form registry can be opened with its shipped
// template and the argument its openers give it, drawn through the software renderer.
#pragma once

#include "../Life/LifeEngineTestSupport.h"

#include "HotfixBusiness/Assembly.h"
#include "HotfixCommon/Constant/UIFormParams.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Battle/BattleCharacter.h"
#include "HotfixGamePlay/Battle/BattleStartConfig.h"
#include "HotfixGamePlay/Escort/DartBaseConfig.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Items/ItemCommandResult.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/ShopStoreController.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "HotfixGamePlay/UI/OpenCharacterDetailArg.h"
#include "HotfixGamePlay/UI/OpenCharacterSelectorArgs.h"
#include "HotfixGamePlay/UI/OpenDartStoreParam.h"
#include "HotfixGamePlay/UI/OpenEquipItemSelectorArgs.h"
#include "HotfixGamePlay/UI/OpenExploreParam.h"
#include "HotfixGamePlay/UI/OpenForgeArgs.h"
#include "HotfixGamePlay/UI/OpenForgeItemSelectorArgs.h"
#include "HotfixGamePlay/UI/OpenInputTextParam.h"
#include "HotfixGamePlay/UI/OpenItemDetailArgs.h"
#include "HotfixGamePlay/UI/OpenMapPanelParam.h"
#include "HotfixGamePlay/UI/OpenShopParam.h"
#include "HotfixGamePlay/UI/UIItemAmountSlider.h"
#include "HotfixGamePlay/UI/UIMapCity.h"
#include "HotfixGamePlay/UI/UIMapPanel.h"
#include "Main.Runtime/Messenger/MessengerInfo.h"
#include "Main.Runtime/UI/DialogParams.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Render/SoftwareRenderer.h"
#include "Platform/Engine/Screen.h"
#include "Platform/Framework/Resource/AssetPath.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/UI/Text/FontLibrary.h"
#include "Platform/UI/UIRuntime.h"

#include <filesystem>

namespace EveryFormTests {

using namespace LifeEngineTests;
using HotfixCommon::ConstantUI;
using HotfixCommon::EUIFormId;
using HotfixFramework::Runtime::UIExtension;
using Platform::Core::Object;
using Platform::Core::ObjectList;

namespace UI = HotfixGamePlay::UI;

// Runs a fixture game whose state is rich enough for the registered forms to be opened on it. The
// shipped layouts are written as the game's assets, a software renderer is put behind the UI, and
// the game then gets recruits on offer and items in its knapsack. A test loops over the registry:
// CloseAll, then OpenUIForm with Argument(id), some frames, and a look at the form or at the
// rendered frame. Argument builds on what SetUp left in Game, above all on the order of the
// knapsack's stacks, so the two have to be changed together.
class EveryFormTest : public LifeEngineTest
{
protected:
    void WriteTemplates() override
    {
        // The shipped template of every row; a row without one has none here either.
        for (const auto& [id, info] : ConstantUI::uiForms()) {
            // The registry names an asset; its path relative to the content root serves both to
            // find the shipped file and to write it under the same name for the fixture. A row
            // with no relative path or no file is passed over, so that the setup goes on and the
            // fault shows at that form.
            const auto relative = Platform::Framework::AssetPath::ToRelativeFile(UIExtension::GetUIAssetName(*info));
            if (relative &&
                std::filesystem::exists(std::string(QUORVALE_SOURCE_DIR) + "/Content/" + relative->string())) {
                WriteAsset(*relative, ShippedLayout(relative->string()));
            }
        }
        // These are statics of UIExtension and outlive a game, so a value left by an earlier test
        // in the same process would carry over into this one.
        UIExtension::m_UIToastFormID = 0;
        UIExtension::m_UILoadingFormId = 0;
        UIExtension::m_UILoadingOneFormId = 0;
        UIExtension::m_UIDialogFormId = 0;
    }

    void SetUp() override
    {
        // The ASSERT macros below leave only this function, so a derived SetUp has to ask
        // HasFatalFailure() before it uses Game.
        LifeEngineTest::SetUp();
        Renderer = std::make_shared<Platform::Engine::SoftwareRenderer>(Platform::Engine::Screen::width(),
                                                                        Platform::Engine::Screen::height());
        // The runtime draws into the same object the tests hold, which is why
        // Renderer->ReadFrame() gives them the forms' picture.
        Platform::UI::UIRuntime::SetRenderer(Renderer);
        Platform::UI::UIRuntime::Ensure();
        Game = NewGame();
        // Stopped before the first frames run, so that the frames a test waits for are not meant
        // to move the game's time on.
        Game->lifeTime()->SetStopped(true);
        // The market's offers, as the recruit command rolls them before opening its form.
        ASSERT_TRUE(Game->dartBaseConfig());
        // Both counters come from the dart base config, hence the check for it just before.
        Recruit().Refresh(*Game->lifeTime(), false, Game->dartBaseConfig()->characterCounter,
                          Game->dartBaseConfig()->forgeCounter);
        // The battle form takes its foe from the front of this list, which must therefore hold
        // someone.
        ASSERT_FALSE(Recruit().Recruits().empty());
        auto knapsack = Game->lifeData()->knapsackInventory;
        // Argument picks stacks by index: Stack(0) is to be item 1001 with a count of 3, and
        // Stack(1) item 2001, which the equipment card shows. Reordering these entries changes
        // what the forms get. The first entry has to spell out std::pair, because the element type
        // of the list is deduced from it alone.
        for (const auto& [id, count] : {std::pair{1001, 3}, {2001, 1}, {3001, 2}}) {
            ASSERT_TRUE(knapsack->StoreItem(HotfixGamePlay::Items::ItemConfig::TbItem().Get(id), count)) << id;
        }
        Frames(3);
    }

    void TearDown() override
    {
        // The fixture lets go of its own references first; the runtime's renderer is global state,
        // so it is taken out before the base class cleans up.
        Game.reset();
        Renderer.reset();
        Platform::UI::UIRuntime::SetRenderer(nullptr);
        LifeEngineTest::TearDown();
    }

    HotfixGamePlay::Recruit::RecruitStore& Recruit() const { return *Game->lifeRecruit(); }
    // The player's fighter is taken to be the first recruited character, so the list must not be
    // empty.
    HotfixGamePlay::Recruit::RecruitCharacterPtr Player() const { return Recruit().RecruitedCharacters().front(); }
    HotfixGamePlay::Items::ItemStackPtr Stack(size_t index) const
    {
        // The index is checked by at(), so a knapsack with fewer stacks than expected throws here.
        return Game->lifeData()->knapsackInventory->Stacks().at(index);
    }

    // A team of the player's fighter at the home city.
    HotfixGamePlay::Recruit::RecruitTeamPtr Team()
    {
        // Made on first use and kept in the game, so the team list, the explore panel and the dart
        // store all show the same team. A team that is already there is returned as it is.
        if (Recruit().Teams().empty()) {
            auto team = std::make_shared<HotfixGamePlay::Recruit::RecruitTeam>();
            team->name = "甲队";
            team->curPlace = Game->bornPlace();
            team->roles.push_back(Player());
            Recruit().Teams().push_back(team);
        }
        return Recruit().Teams().front();
    }

    // Wraps each pointer in an Object of its own, for the forms that take a list of untyped
    // objects. The objects stay shared with the game, and an empty vector gives an empty list, not
    // an empty Object.
    template <typename T> static ObjectList listOf(const std::vector<std::shared_ptr<T>>& items)
    {
        ObjectList list;
        for (const auto& item : items) {
            list.push_back(Object(item));
        }
        return list;
    }

    // What the form's openers hand it; nothing for the forms that take nothing.
    Object Argument(EUIFormId id)
    {
        using HotfixGamePlay::Recruit::RecruitCharacterPtr;
        // Not a pure lookup: some cases add a team to the game, and the city card's case opens
        // another form. Call it after CloseAll, when the form is about to be opened.
        switch (id) {
        case EUIFormId::UIToastForm:
        case EUIFormId::UITipsForm:
        case EUIFormId::UILoadingOneForm: {
            auto info = Main::Runtime::MessengerInfo::Create();
            info->param1 = Object(std::string("镖队出发!"));
            return Object(info);
        }
        case EUIFormId::UILoadingForm:
            return Object(Main::Runtime::MessengerInfo::Create());
        case EUIFormId::DialogForm: {
            auto params = Main::Runtime::DialogParams::Create();
            params->Mode = 2;
            params->Title = "隐私提醒";
            params->Message = "是否同意?";
            params->ConfirmText = "同意";
            params->CancelText = "拒绝";
            return Object(params);
        }
        case EUIFormId::UISettingForm:
            return Object(std::make_shared<HotfixCommon::SettingParams>());
        case EUIFormId::UIShopPanel:
        case EUIFormId::UISellPanel: {
            auto param = std::make_shared<UI::OpenShopParam>();
            // Both shop forms use this one shop, so a derived fixture that wants goods on show has
            // to restock the same id.
            param->Store = Game->lifeShops()->GetShopStore(10104);
            param->UseInventory = true;
            return Object(param);
        }
        case EUIFormId::UIItemAmountSlider: {
            auto param = std::make_shared<UI::ItemAmountSliderParams>();
            param->ItemStack = Stack(0);
            param->Title = "丢弃";
            return Object(param);
        }
        case EUIFormId::UIInventoryPanel:
        case EUIFormId::UITeamInventory:
            return Object(Game->lifeData()->knapsackInventory);
        case EUIFormId::UITalkDialog: {
            auto line = std::make_shared<DialogueLine>();
            line->title = "月底结算";
            line->text = "月底到了~";
            // The choice has a label but a null second value, which is enough for a dialog that is
            // drawn and not clicked.
            line->choices.push_back({"确定", nullptr});
            return Object(line);
        }
        case EUIFormId::UIRecruitPanel:
            return Object(listOf(Recruit().Recruits()));
        case EUIFormId::UIRecruitedNPC:
            return Object(listOf(Recruit().RecruitedCharacters()));
        case EUIFormId::UIRecruitedTeam:
            // Called only for its effect: without it the list below could be empty.
            Team();
            return Object(listOf(Recruit().Teams()));
        case EUIFormId::UIExplorePanel: {
            auto param = std::make_shared<UI::OpenExploreParam>();
            param->team = Team();
            for (const auto& rule : Tables->TbExploreRule->DataList()) {
                param->explores.push_back(rule);
            }
            return Object(param);
        }
        case EUIFormId::UICharacterSelector:
        case EUIFormId::UICharacterItemSelector: {
            auto args = std::make_shared<UI::OpenCharacterSelectorArgs>();
            for (const auto& fighter : Recruit().RecruitedCharacters()) {
                args->list.push_back(fighter->Character);
            }
            // An empty list, not null: no character is disabled.
            args->disabled = std::make_shared<UI::CharacterList>();
            return Object(args);
        }
        case EUIFormId::UIBattlePanel: {
            auto config = std::make_shared<HotfixGamePlay::Battle::BattleStartConfig>();
            const RecruitCharacterPtr own = Player();
            // The foe is a character still on offer, not a recruited one; the two entries differ
            // further in the third argument, 0 for the own fighter and 1 for the foe.
            const RecruitCharacterPtr foe = Recruit().Recruits().front();
            config->Roles.push_back(
                std::make_shared<HotfixGamePlay::Battle::BattleCharacter>(own->Character, own->LifeData, 0, true));
            config->Roles.push_back(
                std::make_shared<HotfixGamePlay::Battle::BattleCharacter>(foe->Character, foe->LifeData, 1, true));
            config->Rule = Tables->TbBattleRule->DataList().front();
            return Object(config);
        }
        case EUIFormId::UIReceiveItem: {
            auto result = std::make_shared<HotfixGamePlay::Items::ItemCommandResult>();
            // This stack already lies in the knapsack; the form only reports it, and nothing is
            // added.
            result->Items.push_back(Stack(0));
            return Object(result);
        }
        case EUIFormId::UIIndustryPanel:
            // A new game owns no industry yet.
            return Object(std::make_shared<ObjectList>());
        case EUIFormId::UIForge:
            return Object(std::make_shared<UI::OpenForgeArgs>(1));
        case EUIFormId::UIForgeMedicine:
            return Object(std::make_shared<UI::OpenForgeArgs>(31));
        case EUIFormId::UIForgeFood:
            return Object(std::make_shared<UI::OpenForgeArgs>(51));
        case EUIFormId::UIForgeItemSelector: {
            auto args = std::make_shared<UI::OpenForgeItemSelectorArgs>();
            // Accepts every stack, so the selector's filter leaves nothing out.
            args->predictFunc = [](const HotfixGamePlay::Items::ItemStackPtr&) { return true; };
            return Object(args);
        }
        case EUIFormId::UIItemDetail:
        case EUIFormId::UIEquipmentDetail:
        case EUIFormId::UIUsageDetail: {
            auto args = std::make_shared<UI::OpenItemDetailArgs>();
            // Index 1 is the item 2001 stored second in SetUp; the other two cards show the first
            // stack.
            args->ItemStack = Stack(id == EUIFormId::UIEquipmentDetail ? 1 : 0);
            args->ItemInventory = Game->lifeData()->knapsackInventory;
            return Object(args);
        }
        case EUIFormId::UICharacterDetail: {
            auto arg = std::make_shared<UI::OpenCharacterDetailArg>();
            arg->Character = Player()->Character;
            arg->LifeData = Player()->LifeData;
            return Object(arg);
        }
        case EUIFormId::UIMapPanel:
            return Object(std::make_shared<UI::OpenMapPanelParam>());
        case EUIFormId::UILoadGamePanel:
            return Object(listOf(Game->saves));
        case EUIFormId::UIDartStore: {
            auto param = std::make_shared<UI::OpenDartStoreParam>();
            // The store is looked up by the born place, which is also where Team() puts a new
            // team, so store and team are in the same city.
            param->Store = HotfixGamePlay::Escort::DartStoreMgr::Instance().GetDartStore(Game->bornPlace()->Id);
            param->Team = Team();
            return Object(param);
        }
        case EUIFormId::UICityDetail: {
            // A city of the map panel, which stays open under the card.
            UIExtension::OpenUIForm(*UI, EUIFormId::UIMapPanel, Argument(EUIFormId::UIMapPanel));
            // The map needs some frames before its cities are looked up. All this happens before
            // the card's own OpenUIForm call begins, since its argument is evaluated first, so the
            // map comes to lie below the card.
            Frames(3);
            auto map = std::dynamic_pointer_cast<UI::UIMapPanel>(UIExtension::GetUIForm(*UI, EUIFormId::UIMapPanel));
            // Without a map panel the card gets an empty Object, and the fault shows when the card
            // opens.
            return map ? Object(map->FindMapCity(Game->bornPlace())) : Object();
        }
        case EUIFormId::UIEquipItemSelector: {
            auto args = std::make_shared<UI::OpenEquipItemSelectorArgs>();
            args->EquipmentInventory = Player()->LifeData->equipInventory;
            args->predictFunc = [](const HotfixGamePlay::Items::ItemStackPtr&) { return true; };
            return Object(args);
        }
        case EUIFormId::UITextInput: {
            auto param = std::make_shared<UI::OpenInputTextParam>();
            param->title = "兑换码";
            param->label = "输入口令领取奖励";
            param->placeholder = "输入口令";
            return Object(param);
        }
        // A newly registered form lands here and is opened with nothing; if its openers pass
        // something, it needs a case above.
        default:
            return Object();
        }
    }

    // Every open form closed, so that the next one is drawn alone over the same frame.
    void CloseAll()
    {
        for (const auto& form : UI->GetAllLoadedUIForms()) {
            // Asked again by serial id just before closing, because closing one form may already
            // have taken another with it.
            if (form && UI->HasUIForm(form->SerialId())) {
                UI->CloseUIForm(form);
            }
        }
        // Lets the closing take effect before the caller reads a frame or opens the next form.
        Frames(3);
    }

    std::shared_ptr<LifeEngine> Game;
    std::shared_ptr<Platform::Engine::SoftwareRenderer> Renderer;
};

} // namespace EveryFormTests
