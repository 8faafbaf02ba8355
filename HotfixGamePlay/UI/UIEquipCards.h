// The cells of the character sheet and the equipment chooser: a skill cell (Card_Skill_3), and the
// small item card's texts. The small item card's own view class belongs to the inventory forms;
// these forms fill its two bound labels (0 name, 1 count) the way that card does.
#pragma once

#include "HotfixCommon/Config/GameSkill.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
}
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class Card_Skill_3 : public Platform::Engine::Component, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Card_Skill_3";

    Card_Skill_3() = default;
    Card_Skill_3(const Card_Skill_3&) : Platform::Engine::Component() {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void Awake() override;

    // The name and the kind ("伤害", "状态", "被动", "恢复") in the skill's quality colour.
    void BindGameSkill(const std::shared_ptr<cfg::GameSkill>& skill);
    const std::shared_ptr<Main::Runtime::UIButtonSuper>& button();

    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Number;

private:
    void ensureBound();
    bool m_Bound = false;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Button;
};

namespace EquipCards {

// The quality colour of a level ("#978782" .. "#9C240A"); empty for a level without one.
std::string QualityColor(int32_t level);
// The small item card on `cell`: the name in its quality colour when `indicateQuality`, and
// "x{count}".
void BindItemStack(Platform::Engine::GameObject& cell, const Items::ItemStackPtr& stack, bool indicateQuality);

} // namespace EquipCards

} // namespace HotfixGamePlay::UI
