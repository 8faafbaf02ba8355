// The forge forms (UIForge id 28 forging, UIForgeMedicine id 29 medicine making, UIForgeFood id 30
// cooking): one or three material slots filled from the knapsack through the item chooser, a
// choice of forge type, and "DoForge" on confirm. Slots whose stacks were used up empty
// themselves; the others keep their stacks for the next forging.
#pragma once

#include "HotfixCommon/Config/GameForgeRule.h"
#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "HotfixGamePlay/UI/OpenForgeArgs.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
class Dropdown;
class Toggle;
class LoopListView;
class LoopListViewItem;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UIForge : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIForge";
    static constexpr const char* FilledTemplate = "Btn_Item";
    static constexpr const char* EmptyTemplate = "Btn_WaitSelect";
    // The dropdown's option for the weapon forge, which the table's forge-type names leave out:
    // the form maps it to Weapon itself, so that what the dropdown shows is what the form forges.
    static constexpr const char* WeaponOptionName = "兵器";
    // A slot card's size, in canvas units.
    static constexpr float SlotWidth = 120.0f;
    static constexpr float SlotHeight = 160.0f;
    // Item type of the materials the slots take.
    static constexpr int32_t MaterialItemType = 4;

    UIForge() = default;
    UIForge(const UIForge& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes an OpenForgeArgs; anything else leaves the form as it was.
    void OnOpen(const Platform::Core::Object& userData) override;

    void Btn_CloseEvent();
    void Btn_ConfirmEvent();

    // How many material slots a forge type has: three for medicine, one for the others.
    static int SlotCount(int32_t forgeType);

    const std::shared_ptr<OpenForgeArgs>& Param() const { return param; }
    const std::vector<Items::ItemStackPtr>& Selected() const { return selected; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;
    std::shared_ptr<Platform::UI::Dropdown> m_TDrop_ForgeType;
    std::shared_ptr<Platform::UI::LoopListView> m_HListS_Selection;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Confirm;
    std::shared_ptr<Platform::UI::Toggle> m_Tog_Multiple;

private:
    void initSelection();
    void onForgeTypeChange(int optionIdx);
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int idx);
    void onOpenSelectList(int idx);
    // The sub-types the chooser offers: those the rules of the form's forge type require, each once,
    // in table order.
    std::vector<int32_t> getValidMaterialSubType() const;
    bool isForgeRuleValid(const cfg::GameForgeRule& rule) const;
    void onSelect(const std::vector<Items::ItemStackPtr>& from, int idx);
    // Empty slots for the forge type, the slot list sized to match, the cards rebuilt.
    void resetSlots();
    void refresh();

    std::shared_ptr<OpenForgeArgs> param;
    // One entry per slot; null is an empty slot.
    std::vector<Items::ItemStackPtr> selected;
};

} // namespace HotfixGamePlay::UI
