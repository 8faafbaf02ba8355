// The agency base form.
#include "HotfixGamePlay/UI/UIDartBasePlace.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/MoneyInventory.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/UI/DetailRows.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/UI/GameTexts.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using HotfixCommon::EUIFormId;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;

namespace {

// Shows the agency's home base and sells upgrades for its rooms, storage and stables. OnOpen takes
// the base record from the engine, and refreshUI offers an upgrade button for each level still
// below its maximum. An upgrade runs in two steps: askLevelUp puts the price in a dialogue, and
// the confirming choice leads to confirmLevelUp, which checks the level again, takes the money,
// raises the level and refreshes the buttons. The remaining buttons open other forms or run menu
// commands. Without a user interface component, opening a form does nothing.
void openOrRefocus(EUIFormId id, Object userData = {})
{
    if (auto ui = GameEntry::UI()) {
        UIExtension::OpenOrRefocusUIForm(*ui, id, std::move(userData));
    }
}

std::string withPrice(const std::string& text, int32_t price)
{
    std::string out = text;
    // Only the first placeholder is replaced, and the 3 below is the length of "{0}". With a price
    // of 500, "Costs {0} coins" becomes "Costs 500 coins"; a text without the placeholder comes
    // back unchanged.
    const auto at = out.find("{0}");
    if (at != std::string::npos) {
        out.replace(at, 3, std::to_string(price));
    }
    return out;
}

void toast(const char* text)
{
    UIExtension::ShowToast(text, UIDartBasePlace::ToastMs);
}

} // namespace

std::vector<std::string> UIDartBasePlace::BindKinds() const
{
    // Must keep the order of the widgets in GetBindComponents, 20 entries each. Indexes 7 to 18
    // are all buttons, so the kinds cannot reveal two of them being swapped; there the order of
    // the members is the only guide.
    const std::string text = "Platform.UI.Text";
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string rect = "Platform.Engine.RectTransform";
    return {button, text,   text,   text,   text,   rect,   rect,   button, button, button,
            button, button, button, button, button, button, button, button, button, text};
}

void UIDartBasePlace::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_TxtM_Name, m_TxtM_Type, m_TxtM_Description,
                       m_Trans_BasicContent, m_Trans_SubPlaces, m_Btn_BiaoJu, m_Btn_Room, m_Btn_RoomLv, m_Btn_Inventory,
                       m_Btn_InventoryLv, m_Btn_HorseRoom, m_Btn_HorseLv, m_Btn_Accounting, m_Btn_AccountingLv,
                       m_Btn_TiejiangPu, m_Btn_Yaolu, m_Btn_Confirm, m_TxtM_Confirm);
}

void UIDartBasePlace::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    // Weak, so that the handlers stored in the form's buttons do not keep the form itself alive.
    // The hooks follow GetBindComponents because they take the members it fills.
    std::weak_ptr<UIDartBasePlace> weak = std::static_pointer_cast<UIDartBasePlace>(shared_from_this());
    HookFormButton(m_Btn_Close, weak, &UIDartBasePlace::Btn_CloseEvent);
    HookFormButton(m_Btn_BiaoJu, weak, &UIDartBasePlace::Btn_BiaoJuEvent);
    HookFormButton(m_Btn_Room, weak, &UIDartBasePlace::Btn_RoomEvent);
    HookFormButton(m_Btn_RoomLv, weak, &UIDartBasePlace::Btn_RoomLvEvent);
    HookFormButton(m_Btn_Inventory, weak, &UIDartBasePlace::Btn_InventoryEvent);
    HookFormButton(m_Btn_InventoryLv, weak, &UIDartBasePlace::Btn_InventoryLvEvent);
    HookFormButton(m_Btn_HorseRoom, weak, &UIDartBasePlace::Btn_HorseRoomEvent);
    HookFormButton(m_Btn_HorseLv, weak, &UIDartBasePlace::Btn_HorseLvEvent);
    HookFormButton(m_Btn_Accounting, weak, &UIDartBasePlace::Btn_AccountingEvent);
    HookFormButton(m_Btn_AccountingLv, weak, &UIDartBasePlace::Btn_AccountingLvEvent);
    HookFormButton(m_Btn_TiejiangPu, weak, &UIDartBasePlace::Btn_TiejiangPuEvent);
    HookFormButton(m_Btn_Yaolu, weak, &UIDartBasePlace::Btn_YaoluEvent);
    HookFormButton(m_Btn_Confirm, weak, &UIDartBasePlace::Btn_ConfirmEvent);
}

void UIDartBasePlace::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    auto engine = Life::LifeEngine::GetInstance();
    // Fetched on each opening, so the form does not keep a record from an earlier one. Without an
    // engine it becomes null, which level() passes on as a null pointer.
    baseConfig = engine ? engine->dartBaseConfig() : nullptr;
    refreshUI();
}

void UIDartBasePlace::refreshUI()
{
    if (auto life = Life::GameState::PlayerLife(); life && m_TxtM_Name) {
        m_TxtM_Name->SetText(GameTexts::AgencyName(life->name));
    }
    // The three upgrades share one rule: the button shows while the level is below its maximum.
    // With a maximum of 3, for instance, it shows at level 2 and disappears at 3. Without a base
    // record level() gives null and all three buttons are hidden.
    for (auto kind : {LevelKind::Room, LevelKind::Inventory, LevelKind::Horse}) {
        const auto& button = kind == LevelKind::Room        ? m_Btn_RoomLv
                             : kind == LevelKind::Inventory ? m_Btn_InventoryLv
                                                            : m_Btn_HorseLv;
        const int32_t* current = level(kind);
        ItemForms::Show(button, current && *current < maxLevel(kind));
    }
}

int32_t* UIDartBasePlace::level(LevelKind kind) const
{
    // The result points into the base record itself, so confirmLevelUp raises the stored level by
    // writing through it. Callers must test for null, which means that no record was found on
    // opening.
    if (!baseConfig) {
        return nullptr;
    }
    switch (kind) {
    case LevelKind::Room:
        return &baseConfig->roomLevel;
    case LevelKind::Inventory:
        return &baseConfig->inventoryLevel;
    case LevelKind::Horse:
        return &baseConfig->horseLevel;
    }
    return nullptr;
}

// A new kind needs a case here as well as in level() and price(). The fallback of 0 makes a kind
// without a maximum count as fully upgraded, provided its level is not negative.
int32_t UIDartBasePlace::maxLevel(LevelKind kind)
{
    using Escort::DartBaseConfig;
    switch (kind) {
    case LevelKind::Room:
        return DartBaseConfig::MaxRoomLevel;
    case LevelKind::Inventory:
        return DartBaseConfig::MaxInventoryLevel;
    case LevelKind::Horse:
        return DartBaseConfig::MaxHorseLevel;
    }
    return 0;
}

// The price depends on the kind alone, not on the level reached, so each step of one kind costs
// the same. The question and the payment both read it here, which keeps the quoted and the charged
// amount equal.
int32_t UIDartBasePlace::price(LevelKind kind)
{
    using Escort::DartBaseConfig;
    switch (kind) {
    case LevelKind::Room:
        return DartBaseConfig::RoomCostPerLevel;
    case LevelKind::Inventory:
        return DartBaseConfig::InventoryCostPerLevel;
    case LevelKind::Horse:
        return DartBaseConfig::HorseCostPerLevel;
    }
    return 0;
}

void UIDartBasePlace::askLevelUp(LevelKind kind)
{
    // This only asks: neither the level nor the money is checked here, as both may change before
    // the answer. The conditional chains treat whatever is neither room nor inventory as the horse
    // upgrade.
    auto line = std::make_shared<DialogueLine>();
    line->title = kind == LevelKind::Room ? RoomTitle : kind == LevelKind::Inventory ? InventoryTitle : HorseTitle;
    line->text = withPrice(kind == LevelKind::Room        ? RoomText
                           : kind == LevelKind::Inventory ? InventoryText
                                                          : HorseText,
                           price(kind));
    std::weak_ptr<UIDartBasePlace> weak = std::static_pointer_cast<UIDartBasePlace>(shared_from_this());
    void (UIDartBasePlace::*confirm)() = kind == LevelKind::Room        ? &UIDartBasePlace::onConfirmLevelUpRoom
                                         : kind == LevelKind::Inventory ? &UIDartBasePlace::onConfirmLevelUpInventory
                                                                        : &UIDartBasePlace::onConfirmLevelUpHorse;
    // The form may be closed or destroyed while the question is open, so the choice reaches it
    // through a weak reference and calls the chosen member function only if it is still alive.
    line->choices.push_back(DialogueChoice{Confirm, [weak, confirm]() {
                                               if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                                                   ((*self).*confirm)();
                                               }
                                           }});
    // No callback: declining changes nothing.
    line->choices.push_back(DialogueChoice{Cancel, nullptr});
    DialogueHelper::Show(line);
}

void UIDartBasePlace::confirmLevelUp(LevelKind kind)
{
    int32_t* current = level(kind);
    // The answer comes a frame after the question, and two questions can be answered one after
    // the other: a level already at its maximum is neither raised nor paid for again.
    if (!current || *current >= maxLevel(kind)) {
        refreshUI();
        return;
    }
    auto life = Life::GameState::PlayerLife();
    const auto& wallet = life ? life->moneyInventory : nullptr;
    // The payment is the last condition, so money is touched only once a wallet and its default
    // money item are known to exist. When DiscardItem refuses, the method returns before the level
    // is raised.
    if (!wallet || !wallet->DefaultMoneyItem() || !wallet->DiscardItem(wallet->DefaultMoneyItem(), price(kind))) {
        toast(NotEnoughMoney);
        return;
    }
    *current += 1;
    // An inventory level has a second effect: it adds a fixed number of places to the player's
    // knapsack, so two upgrades add twice that number. The other kinds change only their level.
    if (kind == LevelKind::Inventory && life->knapsackInventory) {
        life->knapsackInventory->Capacity += InventoryPlacesPerLevel;
    }
    toast(LevelledUp);
    // Redrawn after the raise, so a level that has just reached its maximum loses its upgrade
    // button at once.
    refreshUI();
}

void UIDartBasePlace::onConfirmLevelUpRoom()
{
    confirmLevelUp(LevelKind::Room);
}

void UIDartBasePlace::onConfirmLevelUpInventory()
{
    confirmLevelUp(LevelKind::Inventory);
}

void UIDartBasePlace::onConfirmLevelUpHorse()
{
    confirmLevelUp(LevelKind::Horse);
}

void UIDartBasePlace::Btn_CloseEvent()
{
    Close();
}

void UIDartBasePlace::Btn_RoomEvent()
{
    auto engine = Life::LifeEngine::GetInstance();
    // Without recruitment data there is no list to show, and the form is not opened at all.
    if (engine && engine->lifeRecruit()) {
        openOrRefocus(EUIFormId::UIRecruitedNPC, DetailRows::ListOf(engine->lifeRecruit()->RecruitedCharacters()));
    }
}

void UIDartBasePlace::Btn_RoomLvEvent()
{
    askLevelUp(LevelKind::Room);
}

void UIDartBasePlace::Btn_InventoryEvent()
{
    auto life = Life::GameState::PlayerLife();
    // Unlike the room and stable buttons, this one opens its form even when there is nothing to
    // hand over, passing an empty object if there is no player or no knapsack.
    openOrRefocus(EUIFormId::UIInventoryPanel,
                  life && life->knapsackInventory ? Object(life->knapsackInventory) : Object());
}

void UIDartBasePlace::Btn_InventoryLvEvent()
{
    askLevelUp(LevelKind::Inventory);
}

void UIDartBasePlace::Btn_HorseRoomEvent()
{
    auto engine = Life::LifeEngine::GetInstance();
    // The teams come from the same recruitment data as the characters behind the room button, and
    // the form is likewise left closed when that data is absent.
    if (engine && engine->lifeRecruit()) {
        openOrRefocus(EUIFormId::UIRecruitedTeam, DetailRows::ListOf(engine->lifeRecruit()->Teams()));
    }
}

void UIDartBasePlace::Btn_HorseLvEvent()
{
    askLevelUp(LevelKind::Horse);
}

void UIDartBasePlace::Btn_AccountingEvent()
{
    // This and the two commands below run by name without arguments, so they are given neither a
    // place nor a team list.
    DetailRows::RunMenu("OpenAccountingMenu");
}

void UIDartBasePlace::Btn_TiejiangPuEvent()
{
    DetailRows::RunMenu("OpenForgeEquipMenu");
}

void UIDartBasePlace::Btn_YaoluEvent()
{
    DetailRows::RunMenu("OpenForgeMedicineMenu");
}

} // namespace HotfixGamePlay::UI
