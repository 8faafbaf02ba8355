// A team member's view.
#include "HotfixGamePlay/UI/Recruited_Role.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/ItemUsageManager.h"
#include "HotfixGamePlay/Items/UsableItemStack.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeProperty.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "HotfixGamePlay/UI/CardBinding.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/UI/DialogueLine.h"
#include "HotfixGamePlay/UI/OpenForgeItemSelectorArgs.h"
#include "HotfixGamePlay/UI/Recruited_npc.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/RichText.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Platform::Core::Object;

namespace {

// The first character of a name (a whole UTF-8 sequence); empty for an empty name.
std::string firstCharacter(const std::string& name)
{
    if (name.empty()) {
        return {};
    }
    // NextCodePoint moves end past one character. For "李明", six bytes in UTF-8, end goes from 0 to
    // 3 and the result is "李"; cutting at one byte would leave a broken sequence.
    size_t end = 0;
    Platform::UI::NextCodePoint(name, end);
    return name.substr(0, end);
}

} // namespace

Recruited_Role::~Recruited_Role()
{
    // OnDestroy drops the subscription too. Having it here as well covers a view that is freed
    // without that call, so no property keeps a callback to a dead view.
    unsubscribe();
}

std::vector<std::string> Recruited_Role::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    const std::string image = "Platform.UI.Image";
    // Same order as the widgets in GetBindComponents: name, hit-point bar and figures, energy bar
    // and figures.
    return {text, image, text, image, text};
}

void Recruited_Role::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Txtm_Name, m_Img_Hp, m_Txtm_Hp, m_Img_Energy, m_Txtm_Energy);
}

void Recruited_Role::Awake()
{
    ensureBound();
}

void Recruited_Role::OnDestroy()
{
    unsubscribe();
}

void Recruited_Role::ensureBound()
{
    // The click button is not among the kinds listed in BindKinds, so its field is handed to
    // BindOnce separately, along with the click handler to attach to it.
    CardBinding::BindOnce(*this, m_Bound, &Recruited_Role::btn, {{&Recruited_Role::btn, &Recruited_Role::onRoleClick}});
}

void Recruited_Role::unsubscribe()
{
    CardBinding::Unfollow(m_Property, m_Subscription);
}

void Recruited_Role::BindRole(const Recruit::RecruitCharacterPtr& member)
{
    ensureBound();
    // Set before following the property, since a change notice leads to refreshContent, which
    // reads this field.
    character = member;
    // A member without life data is followed as null, and the view then draws empty figures.
    CardBinding::Follow(*this, member && member->LifeData ? member->LifeData->property : nullptr, m_Property,
                        m_Subscription, &Recruited_Role::onCharacterChange);
    // Draws the new member at once instead of waiting for its first property change.
    refreshContent();
}

void Recruited_Role::ResetEmpty()
{
    // Must come before hiding: refreshContent switches the view on, so a change notice from the
    // old member would make the emptied view reappear.
    unsubscribe();
    character.reset();
    if (auto go = gameObject()) {
        go->SetActive(false);
    }
}

void Recruited_Role::onCharacterChange()
{
    refreshContent();
}

void Recruited_Role::refreshContent()
{
    if (auto go = gameObject()) {
        // Undoes the hiding done by ResetEmpty when the view gets a member again.
        go->SetActive(true);
    }
    ItemForms::SetText(m_Txtm_Name,
                       character && character->Character ? firstCharacter(character->Character->Name) : "");
    ItemForms::Show(m_Img_Hp, true);
    ItemForms::Show(m_Img_Energy, false);
    const auto property = m_Property.lock();
    const auto hp = property ? property->GetProperty(Life::SubPropertyType::HitPoint) : nullptr;
    // If the member's life has gone, or it has no hit-point property, the bar is drawn as 0 of 0.
    CardBinding::ShowValueBar(m_Txtm_Hp, m_Img_Hp, hp ? hp->value() : 0, hp ? hp->max() : 0);
}

void Recruited_Role::onRoleClick()
{
    if (!character) {
        return;
    }
    auto line = std::make_shared<DialogueLine>();
    line->title = MenuTitle;
    // The dialogue and the picker can both outlast the card, so each callback holds it weakly and
    // checks that it is alive when it runs.
    std::weak_ptr<Recruited_Role> weak = std::static_pointer_cast<Recruited_Role>(shared_from_this());
    line->choices.push_back(
        DialogueChoice{UseItemChoice, [weak]() {
                           auto self = weak.lock();
                           auto ui = GameEntry::UI();
                           if (!self || !Platform::Engine::IsAlive(self) || !ui) {
                               return;
                           }
                           auto args = std::make_shared<OpenForgeItemSelectorArgs>();
                           args->allowedItemType = MedicineItemType;
                           args->predictFunc = &Recruited_Role::isUsableItem;
                           // One stack per choice; onUseItem ignores a result that does not hold
                           // exactly one.
                           args->count = 1;
                           args->onSelect = [weak](const std::vector<Items::ItemStackPtr>& chosen) {
                               if (auto view = weak.lock(); view && Platform::Engine::IsAlive(view)) {
                                   view->onUseItem(chosen);
                               }
                           };
                           UIExtension::OpenUIForm(*ui, HotfixCommon::EUIFormId::UIForgeItemSelector, Object(args));
                       }});
    // The member chosen now, even if the view shows another one by the time the choice runs.
    std::weak_ptr<Recruit::RecruitCharacter> member = character;
    // Held weakly, so an open menu does not keep a dismissed member in existence; if it is gone,
    // the choice does nothing.
    line->choices.push_back(DialogueChoice{DetailChoice, [member]() {
                                               if (auto shown = member.lock()) {
                                                   Recruited_npc::OpenCharacterSheet(shown);
                                               }
                                           }});
    DialogueHelper::Show(line);
}

bool Recruited_Role::isUsableItem(const Items::ItemStackPtr& stack)
{
    if (!stack || !stack->item()) {
        return false;
    }
    // The test looks at the item's usage, not at the type of the stack, so a plain stack may be
    // offered too; onUseItem converts it once chosen.
    auto usage = Items::ItemUsageManager::Instance().GetUsage(stack->item());
    return usage && usage->Usable();
}

void Recruited_Role::onUseItem(const std::vector<Items::ItemStackPtr>& stacks)
{
    // An empty pick, several stacks, a null stack or a card emptied in the meantime all end here
    // without using anything.
    if (stacks.size() != 1 || !stacks.front() || !character) {
        return;
    }
    // Held: the member stays the one shown when the choice was made, whatever the card shows next.
    const auto member = character;
    // Null here means a plain stack, which has no Use of its own and must first be replaced in the
    // knapsack by a usable one.
    auto usable = std::dynamic_pointer_cast<Items::UsableItemStack>(stacks.front());
    if (!usable) {
        auto life = Life::GameState::PlayerLife();
        auto knapsack = life ? life->knapsackInventory : nullptr;
        // The replacement is made in the player's knapsack, not in the member's belongings;
        // without a knapsack the result is null and the use is given up below.
        usable = knapsack ? Items::UsableItemStack::ReplaceInInventory(*knapsack, stacks.front()) : nullptr;
        if (!usable) {
            // Nothing moved: the pieces stay in their stack.
            Platform::Core::Log::Warning("The stack of " +
                                         (stacks.front()->item() ? stacks.front()->item()->Name : std::string("?")) +
                                         " could not be made usable; nothing was used");
            return;
        }
    }
    // Only a use that took is a success; a refusing effect has shown its own notice.
    if (usable->Use(member)) {
        ItemForms::Toast(Used);
    }
}

} // namespace HotfixGamePlay::UI
