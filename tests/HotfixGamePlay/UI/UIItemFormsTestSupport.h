// Test support for the trading, inventory and item forms: the item commands' running game (test
// items, the shipped market, a knapsack and a wallet emptied at the start) with the real form
// templates of these forms, the other forms they open recorded, and helpers to find a form, a
// list card, and the toasts shown.
#pragma once

#include "../Items/ItemCommandsTestSupport.h"

#include "HotfixGamePlay/Items/SaleItemStack.h"
#include "HotfixGamePlay/Items/ShopStore.h"
#include "HotfixGamePlay/Items/UsableItemStack.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeProperty.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "HotfixGamePlay/UI/OpenCharacterSelectorArgs.h"
#include "HotfixGamePlay/UI/OpenItemDetailArgs.h"
#include "HotfixGamePlay/UI/UIInventoryPanel.h"
#include "HotfixGamePlay/UI/UIItemAmountSlider.h"
#include "HotfixGamePlay/UI/UIItemCards.h"
#include "HotfixGamePlay/UI/UIItemDetail.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "HotfixGamePlay/UI/UIReceiveItem.h"
#include "HotfixGamePlay/UI/UISellPanel.h"
#include "HotfixGamePlay/UI/UIShopPanel.h"
#include "HotfixGamePlay/UI/UITeamInventory.h"
#include "HotfixGamePlay/UI/UITextInput.h"
#include "HotfixGamePlay/UI/UIUsageDetail.h"
#include "Main.Runtime/Messenger/MessengerInfo.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/UI/Controls/Dropdown.h"
#include "Platform/UI/Controls/InputField.h"
#include "Platform/UI/Controls/Slider.h"
#include "Platform/UI/Image.h"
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

// Items with a use: a tonic whose usage raises hit points by 5 and gives three uses a piece, and a
// blank pill whose usage has no effect.
enum UsableIds : int32_t
{
    kTonic = 5201,
    kBlank = 5202,
};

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
    nlohmann::json ExtraItems() const override
    {
        // An item's usage is read from its EffectDescription.
        const auto usable = [](nlohmann::json row, const std::string& usage) {
            row["EffectDescription"] = usage;
            return row;
        };
        return {usable(Item(kTonic, 5, 0, "大还丹", 20, 2, 0, "疗伤"),
                       "(ChangePropertyEffect@[\"HitPoint\", 5]&ItemUsage@[3, 1])"),
                usable(Item(kBlank, 5, 0, "空心丸", 20, 1, 0, "无"), "ItemUsage@[1, 0]")};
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

    // The user data the form was last asked to open or refocus with, as T.
    template <typename T> static std::shared_ptr<T> LastRequest(EUIFormId id)
    {
        const auto found = RequestsOf(id);
        return found.empty() ? nullptr : found.back().As<T>();
    }
    // Every open form of the kind closed, so the next plain open reaches it again.
    void CloseAll(EUIFormId id)
    {
        while (auto form = UIExtension::GetUIForm(*UI, id)) {
            UIExtension::CloseUIForm(*UI, form);
        }
        Frames(2);
    }
    // The player's own fighter.
    HotfixGamePlay::Recruit::RecruitCharacterPtr Player() const
    {
        for (const auto& recruit : Game->lifeRecruit()->RecruitedCharacters()) {
            if (recruit->isPlayer) {
                return recruit;
            }
        }
        return nullptr;
    }
    int32_t HitPoints() const
    {
        return Player()->GetLifeProperty()->GetProperty(HotfixGamePlay::Life::SubPropertyType::HitPoint)->value();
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
