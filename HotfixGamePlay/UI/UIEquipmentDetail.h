// The equipment detail (UIEquipmentDetail, id 33): one piece with its equipment effects and, as its
// opener allows, breaking it down, discarding it, or, for a piece a fighter wears, taking it off or
// replacing it with a piece from the knapsack. A piece taken off or replaced goes into the
// player's knapsack in the same move; with no room there it stays worn ("仓库已满").
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Items/EquipmentInventory.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Tasks/Task.h"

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

class UIEquipmentDetail : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIEquipmentDetail";
    static constexpr const char* TakeOffText = "卸下";
    static constexpr const char* DiscardText = "丢弃";
    static constexpr const char* ReplaceText = "更换";
    static constexpr const char* EquipText = "装备";
    static constexpr const char* NoSkillForWeapon = "没有相应的功法使用该武器";
    static constexpr const char* Replaced = "更换成功";
    // Milliseconds a notice shows.
    static constexpr int ToastMs = 3000;

    UIEquipmentDetail() = default;
    UIEquipmentDetail(const UIEquipmentDetail& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes an OpenItemDetailArgs; anything else closes the form at once, without the fade.
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;

    void Btn_CloseEvent();
    // Discards an unworn stack (after a question) or takes a worn piece off.
    void Btn_DiscardEvent();
    // Opens the chooser of a replacement for a worn piece.
    void Btn_EquipEvent();
    void Btn_BreakEvent();
    // The chooser's answer: the piece from the knapsack replaces the worn one.
    void OnSelectEquip(const Items::ItemStackPtr& obj);

    const Items::ItemStackPtr& ItemStack() const { return itemStack; }
    bool IsEquipped() const { return isEquipped; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Effect;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Equip;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Equip;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Break;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Discard;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Discard;

private:
    void refresh();
    void onConfirmDiscard(int32_t count);
    bool checkSkillDamage(int32_t damageType) const;
    static Platform::Tasks::Task<void> breakItem(std::weak_ptr<UIEquipmentDetail> self, Items::ItemStackPtr stack);

    Items::ItemStackPtr itemStack;
    std::shared_ptr<Items::EquipmentInventory> equipmentInventory;
    bool isEquipped = false;
};

} // namespace HotfixGamePlay::UI
