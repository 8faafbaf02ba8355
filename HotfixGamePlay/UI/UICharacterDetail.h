// The character sheet (UICharacterDetail, id 35): name, weapon kind, hit points, mood, talents and
// properties with the fighting values the battle derives from them; the worn equipment, with the
// empty slots to fill when changes are allowed; the martial skills; and the spending of potential
// points on eight trainable properties. Opened with an OpenCharacterDetailArg.
#pragma once

#include "HotfixCommon/Config/GameCharacter.h"
#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/UI/UITalentItem.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::Engine {
class RectTransform;
}
namespace Platform::UI {
class Text;
class LoopListView;
class LoopListViewItem;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class NpcPropertyView;

class UICharacterDetail : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UICharacterDetail";
    static constexpr const char* NoTalent = UITalentItem::NoTalent;
    static constexpr const char* TalentTitle = UITalentItem::TalentTitle;
    static constexpr const char* SkillTitle = "技能";
    static constexpr const char* ArrangeTitle = "分配潜能点";
    static constexpr const char* SpecialTemplate = UITalentItem::Template;
    static constexpr const char* SkillTemplate = "Card_Skill_3";
    static constexpr const char* ItemTemplate = "Card_Item_3";
    static constexpr const char* EmptySlotTemplate = "Btn_WaitEquip";
    // Milliseconds a notice shows.
    static constexpr int ToastMs = 3000;

    UICharacterDetail() = default;
    UICharacterDetail(const UICharacterDetail& other) : UIFixBaseForm(other) {}
    ~UICharacterDetail() override;

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes an OpenCharacterDetailArg; anything else closes the sheet at once, without the fade.
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;

    void Btn_CloseEvent();
    void Btn_BasicEvent();
    void Btn_EquipEvent();
    void Btn_SkillEvent();
    // Asks which property gets one potential point.
    void Btn_ArrangeEvent();
    // Has no action.
    void Btn_ConfirmEvent() {}

    // A filled slot opens its detail; an empty one (changes allowed) opens the chooser.
    void onEquipClick(const Items::ItemStackPtr& stack);
    // The piece chosen from the knapsack goes on; the piece worn in its slot goes to the knapsack.
    void OnSelectEquip(const Items::ItemStackPtr& stack);
    // Whether the wearer knows a skill of that damage type.
    bool checkSkillDamage(int32_t damageType) const;
    // Spends one potential point on `type`; false (nothing changes) without points.
    bool spendPoint(Life::SubPropertyType type);
    // Shows the skill's text in the dialogue form.
    void onSkillClick(const std::shared_ptr<cfg::GameSkill>& skill);

    const std::vector<Items::ItemStackPtr>& Equips() const { return equips; }
    const std::shared_ptr<cfg::GameCharacter>& Character() const { return character; }

    // The trainable properties, in the order the point dialogue offers them.
    static const std::vector<Life::SubPropertyType>& TrainableProperties();

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Type;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Hp;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Loyalty;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;
    std::shared_ptr<Platform::UI::LoopListView> m_HListS_SpecialProps;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Basic;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Basic;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Equip;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Equip;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Skill;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Skill;
    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_BasicContent;
    std::shared_ptr<Platform::UI::Text> m_TxtM_BattleATK;
    std::shared_ptr<Platform::UI::Text> m_TxtM_HitRate;
    std::shared_ptr<Platform::UI::Text> m_TxtM_MissRate;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Armor;
    std::shared_ptr<Platform::UI::Text> m_TxtM_ArmorIgnore;
    std::shared_ptr<Platform::UI::Text> m_TxtM_CriticleChance;
    std::shared_ptr<Platform::UI::Text> m_TxtM_CriticalBonus;
    std::shared_ptr<Platform::UI::Text> m_TxtM_ATKBonus;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Arrange;
    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_Equip;
    std::shared_ptr<Platform::UI::LoopListView> m_VGridS_Equip;
    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_Skill;
    std::shared_ptr<Platform::UI::LoopListView> m_VGridS_Skill;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Confirm;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Confirm;

private:
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetSpecialByIndex(Platform::UI::LoopListView& list, int index);
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetSkillViewByRowColumn(Platform::UI::LoopListView& list,
                                                                              int index);
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetEquipViewByRowColumn(Platform::UI::LoopListView& list,
                                                                              int index);
    void showSpecialPropDetail(const std::shared_ptr<cfg::GameCharacterSpecialProp>& prop);
    void refresh();
    void refreshBasic();
    void refreshBattleProp();
    void refreshSkill();
    void refreshEquip();
    void updateTabState();
    void showPage(const std::shared_ptr<Platform::Engine::RectTransform>& page);
    void unsubscribe();
    static Platform::Tasks::Task<void> showSkill(std::shared_ptr<cfg::GameSkill> skill);

    std::shared_ptr<cfg::GameCharacter> character;
    std::shared_ptr<Life::LifeData> lifeData;
    bool mutation = false;
    std::shared_ptr<Platform::Engine::RectTransform> curActiveContent;
    std::vector<std::shared_ptr<NpcPropertyView>> propertyViews;
    std::vector<Items::ItemStackPtr> equips;
    // The subscriptions of this opening, on the worn equipment and on the properties.
    std::weak_ptr<Items::ItemInventory> m_EquipSubscribed;
    Platform::Engine::CallbackId m_EquipSubscription{};
    std::weak_ptr<Life::LifeProperty> m_PropertySubscribed;
    Platform::Engine::CallbackId m_PropertySubscription{};
};

} // namespace HotfixGamePlay::UI
