// The buy form (UIShopPanel, id 15): the shop's goods, each offered one piece short of its stock
// (the shop keeps one piece of every stocked stack, so the stack keeps its item and price for
// sales back to it), an amount chosen in the amount chooser, bought with "PurchaseItem".
#pragma once

#include "HotfixGamePlay/UI/UIShopTradeBase.h"

namespace HotfixGamePlay::UI {

class UIShopPanel : public UIShopTradeBase
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIShopPanel";
    static constexpr const char* Bought = "购买成功";

    UIShopPanel() = default;
    UIShopPanel(const UIShopPanel& other) : UIShopTradeBase(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    // The card's button: the amount chooser for up to the offered count.
    void onPrePurchaseItem(const Items::ItemStackPtr& temp, const Items::ItemStackPtr& origin);
    void onPurchaseItem(const Items::ItemStackPtr& stack, int32_t amount);

protected:
    // The shop's stacks with more than one piece (a single piece has nothing on offer).
    void refresh() override;
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                     int index) override;
};

} // namespace HotfixGamePlay::UI
