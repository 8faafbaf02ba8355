// The character selectors and their cell.
#include "HotfixGamePlay/UI/UICharacterSelectors.h"
#include "HotfixGamePlay/UI/ListFormBinding.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Battle/BattleAttackDamage.h"
#include "HotfixGamePlay/UI/CardBinding.h"
#include "HotfixGamePlay/UI/ModalFormBinding.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>

namespace HotfixGamePlay::UI {

using HotfixCommon::EUIFormId;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;
using CharacterPtr = std::shared_ptr<cfg::GameCharacter>;

namespace {

// Lets the player fill a number of character slots by way of two forms that take the same argument
// type. UICharacterSelector shows the slots; a click on one builds new arguments and opens
// UICharacterItemSelector, a grid in which candidates are toggled. Confirming the grid calls back
// into the slot form's onSelect, which merges the picks, and confirming the slot form passes its
// own list to whoever opened it. Both forms redraw rows from their selected list, so that list
// must be changed before a refresh. Membership is tested by pointer, so two objects with equal
// contents count as different characters.
bool contains(const CharacterList& list, const CharacterPtr& character)
{
    return std::find(list.begin(), list.end(), character) != list.end();
}

} // namespace

// --- Btn_Grid_Character ---

std::vector<std::string> Btn_Grid_Character::BindKinds() const
{
    // The order must match the arguments of GetBindComponents, which assigns widgets by index.
    return {"Platform.UI.Text", "Platform.UI.Text"};
}

void Btn_Grid_Character::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_TxtM_Name, m_TxtM_Type);
}

void Btn_Grid_Character::Awake()
{
    ensureBound();
}

// Called from Awake and again from BindCharacter, so the labels are bound whichever of the two
// runs first; m_Bound carries the state between the calls.
void Btn_Grid_Character::ensureBound()
{
    CardBinding::BindOnce(*this, m_Bound);
}

// The second label comes from the first skill with a non-zero damage type: for skills of types 0,
// 3 and 2 it shows the text for 3. Without such a skill, or with a null character, the text is set
// to empty rather than skipped, so a reused cell keeps nothing of its previous character.
void Btn_Grid_Character::BindCharacter(const CharacterPtr& character)
{
    ensureBound();
    std::string kind;
    if (character && character->Skills) {
        for (const auto& skill : *character->Skills) {
            if (skill && skill->DamageType != 0) {
                kind = Battle::BattleAttackDamage::GetDamageTypeStr(skill->DamageType);
                break;
            }
        }
    }
    ItemForms::SetText(m_TxtM_Name, character ? character->Name : std::string());
    ItemForms::SetText(m_TxtM_Type, kind);
}

// --- UICharacterItemSelector ---

std::vector<std::string> UICharacterItemSelector::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string text = "Platform.UI.Text";
    return {button, text, "Platform.UI.LoopListView", button, text};
}

void UICharacterItemSelector::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_VGridS_Items, m_Btn_Confirm, m_TxtM_Confirm);
}

void UICharacterItemSelector::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    StartFormList(m_VGridS_Items, ModalForm::Start(*this), &UICharacterItemSelector::OnGetItemByRowColumn,
                  "character grid");
}

void UICharacterItemSelector::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    param = ModalForm::TakeOrClose<OpenCharacterSelectorArgs>(*this, userData, ModalForm::Refusal::Fade);
    // initSelection dereferences param, so it may run only when the arguments were accepted.
    if (param) {
        initSelection();
    }
}

// Starts with nothing picked, whatever the arguments hold in their own selected list. Both lists
// are set before the rows are rebound, because the row callback reads them to colour and enable
// each cell.
void UICharacterItemSelector::initSelection()
{
    selected.clear();
    disabled = param->disabled ? *param->disabled : CharacterList{};
    RebindRows(m_VGridS_Items, param->list.size(), true);
}

std::shared_ptr<Platform::UI::LoopListViewItem>
UICharacterItemSelector::OnGetItemByRowColumn(Platform::UI::LoopListView& list, int index)
{
    if (!param || index < 0 || static_cast<size_t>(index) >= param->list.size()) {
        return nullptr;
    }
    const CharacterPtr candidate = param->list[static_cast<size_t>(index)];
    auto item = list.NewListViewItem(CellTemplate);
    auto go = item ? item->gameObject() : nullptr;
    if (!go) {
        return item;
    }
    if (auto cell = go->GetComponent<Btn_Grid_Character>()) {
        cell->BindCharacter(candidate);
    }
    // Being disabled outranks being selected, for the colour as well as for the click.
    const bool off = contains(disabled, candidate);
    if (auto image = go->GetComponent<Platform::UI::Image>()) {
        if (off) {
            image->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
        } else if (contains(selected, candidate)) {
            image->SetColor({1.0f, 0.932f, 0.0f, 1.0f});
        } else {
            image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
    if (auto button = go->GetComponent<UIButtonSuper>()) {
        // A row object can come back for another index with its old listener still attached;
        // without this, one click would also pick the earlier candidate.
        button->onClick().RemoveAllListeners();
        // Set in both cases, so a row that was switched off for a disabled candidate works again
        // when reused for another.
        button->SetInteractable(!off);
        if (!off) {
            // Weak captures keep the listener from prolonging the life of the form or the
            // character; once either is gone, a click does nothing.
            std::weak_ptr<UICharacterItemSelector> weak =
                std::static_pointer_cast<UICharacterItemSelector>(shared_from_this());
            std::weak_ptr<cfg::GameCharacter> weakCandidate = candidate;
            button->onClick().AddListener([weak, weakCandidate]() {
                auto self = weak.lock();
                auto chosen = weakCandidate.lock();
                if (self && chosen && Platform::Engine::IsAlive(self)) {
                    self->onSelectCharacter(chosen);
                }
            });
        }
    }
    return item;
}

// Toggles a candidate: a second click takes it out again. When the limit is reached the oldest
// pick makes room, so with count 2 and A, B selected, choosing C gives 2 + 1 > 2, drops A and
// leaves B, C. With count 1 each new pick simply replaces the last.
void UICharacterItemSelector::onSelectCharacter(const CharacterPtr& character)
{
    if (!param || !character) {
        return;
    }
    // A disabled candidate is never chosen, however it is asked for.
    if (contains(disabled, character)) {
        return;
    }
    const auto at = std::find(selected.begin(), selected.end(), character);
    if (at != selected.end()) {
        selected.erase(at);
    } else {
        if (!selected.empty() && static_cast<int32_t>(selected.size()) + 1 > param->count) {
            selected.erase(selected.begin());
        }
        selected.push_back(character);
    }
    // All shown rows are redrawn because one click can change two of them, the new pick and the
    // one it pushed out.
    if (m_VGridS_Items && m_VGridS_Items->initialized()) {
        m_VGridS_Items->RefreshAllShownItem();
    }
}

void UICharacterItemSelector::Btn_CloseEvent()
{
    Close();
}

void UICharacterItemSelector::Btn_ConfirmEvent()
{
    // Taken before the close: the answer may open this form again.
    const auto answer = param ? param->onSelect : nullptr;
    // A copy, so the answer does not depend on the form's own list. It may be empty, since
    // confirming is not tied to having picked someone.
    const CharacterList choice = selected;
    ModalForm::AnswerAndClose(*this, answer, choice);
}

// --- UICharacterSelector ---

std::vector<std::string> UICharacterSelector::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string text = "Platform.UI.Text";
    return {button, text, text, "Platform.UI.LoopListView", button};
}

void UICharacterSelector::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_TxtM_Description, m_HListS_Selection, m_Btn_Confirm);
}

void UICharacterSelector::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    StartFormList(m_HListS_Selection, ModalForm::Start(*this), &UICharacterSelector::OnGetItemByIndex, "slot row");
}

void UICharacterSelector::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    param = ModalForm::TakeOrClose<OpenCharacterSelectorArgs>(*this, userData, ModalForm::Refusal::Fade);
    if (param) {
        initSelection();
    }
}

void UICharacterSelector::initSelection()
{
    selected.clear();
    if (param->selected && !param->selected->empty()) {
        selected = *param->selected;
    }
    // One row per slot, not per chosen character: count 3 with one character selected gives one
    // filled row and two empty ones.
    RebindRows(m_HListS_Selection, static_cast<size_t>(param->count), true);
}

void UICharacterSelector::refresh()
{
    if (m_HListS_Selection && m_HListS_Selection->initialized()) {
        m_HListS_Selection->RefreshAllShownItem();
    }
}

std::shared_ptr<Platform::UI::LoopListViewItem> UICharacterSelector::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                      int index)
{
    if (index < 0) {
        return nullptr;
    }
    // Slots past the end of the selection get a null character, which selects the empty template
    // here and marks the click below as filling rather than replacing.
    const CharacterPtr character =
        static_cast<size_t>(index) < selected.size() ? selected[static_cast<size_t>(index)] : nullptr;
    auto item = list.NewListViewItem(character ? FilledTemplate : EmptyTemplate);
    auto go = item ? item->gameObject() : nullptr;
    if (!go) {
        return item;
    }
    if (character) {
        if (auto cell = go->GetComponent<Btn_Grid_Character>()) {
            cell->BindCharacter(character);
        }
        if (auto image = go->GetComponent<Platform::UI::Image>()) {
            image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
    ModalForm::SizeSlot(*go, SlotWidth, SlotHeight);
    std::weak_ptr<UICharacterSelector> weak = std::static_pointer_cast<UICharacterSelector>(shared_from_this());
    ItemForms::Rehook(go->GetComponent<UIButtonSuper>(), [weak, character]() {
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
            self->onOpenSelectList(character);
        }
    });
    return item;
}

// Opens the grid for one slot; `from` is the character in it, or null for an empty slot.
// Characters already chosen are barred along with the disabled ones, except the clicked one, which
// may be picked again: with A, B selected and A clicked, only B is added to the barred list.
void UICharacterSelector::onOpenSelectList(const CharacterPtr& from)
{
    auto ui = GameEntry::UI();
    if (!param || !ui) {
        return;
    }
    CharacterList excluded = param->disabled ? *param->disabled : CharacterList{};
    excluded.insert(excluded.end(), selected.begin(), selected.end());
    if (from) {
        const int32_t id = from->Id;
        // Matches by Id, unlike the pointer comparison used elsewhere, and so also frees an entry
        // of the same Id that came from the disabled list.
        std::erase_if(excluded, [id](const CharacterPtr& character) { return character && character->Id == id; });
    }
    auto args = std::make_shared<OpenCharacterSelectorArgs>();
    args->list = param->list;
    args->disabled = std::make_shared<CharacterList>(std::move(excluded));
    // A filled slot takes one replacement, an empty one as many as are still free: count 3 with
    // one selected allows 2.
    args->count = from ? 1 : param->count - static_cast<int32_t>(selected.size());
    std::weak_ptr<UICharacterSelector> weak = std::static_pointer_cast<UICharacterSelector>(shared_from_this());
    // The grid's arguments hold this form only weakly; an answer that arrives after it is gone is
    // dropped.
    args->onSelect = [weak, from](const CharacterList& result) {
        if (auto self = weak.lock()) {
            self->onSelect(result, from);
        }
    };
    UIExtension::OpenOrRefocusUIForm(*ui, EUIFormId::UICharacterItemSelector, Object(args));
}

// Takes `from` out and appends the picks, so a replacement lands at the end and not in the clicked
// slot: A, B, C with A replaced by D becomes B, C, D. An empty answer for a filled slot therefore
// just clears it, and the later characters move up.
void UICharacterSelector::onSelect(const CharacterList& list, const CharacterPtr& from)
{
    if (!param) {
        return;
    }
    CharacterList next = selected;
    if (from) {
        const auto at = std::find(next.begin(), next.end(), from);
        if (at != next.end()) {
            next.erase(at);
        }
    }
    next.insert(next.end(), list.begin(), list.end());
    CharacterList unique;
    for (const auto& character : next) {
        // Keeps the first occurrence of each character and stops adding at count, so earlier
        // choices win over new ones when there are too many.
        if (!contains(unique, character) && static_cast<int32_t>(unique.size()) < param->count) {
            unique.push_back(character);
        }
    }
    selected = std::move(unique);
    refresh();
}

void UICharacterSelector::Btn_CloseEvent()
{
    Close();
}

void UICharacterSelector::Btn_ConfirmEvent()
{
    const auto answer = param ? param->onSelect : nullptr;
    // May hold fewer characters than count; unfilled slots are not represented in the answer.
    const CharacterList choice = selected;
    ModalForm::AnswerAndClose(*this, answer, choice);
}

} // namespace HotfixGamePlay::UI
