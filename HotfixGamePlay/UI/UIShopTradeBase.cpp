// The buy and sell forms' shared opening, clock rule, deal and goods card.
#include "HotfixGamePlay/UI/UIShopTradeBase.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Items/SaleItemStack.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/UI/CardBinding.h"
#include "HotfixGamePlay/UI/ListFormBinding.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemAmountSlider.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Controls/Dropdown.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;
using Platform::Core::ObjectList;

namespace {

// Carries the buy and sell forms from opening to finished deal. OnInit binds the widgets once;
// OnOpen takes the shop and the trading party from its argument, lets the derived form's refresh
// fill the list, then records the clock and may hold it until OnClose. A deal starts at a card's
// button, passes through the amount chooser and reaches trade, which runs the script command in
// the coroutine below and refreshes the list on success. Callbacks hold the form weakly, so a
// pending deal or open chooser does not keep it alive.
Platform::Tasks::Task<void> runTrade(std::weak_ptr<UIShopTradeBase> self, std::string command,
                                     Platform::Core::ObjectListPtr args, std::string success,
                                     std::function<void()> onSuccess)
{
    Object result;
    try {
        result = co_await Expression::ExpressionExecutor::Execute(command, "", args, nullptr);
    } catch (const std::exception& e) {
        // trade starts this task with Forget and waits for no result, so a failure is logged here
        // and ends the deal without a toast.
        Platform::Core::Log::Error(command + " failed: " + e.what());
        co_return;
    }
    // Only a boxed true is a deal; otherwise the command has said what went wrong.
    if (!result.Is<bool>() || !result.Get<bool>()) {
        co_return;
    }
    // The toast comes before the check of the form: the deal stands even if the form is gone by
    // now, and just the list's refresh needs it alive.
    ItemForms::Toast(success);
    auto form = self.lock();
    if (form && Platform::Engine::IsAlive(form) && onSuccess) {
        onSuccess();
    }
}

} // namespace

// --- Card_Item ---

std::vector<std::string> Card_Item::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    // Five texts, the button, then the button's label: the order in which GetBindComponents names
    // its fields.
    return {text, text, text, text, text, "Main.Runtime.UIButtonSuper", text};
}

void Card_Item::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_TxtM_Name, m_TxtM_Type, m_TxtM_Price, m_TxtM_Count, m_TxtM_Description, m_Btn_Purchase,
                       m_TxtM_Purchase);
}

void Card_Item::Awake()
{
    ensureBound();
}

void Card_Item::ensureBound()
{
    // Awake, PurchaseBtn and bindCommon all come through here, so a card can be filled or hooked
    // whichever of them runs first; m_Bound carries the state between the calls.
    CardBinding::BindOnce(*this, m_Bound, nullptr, {{&Card_Item::m_Btn_Purchase, &Card_Item::Btn_PurchaseEvent}});
}

const std::shared_ptr<UIButtonSuper>& Card_Item::PurchaseBtn()
{
    ensureBound();
    return m_Btn_Purchase;
}

void Card_Item::bindCommon(const Items::ItemStackPtr& stack)
{
    ensureBound();
    const auto& item = stack ? stack->item() : nullptr;
    // A null stack, or one without an item, blanks the name and description, so a reused card does
    // not keep those texts from its last goods.
    ItemForms::SetText(m_TxtM_Name, item ? item->Name : std::string());
    ItemForms::SetText(m_TxtM_Type, ItemForms::TypeName(item));
    ItemForms::SetText(m_TxtM_Description, item ? item->Description : std::string());
}

void Card_Item::BindItemStack(const Items::ItemStackPtr& stack)
{
    bindCommon(stack);
    ItemForms::SetText(m_TxtM_Count, ItemForms::CountText(stack ? stack->Count() : 0));
    ItemForms::SetText(m_TxtM_Purchase, "购买");
    // A stack that is not a sale stack has no price; its price text is emptied.
    auto sale = std::dynamic_pointer_cast<Items::SaleItemStack>(stack);
    ItemForms::SetText(m_TxtM_Price, sale ? "价格: " + std::to_string(sale->Price) : std::string());
}

void Card_Item::BindSellStack(const Items::ItemStackPtr& stack, int32_t count)
{
    bindCommon(stack);
    ItemForms::SetText(m_TxtM_Count, ItemForms::CountText(count));
    ItemForms::SetText(m_TxtM_Purchase, "出售");
    auto sale = std::dynamic_pointer_cast<Items::SaleItemStack>(stack);
    // Nine tenths in whole numbers, as the sale pays for one piece: 11 shows 9.
    ItemForms::SetText(m_TxtM_Price,
                       sale ? "售价: " + std::to_string(static_cast<int64_t>(sale->Price) * 9 / 10) : std::string());
}

// --- UIShopTradeBase ---

void UIShopTradeBase::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    // The widgets have to be bound first, as the button hook and the list start below use the
    // bound fields.
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    std::weak_ptr<UIShopTradeBase> weak = std::static_pointer_cast<UIShopTradeBase>(shared_from_this());
    HookFormButton(m_Btn_Close, weak, &UIShopTradeBase::Btn_CloseEvent);
    // A list that is already running is not started a second time.
    if (m_VListS_Store && !m_VListS_Store->initialized()) {
        StartFormList(m_VListS_Store, weak, &UIShopTradeBase::OnGetItemByIndex, "goods list");
    }
}

void UIShopTradeBase::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    auto engine = Life::LifeEngine::GetInstance();
    // Fetched anew at each opening; without an engine or life data it is null, and a knapsack deal
    // then stops in trade.
    mainInventory = engine && engine->lifeData() ? engine->lifeData()->knapsackInventory : nullptr;
    teams.clear();
    items.clear();
    if (auto bare = userData.As<Items::ShopStore>()) {
        shopStore = bare;
        useInventory = false;
        stopLifeTime = false;
        if (engine && engine->lifeRecruit() && bare->ShopRule()) {
            for (const auto& team : engine->lifeRecruit()->Teams()) {
                // A team can trade here when its current place has the same id as the shop's rule.
                // trade sends that id to the command as well.
                if (team && team->curPlace && team->curPlace->Id == bare->ShopRule()->Id) {
                    teams.push_back(team);
                }
            }
        }
        // Nobody to trade for: the form closes before refresh and recordTime, so no list is built
        // and the clock is not held.
        if (teams.empty()) {
            ItemForms::Toast(NoTeam);
            shopStore = nullptr;
            Close(true, 0.0f, nullptr);
            return;
        }
        fillTeams();
        ItemForms::Show(m_TDrop_Teams, true);
        ItemForms::Show(m_TxtM_TeamLabel, true);
    } else if (auto param = userData.As<OpenShopParam>(); param && param->Store) {
        shopStore = param->Store;
        useInventory = param->UseInventory;
        stopLifeTime = param->PauseTime;
        if (param->Team) {
            teams.push_back(param->Team);
        }
        fillTeams();
        // The dropdown is hidden for a knapsack trade, because TradeInventory does not look at the
        // chosen team then.
        ItemForms::Show(m_TDrop_Teams, !useInventory);
        ItemForms::Show(m_TxtM_TeamLabel, !useInventory);
    } else {
        shopStore = nullptr;
        useInventory = false;
        stopLifeTime = false;
        ItemForms::CloseRefused(*this);
        return;
    }
    // The refused openings have returned above, so from here shopStore is set, and the clock is
    // held just for a form that stays open.
    refresh();
    recordTime();
}

void UIShopTradeBase::fillTeams()
{
    if (!m_TDrop_Teams) {
        return;
    }
    std::vector<std::string> names;
    // One name per team in the order of teams, since TradeInventory uses the dropdown's value as
    // an index into that vector. OnOpen adds no null team, so the name is read without a check.
    for (const auto& team : teams) {
        names.push_back(team->name);
    }
    m_TDrop_Teams->SetOptions(std::move(names));
    m_TDrop_Teams->SetValueWithoutNotify(0);
}

void UIShopTradeBase::recordTime()
{
    // An earlier showing's hold first: the clock's state before it is the one to record.
    m_ClockHold.reset();
    auto engine = Life::LifeEngine::GetInstance();
    auto clock = engine ? engine->lifeTime() : nullptr;
    if (!clock) {
        originLifeStopped = true;
        return;
    }
    originLifeStopped = clock->Stopped();
    // Without the pause the hold stays empty and the form leaves the clock as it is.
    m_ClockHold = stopLifeTime ? clock->HoldStill() : nullptr;
}

void UIShopTradeBase::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    // A clock that was already stopped when the form opened stays stopped.
    m_ClockHold.reset();
    originLifeStopped = true;
    stopLifeTime = false;
}

void UIShopTradeBase::Btn_CloseEvent()
{
    Close();
}

Items::ItemInventoryPtr UIShopTradeBase::TradeInventory() const
{
    if (useInventory) {
        return mainInventory;
    }
    const int index = m_TDrop_Teams ? m_TDrop_Teams->value() : 0;
    // An OpenShopParam may come without a team: teams is then empty, index 0 is not below size 0,
    // and the result is null, which trade refuses.
    if (index < 0 || index >= static_cast<int>(teams.size()) || !teams[index]) {
        return nullptr;
    }
    return teams[index]->inventory;
}

void UIShopTradeBase::showItems()
{
    RebindRowsOrEmpty(m_VListS_Store, m_TxtM_Empty, items.size());
}

void UIShopTradeBase::openAmountChooser(const Items::ItemStackPtr& carrier, const char* title,
                                        std::function<void(int32_t)> onConfirm)
{
    auto ui = HotfixFramework::Runtime::GameEntry::UI();
    if (!ui) {
        return;
    }
    auto params = std::make_shared<ItemAmountSliderParams>();
    params->ItemStack = carrier;
    params->Title = title;
    params->OnConfirm = std::move(onConfirm);
    HotfixFramework::Runtime::UIExtension::OpenOrRefocusUIForm(*ui, HotfixCommon::EUIFormId::UIItemAmountSlider,
                                                               Object(params));
}

void UIShopTradeBase::trade(const char* command, const Items::ItemStackPtr& stack, int32_t amount, const char* success)
{
    // The inventory of this moment: another deal or a team change may follow while this one runs.
    auto inventory = TradeInventory();
    // The shop, its rule, the item and the inventory are read below, so a deal lacking one of them
    // is dropped without a message.
    if (!shopStore || !shopStore->ShopRule() || !stack || !stack->item() || !inventory) {
        return;
    }
    auto args = std::make_shared<ObjectList>();
    // The command gets its arguments by position: shop id, trading inventory, item id, amount. The
    // item goes by id, so the command does not receive the shop's stack.
    args->push_back(Object(shopStore->ShopRule()->Id));
    args->push_back(Object(inventory));
    args->push_back(Object(stack->item()->Id));
    args->push_back(Object(amount));
    std::weak_ptr<UIShopTradeBase> weak = std::static_pointer_cast<UIShopTradeBase>(shared_from_this());
    std::function<void()> onSuccess = [weak]() {
        // A later opening that was refused leaves shopStore null; a deal finishing after that has
        // no list to refresh.
        if (auto self = weak.lock(); self && self->shopStore) {
            self->refresh();
        }
    };
    runTrade(weak, command, args, success, std::move(onSuccess)).Forget();
}

} // namespace HotfixGamePlay::UI
