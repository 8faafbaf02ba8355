// The storeroom form (UIInventoryPanel, id 17): an inventory as a grid of item cards with tabs by
// item kind and the capacity line "空间 {0}/{1}", following the inventory live while open. A card
// opens the detail form that fits its item; a plain stack of a usable item becomes a usable stack
// at the same place first.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Core/Object.h"
#include "Platform/Engine/CallbackList.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
class LoopListView;
class LoopListViewItem;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UIInventoryPanel : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIInventoryPanel";
    static constexpr const char* Title = "库房";
    static constexpr const char* CardTemplate = "Card_Item_2";

    UIInventoryPanel() = default;
    UIInventoryPanel(const UIInventoryPanel& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes an ItemInventory; anything else closes the form.
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;

    // Nothing in the game calls it; the title is "库房" otherwise.
    void SetTitle(const std::string& title);

    void Btn_CloseEvent();
    void Btn_BasicEvent();
    void Btn_EquipEvent();
    void Btn_MedicineEvent();
    void Btn_MaterialEvent();
    void Btn_SkillEvent();

    // A card's click: the equipment, usage or plain detail form for the stack.
    void onItemClick(const Items::ItemStackPtr& stack);

    const Items::ItemInventoryPtr& Inventory() const { return m_Inventory; }
    // The active tab as an item type; 0 lists every item.
    int32_t ItemType() const { return itemType; }
    const std::vector<Items::ItemStackPtr>& List() const { return list; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Basic;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Equip;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Medicine;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Material;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Skill;
    std::shared_ptr<Platform::UI::LoopListView> m_VGridS_Items;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Empty;
    std::shared_ptr<Platform::UI::Text> m_TxtM_StackState;

private:
    void refresh();
    void updateTabState();
    bool isItemStackValid(const Items::ItemStackPtr& stack) const;
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& grid, int index);
    void showTab(int32_t type);
    void stopListening();
    // A usable stack holding what `stack` held, put at its place; null when it cannot be.
    Items::ItemStackPtr toUsableStack(const Items::ItemStackPtr& stack);

    Items::ItemInventoryPtr m_Inventory;
    Platform::Engine::CallbackId m_ChangeListener = 0;
    // Kept over openings: a reopened form shows the tab chosen last.
    int32_t itemType = 0;
    std::vector<Items::ItemStackPtr> list;
};

} // namespace HotfixGamePlay::UI
