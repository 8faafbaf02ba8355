// The sell form (UISellPanel, id 41): the shop's goods that the trading party holds, each with the
// count it holds, sold with "SellItem". Only goods the shop itself stocks can be sold to it.
#pragma once

#include "HotfixGamePlay/UI/UIShopTradeBase.h"

namespace HotfixGamePlay::UI {

class UISellPanel : public UIShopTradeBase
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UISellPanel";
    static constexpr const char* Sold = "出售成功";
    static constexpr const char* NothingToSell = "没有可出售的物品";

    UISellPanel() = default;
    UISellPanel(const UISellPanel& other) : UIShopTradeBase(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void OnInit(const Platform::Core::Object& userData) override;

    void onTeamChange(int idx);
    // The card's button with the shop's stack: the amount chooser for up to the count held.
    void onPreSellItem(const Items::ItemStackPtr& stack);
    void onSellItem(const Items::ItemStackPtr& stack, int32_t amount);

protected:
    void refresh() override;
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                     int index) override;

private:
    int32_t held(const Items::ItemStackPtr& stack) const;
};

} // namespace HotfixGamePlay::UI
