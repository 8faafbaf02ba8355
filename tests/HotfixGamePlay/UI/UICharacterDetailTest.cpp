// The character sheet (form 35) with its shipped layout: the basic page's texts and fighting
// values, the equipment page of a read-only and of a changeable sheet, filling an empty slot from
// the knapsack (a full knapsack included), spending potential points, and the redraws leaving no
// listener behind.
#include "UICharacterFormsTestSupport.h"

#include "HotfixCommon/Config/GameCharacterSpecialProp.h"
#include "HotfixGamePlay/UI/OpenCharacterDetailArg.h"
#include "HotfixGamePlay/UI/OpenEquipItemSelectorArgs.h"
#include "HotfixGamePlay/UI/UICharacterDetail.h"
#include "HotfixGamePlay/UI/UIEquipCards.h"
#include "HotfixGamePlay/UI/UIEquipItemSelector.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/Transform.h"

using namespace CharacterFormTests;
using HotfixGamePlay::UI::OpenCharacterDetailArg;
using HotfixGamePlay::UI::OpenEquipItemSelectorArgs;
using HotfixGamePlay::UI::UICharacterDetail;

namespace {

class UICharacterDetailTest : public CharacterFormTest
{
protected:
    std::shared_ptr<UICharacterDetail> Sheet(const RecruitCharacterPtr& recruit, bool mutation)
    {
        auto arg = std::make_shared<OpenCharacterDetailArg>();
        arg->Character = recruit->Character;
        arg->LifeData = recruit->LifeData;
        arg->Mutation = mutation;
        return Open<UICharacterDetail>(EUIFormId::UICharacterDetail, Object(arg));
    }
    static void Set(const RecruitCharacterPtr& recruit, SubPropertyType type, int value)
    {
        auto& property = *recruit->LifeData->property;
        if (!property.GetProperty(type)) {
            property.AddProperty(type, value);
        }
        property.GetProperty(type)->SetValue(value);
    }
    // The labels of the equipment cells on screen: a worn piece's name or an empty slot's mark.
    static std::vector<std::string> Cells(const std::shared_ptr<UICharacterDetail>& sheet)
    {
        std::vector<std::string> cells;
        for (int i = 0; i < sheet->m_VGridS_Equip->ItemTotalCount(); ++i) {
            auto item = sheet->m_VGridS_Equip->GetShownItemByItemIndex(i);
            auto go = item ? item->gameObject() : nullptr;
            if (!go) {
                cells.push_back("<not shown>");
                continue;
            }
            auto mark = go->transform()->Find("TextType");
            auto label = mark ? mark->gameObject()->GetComponent<Platform::UI::Text>()
                              : go->transform()->Find("TxtM_Name")->gameObject()->GetComponent<Platform::UI::Text>();
            cells.push_back(label->text());
        }
        return cells;
    }
};

TEST_F(UICharacterDetailTest, TheBasicPageShowsTheCharactersValues)
{
    struct Case
    {
        const char* name;
        bool swordSkill;
        bool talent;
        int agile;
        int dodge;
        int loyalty; // below 0: none
        std::string type, description, mood, miss, speed;
        int talents;
    };
    const Case cases[] = {
        {"no skill of a weapon, no talent", false, false, 20, 10, 75, "", "没有特长", "心情 7", "闪避率: 12.50%",
         "出手速度: 120", 0},
        {"a sword skill and a talent, no mood", true, true, 0, 0, -1, "剑", "", "", "闪避率: 10.00%", "出手速度: 100",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto recruit = Wearer(c.name, c.swordSkill);
        Set(recruit, SubPropertyType::Agile, c.agile);
        Set(recruit, SubPropertyType::Dodge, c.dodge);
        if (c.loyalty >= 0) {
            Set(recruit, SubPropertyType::Loyalty, c.loyalty);
        }
        if (c.talent) {
            auto talent = std::make_shared<cfg::GameCharacterSpecialProp>();
            talent->Name = "铁骨";
            talent->EffectDescription = "皮糙肉厚";
            recruit->Character->SpecialProps.emplace({talent});
        }
        auto sheet = Sheet(recruit, false);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(Text(sheet->m_TxtM_Title), c.name);
        EXPECT_EQ(Text(sheet->m_TxtM_Name), c.name);
        EXPECT_EQ(Text(sheet->m_TxtM_Hp), "生命 30 / 30");
        EXPECT_EQ(Text(sheet->m_TxtM_Type), c.type);
        EXPECT_EQ(Text(sheet->m_TxtM_Description), c.description);
        EXPECT_EQ(Text(sheet->m_TxtM_Loyalty), c.mood);
        EXPECT_EQ(Text(sheet->m_TxtM_MissRate), c.miss);
        EXPECT_EQ(Text(sheet->m_TxtM_ArmorIgnore), c.speed);
        EXPECT_EQ(Text(sheet->m_TxtM_HitRate), "命中几率提高: " + std::string(c.agile == 20 ? "2.00%" : "0.00%"));
        EXPECT_EQ(Text(sheet->m_TxtM_CriticalBonus), "暴击伤害: 150.00%");
        EXPECT_EQ(sheet->m_HListS_SpecialProps->ItemTotalCount(), c.talents);
        EXPECT_FALSE(Shown(sheet->m_Btn_Arrange)) << "no potential points";
        EXPECT_TRUE(Shown(sheet->m_Trans_BasicContent));
        EXPECT_FALSE(Shown(sheet->m_Trans_Equip));
        // A property change redraws the page.
        Set(recruit, SubPropertyType::HitPoint, 12);
        EXPECT_EQ(Text(sheet->m_TxtM_Hp), "生命 12 / 30");
        sheet->m_Btn_Close->onClick().Invoke();
        Frames(30);
    }
}

TEST_F(UICharacterDetailTest, RedrawsLeaveNoListenerOnTheCharacter)
{
    auto recruit = Wearer("甲");
    auto& changes = recruit->LifeData->property->onPropertyChange();
    const size_t before = changes.Count();
    auto sheet = Sheet(recruit, true);
    ASSERT_TRUE(sheet);
    const size_t open = changes.Count();
    for (int i = 0; i < 5; ++i) {
        Set(recruit, SubPropertyType::Strength, 10 + i);
        sheet->m_Btn_Equip->onClick().Invoke();
        sheet->m_Btn_Basic->onClick().Invoke();
    }
    EXPECT_EQ(changes.Count(), open) << "the fighting values' fighter does not stay subscribed";
    sheet->m_Btn_Close->onClick().Invoke();
    Frames(30);
    // The pooled sheet's property labels stay bound; its own subscription goes.
    EXPECT_EQ(changes.Count(), open - 1) << "closing drops the sheet's own subscription";
    EXPECT_GT(open, before);
}

TEST_F(UICharacterDetailTest, TheEquipmentPageShowsTheSlotsOfAChangeableSheetOnly)
{
    auto recruit = Wearer("乙");
    HotfixGamePlay::Items::GameItemPtr previous;
    ASSERT_TRUE(recruit->LifeData->equipInventory->EquipItem(Item(kVest), previous));
    struct Case
    {
        bool mutation;
        std::vector<std::string> cells;
    };
    for (const auto& c : {Case{true, {"头", "<color=#3E3633>布衣</color>", "鞋", "腰", "武"}},
                          Case{false, {"<color=#3E3633>布衣</color>"}}}) {
        SCOPED_TRACE(c.mutation);
        auto sheet = Sheet(recruit, c.mutation);
        ASSERT_TRUE(sheet);
        sheet->m_Btn_Equip->onClick().Invoke();
        Frames(2);
        EXPECT_TRUE(Shown(sheet->m_Trans_Equip));
        EXPECT_FALSE(Shown(sheet->m_Trans_BasicContent));
        EXPECT_EQ(Cells(sheet), c.cells);
        sheet->m_Btn_Close->onClick().Invoke();
        Frames(30);
    }
}

TEST_F(UICharacterDetailTest, AnEmptySlotIsFilledFromTheKnapsackWithoutLosingAPiece)
{
    auto recruit = Wearer("丙");
    auto sheet = Sheet(recruit, true);
    ASSERT_TRUE(sheet);
    sheet->m_Btn_Equip->onClick().Invoke();
    Frames(2);
    // The main-hand slot asks the chooser for main-hand pieces a wearer without sword skills can use.
    const auto mainHand = sheet->Equips()[4];
    ASSERT_TRUE(mainHand);
    sheet->onEquipClick(mainHand);
    Frames(2);
    auto chooser = HotfixFramework::Runtime::UIExtension::GetUIForm(*UI, EUIFormId::UIEquipItemSelector);
    EXPECT_FALSE(chooser) << "an empty knapsack offers nothing, so the chooser closes at once";
    EXPECT_EQ(ToastStandIn::Texts, std::vector<std::string>{"没有物品可供选择"});
    ToastStandIn::Texts.clear();

    ASSERT_TRUE(Knapsack()->StoreItem(Item(kBlade), 1));
    ASSERT_TRUE(Knapsack()->StoreItem(Item(kSabre), 1));
    ASSERT_TRUE(Knapsack()->StoreItem(Item(kHood), 1));
    ASSERT_TRUE(Knapsack()->StoreItem(Item(kCap), 1));
    Frames(2);
    // Offered: the main-hand pieces of damage type 0; the sword needs a sword skill.
    sheet->onEquipClick(mainHand);
    Frames(2);
    auto offered = Form<HotfixGamePlay::UI::UIEquipItemSelector>(EUIFormId::UIEquipItemSelector);
    ASSERT_TRUE(offered);
    ASSERT_EQ(offered->Items().size(), 1u);
    EXPECT_EQ(offered->Items()[0]->item()->Id, kBlade);
    offered->m_Btn_Close->onClick().Invoke();
    Frames(30);

    struct Case
    {
        const char* what;
        int piece;
        bool knapsackFull;
        int slot;
        std::string worn;
    };
    const Case cases[] = {
        {"the blade into the empty main hand", kBlade, false, 7, "木刀"},
        {"the hood into the empty helmet slot, knapsack full", kHood, true, 1, "斗笠"},
        {"the blade again: not in the knapsack any more", kBlade, false, 7, "木刀"},
        {"the cap over the hood: the hood takes the cap's place", kCap, false, 1, "布帽"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.knapsackFull) {
            FillKnapsack();
        }
        const int before = Total(recruit, c.piece);
        auto stack = Knapsack()->GetStack(c.piece);
        sheet->OnSelectEquip(stack ? stack : std::make_shared<HotfixGamePlay::Items::ItemStack>());
        EXPECT_EQ(WornIn(recruit, c.slot), c.worn);
        EXPECT_EQ(Total(recruit, c.piece), before);
        EXPECT_EQ(Total(recruit, kHood), 1);
    }
    EXPECT_TRUE(ToastStandIn::Texts.empty()) << "nothing refused";
    EXPECT_FALSE(sheet->checkSkillDamage(1)) << "no sword skill";
    sheet->m_Btn_Close->onClick().Invoke();
    Frames(30);
    auto swordsman = Sheet(Wearer("丁", true), true);
    ASSERT_TRUE(swordsman);
    EXPECT_TRUE(swordsman->checkSkillDamage(1));
    EXPECT_FALSE(swordsman->checkSkillDamage(2));
}

TEST_F(UICharacterDetailTest, PotentialPointsAreSpentOneAtATime)
{
    auto recruit = Wearer("戊");
    Set(recruit, SubPropertyType::UnLimited, 2);
    Set(recruit, SubPropertyType::Strength, 8);
    auto sheet = Sheet(recruit, false);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(Shown(sheet->m_Btn_Arrange)) << "points to spend, also on a read-only sheet";
    for (int point = 0; point < 2; ++point) {
        SCOPED_TRACE(point);
        sheet->m_Btn_Arrange->onClick().Invoke();
        Frames(2);
        auto dialog = Dialog();
        ASSERT_TRUE(dialog && dialog->Line);
        EXPECT_EQ(dialog->Line->title, "分配潜能点");
        EXPECT_EQ(dialog->Line->text, "分配潜能点");
        std::vector<std::string> choices;
        for (const auto& choice : dialog->Line->choices) {
            choices.push_back(choice.text);
        }
        EXPECT_EQ(choices, (std::vector<std::string>{"体魄", "闪避", "身法", "剑法", "刀法", "枪法", "射术", "斧法"}));
        dialog->Choose(0);
        Frames(3);
        EXPECT_EQ(recruit->LifeData->property->GetProperty(SubPropertyType::Strength)->value(), 9 + point);
        EXPECT_EQ(recruit->LifeData->property->GetProperty(SubPropertyType::UnLimited)->value(), 1 - point);
        EXPECT_EQ(Shown(sheet->m_Btn_Arrange), point == 0);
    }
    EXPECT_EQ(ToastStandIn::Texts, (std::vector<std::string>{"体魄+1", "体魄+1"}));
    EXPECT_FALSE(sheet->spendPoint(SubPropertyType::Strength)) << "no point left";
    EXPECT_EQ(recruit->LifeData->property->GetProperty(SubPropertyType::Strength)->value(), 10);
}

TEST_F(UICharacterDetailTest, TalentsAndSkillsExplainThemselvesInTheDialogue)
{
    auto recruit = Wearer("己");
    auto talent = std::make_shared<cfg::GameCharacterSpecialProp>();
    talent->Name = "神力";
    talent->EffectDescription = "力大无穷";
    recruit->Character->SpecialProps.emplace({talent});
    auto skill = std::make_shared<cfg::GameSkill>();
    skill->Name = "快剑";
    skill->SkillType = 1;
    skill->QualityLevel = 2;
    skill->DamageType = 1;
    skill->MinAttack = 3;
    skill->MaxAttack = 9;
    skill->EffectDescription = "造成{$DamageRange}点{$DamageType}伤害{$SkillEffect}";
    recruit->Character->Skills->push_back(skill);
    auto sheet = Sheet(recruit, false);
    ASSERT_TRUE(sheet);

    auto talentButton = RowOf<Main::Runtime::UIButtonSuper>(sheet->m_HListS_SpecialProps, 0);
    ASSERT_TRUE(talentButton);
    EXPECT_EQ(talentButton->gameObject()->GetComponentInChildren<Platform::UI::Text>()->text(), "神力");
    talentButton->onClick().Invoke();
    Frames(2);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->title, "天赋");
    EXPECT_EQ(Dialog()->Line->text, "力大无穷");
    EXPECT_TRUE(Dialog()->Line->choices.empty());
    Dialog()->Cancel();
    Frames(30);

    sheet->m_Btn_Skill->onClick().Invoke();
    Frames(2);
    EXPECT_TRUE(Shown(sheet->m_Trans_Skill));
    ASSERT_EQ(sheet->m_VGridS_Skill->ItemTotalCount(), 1);
    auto cell = RowOf<HotfixGamePlay::UI::Card_Skill_3>(sheet->m_VGridS_Skill, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(Text(cell->m_TxtM_Name), "<color=#004AAD>快剑</color>");
    EXPECT_EQ(Text(cell->m_TxtM_Number), "<color=#004AAD>伤害</color>");
    cell->button()->onClick().Invoke();
    Frames(3);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->title, "技能");
    EXPECT_EQ(Dialog()->Line->text, "造成3~9点剑系伤害") << "a skill whose effect builds nothing adds no effect text";
}

} // namespace
