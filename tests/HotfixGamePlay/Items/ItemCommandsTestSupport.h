// Test support for the item, shop, forge and break-down commands: a running new game over the
// shipped tables with the test's own items, generation rules, shop rules and forge rules added;
// stand-ins for the forms these commands open (toast, tips, received items, knapsack, forge forms,
// item selector) that record each request's form id and data; helpers to run a command by name,
// to empty and fill the knapsack.
#pragma once

#include "../Life/LifeEngineTestSupport.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Items/ItemCommandResult.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/OpenForgeItemSelectorArgs.h"
#include "Main.Runtime/Messenger/MessengerInfo.h"

#include <string>
#include <vector>

namespace ItemCommandsTests {

using HotfixCommon::EUIFormId;
using HotfixGamePlay::Items::GameItemPtr;
using HotfixGamePlay::Items::ItemCommandResult;
using HotfixGamePlay::Items::ItemInventory;
using HotfixGamePlay::Items::ItemStackPtr;
using LifeEngineTests::DialogueLine;
using LifeEngineTests::LifeEngine;
using LifeEngineTests::TalkDialogRecorder;
using Platform::Core::Object;
using Platform::Core::ObjectList;

// One form request as the form manager delivered it: the form's id and its user data.
struct FormRequest
{
    EUIFormId Id;
    Object Data;
};

inline std::vector<FormRequest>& Requests()
{
    static std::vector<FormRequest> requests;
    return requests;
}

template <EUIFormId Id> class FormRecorder : public HotfixFramework::Runtime::UIFixBaseForm
{
public:
    void OnOpen(const Object& userData) override
    {
        UIFixBaseForm::OnOpen(userData);
        Requests().push_back({Id, userData});
    }
    void OnRefocus(const Object& userData) override
    {
        UIFixBaseForm::OnRefocus(userData);
        Requests().push_back({Id, userData});
    }
};

// Ids of the test's own items (the shipped ones stay: a new game hands some of them out).
enum ItemIds : int32_t
{
    kCoin = 1,     // shipped money, StackCount 999999
    kGold = 2,     // shipped money
    kSilk = 1001,  // shipped goods, StackCount 99
    kHerb = 3001,  // shipped material, StackCount 99
    kSword = 2701, // weapon, sub-type 7
    kHelmet = 2101,
    kGloves = 2401,
    kSwordTemplate = 2801,
    kOre = 3101,   // material, StackCount 10
    kPill = 5101,  // plain product of the medicine recipes
    kStone = 6001, // filler, StackCount 1
    kMaterial = 100101,
};

inline nlohmann::json Item(int id, int type, int subType, const std::string& name, int stack, int quality = 1,
                           int isTemplate = 0, const std::string& effect = "")
{
    return {{"Id", id},
            {"ItemType", type},
            {"ItemSubType", subType},
            {"DamageType", 0},
            {"QualityLevel", quality},
            {"IsTemplate", isTemplate},
            {"Name", name},
            {"Description", ""},
            {"Wealth", 1.0},
            {"StackCount", stack},
            {"Effect", effect},
            {"EffectDescription", ""}};
}

inline nlohmann::json GenRule(int id, int itemId, int min, int max, const std::string& condition, int price,
                              float probability)
{
    return {{"Id", id},
            {"ItemId", itemId},
            {"RefreshMinCount", min},
            {"RefreshMaxCount", max},
            {"RefreshCondition", condition},
            {"Price", price},
            {"Probability", probability}};
}

inline nlohmann::json ForgeRule(int id, int type, std::vector<int> items, std::vector<int> counts, int product,
                                float probability)
{
    return {{"Id", id},
            {"ForgeType", type},
            {"RequiredSubItemType", std::vector<int>{}},
            {"RequiredItemId", items},
            {"RequiredItemCount", counts},
            {"TemplateItemId", product},
            {"OutputCount", 1},
            {"Probability", probability}};
}

constexpr int32_t kShop = 10104;     // the shipped market's rule id (a city)
constexpr int32_t kTestShop = 10001; // a market of the test's own (rules 901..)

class ItemCommandsTest : public LifeEngineTests::LifeEngineTest
{
protected:
    void WriteTemplates() override
    {
        Requests().clear();
        record<EUIFormId::UIToastForm>("UIToast", "UIToastForm");
        record<EUIFormId::UITipsForm>("UITips", "UITipsForm");
        record<EUIFormId::UIReceiveItem>("UIReceiveItem", "UIReceiveItem");
        record<EUIFormId::UIInventoryPanel>("UIInventoryPanel", "UIInventoryPanel");
        record<EUIFormId::UIForge>("UIForge", "UIForge");
        record<EUIFormId::UIForgeMedicine>("UIForgeMedicine", "UIForgeMedicine");
        record<EUIFormId::UIForgeFood>("UIForgeFood", "UIForgeFood");
        record<EUIFormId::UIForgeItemSelector>("UIForgeItemSelector", "UIForgeItemSelector");
        using HotfixFramework::Runtime::UIExtension;
        UIExtension::m_UIToastFormID = 0;
        UIExtension::m_UILoadingFormId = 0;
        UIExtension::m_UILoadingOneFormId = 0;
        UIExtension::m_UIDialogFormId = 0;
    }

    void SetUp() override
    {
        LifeEngineTest::SetUp();
        auto items = LifeEngineTests::ShippedRows("tbitem");
        for (const auto& row : {Item(kSword, 2, 7, "长剑", 1, 3), Item(kHelmet, 2, 1, "铁盔", 1, 2),
                                Item(kGloves, 2, 4, "手套", 1, 0), Item(2402, 2, 4, "护腕", 5, 1),
                                Item(kSwordTemplate, 2, 7, "青锋剑", 1, 3, 1, "(ForgeBaseAtk@[20, 31]&ForgeEffect@)"),
                                Item(kOre, 4, 3, "铁矿", 10), Item(kPill, 5, 0, "丹药", 20),
                                Item(kStone, 0, 0, "石块", 1), Item(kMaterial, 4, 9, "精铁", 99)}) {
            items.push_back(row);
        }
        for (const auto& row : ExtraItems()) {
            items.push_back(row);
        }
        Tables->TbItem = LifeEngineTests::MakeTable<cfg::TbItem>(items);
        auto gen = LifeEngineTests::ShippedRows("tbitemgenrule");
        for (const auto& row : GenRows()) {
            gen.push_back(row);
        }
        Tables->TbItemGenRule = LifeEngineTests::MakeTable<cfg::TbItemGenRule>(gen);
        auto shops = LifeEngineTests::ShippedRows("tbshoprule");
        shops.push_back({{"Id", kTestShop},
                         {"Name", "测试市集"},
                         {"Currency", kCoin},
                         {"Items", ShopItems()},
                         {"Condition", ""},
                         {"RefreshInterval", 2}});
        Tables->TbShopRule = LifeEngineTests::MakeTable<cfg::TbShopRule>(shops);
        Tables->TbForgeRule = LifeEngineTests::MakeTable<cfg::TbForgeRule>(ForgeRows());
        Tables->ResolveRef();
        Config->SetTables(Tables, true);
        Game = NewGame();
        Knapsack = Game->lifeData()->knapsackInventory;
        Wallet = Game->lifeData()->moneyInventory;
        EmptyKnapsack();
        Wallet->DiscardItem(Get(kCoin), Wallet->CountItem(Get(kCoin)));
        Frames(3);
        Requests().clear();
    }

    void TearDown() override
    {
        Requests().clear();
        Knapsack.reset();
        Wallet.reset();
        Game.reset();
        LifeEngineTest::TearDown();
    }

    // Further item rows a fixture needs.
    virtual nlohmann::json ExtraItems() const { return nlohmann::json::array(); }
    virtual nlohmann::json GenRows() const { return nlohmann::json::array(); }
    virtual std::vector<int> ShopItems() const { return {}; }
    virtual nlohmann::json ForgeRows() const { return nlohmann::json::array(); }

    static GameItemPtr Get(int32_t id) { return HotfixGamePlay::Items::ItemConfig::TbItem().Get(id); }

    // Runs a command by name with the arguments and lets a few frames pass (forms load, dialogue
    // choices run a frame after the click).
    static Platform::Tasks::Task<Object> Run(const std::string& command, ObjectList args)
    {
        auto task = HotfixGamePlay::Expression::ExpressionExecutor::Execute(
            command, "", std::make_shared<ObjectList>(std::move(args)), nullptr);
        Frames(3);
        return task;
    }
    static Object Result(const Platform::Tasks::Task<Object>& task)
    {
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : Object();
    }

    // Every request of one form, in order.
    static std::vector<Object> RequestsOf(EUIFormId id)
    {
        std::vector<Object> found;
        for (const auto& request : Requests()) {
            if (request.Id == id) {
                found.push_back(request.Data);
            }
        }
        return found;
    }
    // The texts of the toasts or tips asked for.
    static std::vector<std::string> Texts(EUIFormId id)
    {
        std::vector<std::string> texts;
        for (const auto& data : RequestsOf(id)) {
            auto bag = data.As<Main::Runtime::MessengerInfo>();
            texts.push_back(bag && bag->param1.Is<std::string>() ? bag->param1.Get<std::string>() : "?");
        }
        return texts;
    }
    static std::vector<std::string> Toasts() { return Texts(EUIFormId::UIToastForm); }
    static std::vector<std::string> Tips() { return Texts(EUIFormId::UITipsForm); }
    // The results the received-items form was given.
    static std::vector<std::shared_ptr<ItemCommandResult>> Received()
    {
        std::vector<std::shared_ptr<ItemCommandResult>> results;
        for (const auto& data : RequestsOf(EUIFormId::UIReceiveItem)) {
            results.push_back(data.As<ItemCommandResult>());
        }
        return results;
    }
    // Closes every open form of the recorded kinds, so the next plain open is delivered again.
    void CloseForms()
    {
        using HotfixFramework::Runtime::UIExtension;
        for (auto id : {EUIFormId::UIReceiveItem, EUIFormId::UIForgeItemSelector, EUIFormId::UIInventoryPanel,
                        EUIFormId::UIForge, EUIFormId::UIForgeMedicine, EUIFormId::UIForgeFood}) {
            while (auto form = UIExtension::GetUIForm(*UI, id)) {
                UIExtension::CloseUIForm(*UI, form);
            }
        }
        Frames(2);
    }

    void EmptyKnapsack()
    {
        for (const auto& stack : Knapsack->Stacks()) {
            if (stack->Count() > 0) {
                stack->DiscardItem(stack->Count());
            }
        }
    }
    // Knapsack with exactly `slots` slots, all free.
    void LimitKnapsack(int32_t slots)
    {
        EmptyKnapsack();
        Knapsack->Capacity = std::max<int32_t>(slots, static_cast<int32_t>(Knapsack->Stacks().size()));
        // Slots beyond `slots` are taken by filler stones.
        const auto stone = Get(kStone);
        const int32_t fill = Knapsack->Capacity - slots;
        for (int32_t i = 0; i < fill; ++i) {
            ASSERT_TRUE(Knapsack->StoreItem(stone));
        }
    }
    // The knapsack's count of an item, by id.
    int32_t Held(int32_t id) const { return Knapsack->CountItem(Get(id)); }
    int32_t Coins() const { return Wallet->CountItem(Get(kCoin)); }
    // The knapsack's stack that holds `count` of the item (stored into a free slot of its own).
    ItemStackPtr StackOf(int32_t id, int32_t count)
    {
        EXPECT_TRUE(Knapsack->StoreItem(Get(id), count));
        for (const auto& stack : Knapsack->Stacks()) {
            if (stack->itemId() == id && stack->Count() == count) {
                return stack;
            }
        }
        return nullptr;
    }

    std::shared_ptr<LifeEngine> Game;
    std::shared_ptr<ItemInventory> Knapsack;
    std::shared_ptr<HotfixGamePlay::Items::MoneyInventory> Wallet;

    // Puts a recorder in place of the form's layout.
    template <EUIFormId Id> void record(const std::string& folder, const std::string& name)
    {
        const std::string type = "Tests.ItemCommands." + name;
        Platform::Framework::ComponentFactory::Instance().Register<FormRecorder<Id>>(type);
        WriteAsset("BaseAssets/UI/UIForms/" + folder + "/" + name + ".prefab.json",
                   R"({"name": ")" + name + R"(", "rect": {}, "components": [{"type": ")" + type + R"("}]})");
    }
};

inline ObjectList Args(std::initializer_list<Object> values)
{
    return ObjectList(values);
}

} // namespace ItemCommandsTests
