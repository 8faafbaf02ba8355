// Test support for the life engine: a fresh engine, framework (settings store in a temporary
// folder, forms, messenger) and the tables of a small fixture game per test; the shipped dialogue form with a
// recorder that keeps the lines it is given and answers them through its buttons as the test
// says; helpers to run frames and to bring the clock to a month's end.
#pragma once

#include "../../Main.Runtime/UI/FormTestSupport.h"
#include "../Items/ItemsTestSupport.h"
#include "HotfixBusiness/Assembly.h"
#include "HotfixCommon/Config/ConfigByteBuffer.h"
#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Assembly.h"
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"
#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Assembly.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Escort/ExploreTaskMgr.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionFieldResolver.h"
#include "HotfixGamePlay/Items/ItemEquipManager.h"
#include "HotfixGamePlay/Items/ItemUsageManager.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/UI/DialogueLine.h"
#include "HotfixGamePlay/UI/Option_Item.h"
#include "HotfixGamePlay/UI/UITalkDialog.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Tools/TableTools/RowEncoder.h"
#include "Tools/TableTools/TableSchema.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace LifeEngineTests {

using HotfixGamePlay::Life::LifeEngine;
using HotfixGamePlay::UI::DialogueLine;
using HotfixGamePlay::UI::DialogueLinePtr;
using Platform::Core::Object;

// The rows of the small game these tests play: a copy of the first rows the game shipped, kept
// under tests/fixtures/gametables so that writing the game's own content changes no test.
inline nlohmann::json ShippedRows(const std::string& file)
{
    std::ifstream in(std::string(QUORVALE_SOURCE_DIR) + "/tests/fixtures/gametables/" + file + ".json");
    return nlohmann::json::parse(in);
}

using ItemsTests::MakeTable;

template <class TTable> std::shared_ptr<TTable> Shipped()
{
    return MakeTable<TTable>(ShippedRows(TTable::FileName));
}

// Every table with the rows the game ships.
inline std::shared_ptr<cfg::Tables> ShippedTables()
{
    auto t = std::make_shared<cfg::Tables>();
    t->TbSoundConfig = Shipped<cfg::TbSoundConfig>();
    t->TbTexts = Shipped<cfg::TbTexts>();
    t->TbItem = Shipped<cfg::TbItem>();
    t->TbEvent = Shipped<cfg::TbEvent>();
    t->TbCharacter = Shipped<cfg::TbCharacter>();
    t->TbQuest = Shipped<cfg::TbQuest>();
    t->TbPlace = Shipped<cfg::TbPlace>();
    t->TbCommand = Shipped<cfg::TbCommand>();
    t->TbItemGenRule = Shipped<cfg::TbItemGenRule>();
    t->TbShopRule = Shipped<cfg::TbShopRule>();
    t->TbTalkRule = Shipped<cfg::TbTalkRule>();
    t->TbCharacterGenRule = Shipped<cfg::TbCharacterGenRule>();
    t->TbCharacterSpecialProp = Shipped<cfg::TbCharacterSpecialProp>();
    t->TbPlacePurchaseRule = Shipped<cfg::TbPlacePurchaseRule>();
    t->TbExploreRule = Shipped<cfg::TbExploreRule>();
    t->TbEventTimeTrigger = Shipped<cfg::TbEventTimeTrigger>();
    t->TbGameSkill = Shipped<cfg::TbGameSkill>();
    t->TbBattleRule = Shipped<cfg::TbBattleRule>();
    t->TbForgeRule = Shipped<cfg::TbForgeRule>();
    t->TbDartRule = Shipped<cfg::TbDartRule>();
    t->TbPlaceChallenge = Shipped<cfg::TbPlaceChallenge>();
    t->TbEventPlaceTrigger = Shipped<cfg::TbEventPlaceTrigger>();
    t->ResolveRef();
    return t;
}

// The game's dialogue form with a recorder on top: every line it is given is kept, and the test
// answers a line the way the player does, through the option rows and the close button.
class TalkDialogRecorder : public HotfixGamePlay::UI::UITalkDialog
{
public:
    static constexpr const char* TypeName = "Tests.Life.TalkDialogRecorder";
    static inline std::vector<DialogueLinePtr> Shown;
    static inline std::weak_ptr<TalkDialogRecorder> Current;

    TalkDialogRecorder() = default;
    TalkDialogRecorder(const TalkDialogRecorder& other) : UITalkDialog(other) {}

    void OnOpen(const Object& userData) override
    {
        Current = std::static_pointer_cast<TalkDialogRecorder>(shared_from_this());
        record(userData);
        UITalkDialog::OnOpen(userData);
    }
    void OnRefocus(const Object& userData) override
    {
        record(userData);
        UITalkDialog::OnRefocus(userData);
    }

    // The line last given, as the caller built it.
    DialogueLinePtr Line;

    // The option row `index` on screen, or null.
    std::shared_ptr<HotfixGamePlay::UI::Option_Item> Row(size_t index) const
    {
        if (!m_VListS_Options) {
            return nullptr;
        }
        auto item = m_VListS_Options->GetShownItemByItemIndex(static_cast<int>(index));
        auto go = item ? item->gameObject() : nullptr;
        return go ? go->GetComponent<HotfixGamePlay::UI::Option_Item>() : nullptr;
    }
    // The player clicks option `index` (the click as the button raises it).
    void Choose(size_t index)
    {
        auto row = Row(index);
        ASSERT_TRUE(row && row->m_Btn_Option) << "no option row " << index << " on screen";
        row->m_Btn_Option->onClick().Invoke();
    }
    // The player clicks option `index`: the button counts the click and raises it from its next
    // per-frame step, as it does on screen.
    void Click(size_t index)
    {
        auto row = Row(index);
        ASSERT_TRUE(row && row->m_Btn_Option) << "no option row " << index << " on screen";
        Platform::UI::PointerEventData click;
        row->m_Btn_Option->OnPointerClick(click);
    }
    // The player clicks the close button.
    void Cancel()
    {
        ASSERT_TRUE(m_Btn_Close);
        m_Btn_Close->onClick().Invoke();
    }
    // The code closes the form, as a shutdown closes it: no answer and no cancel action, and the
    // lines it was given are let go.
    void CloseUnanswered()
    {
        Close(true, 0.0f, nullptr);
        Line = nullptr;
        Shown.clear();
    }

private:
    void record(const Object& userData)
    {
        Line = userData.As<DialogueLine>();
        if (Line) {
            Shown.push_back(Line);
        }
    }
};

// The shipped layout of a form, with its form logic replaced by `logicType` when one is given.
inline std::string ShippedLayout(const std::string& relative, const std::string& logicType = {},
                                 const std::string& shippedLogic = {})
{
    std::ifstream in(std::string(QUORVALE_SOURCE_DIR) + "/Content/" + relative, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.empty()) {
        throw std::runtime_error("no shipped layout " + relative);
    }
    if (!logicType.empty()) {
        const std::string from = "\"" + shippedLogic + "\"";
        const auto at = text.find(from);
        if (at == std::string::npos) {
            throw std::runtime_error(relative + " carries no " + shippedLogic);
        }
        text.replace(at, from.size(), "\"" + logicType + "\"");
    }
    return text;
}

class LifeEngineTest : public FormTests::FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(20261231));
        auto& registry = Platform::Core::TypeRegistry::Instance();
        registry.Load(HotfixFramework::Runtime::GetAssembly());
        registry.Load(HotfixBusiness::GetAssembly());
        registry.Load(HotfixGamePlay::GetAssembly());
        HotfixGamePlay::Expression::ExpressionCommandResolver::Reset();
        HotfixGamePlay::Expression::ExpressionCommandResolver::Initialize();
        HotfixGamePlay::Expression::ExpressionFieldResolver::Reset();
        HotfixGamePlay::Expression::ExpressionFieldResolver::Initialize();
        HotfixGamePlay::Items::ItemEquipManager::Instance().Clear();
        HotfixGamePlay::Items::ItemUsageManager::Instance().Clear();
        HotfixGamePlay::Escort::DartStoreMgr::Instance().CLear();
        HotfixGamePlay::Escort::ExploreTaskMgr::Instance().Clear();
        HotfixGamePlay::UI::DialogueHelper::ClearPending();
        TalkDialogRecorder::Shown.clear();
        Platform::Framework::ComponentFactory::Instance().Register<TalkDialogRecorder>(TalkDialogRecorder::TypeName);
        const std::string talk = "BaseAssets/UI/UIForms/UITalkDialog/UITalkDialog.prefab.json";
        WriteAsset(talk, ShippedLayout(talk, TalkDialogRecorder::TypeName, HotfixGamePlay::UI::UITalkDialog::TypeName));
        WriteTemplates();
        StartFramework();
        auto root = Platform::Engine::GameObject::Find("ZarnGF");
        ASSERT_TRUE(root);
        Messenger = root->AddComponent<Main::Runtime::MessengerComponent>();
        Tables = ShippedTables();
        Config = root->AddComponent<HotfixFramework::Runtime::ConfigComponent>();
        Config->SetTables(Tables, true);
    }

    void TearDown() override
    {
        HotfixGamePlay::UI::DialogueHelper::ClearPending();
        HotfixGamePlay::Escort::DartStoreMgr::Instance().CLear();
        HotfixGamePlay::Escort::ExploreTaskMgr::Instance().Clear();
        HotfixGamePlay::Life::GameState::SetCurrent(nullptr);
        HotfixGamePlay::Expression::ExpressionFieldResolver::Reset();
        HotfixGamePlay::Expression::ExpressionCommandResolver::Reset();
        TalkDialogRecorder::Shown.clear();
        Config.reset();
        Messenger.reset();
        Tables.reset();
        FormTest::TearDown();
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(20261231));
    }

    // More form templates (and their component registrations) before the framework starts.
    virtual void WriteTemplates() {}

    static void Frames(int count) { Platform::Engine::Engine::Run(count); }
    // The saves started so far are stored, and their tasks completed.
    void SettleSaves()
    {
        if (auto engine = LifeEngine::GetInstance()) {
            engine->WaitForSaves();
        }
        Frames(2);
    }

    std::shared_ptr<LifeEngine> Engine() const { return LifeEngine::Instance(); }

    // A new game in the first slot, created and wired.
    std::shared_ptr<LifeEngine> NewGame(size_t slot = 0)
    {
        auto engine = Engine();
        auto task = engine->CreateNewGame(engine->saves.at(slot));
        EXPECT_TRUE(task.IsSucceeded());
        return engine;
    }

    Platform::Framework::SettingStore& Store() const
    {
        return *Platform::Framework::FrameworkComponents::Get<Platform::Framework::SettingComponent>()->Settings();
    }

    std::shared_ptr<TalkDialogRecorder> Dialog() const { return TalkDialogRecorder::Current.lock(); }

    std::shared_ptr<cfg::Tables> Tables;
    std::shared_ptr<HotfixFramework::Runtime::ConfigComponent> Config;
    std::shared_ptr<Main::Runtime::MessengerComponent> Messenger;
};

} // namespace LifeEngineTests
