// The character sheet.
#include "HotfixGamePlay/UI/UICharacterDetail.h"

#include "HotfixCommon/Config/GameCharacterSpecialProp.h"
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Battle/BattleAttackDamage.h"
#include "HotfixGamePlay/Battle/BattleCharacter.h"
#include "HotfixGamePlay/Battle/BattleEffectResult.h"
#include "HotfixGamePlay/Battle/BattleSkillAction.h"
#include "HotfixGamePlay/Battle/DamageHelper.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Items/EquipmentInventory.h"
#include "HotfixGamePlay/Items/EquipmentSwap.h"
#include "HotfixGamePlay/Items/EquipmentType.h"
#include "HotfixGamePlay/Life/PropertyHelper.h"
#include "HotfixGamePlay/UI/CardBinding.h"
#include "HotfixGamePlay/UI/DetailRows.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/UI/DialogueLine.h"
#include "HotfixGamePlay/UI/GameTexts.h"
#include "HotfixGamePlay/UI/ListFormBinding.h"
#include "HotfixGamePlay/UI/NpcPropertyView.h"
#include "HotfixGamePlay/UI/OpenCharacterDetailArg.h"
#include "HotfixGamePlay/UI/OpenEquipItemSelectorArgs.h"
#include "HotfixGamePlay/UI/OpenItemDetailArgs.h"
#include "HotfixGamePlay/UI/UIEquipCards.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "HotfixGamePlay/UI/UITalentItem.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

#include <fmt/format.h>

namespace HotfixGamePlay::UI {

using Battle::DamageHelper;
using HotfixCommon::EUIFormId;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Items::EquipmentType;
using Life::SubPropertyType;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;

namespace {

// The slots in the order the sheet shows them.
const std::vector<EquipmentType>& slotOrder()
{
    // Five entries, so an editable sheet shows five cells whatever is worn.
    static const std::vector<EquipmentType> order = {EquipmentType::Helmet, EquipmentType::Armor, EquipmentType::Boots,
                                                     EquipmentType::Gloves, EquipmentType::MainHand};
    return order;
}

} // namespace

// A sheet destroyed without OnClose would otherwise leave its callback registered in the fighter's
// equipment.
UICharacterDetail::~UICharacterDetail()
{
    unsubscribe();
}

// Btn_ArrangeEvent offers one choice per entry, in this order. UnLimited must stay out: it is the
// pool that spendPoint takes the points from.
const std::vector<SubPropertyType>& UICharacterDetail::TrainableProperties()
{
    static const std::vector<SubPropertyType> list = {
        SubPropertyType::Strength,   SubPropertyType::Dodge,      SubPropertyType::Agile,
        SubPropertyType::SwordSkill, SubPropertyType::KnifeSkill, SubPropertyType::StickSkill,
        SubPropertyType::BowSkill,   SubPropertyType::FistSkill,
    };
    return list;
}

// Thirty kinds, matched by position with the arguments in GetBindComponents: entry 7 is the talent
// list, 14 the basic page, 25 and 27 the equipment and skill grids. Insert or move an entry in
// both places at once.
std::vector<std::string> UICharacterDetail::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string text = "Platform.UI.Text";
    const std::string list = "Platform.UI.LoopListView";
    const std::string rect = "Platform.Engine.RectTransform";
    return {button, text, text, text, text, text, text, list, button, text, button, text, button, text,   rect,
            text,   text, text, text, text, text, text, text, button, rect, list,   rect, list,   button, text};
}

void UICharacterDetail::GetBindComponents(Platform::Engine::GameObject& go)
{
    // The order of the arguments gives each widget its index, from 0 for m_Btn_Close to 29 for
    // m_TxtM_Confirm.
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_TxtM_Name, m_TxtM_Type, m_TxtM_Hp, m_TxtM_Loyalty,
                       m_TxtM_Description, m_HListS_SpecialProps, m_Btn_Basic, m_TxtM_Basic, m_Btn_Equip, m_TxtM_Equip,
                       m_Btn_Skill, m_TxtM_Skill, m_Trans_BasicContent, m_TxtM_BattleATK, m_TxtM_HitRate,
                       m_TxtM_MissRate, m_TxtM_Armor, m_TxtM_ArmorIgnore, m_TxtM_CriticleChance, m_TxtM_CriticalBonus,
                       m_TxtM_ATKBonus, m_Btn_Arrange, m_Trans_Equip, m_VGridS_Equip, m_Trans_Skill, m_VGridS_Skill,
                       m_Btn_Confirm, m_TxtM_Confirm);
}

void UICharacterDetail::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    // refreshSkill and refreshEquip compare their page with this one, so a page is made current
    // before the first refresh.
    curActiveContent = m_Trans_BasicContent;
    propertyViews.clear();
    // Collected once; refresh binds these views to the property of whichever life is shown. The
    // argument true takes in inactive children, so views on a hidden part of the page are found
    // too.
    if (m_Trans_BasicContent && m_Trans_BasicContent->gameObject()) {
        propertyViews = m_Trans_BasicContent->gameObject()->GetComponentsInChildren<NpcPropertyView>(true);
    }
    // Handed on weakly, since a strong pointer held by the sheet's own buttons and lists would
    // keep the sheet alive.
    std::weak_ptr<UICharacterDetail> weak = std::static_pointer_cast<UICharacterDetail>(shared_from_this());
    StartFormList(m_HListS_SpecialProps, weak, &UICharacterDetail::OnGetSpecialByIndex,
                  "character sheet's talent list");
    StartFormList(m_VGridS_Skill, weak, &UICharacterDetail::OnGetSkillViewByRowColumn, "character sheet's skill grid");
    StartFormList(m_VGridS_Equip, weak, &UICharacterDetail::OnGetEquipViewByRowColumn,
                  "character sheet's equipment grid");
    HookFormButton(m_Btn_Close, weak, &UICharacterDetail::Btn_CloseEvent);
    HookFormButton(m_Btn_Basic, weak, &UICharacterDetail::Btn_BasicEvent);
    HookFormButton(m_Btn_Equip, weak, &UICharacterDetail::Btn_EquipEvent);
    HookFormButton(m_Btn_Skill, weak, &UICharacterDetail::Btn_SkillEvent);
    HookFormButton(m_Btn_Arrange, weak, &UICharacterDetail::Btn_ArrangeEvent);
    HookFormButton(m_Btn_Confirm, weak, &UICharacterDetail::Btn_ConfirmEvent);
}

// Drops the old subscriptions, takes over the argument, fills the pages and then subscribes. The
// subscriptions are made outside the try block, so a sheet that could not be filled completely
// still follows its fighter.
void UICharacterDetail::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    // The sheet may be shown for another fighter than last time, so the callbacks on the former
    // one's data go before lifeData is replaced.
    unsubscribe();
    auto arg = userData.As<OpenCharacterDetailArg>();
    if (!arg) {
        // At once, without the fade.
        Close(true, 0.0f, nullptr);
        return;
    }
    character = arg->Character;
    lifeData = arg->LifeData;
    mutation = arg->Mutation;
    try {
        // During refresh the page of the last showing may still be the current one. Btn_BasicEvent
        // then switches, so each opening starts on the basic page.
        refresh();
        Btn_BasicEvent();
    } catch (const std::exception& e) {
        // The sheet stays open with what was filled.
        Platform::Core::Log::Warning(std::string("The character sheet could not fill every page: ") + e.what());
    }
    std::weak_ptr<UICharacterDetail> weak = std::static_pointer_cast<UICharacterDetail>(shared_from_this());
    // The event redraws the grid when the equipment changes while the sheet is open. The inventory
    // is remembered apart from lifeData, so unsubscribe removes the callback from the very object
    // it was added to.
    if (lifeData && lifeData->equipInventory) {
        m_EquipSubscription = lifeData->equipInventory->OnInventoryChange().Add([weak]() {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                self->refreshEquip();
            }
        });
        m_EquipSubscribed = lifeData->equipInventory;
    }
    if (lifeData && lifeData->property) {
        // refreshBasic is handed over as the callback, so hit points, mood, talents, battle
        // figures and the arrange button are brought up to date together.
        CardBinding::Follow(*this, lifeData->property, m_PropertySubscribed, m_PropertySubscription,
                            &UICharacterDetail::refreshBasic);
    }
}

void UICharacterDetail::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    unsubscribe();
}

// An inventory that is already gone is skipped, and the cleared pointer leaves no equipment
// callback to remove on a second call. OnOpen, OnClose and the destructor can therefore each call
// this without asking whether a subscription exists.
void UICharacterDetail::unsubscribe()
{
    if (auto equipment = m_EquipSubscribed.lock()) {
        equipment->OnInventoryChange().Remove(m_EquipSubscription);
    }
    m_EquipSubscribed.reset();
    m_EquipSubscription = {};
    CardBinding::Unfollow(m_PropertySubscribed, m_PropertySubscription);
}

// Fills what depends on the fighter, except that refreshSkill and refreshEquip return at once
// unless their page is the current one; those grids are filled when their tab is opened.
void UICharacterDetail::refresh()
{
    ItemForms::SetText(m_TxtM_Title, character ? character->Name : std::string());
    ItemForms::SetText(m_TxtM_Name, m_TxtM_Title ? m_TxtM_Title->text() : std::string());
    refreshBasic();
    refreshSkill();
    refreshEquip();
    for (const auto& view : propertyViews) {
        if (view) {
            view->BindProperty(lifeData ? lifeData->property : nullptr);
        }
    }
}

// curActiveContent is set first because updateTabState reads it. Callers refresh their page after
// this call; the other way round, refreshEquip and refreshSkill would return without filling the
// grid.
void UICharacterDetail::showPage(const std::shared_ptr<Platform::Engine::RectTransform>& page)
{
    curActiveContent = page;
    ItemForms::Show(m_Trans_BasicContent, page == m_Trans_BasicContent);
    ItemForms::Show(m_Trans_Equip, page == m_Trans_Equip);
    ItemForms::Show(m_Trans_Skill, page == m_Trans_Skill);
    updateTabState();
}

void UICharacterDetail::Btn_CloseEvent()
{
    Close();
}

void UICharacterDetail::Btn_BasicEvent()
{
    showPage(m_Trans_BasicContent);
    // The battle figures depend on the equipment, but the equipment callback redraws only the
    // grid. Coming back to this page therefore has to compute them again.
    refreshBattleProp();
}

void UICharacterDetail::Btn_EquipEvent()
{
    showPage(m_Trans_Equip);
    // A change that arrived while this page was hidden was ignored by refreshEquip, so the grid is
    // rebuilt at each visit.
    refreshEquip();
}

void UICharacterDetail::Btn_SkillEvent()
{
    showPage(m_Trans_Skill);
    refreshSkill();
}

void UICharacterDetail::updateTabState()
{
    // Colours the button's image directly from the button's own palette: the pressed colour marks
    // the open tab, the normal colour the others.
    const auto tint = [](const std::shared_ptr<UIButtonSuper>& button, bool active) {
        auto go = button ? button->gameObject() : nullptr;
        auto image = go ? go->GetComponent<Platform::UI::Image>() : nullptr;
        if (image) {
            image->SetColor(active ? button->colors().pressedColor : button->colors().normalColor);
        }
    };
    tint(m_Btn_Basic, curActiveContent == m_Trans_BasicContent);
    tint(m_Btn_Equip, curActiveContent == m_Trans_Equip);
    tint(m_Btn_Skill, curActiveContent == m_Trans_Skill);
}

void UICharacterDetail::refreshBasic()
{
    ItemForms::SetText(m_TxtM_Hp, UITalentItem::HitPointsText(lifeData));
    ItemForms::SetText(m_TxtM_Type, UITalentItem::WeaponKind(character));
    const auto points = DetailRows::PropertyOf(lifeData, SubPropertyType::UnLimited);
    // The same condition as in spendPoint: the button shows with 1 point or more and is hidden
    // with 0 or without the property.
    ItemForms::Show(m_Btn_Arrange, points && points->value() > 0);
    const auto loyalty = DetailRows::PropertyOf(lifeData, SubPropertyType::Loyalty);
    // The value is divided by ten for display: a loyalty of 80 reads "心情 8". Without the property
    // the label is emptied.
    ItemForms::SetText(m_TxtM_Loyalty, loyalty ? fmt::format("心情 {0}", loyalty->value() / 10) : std::string());
    UITalentItem::ShowTalents(m_TxtM_Description, m_HListS_SpecialProps, character);
    refreshBattleProp();
}

void UICharacterDetail::refreshBattleProp()
{
    // Without a character or a life no fighter can be built, and the labels keep the text they
    // had.
    if (!character || !lifeData) {
        return;
    }
    // Read only: a fighter that does not follow the life, so none is left listening behind.
    auto fighter = std::make_shared<Battle::BattleCharacter>(character, lifeData, 0, true, false);
    // Needed by the attack bonus at the end; the other helpers take the fighter alone.
    const int32_t hand = DamageHelper::GetMainHandType(fighter);
    // Adds only the label and the percent sign; callers add the base. A computed miss rate of 5 is
    // shown as 15, a critical bonus of 20 as 170 and an attack bonus of 30 as 130, while hit rate
    // and critical rate have no base.
    const auto percent = [](const char* label, double value) { return label + GameTexts::Number2(value) + "%"; };
    // A fraction is cut off, not rounded: 12.9 would show as 12. The armour line does the same.
    ItemForms::SetText(m_TxtM_BattleATK,
                       fmt::format("基础攻击力: {0}", static_cast<int32_t>(DamageHelper::GetEquipAtk(fighter))));
    ItemForms::SetText(m_TxtM_HitRate, percent("命中几率提高: ", DamageHelper::GetHitRate(fighter)));
    ItemForms::SetText(m_TxtM_MissRate, percent("闪避率: ", DamageHelper::GetMissRate(fighter) + 10.0));
    ItemForms::SetText(m_TxtM_Armor, fmt::format("护甲：{0}", static_cast<int32_t>(DamageHelper::GetArmor(fighter))));
    // Shows the speed of attack, whatever the field's name suggests: Agile on a base of 100, so 15
    // reads 115.
    ItemForms::SetText(m_TxtM_ArmorIgnore,
                       fmt::format("出手速度: {0}", fighter->PropertyOrZero(SubPropertyType::Agile) + 100));
    ItemForms::SetText(m_TxtM_CriticleChance, percent("暴击率: ", DamageHelper::GetCriticalRate(fighter)));
    ItemForms::SetText(m_TxtM_CriticalBonus, percent("暴击伤害: ", DamageHelper::GetCriticalBonus(fighter) + 150.0));
    ItemForms::SetText(m_TxtM_ATKBonus, percent("伤害倍率: ", DamageHelper::GetAttackBonus(fighter, hand) + 100.0));
}

void UICharacterDetail::refreshSkill()
{
    // Work for a hidden page is skipped; Btn_SkillEvent asks again once the page is the current
    // one.
    if (curActiveContent != m_Trans_Skill) {
        return;
    }
    // A missing character or skill list gives zero rows, so the former fighter's skills do not
    // stay listed.
    RebindRows(m_VGridS_Skill, character && character->Skills ? character->Skills->size() : 0, true);
}

void UICharacterDetail::refreshEquip()
{
    if (curActiveContent != m_Trans_Equip) {
        return;
    }
    // This list and the grid's row count have to change together, because
    // OnGetEquipViewByRowColumn looks its rows up here by index.
    equips.clear();
    const auto equipment = lifeData ? lifeData->equipInventory : nullptr;
    if (equipment) {
        // An editable sheet has a cell for each slot, filled or not, so that an empty one can be
        // clicked to choose a piece. A read-only sheet has only what is worn: with a helmet and a
        // main-hand weapon the first gives five cells, the second two.
        if (mutation) {
            for (const auto type : slotOrder()) {
                equips.push_back(equipment->FindEquipStack(static_cast<int32_t>(type)));
            }
        } else {
            for (const auto& stack : equipment->Stacks()) {
                if (stack && !stack->Empty()) {
                    equips.push_back(stack);
                }
            }
        }
    }
    RebindRows(m_VGridS_Equip, equips.size(), true);
}

std::shared_ptr<Platform::UI::LoopListViewItem> UICharacterDetail::OnGetSpecialByIndex(Platform::UI::LoopListView& list,
                                                                                       int index)
{
    return UITalentItem::NewItemOf(*this, &UICharacterDetail::showSpecialPropDetail, list, character, index);
}

void UICharacterDetail::showSpecialPropDetail(const std::shared_ptr<cfg::GameCharacterSpecialProp>& prop)
{
    UITalentItem::ShowDetail(prop);
}

std::shared_ptr<Platform::UI::LoopListViewItem>
UICharacterDetail::OnGetSkillViewByRowColumn(Platform::UI::LoopListView& list, int index)
{
    // The skills are read from the character, not from a copy, so the index is checked against
    // their present number at each request.
    if (!character || !character->Skills || index < 0 || static_cast<size_t>(index) >= character->Skills->size()) {
        return nullptr;
    }
    const auto skill = (*character->Skills)[static_cast<size_t>(index)];
    auto item = list.NewListViewItem(SkillTemplate);
    auto go = item ? item->gameObject() : nullptr;
    auto cell = go ? go->GetComponent<Card_Skill_3>() : nullptr;
    if (!cell) {
        return item;
    }
    cell->BindGameSkill(skill);
    std::weak_ptr<UICharacterDetail> weak = std::static_pointer_cast<UICharacterDetail>(shared_from_this());
    // The listener keeps the skill itself, not the index, so a click shows what the cell displays
    // even if the list has changed since.
    ItemForms::Rehook(cell->button(), [weak, skill]() {
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
            self->onSkillClick(skill);
        }
    });
    return item;
}

std::shared_ptr<Platform::UI::LoopListViewItem>
UICharacterDetail::OnGetEquipViewByRowColumn(Platform::UI::LoopListView& list, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= equips.size()) {
        return nullptr;
    }
    // Copies the pointer, because refreshEquip may rebuild equips while the cell's listener still
    // needs this stack.
    const Items::ItemStackPtr stack = equips[static_cast<size_t>(index)];
    // A null stack counts as empty, so the slot template is used for it as well.
    const bool filled = stack && !stack->Empty();
    auto item = list.NewListViewItem(filled ? ItemTemplate : EmptySlotTemplate);
    auto go = item ? item->gameObject() : nullptr;
    if (!go) {
        return item;
    }
    if (filled) {
        EquipCards::BindItemStack(*go, stack, true);
    } else {
        const auto slot = std::dynamic_pointer_cast<Items::EquipmentItemStack>(stack);
        const EquipmentType type = slot ? slot->equipmentType : EquipmentType::Armor;
        // The empty-slot template needs a child named TextType for the slot's mark; without it the
        // cell stays unmarked but can still be clicked.
        auto label = go->transform() ? go->transform()->Find("TextType") : nullptr;
        auto text = label && label->gameObject() ? label->gameObject()->GetComponent<Platform::UI::Text>() : nullptr;
        ItemForms::SetText(text, GameTexts::FirstCharacter(Items::EquipmentTypeName::GetEquipmentName(type)));
    }
    std::weak_ptr<UICharacterDetail> weak = std::static_pointer_cast<UICharacterDetail>(shared_from_this());
    // Empty cells are hooked too. onEquipClick tests the stack again, since it may have been
    // filled or emptied after the cell was made.
    ItemForms::Rehook(go->GetComponent<UIButtonSuper>(), [weak, stack]() {
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
            self->onEquipClick(stack);
        }
    });
    return item;
}

void UICharacterDetail::onEquipClick(const Items::ItemStackPtr& stack)
{
    auto ui = GameEntry::UI();
    if (!ui || !lifeData) {
        return;
    }
    // A worn piece opens its detail form on both kinds of sheet; the argument carries mutation
    // along.
    if (stack && !stack->Empty()) {
        auto arg = std::make_shared<OpenItemDetailArgs>();
        arg->ItemStack = stack;
        arg->ItemInventory = lifeData->equipInventory;
        arg->Mutation = mutation;
        UIExtension::OpenOrRefocusUIForm(*ui, EUIFormId::UIEquipmentDetail, Object(arg));
        return;
    }
    const auto slot = std::dynamic_pointer_cast<Items::EquipmentItemStack>(stack);
    // From here on the stack is empty or null. The chooser opens only on an editable sheet and for
    // a known slot, because the slot's type is part of what it is asked for.
    if (!mutation || !slot) {
        return;
    }
    std::weak_ptr<UICharacterDetail> weak = std::static_pointer_cast<UICharacterDetail>(shared_from_this());
    // The chooser gets two callbacks into this sheet together with the weak pointer:
    // checkSkillDamage, which tests a damage type, and OnSelectEquip, which receives the chosen
    // piece.
    auto arg = DetailRows::EquipChooserArgs(weak, lifeData->equipInventory, DetailRows::EquipmentItemType,
                                            static_cast<int32_t>(slot->equipmentType),
                                            &UICharacterDetail::checkSkillDamage, &UICharacterDetail::OnSelectEquip);
    UIExtension::OpenOrRefocusUIForm(*ui, EUIFormId::UIEquipItemSelector, Object(arg));
}

bool UICharacterDetail::checkSkillDamage(int32_t damageType) const
{
    // Answers from the life held at the time of the call, which need not be the one shown when the
    // chooser was opened.
    return DetailRows::WearerKnowsDamageType(lifeData ? lifeData->equipInventory : nullptr, damageType);
}

void UICharacterDetail::OnSelectEquip(const Items::ItemStackPtr& stack)
{
    // The choice comes some time after the click, so everything is tested anew: the stack may be
    // empty by now, and the sheet may have no life or equipment.
    if (!stack || stack->Empty() || !lifeData || !lifeData->equipInventory) {
        return;
    }
    auto knapsack = PlayerKnapsack();
    if (!knapsack) {
        return;
    }
    // The piece is taken from the knapsack and the one it replaces stored there in one move; a
    // knapsack without room keeps everything where it was.
    if (Items::EquipmentSwap::PutOn(*lifeData->equipInventory, stack->item(), *knapsack) ==
        Items::EquipSwapResult::KnapsackFull) {
        // Only a full knapsack is announced. After a move nothing is redrawn here; that is left to
        // the OnInventoryChange callback registered in OnOpen.
        UIExtension::ShowToast(Items::EquipmentSwap::KnapsackFullText, ToastMs);
    }
}

bool UICharacterDetail::spendPoint(SubPropertyType type)
{
    const auto points = DetailRows::PropertyOf(lifeData, SubPropertyType::UnLimited);
    const auto target = DetailRows::PropertyOf(lifeData, type);
    // Both properties are looked up before either is written, so a life without the target
    // property loses no point and a pool of 0 is not driven below zero.
    if (!points || points->value() <= 0 || !target) {
        return false;
    }
    // One point moves from the pool to the property: 3 points and a Strength of 12 become 2 and
    // 13. Change is given the new total, not the difference.
    points->SetValue(points->value() - 1);
    target->Change(target->value() + 1);
    UIExtension::ShowToast(Life::PropertyHelper::GetPropertyName(type) + "+1", ToastMs);
    return true;
}

void UICharacterDetail::Btn_ArrangeEvent()
{
    auto line = std::make_shared<DialogueLine>();
    line->title = ArrangeTitle;
    line->text = ArrangeTitle;
    std::weak_ptr<UICharacterDetail> weak = std::static_pointer_cast<UICharacterDetail>(shared_from_this());
    for (const auto type : TrainableProperties()) {
        // The dialogue may outlast the sheet, so each choice holds it weakly and does nothing once
        // it is gone. A choice spends one point, and spendPoint checks the pool again at that
        // moment.
        line->choices.push_back({Life::PropertyHelper::GetPropertyName(type), [weak, type]() {
                                     if (auto self = weak.lock()) {
                                         self->spendPoint(type);
                                     }
                                 }});
    }
    DialogueHelper::Show(line);
}

void UICharacterDetail::onSkillClick(const std::shared_ptr<cfg::GameSkill>& skill)
{
    // showSkill reads the skill without testing it, so a null one has to stop here.
    if (skill) {
        showSkill(skill).Forget();
    }
}

// Takes the skill by value, so the coroutine keeps it alive across the wait. It uses no field of
// the sheet, so the explanation still appears if the sheet is closed meanwhile.
Platform::Tasks::Task<void> UICharacterDetail::showSkill(std::shared_ptr<cfg::GameSkill> skill)
{
    // Nothing but the skill is set on this action, and of the expression's result only the text is
    // used.
    auto action = std::make_shared<Battle::BattleSkillAction>();
    action->skill = skill;
    auto env = Platform::Core::MakeEnv({{"Skill", Object(action)}});
    const Object value = co_await Expression::ExpressionHelper::ExecuteExpressionAsync(skill->Effect, env);
    const auto effects = value.As<Battle::BattleEffectResult>();
    // Values for the placeholders in the skill's description. A skill of 10 to 15 damage gives
    // $DamageRange the text "10~15"; a result that is not a BattleEffectResult gives $SkillEffect
    // an empty text.
    auto texts = Platform::Core::MakeEnv({
        {"$DamageRange", Object(fmt::format("{0}~{1}", skill->MinAttack, skill->MaxAttack))},
        {"$DamageType", Object(DamageHelper::GetDamageTypeName(skill->DamageType))},
        {"$SkillEffect", Object(effects ? fmt::format("{0}", effects->ToString()) : std::string())},
    });
    auto line = std::make_shared<DialogueLine>();
    line->title = SkillTitle;
    // The wording comes from EffectDescription; the Effect expression run above contributes only
    // the $SkillEffect part.
    line->text = Expression::ExpressionHelper::InjectedExpression(skill->EffectDescription, texts);
    DialogueHelper::Show(line);
}

} // namespace HotfixGamePlay::UI
