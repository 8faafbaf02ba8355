// The agency base form.
#include "HotfixGamePlay/UI/UIDartBasePlace.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/MoneyInventory.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/UI/GameTexts.h"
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

template <typename T> void show(const std::shared_ptr<T>& widget, bool shown)
{
    if (widget) {
        if (auto go = widget->gameObject()) {
            go->SetActive(shown);
        }
    }
}

void openOrRefocus(EUIFormId id, Object userData = {})
{
    if (auto ui = GameEntry::UI()) {
        UIExtension::OpenOrRefocusUIForm(*ui, id, std::move(userData));
    }
}

template <typename T> Object listOf(const std::vector<std::shared_ptr<T>>& items)
{
    auto list = std::make_shared<Platform::Core::ObjectList>();
    for (const auto& item : items) {
        list->push_back(Object(item));
    }
    return Object(list);
}

// The menus are dialogues of their own; nothing waits for them.
void runMenu(const char* command)
{
    Expression::ExpressionExecutor::Execute(command, "", nullptr, nullptr).Forget();
}

std::string withPrice(const std::string& text, int32_t price)
{
    std::string out = text;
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
    const std::string text = "Platform.UI.Text";
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string rect = "Platform.Engine.RectTransform";
    return {button, text,   text,   text,   text,   rect,   rect,   button, button, button,
            button, button, button, button, button, button, button, button, button, text};
}

void UIDartBasePlace::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    using Platform::Engine::RectTransform;
    using Platform::UI::Text;
    m_Btn_Close = tool->GetBindComponent<UIButtonSuper>(0);
    m_TxtM_Title = tool->GetBindComponent<Text>(1);
    m_TxtM_Name = tool->GetBindComponent<Text>(2);
    m_TxtM_Type = tool->GetBindComponent<Text>(3);
    m_TxtM_Description = tool->GetBindComponent<Text>(4);
    m_Trans_BasicContent = tool->GetBindComponent<RectTransform>(5);
    m_Trans_SubPlaces = tool->GetBindComponent<RectTransform>(6);
    m_Btn_BiaoJu = tool->GetBindComponent<UIButtonSuper>(7);
    m_Btn_Room = tool->GetBindComponent<UIButtonSuper>(8);
    m_Btn_RoomLv = tool->GetBindComponent<UIButtonSuper>(9);
    m_Btn_Inventory = tool->GetBindComponent<UIButtonSuper>(10);
    m_Btn_InventoryLv = tool->GetBindComponent<UIButtonSuper>(11);
    m_Btn_HorseRoom = tool->GetBindComponent<UIButtonSuper>(12);
    m_Btn_HorseLv = tool->GetBindComponent<UIButtonSuper>(13);
    m_Btn_Accounting = tool->GetBindComponent<UIButtonSuper>(14);
    m_Btn_AccountingLv = tool->GetBindComponent<UIButtonSuper>(15);
    m_Btn_TiejiangPu = tool->GetBindComponent<UIButtonSuper>(16);
    m_Btn_Yaolu = tool->GetBindComponent<UIButtonSuper>(17);
    m_Btn_Confirm = tool->GetBindComponent<UIButtonSuper>(18);
    m_TxtM_Confirm = tool->GetBindComponent<Text>(19);
}

void UIDartBasePlace::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    std::weak_ptr<UIDartBasePlace> weak = std::static_pointer_cast<UIDartBasePlace>(shared_from_this());
    const auto hook = [weak](const std::shared_ptr<UIButtonSuper>& button, void (UIDartBasePlace::*handler)()) {
        if (!button) {
            return;
        }
        button->onClick().AddListener([weak, handler]() {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                ((*self).*handler)();
            }
        });
    };
    hook(m_Btn_Close, &UIDartBasePlace::Btn_CloseEvent);
    hook(m_Btn_BiaoJu, &UIDartBasePlace::Btn_BiaoJuEvent);
    hook(m_Btn_Room, &UIDartBasePlace::Btn_RoomEvent);
    hook(m_Btn_RoomLv, &UIDartBasePlace::Btn_RoomLvEvent);
    hook(m_Btn_Inventory, &UIDartBasePlace::Btn_InventoryEvent);
    hook(m_Btn_InventoryLv, &UIDartBasePlace::Btn_InventoryLvEvent);
    hook(m_Btn_HorseRoom, &UIDartBasePlace::Btn_HorseRoomEvent);
    hook(m_Btn_HorseLv, &UIDartBasePlace::Btn_HorseLvEvent);
    hook(m_Btn_Accounting, &UIDartBasePlace::Btn_AccountingEvent);
    hook(m_Btn_AccountingLv, &UIDartBasePlace::Btn_AccountingLvEvent);
    hook(m_Btn_TiejiangPu, &UIDartBasePlace::Btn_TiejiangPuEvent);
    hook(m_Btn_Yaolu, &UIDartBasePlace::Btn_YaoluEvent);
    hook(m_Btn_Confirm, &UIDartBasePlace::Btn_ConfirmEvent);
}

void UIDartBasePlace::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    auto engine = Life::LifeEngine::GetInstance();
    baseConfig = engine ? engine->dartBaseConfig() : nullptr;
    refreshUI();
}

void UIDartBasePlace::refreshUI()
{
    if (auto life = Life::GameState::PlayerLife(); life && m_TxtM_Name) {
        m_TxtM_Name->SetText(GameTexts::AgencyName(life->name));
    }
    for (auto kind : {LevelKind::Room, LevelKind::Inventory, LevelKind::Horse}) {
        const auto& button = kind == LevelKind::Room        ? m_Btn_RoomLv
                             : kind == LevelKind::Inventory ? m_Btn_InventoryLv
                                                            : m_Btn_HorseLv;
        const int32_t* current = level(kind);
        show(button, current && *current < maxLevel(kind));
    }
}

int32_t* UIDartBasePlace::level(LevelKind kind) const
{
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
    line->choices.push_back(DialogueChoice{Confirm, [weak, confirm]() {
                                               if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                                                   ((*self).*confirm)();
                                               }
                                           }});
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
    if (!wallet || !wallet->DefaultMoneyItem() || !wallet->DiscardItem(wallet->DefaultMoneyItem(), price(kind))) {
        toast(NotEnoughMoney);
        return;
    }
    *current += 1;
    if (kind == LevelKind::Inventory && life->knapsackInventory) {
        life->knapsackInventory->Capacity += InventoryPlacesPerLevel;
    }
    toast(LevelledUp);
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
    if (engine && engine->lifeRecruit()) {
        openOrRefocus(EUIFormId::UIRecruitedNPC, listOf(engine->lifeRecruit()->RecruitedCharacters()));
    }
}

void UIDartBasePlace::Btn_RoomLvEvent()
{
    askLevelUp(LevelKind::Room);
}

void UIDartBasePlace::Btn_InventoryEvent()
{
    auto life = Life::GameState::PlayerLife();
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
    if (engine && engine->lifeRecruit()) {
        openOrRefocus(EUIFormId::UIRecruitedTeam, listOf(engine->lifeRecruit()->Teams()));
    }
}

void UIDartBasePlace::Btn_HorseLvEvent()
{
    askLevelUp(LevelKind::Horse);
}

void UIDartBasePlace::Btn_AccountingEvent()
{
    runMenu("OpenAccountingMenu");
}

void UIDartBasePlace::Btn_TiejiangPuEvent()
{
    runMenu("OpenForgeEquipMenu");
}

void UIDartBasePlace::Btn_YaoluEvent()
{
    runMenu("OpenForgeMedicineMenu");
}

} // namespace HotfixGamePlay::UI
