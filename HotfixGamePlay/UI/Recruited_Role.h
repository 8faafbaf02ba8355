// One member of a team's card in the team list: the member's first name character, its hit-point
// bar and figures. A click offers the member a medicine from the knapsack or opens its sheet.
#pragma once

#include "HotfixGamePlay/Items/ItemStack.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
class Image;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}
namespace HotfixGamePlay::Life {
class LifeProperty;
}

namespace HotfixGamePlay::UI {

// A plain component of the "Recruited_team" card's member views, bound by its card.
class Recruited_Role : public Platform::Engine::Component, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Recruited_Role";
    static constexpr const char* MenuTitle = "操作";
    static constexpr const char* UseItemChoice = "使用物品";
    static constexpr const char* DetailChoice = "查看详情";
    static constexpr const char* Used = "使用成功";
    // Medicine: the item type the picker offers.
    static constexpr int32_t MedicineItemType = 5;

    Recruited_Role() = default;
    // A copy (a view made with its card) binds its own widgets.
    Recruited_Role(const Recruited_Role&) : Platform::Engine::Component() {}
    ~Recruited_Role() override;

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void Awake() override;
    void OnDestroy() override;

    // Shows `member` and follows its property changes (the member shown before is let go).
    void BindRole(const Recruit::RecruitCharacterPtr& member);
    // No member: the subscription dropped and the view hidden.
    void ResetEmpty();

    void refreshContent();
    void onCharacterChange();
    // The member's menu: a medicine from the knapsack, or the member's sheet.
    void onRoleClick();
    // The stacks the medicine picker may offer: items whose usage has an effect.
    static bool isUsableItem(const Items::ItemStackPtr& stack);
    // Uses the one chosen stack on the member; a plain stack of the knapsack becomes a usable
    // stack in its place first.
    void onUseItem(const std::vector<Items::ItemStackPtr>& stacks);

    const Recruit::RecruitCharacterPtr& Character() const { return character; }

    std::shared_ptr<Platform::UI::Text> m_Txtm_Name;
    std::shared_ptr<Platform::UI::Image> m_Img_Hp;
    std::shared_ptr<Platform::UI::Text> m_Txtm_Hp;
    std::shared_ptr<Platform::UI::Image> m_Img_Energy;
    std::shared_ptr<Platform::UI::Text> m_Txtm_Energy;

private:
    void ensureBound();
    void unsubscribe();

    std::shared_ptr<Main::Runtime::UIButtonSuper> btn;
    Recruit::RecruitCharacterPtr character;
    // Weak: the member's life owns its properties.
    std::weak_ptr<Life::LifeProperty> m_Property;
    Platform::Engine::CallbackId m_Subscription{};
    bool m_Bound = false;
};

} // namespace HotfixGamePlay::UI
