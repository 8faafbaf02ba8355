// The item chooser (UIForgeItemSelector, id 31): one or more stacks of the player's knapsack, picked
// on a grid of small cards, for a forge slot, the break-down and exchange commands and the team's
// medicine. Confirming hands the picks to the opener; closing otherwise, or being reopened with a
// new request, tells the opener it was cancelled.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "HotfixGamePlay/UI/OpenForgeItemSelectorArgs.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"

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

class UIForgeItemSelector : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIForgeItemSelector";
    static constexpr const char* CellTemplate = "Card_Item_3";
    static constexpr const char* NothingToChoose = "没有物品可供选择";

    UIForgeItemSelector() = default;
    UIForgeItemSelector(const UIForgeItemSelector& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes an OpenForgeItemSelectorArgs; anything else closes the form at once.
    void OnOpen(const Platform::Core::Object& userData) override;
    // A new request cancels the one shown and takes its place; anything else closes the form. A
    // request that the old one's cancel overtook (its opener asked again) is cancelled in turn;
    // one left without a chooser (the cancel closed it) opens it afresh.
    void OnRefocus(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;

    void Btn_CloseEvent();
    void Btn_ConfirmEvent();
    // Picks a stack, or unpicks it when it is picked already.
    void onSelectItem(const Items::ItemStackPtr& from);

    const std::shared_ptr<OpenForgeItemSelectorArgs>& Param() const { return param; }
    const std::vector<Items::ItemStackPtr>& Items() const { return items; }
    const std::vector<Items::ItemStackPtr>& Selected() const { return selected; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::LoopListView> m_VGridS_Items;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Confirm;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Confirm;

private:
    // Takes the request and lists its stacks; a failure to list them ends the opening (logged).
    void take(const std::shared_ptr<OpenForgeItemSelectorArgs>& args);
    // Runs the request's onCancel once (it is cleared first).
    static void cancelRequest(const std::shared_ptr<OpenForgeItemSelectorArgs>& request);
    // The form manager still holds this chooser open.
    bool isOpen() const;
    void initSelection();
    bool isItemValid(const Items::ItemStackPtr& stack) const;
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByRowColumn(Platform::UI::LoopListView& list, int index);

    std::shared_ptr<OpenForgeItemSelectorArgs> param;
    // The picks, oldest first.
    std::vector<Items::ItemStackPtr> selected;
    // The stacks offered, in knapsack order.
    std::vector<Items::ItemStackPtr> items;
};

} // namespace HotfixGamePlay::UI
