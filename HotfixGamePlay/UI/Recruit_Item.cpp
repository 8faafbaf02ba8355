// One offer of the recruit market.
#include "HotfixGamePlay/UI/Recruit_Item.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Items/MoneyInventory.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/CardBinding.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/UI/DialogueLine.h"
#include "HotfixGamePlay/UI/NpcPropertyView.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "HotfixGamePlay/UI/UITalentItem.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

#include <fmt/format.h>

namespace HotfixGamePlay::UI {

using HotfixFramework::Runtime::GameEntry;
using ItemForms::SetText;
using Platform::Core::Object;

namespace {

// Collects the property views beneath the named child. A missing child gives an empty vector
// rather than an error, so the loops in BindRecruit then have nothing to do.
std::vector<std::shared_ptr<NpcPropertyView>> viewsUnder(Platform::Engine::GameObject& go, const char* child)
{
    auto found = go.transform() ? go.transform()->Find(child) : nullptr;
    auto holder = found ? found->gameObject() : nullptr;
    return holder ? holder->GetComponentsInChildren<NpcPropertyView>(true)
                  : std::vector<std::shared_ptr<NpcPropertyView>>();
}

// Runs the hire and then lets the row announce it, whatever the command answered: a refused hire
// still redraws the market. The row is held weakly across the wait.
Platform::Tasks::Task<void> hire(std::weak_ptr<Recruit_Item> weak, int32_t characterId)
{
    // The command takes its arguments as a list of objects; here that is the character's id alone.
    auto args = std::make_shared<Platform::Core::ObjectList>();
    args->push_back(Object(characterId));
    co_await Expression::ExpressionExecutor::Execute("RecruitNPC", "", args, nullptr);
    // Two checks are needed: the row object can still be held by someone after its engine object
    // has been destroyed, and then lock succeeds while IsAlive does not.
    if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
        self->onRecruited();
    }
}

} // namespace

std::vector<std::string> Recruit_Item::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    // The order is a contract with GetBindComponents: the kind at each index must suit the widget
    // at the same place there. Index 4 is the hire button and index 6 the talent list, so a widget
    // added in one place must be added at the same position in the other.
    return {text, text, text, text, "Main.Runtime.UIButtonSuper", text, "Platform.UI.LoopListView"};
}

void Recruit_Item::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_TxtM_Name, m_TxtM_Type, m_TxtM_Hp, m_TxtM_Description, m_Btn_Purchase, m_TxtM_Purchase,
                       m_HListS_SpecialProps);
}

void Recruit_Item::Awake()
{
    OnInit();
}

void Recruit_Item::OnInit()
{
    // Awake and BindRecruit both come through here, in whichever order the list causes. Calls
    // after the first leave at once, so the click handler is attached once and the property views
    // are not collected again.
    if (!CardBinding::BindOnce(*this, m_Initialised, nullptr,
                               {{&Recruit_Item::m_Btn_Purchase, &Recruit_Item::Btn_PurchaseEvent}})) {
        return;
    }
    auto go = gameObject();
    mainPropertyViews = viewsUnder(*go, "Main_Properties");
    skillPropertyViews = viewsUnder(*go, "Skill_Properties");
}

void Recruit_Item::startTalentList()
{
    // A rebound row finds its list already started and keeps it, since InitListView is meant to
    // run once per list.
    if (!m_HListS_SpecialProps || m_HListS_SpecialProps->initialized()) {
        return;
    }
    // The row owns the list and the list keeps this callback, so a strong pointer here would form
    // a cycle and neither would be freed.
    std::weak_ptr<Recruit_Item> weak = std::static_pointer_cast<Recruit_Item>(shared_from_this());
    try {
        // The list starts with zero items; BindRecruit passes it to ShowTalents afterwards,
        // together with the character.
        m_HListS_SpecialProps->InitListView(
            0, [weak](Platform::UI::LoopListView& list, int index) -> std::shared_ptr<Platform::UI::LoopListViewItem> {
                auto self = weak.lock();
                return self ? self->OnGetItemByIndex(list, index) : nullptr;
            });
    } catch (const std::exception& e) {
        // A failed start is logged and goes no further, so the rest of the offer can still be
        // filled in.
        Platform::Core::Log::Error(std::string("An offer's talent list cannot start: ") + e.what());
    }
}

void Recruit_Item::BindRecruit(const Recruit::RecruitCharacterPtr& recruitCharacter, std::function<void()> callback)
{
    OnInit();
    // Started on the first binding, not when the row wakes: the row wakes before the objects
    // under it, whose scroll rectangle finds its content only when it wakes itself.
    startTalentList();
    // Set before ShowTalents is called, because the list asks OnGetItemByIndex for its rows and
    // that reads the character from this field.
    recruit = recruitCharacter;
    const auto character = recruit ? recruit->Character : nullptr;
    const auto life = recruit ? recruit->LifeData : nullptr;
    SetText(m_TxtM_Name, character ? character->Name : std::string());
    SetText(m_TxtM_Type, UITalentItem::WeaponKind(character));
    SetText(m_TxtM_Hp, UITalentItem::HitPointsText(life));
    UITalentItem::ShowTalents(m_TxtM_Description, m_HListS_SpecialProps, character);
    const auto property = life ? life->property : nullptr;
    for (const auto* views : {&mainPropertyViews, &skillPropertyViews}) {
        for (const auto& view : *views) {
            if (view) {
                // A null property is passed on as well. Skipping the views would leave a reused
                // row's views on the previous offer's property.
                view->BindProperty(property);
            }
        }
    }
    // A monthly salary of 120 gives "120/月 雇佣"; a row without an offer shows 0.
    SetText(m_TxtM_Purchase, fmt::format(fmt::runtime(HireLabel), recruit ? recruit->Salary : 0));
    recruitedCallback = std::move(callback);
}

std::shared_ptr<Platform::UI::LoopListViewItem> Recruit_Item::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                               int index)
{
    return UITalentItem::NewItemOf(*this, &Recruit_Item::showSpecialPropDetail, list,
                                   recruit ? recruit->Character : nullptr, index);
}

void Recruit_Item::showSpecialPropDetail(const std::shared_ptr<cfg::GameCharacterSpecialProp>& prop)
{
    UITalentItem::ShowDetail(prop);
}

// Checks run from the general to the particular: game state present, a free room, enough money,
// and only then the question. Nothing is hired or paid in this method; the command does its work
// after the player confirms.
void Recruit_Item::Btn_PurchaseEvent()
{
    auto engine = Life::LifeEngine::GetInstance();
    if (!recruit || !engine || !engine->lifeRecruit() || !engine->dartBaseConfig()) {
        return;
    }
    if (!Commands::RecruitNPC::HasRoom(*engine)) {
        HotfixFramework::Runtime::UIExtension::ShowToast(RoomsFull, ToastMs);
        return;
    }
    auto life = Life::GameState::PlayerLife();
    // A missing player life or money inventory counts as 0 money, so any positive salary is
    // refused.
    const int32_t money = life && life->moneyInventory ? life->moneyInventory->DefaultMoneyCount() : 0;
    // Having exactly the salary is enough: with a salary of 300, 299 is refused and 300 goes on to
    // the question.
    if (money < recruit->Salary) {
        OnNotAfford(false);
        return;
    }
    OnRecruitNPC();
}

void Recruit_Item::OnNotAfford(bool isMoneyEnough)
{
    // The flag picks the notice: false is too little money in hand, true is too little monthly
    // income. The single choice has no action and merely dismisses the notice.
    auto line = std::make_shared<DialogueLine>();
    line->text = isMoneyEnough ? NoMonthlyIncome : NoMoney;
    line->choices.push_back(DialogueChoice{"取消", nullptr});
    DialogueHelper::Show(line);
}

void Recruit_Item::OnRecruitNPC()
{
    if (!recruit || !recruit->Character) {
        return;
    }
    auto line = std::make_shared<DialogueLine>();
    line->text = fmt::format(fmt::runtime(HireQuestion), recruit->Salary, recruit->Character->Name);
    std::weak_ptr<Recruit_Item> weak = std::static_pointer_cast<Recruit_Item>(shared_from_this());
    // The id is copied now because the list may rebind this row to another offer while the
    // question is open. The answer then still hires the character named in the question.
    const int32_t id = recruit->Character->Id;
    // Nothing waits for the task; its outcome comes back through onRecruited.
    line->choices.push_back(DialogueChoice{"确定", [weak, id]() { hire(weak, id).Forget(); }});
    line->choices.push_back(DialogueChoice{"取消", nullptr});
    DialogueHelper::Show(line);
}

void Recruit_Item::onRecruited()
{
    // Listeners elsewhere hear of the change first, then the owner of the list gets its callback.
    // A missing messenger skips only the event.
    if (auto messenger = GameEntry::Messenger()) {
        messenger->SendEvent(EventName::GAME_RECRUITED_CHANGE, Object());
    }
    if (recruitedCallback) {
        // A copy: the callback redraws the list, which may rebind this row with a new callback.
        auto callback = recruitedCallback;
        callback();
    }
}

} // namespace HotfixGamePlay::UI
