// The usage detail form.
#include "HotfixGamePlay/UI/UIUsageDetail.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Items/ItemUsageManager.h"
#include "HotfixGamePlay/Items/UsableItemStack.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/UI/DetailRows.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;

namespace {

// Gives an empty list when there is no engine or no recruit store, so callers can loop without a
// check. It is asked afresh when the chooser opens and again when it answers, and the two lists
// may differ.
std::vector<Recruit::RecruitCharacterPtr> hiredRecruits()
{
    auto engine = Life::LifeEngine::GetInstance();
    auto store = engine ? engine->lifeRecruit() : nullptr;
    return store ? store->RecruitedCharacters() : std::vector<Recruit::RecruitCharacterPtr>{};
}

} // namespace

// The order has to match the member list in GetBindComponents: close button, title, description,
// effect, discard, use.
std::vector<std::string> UIUsageDetail::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string text = "Platform.UI.Text";
    return {button, text, text, text, button, button};
}

void UIUsageDetail::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_TxtM_Description, m_TxtM_Effect, m_Btn_Discard, m_Btn_Use);
}

void UIUsageDetail::OnInit(const Object& userData)
{
    UIItemDetailBase::OnInit(userData);
    auto weak = weakSelf<UIUsageDetail>();
    HookFormButton(m_Btn_Discard, weak, &UIUsageDetail::Btn_DiscardEvent);
    HookFormButton(m_Btn_Use, weak, &UIUsageDetail::Btn_UseEvent);
}

// Discard and use appear or vanish together; with false the form only displays the item.
void UIUsageDetail::showMutation(bool mutation)
{
    ItemForms::Show(m_Btn_Discard, mutation);
    ItemForms::Show(m_Btn_Use, mutation);
}

void UIUsageDetail::refresh()
{
    // The nullptr branch makes this expression a temporary, which the const reference keeps alive
    // until refresh returns. Without a stack the item is null, no usage is looked up and the
    // effect text is empty.
    const auto& item = itemStack ? itemStack->item() : nullptr;
    auto usage = item ? Items::ItemUsageManager::Instance().GetUsage(item) : nullptr;
    DetailRows::ShowItemRows(item, m_TxtM_Title, m_TxtM_Description, m_TxtM_Effect,
                             usage ? usage->Description() : std::string());
}

void UIUsageDetail::Btn_DiscardEvent()
{
    openDiscard();
}

void UIUsageDetail::Btn_UseEvent()
{
    // Checked before anything is opened, so a stack of another type never brings up the chooser.
    if (!std::dynamic_pointer_cast<Items::UsableItemStack>(itemStack)) {
        return;
    }
    auto ui = GameEntry::UI();
    if (!ui) {
        return;
    }
    auto args = std::make_shared<OpenCharacterSelectorArgs>();
    args->count = 1;
    for (const auto& recruit : hiredRecruits()) {
        // The chooser works with characters, not recruits, so a recruit without a Character cannot
        // be offered. onSelectCharacter finds the way back by comparing the same pointers.
        if (recruit && recruit->Character) {
            args->list.push_back(recruit->Character);
        }
    }
    // The answer may arrive after this form has gone. The lock covers a freed object, and IsAlive
    // covers one that the engine has destroyed while a pointer still holds it.
    auto weak = weakSelf<UIUsageDetail>();
    args->onSelect = [weak](const CharacterList& chosen) {
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
            self->onSelectCharacter(chosen);
        }
    };
    UIExtension::OpenOrRefocusUIForm(*ui, HotfixCommon::EUIFormId::UICharacterItemSelector, Object(args));
}

void UIUsageDetail::onSelectCharacter(const CharacterList& chosen)
{
    // Held: a use that uses up the last piece may close the form, which forgets its stack.
    auto usable = std::dynamic_pointer_cast<Items::UsableItemStack>(itemStack);
    // The stack is read again here, not remembered from the opening of the chooser, since the form
    // may have closed or changed its stack in between.
    if (chosen.empty() || !chosen.front() || !usable) {
        return;
    }
    Recruit::RecruitCharacterPtr target;
    // Searches the current recruits, so a fighter who left while the chooser was open is not found
    // and the item is not used.
    for (const auto& recruit : hiredRecruits()) {
        if (recruit && recruit->Character == chosen.front()) {
            target = recruit;
            break;
        }
    }
    if (!target) {
        return;
    }
    // Only a use that took is a success; a refusing effect has shown its own notice.
    if (usable->Use(target)) {
        ItemForms::Toast(Used);
    }
    // Asked of the held pointer, since itemStack may already be reset by now. While pieces remain
    // the form stays open for another use.
    if (usable->Empty()) {
        Close();
    }
}

} // namespace HotfixGamePlay::UI
