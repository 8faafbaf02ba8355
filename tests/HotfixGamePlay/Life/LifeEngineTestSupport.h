// Test support for the life engine: a fresh engine, framework (settings store in a temporary
// folder, forms, messenger) and the shipped tables per test; a stand-in dialogue form registered
// as UITalkDialog that records the lines it is given and answers them as the test says; helpers
// to run frames and to bring the clock to a month's end.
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
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/Tasks/PlayerLoop.h"
#include "Tools/TableTools/RowEncoder.h"
#include "Tools/TableTools/TableSchema.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace LifeEngineTests {

using HotfixGamePlay::Life::LifeEngine;
using HotfixGamePlay::UI::DialogueLine;
using HotfixGamePlay::UI::DialogueLinePtr;
using Platform::Core::Object;

inline nlohmann::json ShippedRows(const std::string& file)
{
    std::ifstream in(std::string(QUORVALE_SOURCE_DIR) + "/Content/Tables/" + file + ".json");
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

// The dialogue form's stand-in: it keeps the clock stopped while open as the real one does, and
// records every line it shows.
class TalkDialogStandIn : public HotfixFramework::Runtime::UIFixBaseForm
{
public:
    static inline std::vector<DialogueLinePtr> Shown;
    static inline std::weak_ptr<TalkDialogStandIn> Current;

    void OnOpen(const Object& userData) override
    {
        UIFixBaseForm::OnOpen(userData);
        Current = std::static_pointer_cast<TalkDialogStandIn>(shared_from_this());
        auto clock = HotfixGamePlay::Life::GameState::Clock();
        m_WasStopped = !clock || clock->Stopped();
        if (clock) {
            clock->SetStopped(true);
        }
        show(userData);
    }
    void OnRefocus(const Object& userData) override
    {
        UIFixBaseForm::OnRefocus(userData);
        show(userData);
    }
    void OnClose(bool isShutdown, const Object& userData) override
    {
        UIFixBaseForm::OnClose(isShutdown, userData);
        if (auto clock = HotfixGamePlay::Life::GameState::Clock(); clock && !m_WasStopped) {
            clock->SetStopped(false);
        }
    }

    DialogueLinePtr Line;

    // The player picks option `index`: the form closes and the option runs a frame later.
    void Choose(size_t index)
    {
        auto action = Line->choices.at(index).onSelect;
        Close();
        if (action) {
            runNextFrame(std::move(action)).Forget();
        }
    }
    // The close button.
    void Cancel()
    {
        auto action = Line->onCancel;
        if (action) {
            action();
        }
        Close();
    }

private:
    void show(const Object& userData)
    {
        Line = userData.As<DialogueLine>();
        if (Line) {
            Shown.push_back(Line);
        }
    }
    static Platform::Tasks::Task<void> runNextFrame(HotfixGamePlay::UI::DialogueAction action)
    {
        co_await Platform::Tasks::NextFrame();
        action();
    }
    bool m_WasStopped = true;
};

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
        TalkDialogStandIn::Shown.clear();
        Platform::Framework::ComponentFactory::Instance().Register<TalkDialogStandIn>("Tests.Life.TalkDialogStandIn");
        WriteAsset("BaseAssets/UI/UIForms/UITalkDialog/UITalkDialog.prefab.json",
                   R"({"name": "UITalkDialog", "rect": {},
                       "components": [{"type": "Tests.Life.TalkDialogStandIn"}]})");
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
        TalkDialogStandIn::Shown.clear();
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

    std::shared_ptr<TalkDialogStandIn> Dialog() const { return TalkDialogStandIn::Current.lock(); }

    std::shared_ptr<cfg::Tables> Tables;
    std::shared_ptr<HotfixFramework::Runtime::ConfigComponent> Config;
    std::shared_ptr<Main::Runtime::MessengerComponent> Messenger;
};

} // namespace LifeEngineTests
