// A hired fighter's row.
#include "HotfixGamePlay/UI/Recruited_npc.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Commands/CommandMenu.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeProperty.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "HotfixGamePlay/UI/CardBinding.h"
#include "HotfixGamePlay/UI/OpenCharacterDetailArg.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "HotfixGamePlay/UI/UITalentItem.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

#include <fmt/format.h>

namespace HotfixGamePlay::UI {

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Platform::Core::Object;

// Draws one hired fighter into a reusable list row and keeps it current while the row is active.
// BindRecruit is the entry: it wires the widgets, starts the nested talent list, stores the
// fighter and follows its property, whose changes call refreshContent. The talent list asks
// OnGetItemByIndex for its items, which reads the same stored fighter, so the fighter has to be
// stored before a redraw. The detail button opens the character sheet, while dismissal runs as a
// coroutine apart from the row. The following ends when the row is disabled, destroyed or freed.
Recruited_npc::~Recruited_npc()
{
    unsubscribe();
}

std::vector<std::string> Recruited_npc::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    const std::string button = "Main.Runtime.UIButtonSuper";
    // The kinds match the widgets of GetBindComponents by position: index 5 is the detail button,
    // 9 the talent list and 10 the salary text. A new widget has to enter both lists at the same
    // place.
    return {text, text, text, text, text, button, text, button, text, "Platform.UI.LoopListView", text};
}

void Recruited_npc::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_TxtM_Name, m_TxtM_Type, m_TxtM_Hp, m_TxtM_Loyalty, m_TxtM_Description, m_Btn_Detail,
                       m_TxtM_Detail, m_Btn_Dismiss, m_TxtM_Dismiss, m_HListS_SpecialProps, m_TxtM_Salary);
}

void Recruited_npc::Awake()
{
    ensureBound();
}

void Recruited_npc::OnDisable()
{
    unsubscribe();
}

void Recruited_npc::OnDestroy()
{
    unsubscribe();
}

void Recruited_npc::ensureBound()
{
    // The row's btn and m_Btn_Detail both open the sheet. btn is not among the indexed widgets, so
    // it is handed over separately. m_Bound lets Awake and BindRecruit both come here, in either
    // order, without wiring the clicks twice.
    CardBinding::BindOnce(*this, m_Bound, &Recruited_npc::btn,
                          {{&Recruited_npc::btn, &Recruited_npc::Btn_DetailEvent},
                           {&Recruited_npc::m_Btn_Detail, &Recruited_npc::Btn_DetailEvent},
                           {&Recruited_npc::m_Btn_Dismiss, &Recruited_npc::Btn_DismissEvent}});
}

void Recruited_npc::startTalentList()
{
    // A rebound row keeps the list it started earlier.
    if (!m_HListS_SpecialProps || m_HListS_SpecialProps->initialized()) {
        return;
    }
    // The list gets a weak reference because the row already holds the list by shared pointer; a
    // strong one back would keep both alive.
    StartFormList(m_HListS_SpecialProps,
                  std::weak_ptr<Recruited_npc>(std::static_pointer_cast<Recruited_npc>(shared_from_this())),
                  &Recruited_npc::OnGetItemByIndex, "staff row's talent list");
}

void Recruited_npc::unsubscribe()
{
    CardBinding::Unfollow(m_Property, m_Subscription);
}

void Recruited_npc::BindRecruit(const Recruit::RecruitCharacterPtr& recruitCharacter)
{
    ensureBound();
    // Started on the first binding, not when the row wakes: the row wakes before the objects
    // under it, whose scroll rectangle finds its content only when it wakes itself.
    startTalentList();
    // A pooled row follows only the fighter it shows now.
    recruit = recruitCharacter;
    // Without a fighter or its LifeData there is no property to follow, and the redraw below shows
    // blanks.
    CardBinding::Follow(*this, recruit && recruit->LifeData ? recruit->LifeData->property : nullptr, m_Property,
                        m_Subscription, &Recruited_npc::refreshContent);
    refreshContent();
}

void Recruited_npc::refreshContent()
{
    const auto character = recruit ? recruit->Character : nullptr;
    const auto life = recruit ? recruit->LifeData : nullptr;
    ItemForms::SetText(m_TxtM_Name, character ? character->Name : std::string());
    ItemForms::SetText(m_TxtM_Type, UITalentItem::WeaponKind(character));
    ItemForms::SetText(m_TxtM_Hp, UITalentItem::HitPointsText(life));
    auto loyalty = life && life->property ? life->property->GetProperty(Life::SubPropertyType::Loyalty) : nullptr;
    // Loyalty is shown divided by ten: a value of 80 gives "心情 8". A missing property clears the
    // text, so a reused row does not keep the last fighter's mood.
    ItemForms::SetText(m_TxtM_Loyalty, loyalty ? fmt::format(fmt::runtime(MoodLabel), loyalty->value() / 10) : "");
    const int32_t salary = recruit ? recruit->Salary : 0;
    // A salary of 120 gives "俸禄: 120"; zero, or no fighter, clears the text.
    ItemForms::SetText(m_TxtM_Salary, salary > 0 ? fmt::format(fmt::runtime(SalaryLabel), salary) : "");
    UITalentItem::ShowTalents(m_TxtM_Description, m_HListS_SpecialProps, character);
    ItemForms::Show(m_Btn_Dismiss, recruit && !recruit->isPlayer);
}

std::shared_ptr<Platform::UI::LoopListViewItem> Recruited_npc::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                int index)
{
    return UITalentItem::NewItemOf(*this, &Recruited_npc::showSpecialPropDetail, list,
                                   recruit ? recruit->Character : nullptr, index);
}

void Recruited_npc::showSpecialPropDetail(const std::shared_ptr<cfg::GameCharacterSpecialProp>& prop)
{
    UITalentItem::ShowDetail(prop);
}

void Recruited_npc::OpenCharacterSheet(const Recruit::RecruitCharacterPtr& fighter)
{
    auto ui = GameEntry::UI();
    if (!ui || !fighter) {
        return;
    }
    auto arg = std::make_shared<OpenCharacterDetailArg>();
    arg->Character = fighter->Character;
    arg->LifeData = fighter->LifeData;
    arg->Mutation = true;
    UIExtension::OpenOrRefocusUIForm(*ui, HotfixCommon::EUIFormId::UICharacterDetail, Object(arg));
}

void Recruited_npc::Btn_DetailEvent()
{
    OpenCharacterSheet(recruit);
}

void Recruited_npc::Btn_DismissEvent()
{
    if (recruit && recruit->Character) {
        // Only the id goes on, so the dismissal stays with this fighter even if the row is rebound
        // before the answer comes.
        dismiss(recruit->Character->Id).Forget();
    }
}

Platform::Tasks::Task<void> Recruited_npc::dismiss(int32_t characterId)
{
    auto args = std::make_shared<Platform::Core::ObjectList>();
    args->push_back(Object(characterId));
    // The command asks first; a refusal has announced its own redraw.
    const Object result = co_await Expression::ExpressionExecutor::Execute("DismissRecruit", "", args, nullptr);
    // The result is untyped, so its kind is tested before Get reads it; anything but a true bool
    // announces nothing here.
    if (result.Is<bool>() && result.Get<bool>()) {
        Commands::CommandMenu::SendRecruitedChange();
    }
}

} // namespace HotfixGamePlay::UI
