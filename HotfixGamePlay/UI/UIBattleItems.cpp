// The battle view's rows.
#include "HotfixGamePlay/UI/UIBattleItems.h"

#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace HotfixGamePlay::UI {

using Life::SubPropertyType;

void UIBattleLog::BindList(Platform::UI::LoopListView* listView, int idx)
{
    _listView2 = listView;
    _itemIdx = idx;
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
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    m_Txtm_Name = tool->GetBindComponent<Platform::UI::Text>(0);
    m_Img_Hp = tool->GetBindComponent<Platform::UI::Image>(1);
    m_Txtm_Hp = tool->GetBindComponent<Platform::UI::Text>(2);
    m_Img_Energy = tool->GetBindComponent<Platform::UI::Image>(3);
    m_Txtm_Energy = tool->GetBindComponent<Platform::UI::Text>(4);
}

void Btn_Battle_Character::Awake()
{
    ensureBound();
}

void Btn_Battle_Character::ensureBound()
{
    if (m_Bound) {
        return;
    }
    auto go = gameObject();
    if (!go) {
        return;
    }
    m_Bound = true;
    GetBindComponents(*go);
    m_Button = go->GetComponent<Main::Runtime::UIButtonSuper>();
}

const std::shared_ptr<Main::Runtime::UIButtonSuper>& Btn_Battle_Character::button()
{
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
    unsubscribe();
    battleCharacter = character;
    subscribe();
    updateContent();
}

void Btn_Battle_Character::subscribe()
{
    unsubscribe();
    if (!battleCharacter) {
        return;
    }
    // The row goes before the fighter only when the battle outlives the view; the weak reference
    // keeps the row from reaching into a fighter that is gone.
    std::weak_ptr<Btn_Battle_Character> weak = std::static_pointer_cast<Btn_Battle_Character>(shared_from_this());
    m_Subscription = battleCharacter->onPropertyChange().Add([weak](SubPropertyType) {
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
            self->updateContent();
        }
    });
    m_Subscribed = battleCharacter;
}

void Btn_Battle_Character::unsubscribe()
{
    if (auto fighter = m_Subscribed.lock()) {
        fighter->onPropertyChange().Remove(m_Subscription);
    }
    m_Subscribed.reset();
    m_Subscription = {};
}

void Btn_Battle_Character::updateContent()
{
    if (!battleCharacter) {
        return;
    }
    const auto show = [this](SubPropertyType type, const std::shared_ptr<Platform::UI::Text>& label,
                             const std::shared_ptr<Platform::UI::Image>& bar) {
        const auto property = battleCharacter->Property ? battleCharacter->Property->GetProperty(type) : nullptr;
        const int32_t value = property ? property->value() : 0;
        const int32_t max = property ? property->max() : 0;
        if (label) {
            label->SetText(fmt::format("{0} / {1}", value, max));
        }
        if (bar) {
            bar->SetFillAmount(static_cast<float>(value) / static_cast<float>(std::max(1, max)));
        }
    };
    if (m_Txtm_Name) {
        m_Txtm_Name->SetText(battleCharacter->Name());
    }
    show(SubPropertyType::HitPoint, m_Txtm_Hp, m_Img_Hp);
    show(SubPropertyType::Energy, m_Txtm_Energy, m_Img_Energy);
}

} // namespace HotfixGamePlay::UI
