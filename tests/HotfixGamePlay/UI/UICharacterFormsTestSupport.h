// Test support for the battle view, the character sheet, the character selectors and the equipment
// forms: a running game (the battle commands' fixture) whose form folder holds these forms' shipped
// layouts, a few equipment items, recruits that wear what they are given, and helpers to open a
// form, find its rows and count the items of a recruit and the knapsack.
#pragma once

#include "../Battle/BattleCommandTestSupport.h"

#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Items/EquipmentInventory.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

#include <string>
#include <vector>

namespace CharacterFormTests {

using namespace BattleCommandTests;
using HotfixCommon::EUIFormId;
using HotfixGamePlay::Life::SubPropertyType;

enum EquipIds : int
{
    kCap = 990501,     // helmet
    kHood = 990502,    // helmet
    kVest = 990503,    // armour
    kBlade = 990504,   // main hand, damage type 0
    kSabre = 990505,   // main hand, damage type 1 (sword skills)
    kTrinket = 990506, // no equipment
    kCapPile = 990507, // helmet, three to a stack
};

class CharacterFormTest : public BattleCommandTest
{
protected:
    void WriteTemplates() override
    {
        BattleCommandTest::WriteTemplates();
        for (const char* form : {"UIBattlePanel", "UICharacterDetail", "UICharacterSelector", "UICharacterItemSelector",
                                 "UIEquipmentDetail", "UIEquipItemSelector"}) {
            const std::string path = std::string("BaseAssets/UI/UIForms/") + form + "/" + form + ".prefab.json";
            WriteAsset(path, LifeEngineTests::ShippedLayout(path));
        }
    }

    void SetUp() override
    {
        BattleCommandTest::SetUp();
        auto rows = LifeEngineTests::ShippedRows("tbitem");
        const auto piece = [](int id, int type, int subType, int damageType, const char* name, const char* effect) {
            auto row = ItemsTests::ItemRow(id, type, subType, name, 1, effect);
            row["DamageType"] = damageType;
            return row;
        };
        rows.push_back(piece(kCap, 2, 1, 0, "布帽", "(EquipProp@[\"Strength\", 1]&EquipEffect@)"));
        rows.push_back(piece(kHood, 2, 1, 0, "斗笠", "(EquipProp@[\"Strength\", 2]&EquipEffect@)"));
        rows.push_back(piece(kVest, 2, 2, 0, "布衣", "(EquipBaseArmor@[5]&EquipEffect@)"));
        rows.push_back(piece(kBlade, 2, 7, 0, "木刀", "(EquipBaseAtk@[3]&EquipEffect@)"));
        rows.push_back(piece(kSabre, 2, 7, 1, "铁剑", "(EquipBaseAtk@[9]&EquipEffect@)"));
        rows.push_back(piece(kTrinket, 0, 0, 0, "玉佩", ""));
        auto pile = piece(kCapPile, 2, 1, 0, "草帽", "(EquipProp@[\"Strength\", 1]&EquipEffect@)");
        pile["StackCount"] = 3;
        rows.push_back(pile);
        Tables->TbItem = ItemsTests::MakeTable<cfg::TbItem>(rows);
    }

    HotfixGamePlay::Items::GameItemPtr Item(int id) const { return Tables->TbItem->Get(id); }
    std::shared_ptr<HotfixGamePlay::Items::ItemInventory> Knapsack() const
    {
        return Engine()->lifeData()->knapsackInventory;
    }

    // A hired fighter whose worn equipment knows its wearer; `swordSkill` gives it a skill of
    // damage type 1.
    RecruitCharacterPtr Wearer(const std::string& name, bool swordSkill = false)
    {
        auto recruit = Hire(name, 30, 20, swordSkill ? 1 : 0);
        if (swordSkill) {
            (*recruit->Character->Skills)[0]->DamageType = 1;
        }
        recruit->LifeData->equipInventory = std::make_shared<HotfixGamePlay::Items::EquipmentInventory>(recruit);
        return recruit;
    }

    // Units of `id` in the knapsack plus those worn by `recruit`.
    int Total(const RecruitCharacterPtr& recruit, int id) const
    {
        int worn = 0;
        for (const auto& stack : recruit->LifeData->equipInventory->Stacks()) {
            if (stack && !stack->Empty() && stack->item() && stack->item()->Id == id) {
                worn += stack->Count();
            }
        }
        return worn + Knapsack()->CountItem(Item(id));
    }
    std::string WornIn(const RecruitCharacterPtr& recruit, int slot) const
    {
        auto stack = recruit->LifeData->equipInventory->FindEquipStack(slot);
        return stack && !stack->Empty() ? stack->item()->Name : "";
    }
    // No room for anything more: the free stacks hold trinkets, and no new stack may be added.
    void FillKnapsack() const
    {
        Knapsack()->Capacity = static_cast<int32_t>(Knapsack()->Stacks().size());
        for (int i = 0; i < 500 && Knapsack()->StoreItem(Item(kTrinket), 1); ++i) {
        }
    }

    template <typename T> std::shared_ptr<T> Form(EUIFormId id) const
    {
        return std::dynamic_pointer_cast<T>(HotfixFramework::Runtime::UIExtension::GetUIForm(*UI, id));
    }
    template <typename T> std::shared_ptr<T> Open(EUIFormId id, const Object& arg)
    {
        HotfixFramework::Runtime::UIExtension::OpenOrRefocusUIForm(*UI, id, arg);
        Frames(2);
        return Form<T>(id);
    }
    void CloseForm(EUIFormId id)
    {
        if (auto form = HotfixFramework::Runtime::UIExtension::GetUIForm(*UI, id)) {
            HotfixFramework::Runtime::UIExtension::CloseUIForm(*UI, form);
        }
        Frames(2);
    }

    // The component `T` on shown row `index` of a list.
    template <typename T>
    static std::shared_ptr<T> RowOf(const std::shared_ptr<Platform::UI::LoopListView>& list, int index)
    {
        auto item = list ? list->GetShownItemByItemIndex(index) : nullptr;
        return item && item->gameObject() ? item->gameObject()->template GetComponent<T>() : nullptr;
    }
    static std::string Text(const std::shared_ptr<Platform::UI::Text>& label)
    {
        return label ? label->text() : "<none>";
    }
    template <typename W> static bool Shown(const std::shared_ptr<W>& widget)
    {
        auto go = widget ? widget->gameObject() : nullptr;
        return go && go->activeInHierarchy();
    }
};

} // namespace CharacterFormTests
