// The battle view's rows.
#include "HotfixGamePlay/UI/UIBattleItems.h"

#include "HotfixGamePlay/UI/CardBinding.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

#include <cmath>

namespace HotfixGamePlay::UI {

using Life::SubPropertyType;

// Keeps two kinds of battle row current. A log row watches its own height after each frame's
// updates and asks its list to refresh it when the height changes, using the list and index given
// by BindList. A fighter row follows one battle character and redraws its name, hit points and
// energy on each change. It stops following while disabled and takes up the same fighter again
// when enabled.
void UIBattleLog::BindList(Platform::UI::LoopListView* listView, int idx)
{
    _listView2 = listView;
    _itemIdx = idx;
    // A negative height means not measured yet, so the first measurement of a rebound row is only
    // recorded and causes no refresh.
    m_LastHeight = -1.0f;
}

void UIBattleLog::LateUpdate()
{
    auto go = gameObject();
    auto rect = go ? go->GetComponent<Platform::Engine::RectTransform>() : nullptr;
    if (!rect) {
        return;
    }
    const float height = rect->rect().height;
    if (m_LastHeight >= 0.0f && std::fabs(height - m_LastHeight) > 0.01f && _listView2) {
        // Stored before the refresh: a change from 40 to 60 is reported once, and if the rebuild
        // calls BindList, the reset height is not overwritten afterwards.
        m_LastHeight = height;
        // The list reads the row's size again as it rebuilds it.
        _listView2->RefreshItemByItemIndex(_itemIdx);
        return;
    }
    m_LastHeight = height;
}

Btn_Battle_Character::~Btn_Battle_Character()
{
    unsubscribe();
}

std::vector<std::string> Btn_Battle_Character::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    const std::string image = "Platform.UI.Image";
    return {text, image, text, image, text};
}

void Btn_Battle_Character::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Txtm_Name, m_Img_Hp, m_Txtm_Hp, m_Img_Energy, m_Txtm_Energy);
}

void Btn_Battle_Character::Awake()
{
    ensureBound();
}

void Btn_Battle_Character::ensureBound()
{
    CardBinding::BindOnce(*this, m_Bound, &Btn_Battle_Character::m_Button);
}

const std::shared_ptr<Main::Runtime::UIButtonSuper>& Btn_Battle_Character::button()
{
    // Binds first, so the button can be asked for before the row has woken.
    ensureBound();
    return m_Button;
}

void Btn_Battle_Character::OnEnable()
{
    if (battleCharacter) {
        subscribe();
    }
}

void Btn_Battle_Character::OnDisable()
{
    if (battleCharacter) {
        unsubscribe();
    }
}

void Btn_Battle_Character::BindBattleCharacter(const Battle::BattleCharacterPtr& character)
{
    ensureBound();
    // The former fighter is let go before the new one is stored, so its changes no longer redraw
    // this row.
    unsubscribe();
    battleCharacter = character;
    subscribe();
    updateContent();
}

void Btn_Battle_Character::subscribe()
{
    // The row goes before the fighter only when the battle outlives the view; the weak reference
    // keeps the row from reaching into a fighter that is gone.
    CardBinding::Follow(*this, battleCharacter, m_Subscribed, m_Subscription, &Btn_Battle_Character::updateContent);
}

void Btn_Battle_Character::unsubscribe()
{
    CardBinding::Unfollow(m_Subscribed, m_Subscription);
}

void Btn_Battle_Character::updateContent()
{
    if (!battleCharacter) {
        return;
    }
    const auto show = [this](SubPropertyType type, const std::shared_ptr<Platform::UI::Text>& label,
                             const std::shared_ptr<Platform::UI::Image>& bar) {
        // A fighter without Property, or without this value, is drawn as 0 of 0, which also
        // replaces the former fighter's numbers.
        const auto property = battleCharacter->Property ? battleCharacter->Property->GetProperty(type) : nullptr;
        CardBinding::ShowValueBar(label, bar, property ? property->value() : 0, property ? property->max() : 0);
    };
    ItemForms::SetText(m_Txtm_Name, battleCharacter->Name());
    show(SubPropertyType::HitPoint, m_Txtm_Hp, m_Img_Hp);
    show(SubPropertyType::Energy, m_Txtm_Energy, m_Img_Energy);
}

} // namespace HotfixGamePlay::UI
