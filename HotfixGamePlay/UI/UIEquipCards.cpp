// The skill cell and the small item card's texts.
#include "HotfixGamePlay/UI/UIEquipCards.h"

#include "HotfixCommon/Config/TbGameSkill.h"
#include "HotfixCommon/Config/TbItem.h"
#include "HotfixGamePlay/UI/CardBinding.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Text/Text.h"

#include <fmt/format.h>

namespace HotfixGamePlay::UI {

namespace {

// Fills two kinds of small cell with rich text: a skill cell, which is a component with its own
// bound labels, and an item card, which is reached through the bind tool on its game object. Both
// take their colour from QualityColor and wrap the text in a colour tag, so "#978782" and "A"
// become "<color=#978782>A</color>". The skill cell binds itself on first use, whichever of its
// methods is called first.
std::string coloured(const std::string& colour, const std::string& text)
{
    return "<color=" + colour + ">" + text + "</color>";
}

} // namespace

std::vector<std::string> Card_Skill_3::BindKinds() const
{
    return {"Platform.UI.Text", "Platform.UI.Text"};
}

void Card_Skill_3::GetBindComponents(Platform::Engine::GameObject& go)
{
    // Index 0 is the name and index 1 the label that receives the skill's kind, matching the two
    // entries of BindKinds.
    BindWidgetsByIndex(go, m_TxtM_Name, m_TxtM_Number);
}

void Card_Skill_3::Awake()
{
    ensureBound();
}

// Called from Awake and from both public entry points, so a cell can be filled or hooked before
// its Awake has run. m_Bound carries the state between these calls.
void Card_Skill_3::ensureBound()
{
    CardBinding::BindOnce(*this, m_Bound, &Card_Skill_3::m_Button);
}

const std::shared_ptr<Main::Runtime::UIButtonSuper>& Card_Skill_3::button()
{
    ensureBound();
    return m_Button;
}

void Card_Skill_3::BindGameSkill(const std::shared_ptr<cfg::GameSkill>& skill)
{
    ensureBound();
    // A null skill leaves the labels as they were; a reused cell then still shows its earlier
    // skill.
    if (!skill) {
        return;
    }
    const std::string colour = EquipCards::QualityColor(skill->QualityLevel);
    const auto& kinds = cfg::TbGameSkill::SkillTypeName();
    const auto kind = kinds.find(skill->SkillType);
    ItemForms::SetText(m_TxtM_Name, coloured(colour, skill->Name));
    // A skill type without an entry in the table gets an empty kind, while the name is still
    // shown.
    ItemForms::SetText(m_TxtM_Number, coloured(colour, kind != kinds.end() ? kind->second : std::string()));
}

namespace EquipCards {

std::string QualityColor(int32_t level)
{
    const auto& colours = cfg::TbItem::ItemColorDic();
    const auto it = colours.find(level);
    return it != colours.end() ? it->second : std::string();
}

void BindItemStack(Platform::Engine::GameObject& cell, const Items::ItemStackPtr& stack, bool indicateQuality)
{
    auto tool = cell.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool || !stack) {
        return;
    }
    const auto& item = stack->item();
    if (auto name = tool->GetBindComponent<Platform::UI::Text>(0)) {
        const std::string plain = item ? item->Name : std::string();
        // A stack without an item gets an empty, uncoloured name, yet its count is still written
        // below, for instance "x0" for a count of 0.
        name->SetText(indicateQuality && item ? coloured(QualityColor(item->QualityLevel), plain) : plain);
    }
    if (auto count = tool->GetBindComponent<Platform::UI::Text>(1)) {
        count->SetText(fmt::format("x{0}", stack->Count()));
    }
}

} // namespace EquipCards

} // namespace HotfixGamePlay::UI
