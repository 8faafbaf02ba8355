// Test support for the trading, inventory and item forms: the item commands' running game (test
// items, the shipped market, a knapsack and a wallet emptied at the start) with the real form
// templates of these forms, the other forms they open recorded, and helpers to find a form, a
// list card, and the toasts shown.
#pragma once

#include "../Items/ItemCommandsTestSupport.h"

#include "HotfixGamePlay/Items/SaleItemStack.h"
#include "HotfixGamePlay/Items/ShopStore.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "HotfixGamePlay/UI/UIItemAmountSlider.h"
#include "HotfixGamePlay/UI/UISellPanel.h"
#include "HotfixGamePlay/UI/UIShopPanel.h"
#include "Main.Runtime/Messenger/MessengerInfo.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/UI/Controls/Dropdown.h"
#include "Platform/UI/Controls/Slider.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

namespace ItemFormsTests {

using namespace ItemCommandsTests;
using HotfixFramework::Runtime::UIExtension;
using HotfixGamePlay::Items::SaleItemStack;
using HotfixGamePlay::Items::ShopStore;
using HotfixGamePlay::UI::Card_Item;
using HotfixGamePlay::UI::ItemAmountSliderParams;
using HotfixGamePlay::UI::OpenShopParam;
using HotfixGamePlay::UI::UIItemAmountSlider;
using HotfixGamePlay::UI::UISellPanel;
using HotfixGamePlay::UI::UIShopPanel;

class ItemFormsTest : public ItemCommandsTest
{
protected:
    void WriteTemplates() override
    {
        ItemCommandsTest::WriteTemplates();
        for (const char* name : FormNames()) {
            const std::string path = std::string("BaseAssets/UI/UIForms/") + name + "/" + name + ".prefab.json";
            WriteAsset(path, LifeEngineTests::ShippedLayout(path));
        }
    }
    // The forms under test, written from their shipped templates over the recorders.
    virtual std::vector<const char*> FormNames() const { return {"UIShopPanel", "UISellPanel", "UIItemAmountSlider"}; }

    void SetUp() override
    {
        ItemCommandsTest::SetUp();
        Clock()->SetStopped(false);
    }

    std::shared_ptr<HotfixGamePlay::Life::LifeTime> Clock() const { return Game->lifeTime(); }

    template <typename T> std::shared_ptr<T> Form(EUIFormId id) const
    {
        return std::dynamic_pointer_cast<T>(UIExtension::GetUIForm(*UI, id));
    }
    bool IsOpen(EUIFormId id) const { return UIExtension::HasUIForm(*UI, id); }
    void Open(EUIFormId id, Object data)
    {
        UIExtension::OpenUIForm(*UI, id, std::move(data));
        Frames(3);
    }

    static std::vector<std::string> Toasts()
    {
        std::vector<std::string> texts;
        for (const auto& request : Requests()) {
            if (request.Id == EUIFormId::UIToastForm) {
                auto bag = request.Data.As<Main::Runtime::MessengerInfo>();
                texts.push_back(bag && bag->param1.Is<std::string>() ? bag->param1.Get<std::string>() : "?");
            }
        }
        return texts;
    }

    // The component of type T on the shown row `index` of `list`, or null.
    template <typename T>
    static std::shared_ptr<T> Row(const std::shared_ptr<Platform::UI::LoopListView>& list, int index)
    {
        auto item = list ? list->GetShownItemByItemIndex(index) : nullptr;
        return item && item->gameObject() ? item->gameObject()->GetComponent<T>() : nullptr;
    }
    static std::string TextOf(const std::shared_ptr<Platform::UI::Text>& label)
    {
        return label ? label->text() : std::string("<none>");
    }
    static bool Shown(const std::shared_ptr<Platform::Engine::Component>& widget)
    {
        return widget && widget->gameObject() && widget->gameObject()->activeSelf();
    }
    static void Click(const std::shared_ptr<Main::Runtime::UIButtonSuper>& button)
    {
        ASSERT_TRUE(button);
        button->onClick().Invoke();
        Frames(3);
    }

    std::shared_ptr<ShopStore> Shop() const { return Game->lifeShops()->GetShopStore(kShop); }
    // Stocks `count` units of the item at `price` in the shipped market.
    void Stock(int32_t id, int32_t count, int32_t price) const
    {
        ASSERT_TRUE(Shop()->Inventory()->StoreItem(Get(id), count));
        auto sale = std::dynamic_pointer_cast<SaleItemStack>(Shop()->Inventory()->GetStack(id));
        ASSERT_TRUE(sale);
        sale->Price = price;
    }
    int32_t InShop(int32_t id) const { return Shop()->Inventory()->CountItem(Get(id)); }

    // A team of the agency standing at the market's place.
    HotfixGamePlay::Recruit::RecruitTeamPtr TeamAtShop(const std::string& name)
    {
        auto team = std::make_shared<HotfixGamePlay::Recruit::RecruitTeam>();
        team->name = name;
        team->curPlace = Tables->TbPlace->Get(kShop);
        Game->lifeRecruit()->Teams().push_back(team);
        return team;
    }

    std::shared_ptr<OpenShopParam> KnapsackTrade(bool pauseTime = true) const
    {
        auto param = std::make_shared<OpenShopParam>();
        param->Store = Shop();
        param->UseInventory = true;
        param->PauseTime = pauseTime;
        return param;
    }

    std::shared_ptr<UIItemAmountSlider> Slider() const
    {
        return Form<UIItemAmountSlider>(EUIFormId::UIItemAmountSlider);
    }
    // Moves the chooser's slider as the player would.
    void Slide(float value) const
    {
        auto slider = Slider();
        ASSERT_TRUE(slider && slider->m_Slider_Amount);
        slider->m_Slider_Amount->SetValue(value);
    }
};

} // namespace ItemFormsTests
