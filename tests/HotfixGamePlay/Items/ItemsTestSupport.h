// Test helpers for the item model: a small item and skill table built through the table schema
// and encoder, installed in a configuration component as the game finds it, the game's commands
// registered from the module's registration list, clean effect caches, and a recruit stand-in
// with properties.
#pragma once

#include "HotfixCommon/Config/ConfigByteBuffer.h"
#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"
#include "HotfixGamePlay/Assembly.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Items/IPropertyHolder.h"
#include "HotfixGamePlay/Items/ItemEquipManager.h"
#include "HotfixGamePlay/Items/ItemUsageManager.h"
#include "HotfixGamePlay/Life/LifeProperty.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Tools/TableTools/RowEncoder.h"
#include "Tools/TableTools/TableSchema.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace ItemsTests {

using HotfixGamePlay::Items::GameItemPtr;

// Builds a small game environment for item tests out of JSON rows. Rows from ItemRow and ItemRows
// are encoded by MakeTable according to Schema and then decoded by the table class itself, so
// tests read items through the real table code. ItemsTest starts the engine, loads the command
// types and installs the tables in a configuration component, then takes it down after each test.
// The engine, the command resolver, the effect managers and the default random source outlive a
// single test, so the fixture has to reset them.
inline const TableTools::TableSchemaSet& Schema()
{
    // A function-local static, so the schema file is read once, on first use, and then shared by
    // the tables built later.
    static const TableTools::TableSchemaSet schema = TableTools::LoadTableSchema(QUORVALE_TABLE_SCHEMA_PATH);
    return schema;
}

// TTable must provide FileName, which selects the schema, and a constructor that takes the byte
// buffer.
template <class TTable> std::shared_ptr<TTable> MakeTable(const nlohmann::json& rows)
{
    const auto* table = Schema().FindByFile(TTable::FileName);
    if (table == nullptr) {
        // Stops with the table's name in the message, before the null pointer would be
        // dereferenced below.
        throw std::runtime_error(std::string("no table ") + TTable::FileName + " in the schema");
    }
    cfg::ConfigByteBuffer buffer(TableTools::EncodeRows(*table, rows, TTable::FileName),
                                 std::string(TTable::FileName) + ".bytes");
    return std::make_shared<TTable>(buffer);
}

// An expression for wearing or using an item goes in effectDescription; effect comes after
// isTemplate and carries the forging expression in the kSwordTemplate row.
inline nlohmann::json ItemRow(int id, int type, int subType, const std::string& name, int stackCount,
                              const std::string& effectDescription = "", int isTemplate = 0,
                              const std::string& effect = "", float wealth = 1.0f)
{
    return {{"Id", id},
            {"ItemType", type},
            {"ItemSubType", subType},
            {"DamageType", 0},
            {"QualityLevel", 1},
            {"IsTemplate", isTemplate},
            {"Name", name},
            {"Description", name + "的描述"},
            {"Wealth", wealth},
            {"StackCount", stackCount},
            {"Effect", effect},
            {"EffectDescription", effectDescription}};
}

// Ids used by the tests.
enum ItemIds : int
{
    kCoin = 1,
    kGold = 2,
    kSilk = 1001,      // StackCount 10
    kTea = 1002,       // StackCount 5
    kSeal = 1003,      // StackCount 1
    kHelmetA = 2101,   // Strength +2
    kHelmetB = 2102,   // Strength +5, HitPoint +10
    kArmor = 2201,     // armour 40
    kSword = 2701,     // weapon with base damage
    kBadEffect = 2702, // expression that builds no set
    kSwordTemplate = 2801,
    kOddSlot = 2901, // equipment of a sub-type that has no slot
    kPill = 5001,
};

// Commands are joined by & inside parentheses and end with ForgeEffect without arguments, just as
// the equipment rows end with EquipEffect.
inline const char* kSwordForge =
    "(ForgeBaseAtk@[20, 31]&ForgeEquip@[\"CriticalChance\", 3, 6]&ForgeProp@[\"Strength\", "
    "1, 4]&ForgeEffect@)";

// Returns a new array on each call, so a fixture can append rows of its own, as ItemUsageTest
// does, without affecting others.
inline nlohmann::json ItemRows()
{
    return nlohmann::json::array({
        ItemRow(kSilk, 0, 0, "丝绸", 10),
        ItemRow(kCoin, 1, 0, "银两", 999999),
        ItemRow(kGold, 1, 0, "金叶子", 9999, "", 0, "", 100.0f),
        ItemRow(kTea, 0, 0, "茶叶", 5),
        ItemRow(kSeal, 6, 0, "印章", 1),
        ItemRow(kHelmetA, 2, 1, "铁盔", 1, "(EquipProp@[\"Strength\", 2]&EquipEffect@)"),
        ItemRow(kHelmetB, 2, 1, "金盔", 1, "(EquipProp@[\"Strength\", 5]&EquipProp@[\"HitPoint\", 10]&EquipEffect@)"),
        ItemRow(kArmor, 2, 2, "皮甲", 1, "(EquipBaseArmor@[40]&EquipEffect@)"),
        ItemRow(kSword, 2, 7, "长剑", 1, "(EquipBaseAtk@[27]&EquipCriticalChance@[4]&EquipEffect@)"),
        ItemRow(kBadEffect, 2, 7, "断剑", 1, "Nothing@"),
        ItemRow(kSwordTemplate, 2, 7, "青锋剑", 1, "", 1, kSwordForge),
        ItemRow(kOddSlot, 2, 5, "护符", 1, "(EquipBaseArmor@[1]&EquipEffect@)"),
        ItemRow(kPill, 5, 0, "丹药", 20, "ChangePropertyEffect@[\"HitPoint\", 5]"),
    });
}

// A recruit stand-in: a character with properties.
class TestWearer : public Platform::Core::RefObject, public HotfixGamePlay::Items::IPropertyHolder
{
public:
    HotfixGamePlay::Life::LifeProperty Properties;
    // The interface method is const but hands out a mutable pointer, hence the cast. Changing
    // properties through it is valid only if the wearer was not created const, and the pointer
    // lasts no longer than the wearer.
    HotfixGamePlay::Life::LifeProperty* GetLifeProperty() const override
    {
        return const_cast<HotfixGamePlay::Life::LifeProperty*>(&Properties);
    }
    int32_t Value(HotfixGamePlay::Life::SubPropertyType type) const { return Properties.GetProperty(type)->value(); }
    int32_t Max(HotfixGamePlay::Life::SubPropertyType type) const { return Properties.GetProperty(type)->max(); }
};

class ItemsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Shutting down and clearing come before the start as well, so a test does not inherit an
        // engine or components left by earlier code.
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Platform::Engine::Engine::Start();
        // The registry is filled before the resolver initializes, so the game's commands are there
        // to be found.
        Platform::Core::TypeRegistry::Instance().Load(HotfixGamePlay::GetAssembly());
        HotfixGamePlay::Expression::ExpressionCommandResolver::Reset();
        HotfixGamePlay::Expression::ExpressionCommandResolver::Initialize();
        // Both managers are single instances; entries kept from an earlier test could answer for
        // an id whose row has since changed.
        HotfixGamePlay::Items::ItemEquipManager::Instance().Clear();
        HotfixGamePlay::Items::ItemUsageManager::Instance().Clear();

        Tables = std::make_shared<cfg::Tables>();
        Tables->TbItem = MakeTable<cfg::TbItem>(ItemRows());
        // SkillRows is virtual and called from SetUp, not from a constructor, so a derived
        // fixture's override is the one used.
        Tables->TbGameSkill = MakeTable<cfg::TbGameSkill>(SkillRows());
        m_Root = Platform::Engine::GameObject::Create("Config");
        Config = m_Root->AddComponent<HotfixFramework::Runtime::ConfigComponent>();
        // The component gets the same Tables object that Item() reads.
        Config->SetTables(Tables);
    }

    void TearDown() override
    {
        // A test may have installed a ScriptedRandom as the default; replacing it keeps its queue
        // from reaching the next test.
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(20261231));
        HotfixGamePlay::Expression::ExpressionCommandResolver::Reset();
        HotfixGamePlay::Items::ItemEquipManager::Instance().Clear();
        HotfixGamePlay::Items::ItemUsageManager::Instance().Clear();
        // The fixture releases the component and its object before the engine shuts down, so its
        // references do not keep them alive beyond that.
        Config.reset();
        m_Root.reset();
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
    }

    virtual nlohmann::json SkillRows() { return nlohmann::json::array(); }

    // Looks in the current TbItem at each call, so a table swapped in by a derived SetUp takes
    // effect at once.
    GameItemPtr Item(int id) const { return Tables->TbItem->Get(id); }

    std::shared_ptr<cfg::Tables> Tables;
    std::shared_ptr<HotfixFramework::Runtime::ConfigComponent> Config;

private:
    std::shared_ptr<Platform::Engine::GameObject> m_Root;
};

} // namespace ItemsTests
