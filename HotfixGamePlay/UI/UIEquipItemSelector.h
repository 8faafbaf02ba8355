// The equipment chooser (UIEquipItemSelector, id 43): the pieces of the player's knapsack that fit
// a slot, with the effects of the piece worn now and of the candidate side by side; confirming
// hands the picked stack (or none) to the opener.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "HotfixGamePlay/UI/OpenEquipItemSelectorArgs.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
class LoopListView;
class LoopListViewItem;
class ScrollRect;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UIEquipItemSelector : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIEquipItemSelector";
    static constexpr const char* CellTemplate = "Card_Item_3";
    static constexpr const char* NothingToChoose = "没有物品可供选择";
    // Milliseconds a notice shows.
    static constexpr int ToastMs = 3000;

    UIEquipItemSelector() = default;
    UIEquipItemSelector(const UIEquipItemSelector& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes an OpenEquipItemSelectorArgs; anything else closes the form at once.
    void OnOpen(const Platform::Core::Object& userData) override;

    void Btn_CloseEvent();
    void Btn_ConfirmEvent();
    // Picks a stack and shows the comparison of its effects with the piece worn in its slot.
    void onSelectItem(const Items::ItemStackPtr& from);

    const std::vector<Items::ItemStackPtr>& Items() const { return items; }
    const Items::ItemStackPtr& Selected() const { return selected; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::LoopListView> m_VGridS_Items;
    std::shared_ptr<Platform::UI::ScrollRect> m_SRect_EquipDesc;
    std::shared_ptr<Platform::UI::Text> m_TxtM_EquipDesc;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Confirm;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Confirm;

private:
    void initSelection();
    bool isItemValid(const Items::ItemStackPtr& stack) const;
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByRowColumn(Platform::UI::LoopListView& list, int index);

    std::shared_ptr<OpenEquipItemSelectorArgs> param;
    Items::ItemStackPtr selected;
    std::vector<Items::ItemStackPtr> items;
};

} // namespace HotfixGamePlay::UI
